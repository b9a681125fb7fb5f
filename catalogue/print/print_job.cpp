/*
 * Lays out text, graphics and tables on a canvas, moving one cursor, Cur, through a text area that
 * ends at Finish. Write starts the first page if needed, ProcessText splits the text at control
 * characters, OutputWrapped breaks it into lines, and NewLine moves down and calls PageBreak when
 * another line would not fit. Headers and footers take the same path with FDirectPrinting set,
 * which suppresses page breaks. Positions rely on the metrics cached by UpdateMetrics, so these
 * must be refreshed after a font change. InitJob opens the document; EndJob prints the last footer
 * and closes it.
 */
#include "catalogue/print/print_job.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "catalogue/print/cell_text.h"
#include "catalogue/print/print_canvas.h"
#include "catalogue/print/print_table_data.h"
#include "catalogue/print/table_printer.h"
#include "lib/text.h"

namespace {

constexpr char16_t kTab = 9;
constexpr char16_t kLineFeed = 10;
constexpr char16_t kFormFeed = 12;
constexpr char16_t kCarriageReturn = 13;

const std::u16string kDefaultFontName = u"Courier New";
constexpr double kDefaultFontSize = 11.0;  // points

// True for the second half of a surrogate pair, before which a string must not be cut.
bool IsLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

// Formats in two passes, the first only to learn the length. That pass uses up its argument list,
// hence the copy. The extra byte holds the terminator vsnprintf writes and is dropped again; an
// error or an empty result gives an empty string.
std::string VFormat(const char* AFormat, va_list AArgs) {
  va_list copy;
  va_copy(copy, AArgs);
  const int size = std::vsnprintf(nullptr, 0, AFormat, copy);
  va_end(copy);
  if (size <= 0) return {};
  std::string result(static_cast<std::size_t>(size) + 1, '\0');
  std::vsnprintf(result.data(), result.size(), AFormat, AArgs);
  result.resize(static_cast<std::size_t>(size));
  return result;
}

std::u16string Trim(std::u16string_view AText) {
  std::size_t first = 0;
  std::size_t last = AText.size();
  while (first < last && AText[first] <= u' ') ++first;
  while (last > first && AText[last - 1] <= u' ') --last;
  return std::u16string(AText.substr(first, last - first));
}

}  // namespace

// Page numbers go in first, then the first "$$" splits the line: "Report$$Page ##" on page 3 gives
// Left "Report" and Right "Page 3". A single "#" stays as it is, and any further "$$" remains in
// Right.
TExpandedLine ExpandPlaceholders(std::u16string_view ALine, int APageNumber) {
  std::u16string text;
  const std::u16string number = FromUtf8(std::to_string(APageNumber));
  for (std::size_t i = 0; i < ALine.size();) {
    if (ALine[i] == u'#' && i + 1 < ALine.size() && ALine[i + 1] == u'#') {
      text += number;
      i += 2;
    } else {
      text += ALine[i++];
    }
  }
  TExpandedLine result;
  const std::size_t split = text.find(u"$$");
  if (split == std::u16string::npos) {
    result.Left = std::move(text);
  } else {
    result.Left = text.substr(0, split);
    result.Right = text.substr(split + 2);
    result.HasRight = true;
  }
  return result;
}

// For derived jobs that override InitJob: virtual calls from a base constructor do not reach the
// overrides, so the derived constructor has to call InitJob itself.
TPrintJob::TPrintJob(TPrinterDevice& APrinter, TDeferInit)
    : FPrinter(APrinter), FHeaderFooter(std::make_unique<THeaderFooter>()) {
  FLogoWidth = 0;
}

TPrintJob::TPrintJob(TPrinterDevice& APrinter) : TPrintJob(APrinter, TDeferInit{}) {
  InitJob();
}

TPrintJob::~TPrintJob() {
  if (FEnded) return;
  try {
    TPrintJob::EndJob();
  } catch (...) {
    // A destructor must not throw; callers that care call EndJob first.
  }
}

void TPrintJob::EndJob() {
  if (FEnded) return;
  // Set before anything is printed, so that a second call, or the destructor after a failure here,
  // does not end the job again. A job that never printed gets no footer, but its document is still
  // closed.
  FEnded = true;
  if (FPrinting) PrintFooter();
  FPrinting = false;
  EndDocument();
}

void TPrintJob::InitJob() {
  Cur = {0, 0};
  // The printer is asked only while no page size is set, so one set earlier is kept.
  if (FPageWidthPx == 0 && FPageHeightPx == 0) {
    FPageWidthPx = FPrinter.PageWidth();
    FPageHeightPx = FPrinter.PageHeight();
  }
  Finish = {FPageWidthPx, FPageHeightPx};
  BeginDocument();
  FCanvas = &FPrinter.Canvas();
  FCreated = Now();
  Font().Name = kDefaultFontName;
  Font().Size = kDefaultFontSize;
  FPageNumber = 0;
  // Needs FCanvas, which converts the millimetres to pixels, and so comes after it is assigned.
  SetMargins(kDefaultMargins);
}

void TPrintJob::BeginDocument() {
  FPrinter.BeginDoc();
}

void TPrintJob::EndDocument() {
  FPrinter.EndDoc();
}

TPrinterOrientation TPrintJob::Orientation() const {
  return FPrinter.Orientation();
}

void TPrintJob::SetOrientation(TPrinterOrientation AValue) {
  FPrinter.SetOrientation(AValue);
}

TPrintRect TPrintJob::WorldToScreen(const TPrintRect& ARect, TWorldUnits AUnit) const {
  return ::WorldToScreen(*FCanvas, ARect, AUnit);
}

// Keeps room for the footer and its gap below the text. The result changes with the footer's
// content, which is why StartPrinting asks again.
int TPrintJob::TextAreaBottom() {
  return FPageHeightPx - FMarginsPxl.Bottom -
         (FHeaderFooter->GetFooterHeight(*FCanvas, THeadFootAdjust::hfaNone) + kFooterGap);
}

// Takes millimetres. It also puts the cursor back at the top left of the text area.
void TPrintJob::SetMargins(const TPrintRect& AValue) {
  FMargins = AValue;
  FMarginsPxl = WorldToScreen(AValue, TWorldUnits::wuMM);
  Finish.x = FPageWidthPx - FMarginsPxl.Right;
  Finish.y = TextAreaBottom();
  Cur = {FMarginsPxl.Left, FMarginsPxl.Top};
}

// Caches the line height, ascent and average character width of the current font; NewLine, tabs
// and the line counts work from these values.
void TPrintJob::UpdateMetrics() {
  // Bold text gets the line height of the regular face.
  TPrintFont& font = FCanvas->Font();
  const unsigned style = font.Style;
  font.Style = fsNone;
  const TTextMetrics metrics = FCanvas->TextMetrics();
  font.Style = style;
  FCharHeight = metrics.Height;
  FCharAscent = metrics.Ascent;
  FAveCharWidth = metrics.AveCharWidth;
}

void TPrintJob::StartPrinting() {
  FPrinting = true;
  Finish.y = TextAreaBottom();
  UpdateMetrics();
  PrintHeader();
}

void TPrintJob::ShowMessage(const std::string& AText) {
  if (FOnShowMessage) {
    FOnShowMessage(AText);
  } else {
    std::cerr << AText << '\n';
  }
}

void TPrintJob::PrintLogo() {
  const std::string& fileName = FHeaderFooter->LogoFilename();
  std::error_code error;
  // With an error code, exists reports a failed lookup as false instead of throwing, and the page
  // is printed without a logo.
  if (fileName.empty() || !std::filesystem::exists(fileName, error)) return;
  TPicture logo;
  try {
    logo = FPrinter.LoadPicture(fileName);
  } catch (const std::exception& e) {
    ShowMessage("Error loading file " + fileName + " --> " + e.what());
    return;
  }
  if (logo.Empty()) return;
  TPrintRect rect;
  rect.Right = Finish.x;
  rect.Top = FMarginsPxl.Top;
  rect.Bottom = rect.Top + 2 * FCharHeight;
  // The aspect ratio is rounded before it scales the height.
  const auto ratio = static_cast<int>(
      std::lround(static_cast<double>(logo.Width()) / static_cast<double>(logo.Height())));
  // The logo is two text lines high and ends at the right edge. An image of 300 x 100 has ratio 3
  // and becomes three times as wide as high; 250 x 100 also rounds to 3.
  rect.Left = rect.Right - ratio * (rect.Bottom - rect.Top);
  FCanvas->CopyBitmap(rect, logo, TPrintRect{0, 0, logo.Width(), logo.Height()});
  // Right-aligned header text is moved left by this much, the logo's width plus a third of a line,
  // so that it does not run into the logo.
  FLogoWidth = rect.Right + FCharHeight / 3 - rect.Left;
  const int headerLines = static_cast<int>(FHeaderFooter->Header().size());
  // A header with fewer than two entries starts lower, making up for the logo's two lines.
  if (headerLines < 2) Cur.y += FCharHeight * (2 - headerLines);
}

void TPrintJob::PrintHeader() {
  // InitJob sets the number to 0, so the first page is 1 by the time the header's placeholders are
  // filled in.
  ++FPageNumber;
  UpdateMetrics();
  PrintLogo();
  FHeaderFooter->ForallHeader([this](TBlock& block) {
    PrintBlock(block);
    if (block.Line()) {
      DrawRule(Cur.y, kRuleWidth, block.LineStyle());
      Cur.y += kHeaderRuleGap;
    }
  });
  Cur.x = FMarginsPxl.Left;
  // The logo narrows only the header; right-aligned text in the footer uses the full width again.
  FLogoWidth = 0;
}

void TPrintJob::PrintFooter() {
  // Finish.y is where the body ends and the strip reserved by TextAreaBottom begins.
  Cur.y = Finish.y;
  FHeaderFooter->ForallFooter([this](TBlock& block) {
    if (block.Line()) DrawRule(Cur.y - kFooterRuleRise, kRuleWidth, block.LineStyle());
    Cur.x = FMarginsPxl.Left;
    PrintBlock(block);
  });
}

void TPrintJob::DrawRule(int y, int AWidth, TPenStyle AStyle) {
  const TPrintPen saved = FCanvas->Pen();
  FCanvas->Pen() = TPrintPen{AStyle, kColorBlack, AWidth};
  FCanvas->MoveTo(FMarginsPxl.Left, y);
  FCanvas->LineTo(Finish.x, y);
  FCanvas->Pen() = saved;
}

void TPrintJob::PrintBlock(TBlock& ABlock) {
  // The footer lies below Finish.y, so each NewLine in it asks for a page break. Without this flag
  // PageBreak would print the footer again and recurse without end.
  FDirectPrinting = true;
  const TPrintFont saved = FCanvas->Font();
  FCanvas->AssignFont(ABlock.Font());
  UpdateMetrics();
  if (ABlock.BlockMode() == TBlockMode::bmTabbed) {
    PrintTabbedBlock(ABlock);
  } else {
    for (const std::u16string& line : ABlock.Text()) {
      TExpandedLine parts = ExpandPlaceholders(line, FPageNumber);
      // The right part goes first because it leaves the cursor alone, while the line feed added to
      // the left part moves on to the next line.
      if (parts.HasRight) OutputRight(parts.Right);
      parts.Left += kLineFeed;
      ProcessText(parts.Left);
    }
  }
  FDirectPrinting = false;
  FCanvas->Font() = saved;
  UpdateMetrics();
}

// Prints "label: value" lines in two columns. The first pass splits the lines and finds the widest
// label, the second prints every value at the same distance from the left. Values are cut at the
// right edge, not wrapped.
void TPrintJob::PrintTabbedBlock(const TBlock& ABlock) {
  struct TTabbedLine {
    std::u16string Label;
    std::u16string Value;
  };
  std::vector<TTabbedLine> lines;
  int labelWidth = 0;
  for (const std::u16string& line : ABlock.Text()) {
    // Only the first colon splits: "Time: 12:30" gives the label "Time:" and the value "12:30". A
    // line without a colon is all value.
    const std::size_t colon = line.find(u':');
    TTabbedLine split;
    if (colon == std::u16string::npos) {
      split.Value = Trim(line);
    } else {
      split.Label = Trim(std::u16string_view(line).substr(0, colon + 1));
      split.Value = Trim(std::u16string_view(line).substr(colon + 1));
    }
    labelWidth = std::max(labelWidth, FCanvas->TextWidth(split.Label));
    lines.push_back(std::move(split));
  }
  const int gap = FCanvas->TextWidth(u"WWW");
  for (const TTabbedLine& line : lines) {
    const int startX = Cur.x;
    if (!line.Label.empty()) FCanvas->TextOut(Cur.x, Cur.y + FCharAscent, line.Label);
    Cur.x = startX + labelWidth + gap;
    std::size_t count = line.Value.size();
    while (count > 0 && Cur.x + FCanvas->TextExtent(line.Value, count) > Finish.x) --count;
    // If the cut fell inside a surrogate pair, its first half is dropped too.
    if (count > 0 && count < line.Value.size() && IsLowSurrogate(line.Value[count])) --count;
    if (count > 0) {
      FCanvas->TextOut(Cur.x, Cur.y + FCharAscent,
                       std::u16string_view(line.Value).substr(0, count));
    }
    NewLine();
  }
}

void TPrintJob::OutputRight(std::u16string_view AStr) {
  if (AStr.empty()) return;
  const int width = FCanvas->TextWidth(AStr);
  FCanvas->TextOut(Finish.x - FLogoWidth - width, Cur.y + FCharAscent, AStr);
}

namespace {

// Characters of the scripts written without spaces (CJK ideographs, kana,
// hangul, full-width forms and their punctuation): a line may break before
// or after any of them.
bool BreaksAnywhere(char16_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Where a line that can hold ACount code units of AText ends, so that a
// word is not cut: after the last space or between two characters of a
// script without spaces; 0 when the first word does not fit.
std::size_t LastBreak(std::u16string_view AText, std::size_t ACount) {
  // In "wind speed" with room for 7, the search goes back from there to the space and returns 5. A
  // space just past the limit counts as well, so with room for 4 the whole of "wind" stays.
  if (ACount >= AText.size()) return ACount;
  for (std::size_t i = ACount; i > 0; --i) {
    const char16_t before = AText[i - 1], after = AText[i];
    if (before == u' ' || after == u' ' || BreaksAnywhere(before) || BreaksAnywhere(after))
      return i;
  }
  return 0;
}

}  // namespace

// Each round either places text or moves from mid-line to a fresh line, where at least one
// character is placed, so the loop ends.
void TPrintJob::OutputWrapped(std::u16string_view AStr) {
  std::u16string_view rest = AStr;
  while (!rest.empty()) {
    const int room = Finish.x - Cur.x;
    std::size_t count = FittingCount(*FCanvas, rest, room);
    // With word wrap a word that would be cut goes to the next line, unless
    // it is wider than a whole line.
    if (FWordWrap && count > 0 && count < rest.size()) {
      const std::size_t word = LastBreak(rest, count);
      // In mid-line a result of 0 stands and sends the whole word to the next line. On a fresh
      // line that would gain nothing, so the word is cut where the room ends.
      if (word > 0 || Cur.x > FMarginsPxl.Left) count = word;
    }
    if (count == 0 && Cur.x <= FMarginsPxl.Left) {
      // Not one character fits on a fresh line: it is placed anyway, one
      // per line, so that the output ends.
      count = FirstCharacterLength(rest);
    }
    if (count > 0) FCanvas->TextOut(Cur.x, Cur.y + FCharAscent, rest.substr(0, count));
    if (count < rest.size()) {
      NewLine();
      rest.remove_prefix(count);
      // The space the line broke at does not begin the next one.
      if (FWordWrap && count > 0 && !rest.empty() && rest.front() == u' ') rest.remove_prefix(1);
    } else {
      // The cursor stays behind the last piece, so that the next Write continues on the same line.
      Cur.x += FCanvas->TextExtent(rest, count);
      rest = {};
    }
  }
}

void TPrintJob::ProcessText(std::u16string_view AStr) {
  std::size_t runStart = 0;
  auto flush = [&](std::size_t end) {
    if (end > runStart) OutputWrapped(AStr.substr(runStart, end - runStart));
  };
  for (std::size_t i = 0; i < AStr.size(); ++i) {
    const char16_t c = AStr[i];
    if (c != kTab && c != kLineFeed && c != kFormFeed && c != kCarriageReturn) continue;
    // Text before the control character is printed first, while the cursor is still where that
    // text belongs.
    flush(i);
    runStart = i + 1;
    switch (c) {
      case kTab: {
        // Tab stops count from the page origin, not from the margin.
        const int w = kTabChars * FAveCharWidth;
        if (w > 0) {
          // Moves to a multiple of w beyond the cursor. With w = 80, position 100 goes to 160 and
          // 160 goes on to 240.
          Cur.x += w - ((Cur.x + w + 1) % w) + 1;
          if (Cur.x > Finish.x) NewLine();
        }
        break;
      }
      case kLineFeed:
        NewLine();
        break;
      case kFormFeed:
        PageBreak();
        break;
      // Thus a carriage return and line feed pair makes one line break, not two.
      default:  // carriage return: dropped
        break;
    }
  }
  flush(AStr.size());
}

void TPrintJob::Write(std::u16string_view AStr) {
  if (!FPrinting) StartPrinting();
  // The caller may have changed the font since the last call.
  UpdateMetrics();
  ProcessText(AStr);
}

void TPrintJob::WriteLn(std::u16string_view AStr) {
  Write(AStr);
  NewLine();
}

void TPrintJob::WriteFmt(const char* AFormat, ...) {
  va_list args;
  va_start(args, AFormat);
  const std::string text = VFormat(AFormat, args);
  va_end(args);
  Write(FromUtf8(text));
}

void TPrintJob::WriteLnFmt(const char* AFormat, ...) {
  va_list args;
  va_start(args, AFormat);
  const std::string text = VFormat(AFormat, args);
  va_end(args);
  WriteLn(FromUtf8(text));
}

void TPrintJob::NewLine() {
  Cur.x = FMarginsPxl.Left;
  Cur.y += FCharHeight;
  // A line must fit whole above Finish.y: with Finish.y at 1000 and lines of 40, a cursor at 960
  // stays and one at 961 starts a new page.
  if (Cur.y > Finish.y - FCharHeight) PageBreak();
}

void TPrintJob::NewPage() {
  PageBreak();
}

void TPrintJob::NotifyNewPage() {
  if (FOnNewPage) FOnNewPage(*this);
}

void TPrintJob::PageBreak() {
  if (FDirectPrinting) return;
  // The footer has to be printed before the printer moves on. The callback comes last, when the
  // new page has its header and the cursor is below it.
  PrintFooter();
  Cur = {FMarginsPxl.Left, FMarginsPxl.Top};
  FPrinter.NewPage();
  PrintHeader();
  NotifyNewPage();
}

TDrawSurface& TPrintJob::StartGraphics(double AWidth, double AHeight, TPrintAlignment AAlignment,
                                       int& APixelWidth, int& APixelHeight) {
  constexpr double kAllThatIsLeft = 1e-5;  // cm; smaller sizes mean "the rest"
  if (!FPrinting) StartPrinting();
  if (Cur.x != FMarginsPxl.Left) NewLine();

  const int widthLeft = Finish.x - Cur.x - kAreaGap;
  int width = AWidth < kAllThatIsLeft ? widthLeft : CmToPixelsX(*FCanvas, AWidth);
  // An area that is too wide is narrowed to the line, whereas one that is too high moves to a new
  // page.
  width = std::min(width, widthLeft);

  int heightLeft = Finish.y - Cur.y - kAreaGap;
  int height;
  if (AHeight < kAllThatIsLeft) {
    height = std::max(heightLeft, 0);
  } else {
    height = CmToPixelsY(*FCanvas, AHeight);
    if (height > heightLeft) NewPage();
  }

  // Saved only after a possible page break, because a recording job changes its canvas there and
  // EndGraphics must restore the same one.
  FSavedDC = FCanvas->SaveState();
  int originX = Cur.x;
  switch (AAlignment) {
    case TPrintAlignment::paLeft:
      break;
    case TPrintAlignment::paCenter:
      originX = Cur.x + (Finish.x - Cur.x - width) / 2;
      break;
    case TPrintAlignment::paRight:
      originX = Finish.x - width;
      break;
  }
  // The caller draws from 0,0 at the area's top left corner. The clip is one pixel larger, so that
  // a frame line drawn at the full width or height still shows.
  FCanvas->ShiftOrigin(originX, Cur.y);
  FCanvas->IntersectClip(TPrintRect{0, 0, width + 1, height + 1});
  // The cursor is already below the area while the caller draws in it.
  Cur.y += height;
  APixelWidth = width;
  APixelHeight = height;
  return *FCanvas;
}

void TPrintJob::EndGraphics() {
  // Without an area open there is nothing to restore.
  if (FSavedDC > 0) FCanvas->RestoreState();
  FSavedDC = 0;
}

void TPrintJob::StartBlock() {
  if (!FPrinting) StartPrinting();
  if (Cur.x != FMarginsPxl.Left) NewLine();
}

TPrintPoint TPrintJob::FreeArea() const {
  return {Finish.x - Cur.x - kAreaGap, Finish.y - Cur.y - kAreaGap};
}

void TPrintJob::GetCanvasAndRect(TDrawSurface*& ACanvas, TPrintRect& ARect) {
  // The first page's header comes out before the caller draws between header and footer.
  if (!FPrinting) StartPrinting();
  ACanvas = FCanvas;
  ARect.Left = FMarginsPxl.Left;
  ARect.Top =
      FMarginsPxl.Top + FHeaderFooter->GetHeaderHeight(*FCanvas, THeadFootAdjust::hfaAscent);
  ARect.Right = FPageWidthPx - FMarginsPxl.Right;
  ARect.Bottom =
      FPageHeightPx - FMarginsPxl.Bottom -
      (FHeaderFooter->GetFooterHeight(*FCanvas, THeadFootAdjust::hfaAscent) + kFooterGap);
}

int TPrintJob::LinesPerPage() {
  if (FCharHeight == 0) UpdateMetrics();
  if (FCharHeight <= 0) return 0;
  const int footer = FHeaderFooter->GetFooterHeight(*FCanvas, THeadFootAdjust::hfaNone);
  const int header = FHeaderFooter->GetHeaderHeight(*FCanvas, THeadFootAdjust::hfaNone);
  return (FPageHeightPx - FMarginsPxl.Top - FMarginsPxl.Bottom - (footer + kFooterGap) - header) /
         FCharHeight;
}

int TPrintJob::LinesLeft() {
  UpdateMetrics();
  if (FCharHeight <= 0) return 0;
  const int footer = FHeaderFooter->GetFooterHeight(*FCanvas, THeadFootAdjust::hfaNone);
  // Whole lines only: 500 free pixels at 40 each give 12.
  return (FPageHeightPx - Cur.y - FMarginsPxl.Bottom - (footer + kFooterGap)) / FCharHeight;
}

int TPrintJob::LineWidth() {
  if (FCharHeight == 0) UpdateMetrics();
  if (FAveCharWidth <= 0) return 0;
  return (FPageWidthPx - FMarginsPxl.Right - FMarginsPxl.Left) / FAveCharWidth;
}

// Builds a line of columns counted in characters. A last width of 0 takes the rest of the line:
// widths 5 and 0 on a line of 20 give 5 and 15. Longer texts are cut and shorter ones padded with
// spaces; lists of different lengths give an empty line.
std::u16string TPrintJob::BuildPrintLine(const std::vector<int>& AIntList,
                                         const std::vector<std::u16string>& AStrList) {
  if (AIntList.size() != AStrList.size()) return {};
  std::vector<int> widths = AIntList;
  if (!widths.empty() && widths.back() == 0) {
    int others = 0;
    for (std::size_t i = 0; i + 1 < widths.size(); ++i) others += widths[i];
    widths.back() = std::max(LineWidth() - others, 0);
  }
  std::u16string line;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    const auto width = static_cast<std::size_t>(std::max(widths[i], 0));
    std::u16string piece = AStrList[i].substr(0, width);
    piece.resize(width, u' ');
    line += piece;
  }
  return line;
}

void TPrintJob::PrintTable(TPrintTableData& APrintTableData) {
  // A table without a body font gets the job's current one.
  if (!APrintTableData.BodyFont()) APrintTableData.SetBodyFont(&Font());
  TPrintCanvas canvas(*this);
  TTablePrinter printer(APrintTableData, canvas);
  printer.Execute();
}

bool TPrintJob::TableFits(TPrintTableData& APrintTableData) {
  if (!APrintTableData.BodyFont()) APrintTableData.SetBodyFont(&Font());
  TPrintCanvas canvas(*this);
  TTablePrinter printer(APrintTableData, canvas);
  return printer.TableFits();
}

int TPrintJob::TableRowsLeft(TPrintTableData& APrintTableData) {
  if (!APrintTableData.BodyFont()) APrintTableData.SetBodyFont(&Font());
  TPrintCanvas canvas(*this);
  TTablePrinter printer(APrintTableData, canvas);
  return printer.RowsLeft();
}
