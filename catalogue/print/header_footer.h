#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/print/draw_surface.h"
#include "catalogue/print/print_types.h"

// A block of header or footer lines.
class TBlock {
 public:
  // ALineSpace: extra pixels the block's rule takes (see GetHeight).
  explicit TBlock(int ALineSpace);

  std::vector<std::u16string>& Text() { return FText; }
  const std::vector<std::u16string>& Text() const { return FText; }
  // A rule belongs to the block: under a header block, above a footer block.
  bool Line() const { return FLine; }
  void SetLine(bool AValue) { FLine = AValue; }
  int LineSpace() const { return FLineSpace; }
  TPrintFont& Font() { return FFont; }
  const TPrintFont& Font() const { return FFont; }
  TPenStyle LineStyle() const { return FLineStyle; }
  void SetLineStyle(TPenStyle AValue) { FLineStyle = AValue; }
  TBlockMode BlockMode() const { return FBlockMode; }
  void SetBlockMode(TBlockMode AValue) { FBlockMode = AValue; }

  // Lines x line height (+ ascent with hfaAscent) + LineSpace when the rule
  // is on, in pixels of ACanvas; the canvas's font is left as it was.
  int GetHeight(TDrawSurface& ACanvas, THeadFootAdjust AHeadFootAdjust) const;

 private:
  std::vector<std::u16string> FText;
  bool FLine = false;
  int FLineSpace;
  TPrintFont FFont;  // "Courier New" 11 pt
  TPenStyle FLineStyle = TPenStyle::psSolid;
  TBlockMode FBlockMode = TBlockMode::bmNormal;
};

using TBlockProc = std::function<void(TBlock&)>;

// An owned list of blocks; every new block gets the list's line space.
class TBlockList {
 public:
  TBlockList(int ALineSpace, int ABlockCount);

  TBlock& NewBlock();
  // Nullptr for an index outside the list.
  TBlock* GetBlock(int AIndex) const;
  // Frees the blocks from the last down to index AKeepCount.
  void ClearAllBut(int AKeepCount);
  void ForallBlock(const TBlockProc& AProc);
  void ForallBlockReverse(const TBlockProc& AProc);
  int GetHeight(TDrawSurface& ACanvas, THeadFootAdjust AHeadFootAdjust) const;
  int Count() const { return static_cast<int>(FBlocks.size()); }
  int LineSpace() const { return FLineSpace; }

 private:
  int FLineSpace;
  std::vector<std::unique_ptr<TBlock>> FBlocks;
};

// The header and footer of a print job: two block lists and a logo.
class THeaderFooter {
 public:
  static constexpr int kHeaderLineSpace = 4;   // pixels under a header rule
  static constexpr int kFooterLineSpace = 12;  // pixels above a footer rule

  THeaderFooter();

  // Lines, rule flag and font of the first header and first footer block.
  std::vector<std::u16string>& Header() { return FirstHeader().Text(); }
  std::vector<std::u16string>& Footer() { return FirstFooter().Text(); }
  bool HeaderLine() { return FirstHeader().Line(); }
  void SetHeaderLine(bool AValue) { FirstHeader().SetLine(AValue); }
  bool FooterLine() { return FirstFooter().Line(); }
  void SetFooterLine(bool AValue) { FirstFooter().SetLine(AValue); }
  TPrintFont& HeaderFont() { return FirstHeader().Font(); }
  // While SameFont is on, reading the footer font first copies the header
  // font into it.
  TPrintFont& FooterFont();
  bool SameFont() const { return FSameFont; }
  // Turning SameFont off copies the header font into the footer font once.
  void SetSameFont(bool AValue);

  // Picture file printed at the top right of every page; empty for none.
  const std::string& LogoFilename() const { return FLogoFilename; }
  void SetLogoFilename(const std::string& AValue) { FLogoFilename = AValue; }

  TBlock& NewHeaderBlock() { return FHeaders.NewBlock(); }
  TBlock& NewFooterBlock() { return FFooters.NewBlock(); }
  // Keeps only the first block of each list.
  void ClearExtraBlocks();
  int GetHeaderHeight(TDrawSurface& ACanvas, THeadFootAdjust AAdjust) const {
    return FHeaders.GetHeight(ACanvas, AAdjust);
  }
  int GetFooterHeight(TDrawSurface& ACanvas, THeadFootAdjust AAdjust) const {
    return FFooters.GetHeight(ACanvas, AAdjust);
  }
  // Header blocks first to last; footer blocks last to first.
  void ForallHeader(const TBlockProc& AProc) { FHeaders.ForallBlock(AProc); }
  void ForallFooter(const TBlockProc& AProc) { FFooters.ForallBlockReverse(AProc); }

  TBlockList& HeaderBlocks() { return FHeaders; }
  TBlockList& FooterBlocks() { return FFooters; }

 private:
  TBlock& FirstHeader();
  TBlock& FirstFooter();

  TBlockList FHeaders;
  TBlockList FFooters;
  bool FSameFont = true;
  std::string FLogoFilename;
};
