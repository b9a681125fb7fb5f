#pragma once

#include <QImage>
#include <memory>

#include "catalogue/model/picture.h"
#include "catalogue/print/print_wt_model.h"
#include "catalogue/ui/auto_pos_form.h"

class QCheckBox;
class QPrinter;
class QPushButton;
class QSpinBox;
class TTurbineInfo;
class TveskComboBox;
class TveskStringEdit;

// The print dialog: printer, copies, header and footer texts and the chart
// option; prints the report of the current entry or previews it first.
// Besides the system's printers it always offers a PDF file, so that a
// report can be made and previewed on a machine without a printer.
class TfrmPrintWT : public TVeskForm {
  Q_OBJECT

 public:
  explicit TfrmPrintWT(QWidget* AOwner);
  ~TfrmPrintWT() override;

  // The entry (not owned), a folder kept for the caller, the chart shown by
  // the main window (a picture that may carry the chart as a drawing, see
  // IResultsPage::CurrentGraph) and its caption.
  void SetProject(const TTurbineInfo* Item, const QString& AInitialDir, const TPicture& Bmp,
                  const QString& BmpString);

  void DoPrint();
  void PreviewAll();
  void FillPrintForm();

  // The printer names offered; the last one is the PDF file.
  QStringList PrinterNames() const;
  int PrinterCount() const { return FPrinterCount; }
  bool PdfSelected() const;
  TPrintWTModel& Model() { return FModel; }

  // The PDF file chosen by the user; tests set it instead of the dialog.
  // ".pdf" is added to a name chosen without it.
  std::function<QString()> ChoosePdfFile;
  // Shows why a document could not be written (a message box; tests
  // replace it).
  std::function<void(const QString& Text)> ShowError;
  // The file the PDF dialog proposes: the entry's name with ".pdf" in the
  // folder of the last PDF made (the home folder at first).
  QString ProposedPdfFile();

  TveskComboBox* DcbPrinterSelection = nullptr;
  QPushButton* BbPrinterSetup = nullptr;
  QSpinBox* SeNumberOf = nullptr;
  QCheckBox* cbTekeningen = nullptr;
  TveskStringEdit* DseHeaderLeft1 = nullptr;
  TveskStringEdit* DseHeaderRight1 = nullptr;
  TveskStringEdit* DseFooterLeft = nullptr;
  TveskStringEdit* DseFooterRight = nullptr;
  QPushButton* btnPrint = nullptr;
  QPushButton* btnPrintPreview = nullptr;
  QPushButton* btnPrintCancel = nullptr;
  QPushButton* btnPrintHelp = nullptr;
  QPushButton* btnPrintPdf = nullptr;

 private:
  void SelectPrinter(int Index);
  void PrinterSetup();
  // Copies the edits into the model before a job is filled.
  void TakeTexts();
  // The printer to print on; for the PDF entry after asking for the file.
  // Null when the user cancelled.
  std::unique_ptr<QPrinter> PrinterForJob(bool AskForFile);

  TPrintWTModel FModel;
  TPicture FBmp;  // the chart, converted once
  int FPrinterCount = 0;
  std::unique_ptr<QPrinter> FPrinter;  // the selected system printer
};
