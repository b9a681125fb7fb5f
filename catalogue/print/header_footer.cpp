/*
 * Measures and manages the text blocks above and below a printed page. Each list owns its blocks
 * through pointers, so a block reference stays valid while the list grows and dies when that block
 * is removed. Both lists start with one block, and the first-block accessors create it again if
 * its list has been emptied, so they can dereference index 0.
 */
#include "catalogue/print/header_footer.h"

TBlock::TBlock(int ALineSpace) : FLineSpace(ALineSpace) {}

// The block's font is set just for measuring. Three lines of 20 pixels with ascent 15, hfaAscent
// and a rule of 4 give 60 + 15 + 4 = 79. A block without text still counts the ascent and the
// rule.
int TBlock::GetHeight(TDrawSurface& ACanvas, THeadFootAdjust AHeadFootAdjust) const {
  const TPrintFont saved = ACanvas.Font();
  ACanvas.AssignFont(FFont);
  const TTextMetrics metrics = ACanvas.TextMetrics();
  ACanvas.Font() = saved;
  int height = static_cast<int>(FText.size()) * metrics.Height;
  if (AHeadFootAdjust == THeadFootAdjust::hfaAscent) height += metrics.Ascent;
  if (FLine && FLineSpace >= 0) height += FLineSpace;
  return height;
}

TBlockList::TBlockList(int ALineSpace, int ABlockCount) : FLineSpace(ALineSpace) {
  for (int i = 0; i < ABlockCount; ++i) NewBlock();
}

TBlock& TBlockList::NewBlock() {
  FBlocks.push_back(std::make_unique<TBlock>(FLineSpace));
  return *FBlocks.back();
}

TBlock* TBlockList::GetBlock(int AIndex) const {
  if (AIndex < 0 || AIndex >= Count()) return nullptr;
  return FBlocks[static_cast<std::size_t>(AIndex)].get();
}

void TBlockList::ClearAllBut(int AKeepCount) {
  if (AKeepCount < 0) AKeepCount = 0;
  while (Count() > AKeepCount) FBlocks.pop_back();
}

void TBlockList::ForallBlock(const TBlockProc& AProc) {
  for (auto& block : FBlocks) AProc(*block);
}

void TBlockList::ForallBlockReverse(const TBlockProc& AProc) {
  for (auto it = FBlocks.rbegin(); it != FBlocks.rend(); ++it) AProc(**it);
}

int TBlockList::GetHeight(TDrawSurface& ACanvas, THeadFootAdjust AHeadFootAdjust) const {
  int height = 0;
  for (const auto& block : FBlocks) height += block->GetHeight(ACanvas, AHeadFootAdjust);
  return height;
}

THeaderFooter::THeaderFooter() : FHeaders(kHeaderLineSpace, 1), FFooters(kFooterLineSpace, 1) {}

TBlock& THeaderFooter::FirstHeader() {
  if (FHeaders.Count() == 0) FHeaders.NewBlock();
  return *FHeaders.GetBlock(0);
}

TBlock& THeaderFooter::FirstFooter() {
  if (FFooters.Count() == 0) FFooters.NewBlock();
  return *FFooters.GetBlock(0);
}

TPrintFont& THeaderFooter::FooterFont() {
  // The copy is repeated on each call, so while FSameFont is set, changes made through the
  // returned reference last only until the next call.
  if (FSameFont) FirstFooter().Font() = FirstHeader().Font();
  return FirstFooter().Font();
}

void THeaderFooter::SetSameFont(bool AValue) {
  if (!AValue) FirstFooter().Font() = FirstHeader().Font();
  FSameFont = AValue;
}

void THeaderFooter::ClearExtraBlocks() {
  FHeaders.ClearAllBut(1);
  FFooters.ClearAllBut(1);
}
