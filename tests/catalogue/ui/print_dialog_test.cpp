/*
 * Drives the print dialog from filling its fields to writing a PDF, with nobody at the screen. The
 * printing tests select the last printer entry, which stands for the PDF file, put a fixed path in
 * place of the ChoosePdfFile callback, call DoPrint or PreviewAll, and then judge the result by
 * the files on disk. Where a modal window opens, a zero-delay timer queued beforehand answers it
 * from inside that window's event loop, because the opening call returns only once the window has
 * closed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "catalogue/calc/results_curves.h"
#include "catalogue/model/turbine_product_information.h"
#include "catalogue/print/qt/results_chart_renderer.h"
#include "catalogue/ui/frm_print_preview.h"
#include "catalogue/ui/frm_print_wt.h"
#include "common/qt_language/ui_translations.h"
#include "controls/vesk_combo_box.h"
#include "controls/vesk_string_edit.h"
#include "tests/catalogue/ui/settings_sandbox.h"

namespace {

// Google Test builds a new fixture for each test, so dir starts empty every time; the cancel test
// relies on that when it expects no files at all.
class PrintDialog : public ::testing::Test {
 protected:
  // These two texts come back as the dialog's header fields, and the name also as the proposed PDF
  // file name, so a change here must be repeated in the literals below.
  PrintDialog() : entry(9, 2) {
    entry.SetName(u"风机 A");
    entry.SetManufacturer(u"Hallvik");
  }
  SettingsSandbox sandbox;
  QTemporaryDir dir;
  TTurbineProductInformation entry;
};

TEST_F(PrintDialog, OpensWithTheDefaultsAndAlwaysOffersAPdfFile) {
  TfrmPrintWT dialog(nullptr);
  dialog.SetProject(&entry, dir.path(), TPicture(), QString());
  EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("打印"));
  EXPECT_EQ(dialog.SeNumberOf->value(), 1);
  EXPECT_FALSE(dialog.cbTekeningen->isChecked());
  EXPECT_EQ(dialog.DseHeaderLeft1->Value(), QString::fromUtf8("风机 A"));
  EXPECT_EQ(dialog.DseHeaderRight1->Value(), "Hallvik");
  // Today's date and the time, in the Chinese form.
  const QDate today = QDate::currentDate();
  // The month and day carry no leading zero: 5 March 2024 gives "2024年3月5日", followed by a
  // two-digit hour and minute.
  const QRegularExpression footerForm(
      QStringLiteral("^%1年%2月%3日 \\d\\d:\\d\\d$")
          .arg(today.year())
          .arg(today.month())
          .arg(today.day()));
  EXPECT_TRUE(footerForm.match(dialog.DseFooterRight->Value()).hasMatch())
      << dialog.DseFooterRight->Value().toStdString();
  // The other tests depend on this position: they reach the PDF entry as count() - 1, whatever
  // printers the machine has.
  EXPECT_EQ(dialog.PrinterNames().last(), QString::fromUtf8("PDF 文件"));
  EXPECT_TRUE(dialog.btnPrint->isEnabled());
  EXPECT_TRUE(dialog.btnPrintPreview->isEnabled());
  // isHidden is used because the dialog is never shown here: isVisible would be false for every
  // button, hidden on purpose or not.
  EXPECT_TRUE(dialog.btnPrintHelp->isHidden());
  EXPECT_TRUE(dialog.btnPrintPdf->isHidden());
}

TEST_F(PrintDialog, PrintingToThePdfFileWritesTheReportWithTheEditedTexts) {
  TfrmPrintWT dialog(nullptr);
  dialog.SetProject(&entry, dir.path(), TPicture(), QString());
  dialog.DcbPrinterSelection->setCurrentIndex(dialog.DcbPrinterSelection->count() - 1);
  ASSERT_TRUE(dialog.PdfSelected());
  const QString pdf = dir.filePath("report.pdf");
  // Replaces the real file chooser, which would block the test while waiting for a user.
  dialog.ChoosePdfFile = [pdf] { return pdf; };
  dialog.DseFooterLeft->SetValue("Projekt 7");
  dialog.DoPrint();
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(4) == "%PDF");
  EXPECT_EQ(dialog.Model().FooterLeft(), u"Projekt 7");
}

// The chart of the results page (a picture carrying the chart as a
// drawing) is printed as vectors; a plain bitmap stays an image.
TEST_F(PrintDialog, PrintsTheResultsChartAsVectorsAndABitmapAsAnImage) {
  // Only mode 0 gets values, from speed 3 up: its hub-height level runs from 92.5 to 103.5. This
  // must precede the cases below, since the chart is made from entry there.
  for (int speed = 3; speed <= 25; ++speed) {
    entry.ModeInformationList()[0].Lw()[speed] = 90.0 + speed * 0.5;
    entry.ModeInformationList()[0].LwHubHeight()[speed] = 91.0 + speed * 0.5;
  }
  // Image tells whether the PDF must contain an image object.
  struct TCase {
    const char* Name;
    TPicture Chart;
    bool Image;
  };
  const TCase cases[] = {
      {"chart", ResultsChartPicture(ProductResultsChart(entry, kProductViewLw), {900, 360}), false},
      {"bitmap", TPicture(90, 36, 0xFF2060A0), true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TfrmPrintWT dialog(nullptr);
    dialog.SetProject(&entry, dir.path(), c.Chart, QStringLiteral("Lw"));
    // The box starts unchecked, as the first test shows, so each case has to tick it before
    // printing.
    dialog.cbTekeningen->setChecked(true);
    dialog.DcbPrinterSelection->setCurrentIndex(dialog.DcbPrinterSelection->count() - 1);
    const QString pdf = dir.filePath(QString::fromLatin1(c.Name) + ".pdf");
    dialog.ChoosePdfFile = [pdf] { return pdf; };
    dialog.DoPrint();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The raw bytes are searched for the dictionary entry that marks an image object. The bitmap
    // case also proves that this spelling occurs in the output, so the chart case cannot pass
    // through a mere mismatch of the text.
    EXPECT_EQ(file.readAll().contains("/Subtype /Image"), c.Image);
  }
}

// The inner block destroys the first dialog before the second is made, so the folder can reach the
// second only through something kept outside the dialog object.
TEST_F(PrintDialog, PdfDialogProposesTheEntryNameInTheLastFolderAndAddsTheExtension) {
  {
    TfrmPrintWT dialog(nullptr);
    dialog.SetProject(&entry, dir.path(), TPicture(), QString());
    // Nothing made yet: the home folder.
    EXPECT_EQ(dialog.ProposedPdfFile(),
              QDir(QDir::homePath()).filePath(QString::fromUtf8("风机 A.pdf")));
    dialog.DcbPrinterSelection->setCurrentIndex(dialog.DcbPrinterSelection->count() - 1);
    const QString typed = dir.filePath("typed without extension");
    dialog.ChoosePdfFile = [typed] { return typed; };
    dialog.DoPrint();
    EXPECT_TRUE(QFile::exists(typed + ".pdf"));
    EXPECT_FALSE(QFile::exists(typed));
  }
  // The next dialog proposes the entry's name in the folder used last, and
  // the file dialog it opens has that file selected.
  TfrmPrintWT next(nullptr);
  // The folder argument is empty this time, so the proposed folder cannot come from SetProject.
  next.SetProject(&entry, QString(), TPicture(), QString());
  const QString proposed = QDir(dir.path()).filePath(QString::fromUtf8("风机 A.pdf"));
  EXPECT_EQ(next.ProposedPdfFile(), proposed);
  QString selected;
  // Queued before ChoosePdfFile is called, this runs once the chooser's event loop starts.
  // Capturing selected by reference holds because the call below does not return before the
  // chooser is rejected.
  QTimer::singleShot(0, [&selected] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* chooser = qobject_cast<QFileDialog*>(w); chooser && chooser->isVisible()) {
        // value(0) gives an empty string for an empty selection, so the comparison below fails
        // instead of the list access.
        selected = chooser->selectedFiles().value(0);
        chooser->reject();
      }
    }
  });
  // The callback is left as the dialog set it, so the real chooser opens; rejecting it must give
  // an empty string, the same answer the cancel test feeds in.
  EXPECT_TRUE(next.ChoosePdfFile().isEmpty());
  EXPECT_EQ(selected, proposed);
}

TEST_F(PrintDialog, CancellingTheFileChoicePrintsNothing) {
  TfrmPrintWT dialog(nullptr);
  dialog.SetProject(&entry, dir.path(), TPicture(), QString());
  dialog.DcbPrinterSelection->setCurrentIndex(dialog.DcbPrinterSelection->count() - 1);
  dialog.ChoosePdfFile = [] { return QString(); };
  dialog.DoPrint();
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(PrintDialog, PreviewShowsTheRecordedPagesAndPrintsWhenAskedTo) {
  TfrmPrintWT dialog(nullptr);
  dialog.SetProject(&entry, dir.path(), TPicture(), QString());
  dialog.DcbPrinterSelection->setCurrentIndex(dialog.DcbPrinterSelection->count() - 1);
  const QString pdf = dir.filePath("from-preview.pdf");
  dialog.ChoosePdfFile = [pdf] { return pdf; };
  int pages = 0;
  // Starts at the failing value, like pages at 0, so the test fails if the timer never finds a
  // visible preview.
  bool hourglassOverPreview = true;
  // Answer the preview as soon as it runs: note its pages and whether the
  // hourglass still stands over it, then print.
  QTimer::singleShot(0, [&pages, &hourglassOverPreview] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* preview = qobject_cast<TFrmPrintPreview*>(w); preview && preview->isVisible()) {
        pages = preview->PageCount();
        hourglassOverPreview = QGuiApplication::overrideCursor() != nullptr;
        QTest::keyClick(preview, Qt::Key_Return);
      }
    }
  });
  dialog.PreviewAll();
  EXPECT_GE(pages, 1);
  EXPECT_FALSE(hourglassOverPreview);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(QFile::exists(pdf));
}

TEST_F(PrintDialog, EnglishFooterDateUsesTheLocalesFullMonthName) {
  ASSERT_TRUE(InstallUiTranslations(TUiLanguage::English, QStringLiteral("velmora")));
  // Set after the English texts are installed, so the footer must combine the English layout with
  // a Dutch month name, such as "5 maart 2024, 14:30".
  QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
  TfrmPrintWT dialog(nullptr);
  const QString footer = dialog.DseFooterRight->Value();
  const QString month = QLocale().monthName(QDate::currentDate().month(), QLocale::LongFormat);
  // Translator and default locale apply to the whole process, so both are put back before later
  // tests run; footer and month were already read under the test's settings.
  InstallUiTranslations(TUiLanguage::Chinese, QStringLiteral("velmora"));
  QLocale::setDefault(QLocale::c());
  const QRegularExpression format(
      QStringLiteral("^\\d{1,2} %1 \\d{4}, \\d\\d:\\d\\d$").arg(month));
  EXPECT_TRUE(format.match(footer).hasMatch()) << footer.toStdString();
}

}  // namespace
