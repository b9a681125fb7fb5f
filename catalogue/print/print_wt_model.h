#pragma once

#include <string>

#include "catalogue/model/picture.h"
#include "catalogue/model/turbine_info.h"
#include "catalogue/print/preview_job.h"
#include "catalogue/print/print_job.h"
#include "catalogue/print/printer_device.h"
#include "lib/date_time.h"

// What the print dialog knows and does apart from its window: the texts of
// header and footer, the chart option, the copies, and filling a print or
// preview job with the report of the current entry. The dialog shows and
// edits these values; the command line uses the same defaults.
//
// Defaults: FillPrintForm sets one copy and the footer's right text to the
// current date and time; SetProject sets the header's left text to the
// entry's name and its right text to the manufacturer. The footer's left
// text is empty.
class TPrintWTModel {
 public:
  static constexpr int kMaxTextLength = 80;  // characters of a header/footer text
  static constexpr int kMinCopies = 1;
  static constexpr int kMaxCopies = 50;
  static constexpr TPrintRect kMargins{20, 10, 15, 15};  // mm: left, top, right, bottom

  // The state when the dialog opens: copies 1, footer right = ANow as
  // FooterDateText (date and time in the interface language's form).
  void FillPrintForm(TDateTime ANow);
  // The entry to print (not owned) with the chart bitmap (not owned, may be
  // null) and its caption; the header texts become name and manufacturer.
  void SetProject(const TTurbineInfo* AItem, const std::string& AInitialDir, const TPicture* ABmp,
                  const std::u16string& ABmpString);

  // Prints the report on APrinter with the chosen number of copies: a
  // printer job is created (its document begins), filled and ended.
  void DoPrint(TPrinterDevice& APrinter);
  // Records the report in a preview job, shows it with the print command
  // enabled, and prints it as DoPrint does when the user chose to print
  // there. Returns whether it was printed.
  bool PreviewAll(TPrinterDevice& APrinter, const TPreviewWindowFactory& AWindowFactory);

  // Gives the job the report's margins.
  void GetPrint(TPrintJob& APrintJob);
  // Font "Arial" 8 pt, then PrintItem.
  void FillJob(TPrintJob& APrintJob);
  // Sets AJob up for a document that prints no entry (a comparison, a layout
  // report): the dialog's defaults at APrintTime (now for 0), the header
  // texts AHeaderLeft and AHeaderRight, the margins, font, header and footer.
  void FillJobWithoutEntry(TPrintJob& APrintJob, const std::u16string& AHeaderLeft,
                           const std::u16string& AHeaderRight, TDateTime APrintTime);
  // Header and footer, then the report of the current entry.
  void PrintItem(TPrintJob& APrintJob);
  // The report of the current entry on a new page of a job that already
  // holds reports (a batch): the new page's header names this entry.
  void FillNextJob(TPrintJob& APrintJob);
  // Header "left$$right" with a rule, an empty first line (printing starts),
  // then the footer "left$$right, 第 ## 页" (page ## in the
  // interface language) with a rule.
  void SetupHeaderFooter(TPrintJob& APrintJob);

  const TTurbineInfo* CurrentItem() const { return FCurrentItem; }
  const std::string& InitialDir() const { return FInitialDir; }
  const TPrintRect& Margins() const { return FMargins; }
  const TPicture* Bmp() const { return FBmp; }
  const std::u16string& BmpString() const { return FBmpString; }

  // Texts are cut to kMaxTextLength characters.
  const std::u16string& HeaderLeft() const { return FHeaderLeft; }
  void SetHeaderLeft(const std::u16string& AValue) { FHeaderLeft = Cut(AValue); }
  const std::u16string& HeaderRight() const { return FHeaderRight; }
  void SetHeaderRight(const std::u16string& AValue) { FHeaderRight = Cut(AValue); }
  const std::u16string& FooterLeft() const { return FFooterLeft; }
  void SetFooterLeft(const std::u16string& AValue) { FFooterLeft = Cut(AValue); }
  const std::u16string& FooterRight() const { return FFooterRight; }
  void SetFooterRight(const std::u16string& AValue) { FFooterRight = Cut(AValue); }

  // The file name a PDF of the report is offered under (UTF-8, no folder):
  // the entry's name with ".pdf", a "/" (which would name a folder) and
  // control characters as "_"; without an entry or a name, the report's title.
  std::string ProposedPdfName() const;
  // AFileName with ".pdf" added unless it ends in ".pdf" already (in any
  // case); an empty name stays empty (the user cancelled).
  static std::string WithPdfExtension(const std::string& AFileName);

  // Passed to the report as IncludeGraphs.
  bool IncludeGraphs() const { return FIncludeGraphs; }
  void SetIncludeGraphs(bool AValue) { FIncludeGraphs = AValue; }
  // Kept within kMinCopies..kMaxCopies.
  int Copies() const { return FCopies; }
  void SetCopies(int AValue);

 private:
  static std::u16string Cut(const std::u16string& AValue) {
    return AValue.substr(0, kMaxTextLength);
  }

  const TTurbineInfo* FCurrentItem = nullptr;
  std::string FInitialDir;
  TPrintRect FMargins = kMargins;
  const TPicture* FBmp = nullptr;
  std::u16string FBmpString;
  std::u16string FHeaderLeft;
  std::u16string FHeaderRight;
  std::u16string FFooterLeft;
  std::u16string FFooterRight;
  bool FIncludeGraphs = false;
  int FCopies = kMinCopies;
};
