#include "catalogue/print/qt/report_pdf.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/model/turbine_product_information.h"

namespace {

std::string ReadFile(const std::string& APath) {
  std::ifstream in(APath, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// Page objects of a PDF ("/Type /Page", not "/Type /Pages").
int PdfPageCount(const std::string& APdf) {
  int count = 0;
  const std::string key = "/Type /Page";
  for (std::size_t pos = APdf.find(key); pos != std::string::npos;
       pos = APdf.find(key, pos + key.size())) {
    if (APdf.compare(pos + key.size(), 1, "s") != 0) ++count;
  }
  return count;
}

class ReportPdfTest : public ::testing::Test {
 protected:
  // One file per test and process: CTest runs the tests of this suite in
  // parallel, possibly beside another build's run.
  std::string Path = (std::filesystem::temp_directory_path() /
                      (std::string("report_pdf_test_") +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                       std::to_string(::getpid()) + ".pdf"))
                         .string();
  void TearDown() override { std::filesystem::remove(Path); }
};

TEST_F(ReportPdfTest, WritesAProductReportOverSeveralPages) {
  TTurbineProductInformation entry(9, 3);
  entry.SetName(u"风机 A");
  entry.SetManufacturer(u"Maker");
  WriteReportPdf(entry, Path);
  const std::string pdf = ReadFile(Path);
  ASSERT_EQ(0u, pdf.rfind("%PDF", 0));
  // Three mode tables of 27 rows each don't fit on one A4 page at 8 pt.
  EXPECT_GE(PdfPageCount(pdf), 2);
}

TEST_F(ReportPdfTest, WritesAMeasurementReportWithItsChart) {
  TTurbineMeasurementInformation entry(27);
  TPicture chart(400, 300, 0xFF3060C0);
  TReportPdfOptions options;
  options.IncludeGraphs = true;
  options.Chart = &chart;
  options.ChartCaption = u"Lw";
  WriteReportPdf(entry, Path, options);
  const std::string pdf = ReadFile(Path);
  EXPECT_GE(PdfPageCount(pdf), 1);
  EXPECT_NE(std::string::npos, pdf.find("/Subtype /Image"));
}

TEST_F(ReportPdfTest, RaisesWhenTheFileCannotBeWritten) {
  TTurbineProductInformation entry(9, 1);
  EXPECT_THROW(WriteReportPdf(entry, "/nonexistent-dir/report.pdf"), std::runtime_error);
}

}  // namespace
