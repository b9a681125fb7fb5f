/*
 * Turns the chosen entry and the header and footer texts into a filled print or preview job.
 * SetProject and FillPrintForm load the state; DoPrint and PreviewAll then create a job and pass
 * it through GetPrint for the margins and FillJob for the font and contents. That order matters,
 * because PrintItem, called by FillJob, writes the first line and so starts the printing.
 * FillNextJob adds a further entry to a job already under way.
 */
#include "catalogue/print/print_wt_model.h"

#include <algorithm>
#include <cctype>

#include "catalogue/print/report_format.h"
#include "catalogue/print/turbine_report.h"
#include "lib/text.h"
#include "lib/translation.h"

namespace {
const std::u16string kReportFontName = u"Arial";
constexpr double kReportFontSize = 8.0;  // points
const std::string kPdfExtension = ".pdf";

bool ForbiddenInFileName(char16_t c) {
  return c < u' ' || c == 0x7F || c == u'/';
}
}  // namespace

// Leaves the header texts, the left footer text and the chart option as they were.
void TPrintWTModel::FillPrintForm(TDateTime ANow) {
  FCopies = kMinCopies;
  SetFooterRight(FooterDateText(ANow));
}

// The entry and the bitmap are kept as pointers and must live until the last print or preview. A
// null entry empties both header texts.
void TPrintWTModel::SetProject(const TTurbineInfo* AItem, const std::string& AInitialDir,
                               const TPicture* ABmp, const std::u16string& ABmpString) {
  FCurrentItem = AItem;
  FInitialDir = AInitialDir;
  FBmp = ABmp;
  FBmpString = ABmpString;
  SetHeaderLeft(AItem ? AItem->Name() : std::u16string());
  SetHeaderRight(AItem ? AItem->Manufacturer() : std::u16string());
}

void TPrintWTModel::SetCopies(int AValue) {
  FCopies = std::clamp(AValue, kMinCopies, kMaxCopies);
}

void TPrintWTModel::DoPrint(TPrinterDevice& APrinter) {
  // Must precede the job, whose constructor already begins the document on the printer.
  APrinter.SetCopies(FCopies);
  TPrintJob job(APrinter);
  GetPrint(job);
  FillJob(job);
  job.EndJob();  // the last footer, then the document goes to the printer
}

bool TPrintWTModel::PreviewAll(TPrinterDevice& APrinter,
                               const TPreviewWindowFactory& AWindowFactory) {
  bool print = false;
  {
    // The inner block destroys the preview job before DoPrint begins a new document on the same
    // printer. The report is generated afresh for that, not replayed from the preview.
    TPreviewJob job(APrinter, AWindowFactory);
    GetPrint(job);
    FillJob(job);
    print = job.Preview(true);
  }
  if (print) DoPrint(APrinter);
  return print;
}

std::string TPrintWTModel::ProposedPdfName() const {
  std::u16string name = FCurrentItem ? FCurrentItem->Name() : std::u16string();
  // "A/B 2" becomes "A_B 2.pdf". An empty name passes through unchanged and is caught by the next
  // test, which finds no usable character in it.
  std::replace_if(name.begin(), name.end(), ForbiddenInFileName, u'_');
  // Names of only dots or blanks would be no file at all, or a hidden one.
  if (name.find_first_not_of(u". ") == std::u16string::npos) name = ReportTitle();
  return ToUtf8(name) + kPdfExtension;
}

std::string TPrintWTModel::WithPdfExtension(const std::string& AFileName) {
  if (AFileName.empty()) return AFileName;
  if (AFileName.size() >= kPdfExtension.size()) {
    std::string ending = AFileName.substr(AFileName.size() - kPdfExtension.size());
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which the bytes of non-ASCII UTF-8 text can be. Only the copied ending is lowered, so
    // "x.PDF" is returned as typed.
    for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ending == kPdfExtension) return AFileName;
  }
  return AFileName + kPdfExtension;
}

void TPrintWTModel::GetPrint(TPrintJob& APrintJob) {
  FMargins = kMargins;
  APrintJob.SetMargins(FMargins);
}

void TPrintWTModel::FillJob(TPrintJob& APrintJob) {
  APrintJob.Font().Name = kReportFontName;
  APrintJob.Font().Size = kReportFontSize;
  PrintItem(APrintJob);
}

// Call this with no entry set: FillJob prints the report of FCurrentItem whenever there is one.
// The number of copies also goes back to one.
void TPrintWTModel::FillJobWithoutEntry(TPrintJob& APrintJob, const std::u16string& AHeaderLeft,
                                        const std::u16string& AHeaderRight, TDateTime APrintTime) {
  FillPrintForm(APrintTime != 0 ? APrintTime : Now());
  SetHeaderLeft(AHeaderLeft);
  SetHeaderRight(AHeaderRight);
  GetPrint(APrintJob);
  FillJob(APrintJob);  // header and footer; there is no entry to print
}

// SetProject must have selected the new entry beforehand, since the header is built from its
// texts.
void TPrintWTModel::FillNextJob(TPrintJob& APrintJob) {
  // The header printed by the page break is already this entry's.
  APrintJob.HeaderFooter().Header() = {FHeaderLeft + u"$$" + FHeaderRight};
  APrintJob.NewPage();
  PrintItem(APrintJob);
}

void TPrintWTModel::PrintItem(TPrintJob& APrintJob) {
  SetupHeaderFooter(APrintJob);
  if (FCurrentItem) PrintEntryReport(*FCurrentItem, APrintJob, FIncludeGraphs, FBmp, FBmpString);
}

void TPrintWTModel::SetupHeaderFooter(TPrintJob& APrintJob) {
  THeaderFooter& hf = APrintJob.HeaderFooter();
  hf.HeaderFont().Name = kReportFontName;
  hf.HeaderFont().Size = kReportFontSize;
  hf.SetHeaderLine(true);
  hf.Header() = {FHeaderLeft + u"$$" + FHeaderRight};
  // Printing starts here: the first header prints, the report begins one
  // empty line below it, and the footer added next prints in the bottom margin.
  APrintJob.WriteLn(u"");
  hf.FooterFont().Name = kReportFontName;
  hf.FooterFont().Size = kReportFontSize;
  hf.SetFooterLine(true);
  // The first "$$" separates left from right and "##" stands for the page number, so on page 3 the
  // right part ends in "第 3 页" when the text is untranslated.
  hf.Footer() = {FFooterLeft + u"$$" + FFooterRight +
                 FromUtf8(Translate("PrintWTModel", ", 第 ## 页"))};
}
