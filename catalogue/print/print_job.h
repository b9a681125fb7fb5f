#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/print/draw_surface.h"
#include "catalogue/print/header_footer.h"
#include "catalogue/print/print_types.h"
#include "catalogue/print/printer_device.h"
#include "lib/date_time.h"

class TPrintTableData;
class TPrintJob;

using TPrintJobNotify = std::function<void(TPrintJob&)>;
// Shows a message to the user with an OK button.
using TShowMessageProc = std::function<void(const std::string&)>;

// A print job: text written like to a console, with page breaks, header and
// footer on every page, graphics areas and tables. This job draws on the
// printer directly; TMetaFileJob records the pages instead.
//
// Layout is in device pixels of the printer. The page origin is the top-left
// corner of the printable area.
class TPrintJob {
 public:
  // Begins the print document on APrinter, which must outlive the job.
  explicit TPrintJob(TPrinterDevice& APrinter);
  TPrintJob(const TPrintJob&) = delete;
  TPrintJob& operator=(const TPrintJob&) = delete;
  // Ends the job (EndJob) if that hasn't happened; errors are swallowed
  // here, so call EndJob to see them.
  virtual ~TPrintJob();

  // Prints the last footer (when printing) and completes the document.
  // Nothing may be written to the job afterwards.
  virtual void EndJob();

  void Write(std::u16string_view AStr);
  void WriteLn(std::u16string_view AStr);
  void WriteFmt(const char* AFormat, ...) __attribute__((format(printf, 2, 3)));
  void WriteLnFmt(const char* AFormat, ...) __attribute__((format(printf, 2, 3)));
  void NewLine();
  virtual void NewPage();

  // Off (the default): text wraps at any character. On: lines break only
  // between words, and between any two characters of scripts written
  // without spaces (Chinese); a word wider than a line is still cut.
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool AValue) { FWordWrap = AValue; }

  // Opens a graphics area at the cursor: AWidth x AHeight cm (0 means all
  // that is left). Returns the surface, clipped to the area, with its origin
  // at the area's top-left corner; APixelWidth/APixelHeight give its size.
  TDrawSurface& StartGraphics(double AWidth, double AHeight, TPrintAlignment AAlignment,
                              int& APixelWidth, int& APixelHeight);
  void EndGraphics();

  // The surface and the page's body rectangle (between header and footer).
  void GetCanvasAndRect(TDrawSurface*& ACanvas, TPrintRect& ARect);
  TPrintRect WorldToScreen(const TPrintRect& ARect, TWorldUnits AUnit) const;

  void PrintTable(TPrintTableData& APrintTableData);
  bool TableFits(TPrintTableData& APrintTableData);
  int TableRowsLeft(TPrintTableData& APrintTableData);

  // A fixed-width line: each string padded with spaces or cut to its width
  // in characters; a last width of 0 takes the rest of LineWidth. Empty
  // unless both lists have the same length.
  std::u16string BuildPrintLine(const std::vector<int>& AIntList,
                                const std::vector<std::u16string>& AStrList);

  // The surface's current font: set name, size and style on it.
  TPrintFont& Font() { return FCanvas->Font(); }
  // The printer's fixed-pitch fonts.
  std::vector<std::u16string> Fonts() const { return FPrinter.FixedPitchFonts(); }
  THeaderFooter& HeaderFooter() { return *FHeaderFooter; }
  // The printer's own page counter.
  int PageNumber() const { return FPrinter.PageNumber(); }

  int LinesPerPage();
  int LinesLeft();
  int LineWidth();

  // Margins in millimetres (left, top, right, bottom).
  const TPrintRect& Margins() const { return FMargins; }
  void SetMargins(const TPrintRect& AValue);

  // Called for every page after the first, once its header is printed.
  const TPrintJobNotify& OnNewPage() const { return FOnNewPage; }
  void SetOnNewPage(TPrintJobNotify AValue) { FOnNewPage = std::move(AValue); }
  // Shows the logo's load error; without one the message goes to stderr.
  void SetOnShowMessage(TShowMessageProc AValue) { FOnShowMessage = std::move(AValue); }

  virtual TPrinterOrientation Orientation() const;
  virtual void SetOrientation(TPrinterOrientation AValue);

  // Job state, for callers that place things themselves and for tests.
  TPrintPoint Cursor() const { return Cur; }
  // Width and height left at the cursor inside the text area, px.
  TPrintPoint FreeArea() const;
  TPrintPoint FinishPoint() const { return Finish; }
  const TPrintRect& MarginsPixels() const { return FMarginsPxl; }
  int JobPageNumber() const { return FPageNumber; }
  bool Printing() const { return FPrinting; }
  TDateTime Created() const { return FCreated; }
  int PageWidthPx() const { return FPageWidthPx; }
  int PageHeightPx() const { return FPageHeightPx; }
  int CharHeight() const { return FCharHeight; }
  TDrawSurface& Canvas() { return *FCanvas; }

  static constexpr TPrintRect kDefaultMargins{10, 20, 5, 20};  // mm
  static constexpr int kFooterGap = 15;       // pixels between text area and footer
  static constexpr int kFooterRuleRise = 12;  // footer rule above the footer text, pixels
  static constexpr int kRuleWidth = 2;        // pixels
  static constexpr int kHeaderRuleGap = 4;    // pixels under a header rule
  static constexpr int kAreaGap = 3;          // pixels kept free at the text area's edges
  static constexpr int kTabChars = 8;         // tab width in average characters

 protected:
  struct TDeferInit {};
  // For descendants that run their own InitJob after construction.
  TPrintJob(TPrinterDevice& APrinter, TDeferInit);

  virtual void BeginDocument();
  virtual void EndDocument();
  virtual void OutputWrapped(std::u16string_view AStr);
  virtual void OutputRight(std::u16string_view AStr);
  virtual void PageBreak();
  virtual void InitJob();
  virtual bool OwnsCanvas() const { return false; }

  void StartPrinting();
  void UpdateMetrics();
  void PrintHeader();
  void PrintFooter();
  void ProcessText(std::u16string_view AStr);
  void StartBlock();
  int TextAreaBottom();
  void NotifyNewPage();

  TPrinterDevice& FPrinter;
  bool FEnded = false;

  TDateTime FCreated = 0;
  TPrintRect FMargins;
  TPrintJobNotify FOnNewPage;
  int FCharHeight = 0;
  int FCharAscent = 0;
  int FAveCharWidth = 0;
  bool FDirectPrinting = false;
  bool FPrinting = false;
  bool FWordWrap = false;  // SetWordWrap
  int FSavedDC = 0;
  int FPageNumber = 0;
  std::unique_ptr<THeaderFooter> FHeaderFooter;
  TPrintPoint Cur;
  TPrintPoint Finish;
  int FLogoWidth = 0;
  TDrawSurface* FCanvas = nullptr;
  TPrintRect FMarginsPxl;
  int FPageWidthPx = 0;
  int FPageHeightPx = 0;
  TShowMessageProc FOnShowMessage;

 private:
  friend class TPrintCanvas;

  void DrawRule(int y, int AWidth, TPenStyle AStyle);
  void PrintBlock(TBlock& ABlock);
  void PrintTabbedBlock(const TBlock& ABlock);
  void PrintLogo();
  void ShowMessage(const std::string& AText);
};

// "##" becomes APageNumber; the text after the first "$$" is the right part.
struct TExpandedLine {
  std::u16string Left;
  std::u16string Right;
  bool HasRight = false;
};
TExpandedLine ExpandPlaceholders(std::u16string_view ALine, int APageNumber);
