// The text of a report PDF, as a PDF reader extracts it (poppler's
// pdftotext), is the text the report drew: search and copy find what is
// printed. The drawn texts are recorded by a metafile job measuring on the
// same PDF printer, so that its pages are those of the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/model/turbine_product_information.h"
#include "catalogue/print/metafile_job.h"
#include "catalogue/print/print_wt_model.h"
#include "catalogue/print/qt/qt_painter_surface.h"
#include "catalogue/print/qt/qt_printer_device.h"
#include "catalogue/print/qt/report_pdf.h"
#include "common/qt_language/ui_translations.h"
#include "lib/translation.h"

namespace {

constexpr TDateTime kPrintTime = 46000.5;  // 9 December 2025, 12:00

QString WithoutSpaces(QString Text) {
  Text.remove(QRegularExpression(QStringLiteral("\\s")));
  return Text;
}

// Every text the report draws for AEntry, page by page, on a PDF printer.
std::vector<QString> DrawnTexts(const TTurbineInfo& AEntry, const std::string& AScratchPdf) {
  TPrintWTModel model;
  model.FillPrintForm(kPrintTime);
  model.SetProject(&AEntry, {}, nullptr, {});
  const auto printer = CreatePdfPrinter(AScratchPdf, TReportPdfOptions{}.Resolution);
  TQtPrinterDevice device(*printer);
  TMetaFileJob job(device);
  model.GetPrint(job);
  model.FillJob(job);
  job.EndJob();
  std::vector<QString> texts;
  for (int page = 0; page < job.Count(); ++page)
    for (const auto& operation : job.GetMetaFile(page)->Operations())
      if (const auto* text = std::get_if<TRecordedPicture::TTextOp>(&operation))
        texts.push_back(ToQString(text->Text));
  return texts;
}

QString RunPoppler(const QString& Program, const QStringList& Arguments) {
  QProcess process;
  process.start(Program, Arguments);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return QString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

class ReportPdfTextTest : public ::testing::Test {
 protected:
  std::string Path(const char* Name) const {
    return (std::filesystem::temp_directory_path() /
            (std::string("report_pdf_text_") +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + Name + "_" +
             std::to_string(::getpid()) + ".pdf"))
        .string();
  }
  void TearDown() override {
    std::filesystem::remove(Path("report"));
    std::filesystem::remove(Path("scratch"));
  }

  // Writes the report of AEntry and checks that every drawn text is found
  // in the extracted text (spaces aside: pdftotext lays columns out anew),
  // and that no radical stands where an ideograph was drawn.
  void ExpectExtractedTextIsDrawnText(const TTurbineInfo& AEntry) {
    TReportPdfOptions options;
    options.PrintTime = kPrintTime;
    WriteReportPdf(AEntry, Path("report"), options);
    const QString extracted = RunPoppler(
        QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                      QString::fromStdString(Path("report")), QStringLiteral("-")});
    ASSERT_FALSE(extracted.isEmpty()) << "pdftotext (poppler-utils) gave nothing";
    const QString flat = WithoutSpaces(extracted);
    const std::vector<QString> drawn = DrawnTexts(AEntry, Path("scratch"));
    ASSERT_FALSE(drawn.empty());
    for (const QString& text : drawn)
      EXPECT_TRUE(flat.contains(WithoutSpaces(text)))
          << "drawn, not extracted: " << text.toStdString();
    for (const QChar c : extracted) {
      // CJK Radicals Supplement and Kangxi Radicals.
      EXPECT_FALSE(c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF)
          << "radical U+" << std::hex << static_cast<unsigned>(c.unicode())
          << " in the extracted text";
    }
  }
};

TEST_F(ReportPdfTextTest, ProductReportTextExtractsAsDrawn) {
  TTurbineProductInformation entry(9, 2);
  entry.SetName(u"风力发电机 高塔");
  entry.SetManufacturer(u"东方风电");
  entry.SetWTTYpe(u"米级");
  ExpectExtractedTextIsDrawnText(entry);
}

TEST_F(ReportPdfTextTest, MeasurementReportTextExtractsAsDrawn) {
  TTurbineMeasurementInformation entry(27);
  entry.SetName(u"测量 日间 风力");
  entry.SetManufacturer(u"高风公司");
  ExpectExtractedTextIsDrawnText(entry);
}

TEST_F(ReportPdfTextTest, PdfCarriesTitleAndCreator) {
  TTurbineProductInformation entry(9, 1);
  entry.SetName(u"风机 A");
  WriteReportPdf(entry, Path("report"));
  const QString info =
      RunPoppler(QStringLiteral("pdfinfo"), {QString::fromStdString(Path("report"))});
  EXPECT_TRUE(
      info.contains(QRegularExpression(QStringLiteral("Title:\\s+风力发电机摘要 - 风机 A\\n"))))
      << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+Velmora 1\\.4\\n"))))
      << info.toStdString();
}

TEST_F(ReportPdfTextTest, EnglishReportHasEnglishTextsAndDates) {
  ASSERT_TRUE(InstallUiTranslations(TUiLanguage::English, QStringLiteral("velmora")));
  TTurbineProductInformation entry(9, 1);
  entry.SetName(u"风机 A");
  entry.SetModified(kPrintTime);
  TReportPdfOptions options;
  options.PrintTime = kPrintTime;
  WriteReportPdf(entry, Path("report"), options);
  const QString text = RunPoppler(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                   QString::fromStdString(Path("report")), QStringLiteral("-")});
  InstallUiTranslations(TUiLanguage::Chinese, QStringLiteral("velmora"));
  SetTranslator(nullptr);
  QLocale::setDefault(QLocale::c());
  EXPECT_TRUE(text.contains(QStringLiteral("Wind turbine summary"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("12/9/2025"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("9 December 2025, 12:00, page 1")))
      << text.toStdString();
  // The entry's own name is data: it stays as it was written.
  EXPECT_TRUE(text.contains(QStringLiteral("风机 A")));
  EXPECT_FALSE(text.contains(QStringLiteral("摘要")));
}

}  // namespace
