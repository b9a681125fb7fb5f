/*
 * Runs the print dialog: the widgets hold what the user typed or picked, TPrintWTModel holds what
 * a report is built from, and a QPrinter made for the job receives it. The constructor builds the
 * widgets and fills them through FillPrintForm; SetProject then supplies the entry, the chart and
 * the header texts. DoPrint and PreviewAll both start with TakeTexts, get a printer from
 * PrinterForJob and let the model fill a TPrintJob. The last entry of the printer list stands for
 * a PDF file, and while it is selected FPrinter is null.
 */
#include "catalogue/ui/frm_print_wt.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "catalogue/model/turbine_info.h"
#include "catalogue/print/print_job.h"
#include "catalogue/print/qt/qt_painter_surface.h"
#include "catalogue/print/qt/qt_printer_device.h"
#include "catalogue/print/qt/report_document_info.h"
#include "catalogue/print/turbine_report.h"
#include "catalogue/ui/busy_cursor.h"
#include "catalogue/ui/frm_print_preview.h"
#include "catalogue/ui/help_file.h"
#include "catalogue/ui/printer_job.h"
#include "common/qt_text/qt_text.h"
#include "controls/vesk_combo_box.h"
#include "controls/vesk_string_edit.h"
#include "lib/date_time.h"

namespace {

// Goes to the help as a topic number, which HelpTopicAnchor turns into the anchor "topic-1100".
constexpr int kHelpContext = 1100;
// The entry of the printer list that writes a PDF file.
QString PdfPrinterName() {
  return QCoreApplication::translate("TfrmPrintWT", "PDF 文件");
}
const QString kPdfDirIdent = QStringLiteral("PdfDir");  // folder of the last PDF made

TveskStringEdit* TextEdit(QWidget* Parent) {
  auto* edit = new TveskStringEdit(Parent);
  edit->setMaxLength(TPrintWTModel::kMaxTextLength);
  // Wide enough for the footer's date in either language ("28 September 2026, 23:59").
  constexpr int kTextPadding = 16;  // px for the frame and the cursor
  edit->setMinimumWidth(
      edit->fontMetrics().horizontalAdvance(QStringLiteral("28 September 2026, 23:59")) +
      kTextPadding);
  return edit;
}

}  // namespace

TfrmPrintWT::TfrmPrintWT(QWidget* AOwner) : TVeskForm(AOwner) {
  setWindowTitle(tr("打印"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  ShowError = [this](const QString& Text) { QMessageBox::critical(this, windowTitle(), Text); };
  ChoosePdfFile = [this] {
    const QFileInfo proposed(ProposedPdfFile());
    QFileDialog chooser(this, QStringLiteral("PDF"), proposed.absolutePath(),
                        QStringLiteral("PDF (*.pdf)"));
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog adds the suffix itself, so that it asks before it
    // overwrites "name.pdf" when "name" was typed.
    chooser.setDefaultSuffix(QStringLiteral("pdf"));
    chooser.selectFile(proposed.fileName());
    // An empty string stands for a cancelled choice; PrinterForJob then gives up the job.
    return chooser.exec() == QDialog::Accepted ? chooser.selectedFiles().value(0) : QString();
  };

  auto* gbPrinter = new QGroupBox(tr("打印机"), this);
  DcbPrinterSelection = new TveskComboBox(gbPrinter);
  DcbPrinterSelection->setMinimumWidth(260);
  BbPrinterSetup = new QPushButton(tr("属性(&R)"), gbPrinter);
  auto* printerRow = new QHBoxLayout(gbPrinter);
  printerRow->addWidget(new QLabel(tr("名称:"), gbPrinter));
  printerRow->addWidget(DcbPrinterSelection, 1);
  printerRow->addWidget(BbPrinterSetup);

  auto* gbOptions = new QGroupBox(tr("选项"), this);
  SeNumberOf = new QSpinBox(gbOptions);
  // The range must be set before FillPrintForm puts in the model's copy count, because a spin box
  // clamps a value to the range it has at that moment.
  SeNumberOf->setRange(TPrintWTModel::kMinCopies, TPrintWTModel::kMaxCopies);
  cbTekeningen = new QCheckBox(tr("包括图表"), gbOptions);
  auto* optionsRow = new QHBoxLayout(gbOptions);
  optionsRow->addWidget(new QLabel(tr("复制数量:"), gbOptions));
  optionsRow->addWidget(SeNumberOf);
  optionsRow->addSpacing(24);
  optionsRow->addWidget(cbTekeningen);
  optionsRow->addStretch(1);

  auto* gbHeaderFooter = new QGroupBox(tr("页眉和页脚"), this);
  DseHeaderLeft1 = TextEdit(gbHeaderFooter);
  DseHeaderRight1 = TextEdit(gbHeaderFooter);
  DseFooterLeft = TextEdit(gbHeaderFooter);
  DseFooterRight = TextEdit(gbHeaderFooter);
  auto* texts = new QGridLayout(gbHeaderFooter);
  texts->addWidget(new QLabel(tr("页眉文字"), gbHeaderFooter), 0, 0, 1, 4);
  texts->addWidget(new QLabel(tr("左"), gbHeaderFooter), 1, 0);
  texts->addWidget(DseHeaderLeft1, 1, 1);
  texts->addWidget(new QLabel(tr("右"), gbHeaderFooter), 1, 2);
  texts->addWidget(DseHeaderRight1, 1, 3);
  texts->addWidget(new QLabel(tr("页脚文字"), gbHeaderFooter), 2, 0, 1, 4);
  texts->addWidget(new QLabel(tr("左"), gbHeaderFooter), 3, 0);
  texts->addWidget(DseFooterLeft, 3, 1);
  texts->addWidget(new QLabel(tr("右"), gbHeaderFooter), 3, 2);
  texts->addWidget(DseFooterRight, 3, 3);

  btnPrint = new QPushButton(tr("打印(&P)"), this);
  btnPrint->setDefault(true);
  btnPrintPreview = new QPushButton(tr("预览"), this);
  btnPrintCancel = new QPushButton(tr("关闭"), this);
  btnPrintHelp = new QPushButton(tr("帮助"), this);
  btnPrintHelp->hide();
  btnPrintPdf = new QPushButton(tr("制作成 &PDF"), this);
  btnPrintPdf->hide();
  btnPrintPdf->setEnabled(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* b : {btnPrintPdf, btnPrintHelp, btnPrintPreview, btnPrint, btnPrintCancel})
    buttons->addWidget(b);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(gbPrinter);
  layout->addWidget(gbOptions);
  layout->addWidget(gbHeaderFooter);
  layout->addLayout(buttons);
  // Ties the dialog to the layout's size hint, so it fits longer translated texts but cannot be
  // resized by the user.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(DcbPrinterSelection, &QComboBox::currentIndexChanged, this, &TfrmPrintWT::SelectPrinter);
  connect(BbPrinterSetup, &QPushButton::clicked, this, &TfrmPrintWT::PrinterSetup);
  connect(btnPrint, &QPushButton::clicked, this, [this] {
    DoPrint();
    accept();
  });
  connect(btnPrintPreview, &QPushButton::clicked, this, &TfrmPrintWT::PreviewAll);
  connect(btnPrintCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnPrintHelp, &QPushButton::clicked, this,
          [this] { ShowHelpTopicOrTellMissing(this, kHelpContext); });

  // Comes last because it writes to the combo box, the spin box and the footer edit, which must
  // exist by now.
  FillPrintForm();
}

TfrmPrintWT::~TfrmPrintWT() = default;

QStringList TfrmPrintWT::PrinterNames() const {
  QStringList names;
  for (int i = 0; i < DcbPrinterSelection->count(); ++i) names << DcbPrinterSelection->itemText(i);
  return names;
}

bool TfrmPrintWT::PdfSelected() const {
  // Compares by position, not by text, so a system printer that bears the PDF entry's name is not
  // mistaken for it. With two system printers the count is 3 and index 2 means PDF.
  return DcbPrinterSelection->currentIndex() == DcbPrinterSelection->count() - 1;
}

void TfrmPrintWT::FillPrintForm() {
  const QStringList printers = QPrinterInfo::availablePrinterNames();
  // clear and addItems change the current index on their way; unblocked, such a change would run
  // SelectPrinter and could create a QPrinter for an entry nobody chose.
  DcbPrinterSelection->blockSignals(true);
  DcbPrinterSelection->clear();
  DcbPrinterSelection->addItems(printers);
  DcbPrinterSelection->addItem(PdfPrinterName());
  DcbPrinterSelection->blockSignals(false);
  // The PDF file counts as a printer, so that preview and print always work.
  FPrinterCount = DcbPrinterSelection->count();

  FModel.FillPrintForm(Now());
  SeNumberOf->setValue(FModel.Copies());
  // The date in the interface language's form; where that names the month
  // (English), the name is the user's locale's full month name.
  DseFooterRight->SetValue(
      QLocale().toString(QDateTime::currentDateTime(), tr("yyyy年M月d日 hh:mm")));

  // indexOf gives -1 when there is no default printer or it is not in the list; the choice then
  // falls on the PDF entry, for example index 2 of a count of 3.
  const int current = printers.indexOf(QPrinterInfo::defaultPrinterName());
  DcbPrinterSelection->setCurrentIndex(current >= 0 ? current : FPrinterCount - 1);
  // Called directly as well, because setCurrentIndex emits nothing when the index is already
  // current, as when the default printer is the first entry. FPrinter and the setup button would
  // then keep their earlier state.
  SelectPrinter(DcbPrinterSelection->currentIndex());
}

// Item is passed on as a pointer, so it has to stay alive while the dialog may print or preview
// it. The footers and the copy count are left as they are.
void TfrmPrintWT::SetProject(const TTurbineInfo* Item, const QString& AInitialDir,
                             const TPicture& Bmp, const QString& BmpString) {
  FBmp = Bmp;
  // The model gets the address of the member, not of the caller's Bmp, so the pointer stays valid
  // after this call. An empty picture is passed as null.
  FModel.SetProject(Item, ToFileName(AInitialDir), FBmp.Empty() ? nullptr : &FBmp,
                    ToU16(BmpString));
  DseHeaderLeft1->SetValue(ToQString(FModel.HeaderLeft()));
  DseHeaderRight1->SetValue(ToQString(FModel.HeaderRight()));
}

QString TfrmPrintWT::ProposedPdfFile() {
  QString folder = Config().ReadString(kPdfDirIdent, QString());
  // The remembered folder may have been deleted or unmounted since the last PDF.
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
  return QDir(folder).filePath(QString::fromStdString(FModel.ProposedPdfName()));
}

// Keeps FPrinter in step with the list: a QPrinter for a system entry, null for the PDF entry.
// PrinterForJob dereferences FPrinter whenever PdfSelected is false, so this must hold after a
// change of selection. Picking a printer starts a fresh QPrinter, which drops a page layout set on
// the earlier one.
void TfrmPrintWT::SelectPrinter(int Index) {
  if (Index < 0) return;
  if (PdfSelected()) {
    FPrinter.reset();
    BbPrinterSetup->setEnabled(false);
    return;
  }
  FPrinter = std::make_unique<QPrinter>(
      QPrinterInfo::printerInfo(DcbPrinterSelection->itemText(Index)), QPrinter::HighResolution);
  BbPrinterSetup->setEnabled(true);
}

void TfrmPrintWT::PrinterSetup() {
  if (!FPrinter) return;
  QPageSetupDialog setup(FPrinter.get(), this);
  // An accepted page layout ends up in FPrinter, from where PrinterForJob copies it.
  setup.exec();
}

// The edits are not connected to the model, so this has to run before a job reads it. Values set
// directly through Model() for these six settings are overwritten here.
void TfrmPrintWT::TakeTexts() {
  FModel.SetHeaderLeft(ToU16(DseHeaderLeft1->Value()));
  FModel.SetHeaderRight(ToU16(DseHeaderRight1->Value()));
  FModel.SetFooterLeft(ToU16(DseFooterLeft->Value()));
  FModel.SetFooterRight(ToU16(DseFooterRight->Value()));
  FModel.SetIncludeGraphs(cbTekeningen->isChecked());
  FModel.SetCopies(SeNumberOf->value());
}

// Makes a new printer for each job, so settings made on it, such as the copy count, do not reach
// FPrinter. With AskForFile false nothing is asked or stored, and a PDF printer is created with an
// empty file name.
std::unique_ptr<QPrinter> TfrmPrintWT::PrinterForJob(bool AskForFile) {
  std::unique_ptr<QPrinter> printer;
  if (!PdfSelected()) {
    printer = std::make_unique<QPrinter>(FPrinter->printerName().isEmpty()
                                             ? QPrinterInfo::defaultPrinter()
                                             : QPrinterInfo::printerInfo(FPrinter->printerName()),
                                         QPrinter::HighResolution);
    printer->setPageLayout(FPrinter->pageLayout());
  } else {
    QString file;
    if (AskForFile) {
      file = QString::fromStdString(TPrintWTModel::WithPdfExtension(ToFileName(ChoosePdfFile())));
      if (file.isEmpty()) return nullptr;
      // Stored only after a real choice, so a cancelled dialog leaves the remembered folder alone.
      Config().WriteString(kPdfDirIdent, QFileInfo(file).absolutePath());
    }
    printer = CreatePdfPrinter(ToFileName(file));
  }
  return printer;
}

void TfrmPrintWT::DoPrint() {
  TakeTexts();
  auto printer = PrinterForJob(true);
  if (!printer) return;
  printer->setCopyCount(FModel.Copies());
  QString error;
  {
    // Lives in a block of its own so that the busy cursor is gone before ShowError opens its
    // message box.
    TBusyCursorScope busy;
    const QString title = FModel.CurrentItem() != nullptr
                              ? ReportDocumentTitle(*FModel.CurrentItem())
                              : ToQString(ReportTitle());
    error = RunPrintJob(*printer, title, [this](TPrintJob& Job) {
      // PreviewAll makes the same two calls in the same order; change both together, or the
      // preview no longer shows what is printed.
      FModel.GetPrint(Job);
      FModel.FillJob(Job);
    });
  }
  // A PDF that could not be written: the old file stays, the user learns why.
  if (!error.isEmpty()) ShowError(error);
}

void TfrmPrintWT::PreviewAll() {
  TakeTexts();
  bool print = false;
  {
    // The preview measures on the selected printer (or an A4 PDF page) but
    // draws nothing there.
    auto reference = PrinterForJob(false);
    // The reference is used without a null check because PrinterForJob takes its null return only
    // when it asks for a file.
    print = PreviewPrint(this, *reference, [this](TPrintJob& Job) {
      // The hourglass while the report is built, not over the preview
      // window the user then works in.
      TBusyCursorScope busy;
      FModel.GetPrint(Job);
      FModel.FillJob(Job);
    });
  }
  // By now the block has destroyed the reference printer. DoPrint makes its own, and for a PDF
  // asks for the file at this point.
  if (print) DoPrint();
}
