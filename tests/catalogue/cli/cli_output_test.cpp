// The text outputs: the info table and the CSV export.

#include <gtest/gtest.h>

#include "catalogue/cli/text_table.h"
#include "cli_test_support.h"

namespace {

std::vector<std::string> Lines(const std::string& Text) {
  std::vector<std::string> lines;
  std::istringstream in(Text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(CliOutputTest, InfoListsTheEntryColumnsAfterTheRecalculation) {
  TScratchDir dir;
  const std::string file = dir.File("info.wt");
  auto db = MixedCatalogue();
  db->Add(std::make_unique<TTurbineMeasurementInformation>(9));  // no points: no results
  db->SaveToFile(file);
  const TCliRun run = RunCli({"info", "--evaluate", file});
  ASSERT_EQ(run.Status, kExitOk) << run.Err;
  const std::vector<std::string> lines = Lines(run.Out);
  ASSERT_EQ(lines.size(), 4u + 2u + 5u);
  // The labels in the default language, Chinese.
  EXPECT_EQ(lines[0], "数据库:   Testkatalog 测试");
  EXPECT_EQ(lines[1], "文件版本: 1.4");
  EXPECT_EQ(lines[2], "项目:     5");
  for (const char* header : {"名称", "制造商", "类型", "高度 [米]", "倍频程 风格", "输入日期",
                             "Lw最小[dB(A)]", "Lw最大[dB(A)]"}) {
    EXPECT_NE(lines[4].find(header), std::string::npos) << header;
  }
  // Every line of the table has the same width on a terminal.
  for (size_t i = 5; i < lines.size(); ++i) {
    EXPECT_LE(DisplayWidth(lines[i]), DisplayWidth(lines[5])) << lines[i];
  }
  const std::string& product = lines[6];
  EXPECT_NE(product.find("117.5"), std::string::npos);
  EXPECT_NE(product.find("产品信息"), std::string::npos);
  EXPECT_NE(product.find("倍频程"), std::string::npos);
  EXPECT_NE(product.find("2024-02-29"), std::string::npos);
  // Min 0.0 (a level of exactly 0 counts) and max of the entered levels.
  EXPECT_NE(product.find("  0.0  "), std::string::npos) << product;
  EXPECT_NE(product.find(" 105.2"), std::string::npos) << product;
  EXPECT_NE(lines[8].find("测量"), std::string::npos);
  EXPECT_NE(lines[9].find("1/3倍频程"), std::string::npos);
  // The empty measurement entry has no results: "--" twice.
  EXPECT_EQ(lines[10].substr(lines[10].size() - 2), "--");
  EXPECT_NE(lines[10].find("--  "), std::string::npos);
}

TEST(CliOutputTest, InfoShowsTheStoredResultsUnlessAskedToEvaluate) {
  TScratchDir dir;
  const std::string file = dir.File("stored.wt");
  auto db = MixedCatalogue();
  // Stored results of the third-octave measurement that its points do not give.
  auto& measurement = static_cast<TTurbineMeasurementInformation&>(*db->GetItems(3));
  measurement.Lw().Values().fill(kNoValue);
  measurement.Lw()[8] = 77.7;
  measurement.Lw()[9] = 88.8;
  db->SaveToFile(file);
  const std::vector<std::string> stored = Lines(RunCli({"info", file}).Out);
  const std::vector<std::string> evaluated = Lines(RunCli({"info", "--evaluate", file}).Out);
  ASSERT_EQ(stored.size(), 4u + 2u + 4u);
  ASSERT_EQ(evaluated.size(), stored.size());
  EXPECT_NE(stored[9].find(" 77.7  "), std::string::npos) << stored[9];
  EXPECT_EQ(stored[9].substr(stored[9].size() - 5), " 88.8") << stored[9];
  EXPECT_EQ(evaluated[9].find("77.7"), std::string::npos) << evaluated[9];
  EXPECT_EQ(evaluated[9].find("88.8"), std::string::npos) << evaluated[9];
  EXPECT_EQ(evaluated[9].substr(evaluated[9].size() - 2).find("-"), std::string::npos)
      << "the evaluation gives results: " << evaluated[9];
}

TEST(CliOutputTest, ExportWritesOneRowPerEntryAndModeWithEmptyCellsForNoValue) {
  TScratchDir dir;
  const std::string file = dir.File("export.wt");
  MixedCatalogue()->SaveToFile(file);
  const TCliRun run = RunCli({"export", "--csv", file});
  ASSERT_EQ(run.Status, kExitOk) << run.Err;
  const std::vector<std::string> lines = Lines(run.Out);
  ASSERT_EQ(lines.size(), 1u + 2u + 3u + 1u + 1u);
  EXPECT_EQ(lines[0].substr(0, 48), "entry,name,manufacturer,type,kind,hubHeight,mode");
  EXPECT_NE(lines[0].find(",1 m/s,2 m/s,"), std::string::npos);
  EXPECT_EQ(lines[0].substr(lines[0].size() - 7), ",25 m/s");
  // Quoted name with doubled quotes; the octave product's first mode, entered
  // against the speed at 10 m, below cut-in 3 is empty.
  EXPECT_EQ(lines[1].substr(0, 75),
            "1,\"NW 3.2-126 \"\"标准\"\"\",Nordwind Anlagenbau,NW126/3200,product,117.5,1,,,");
  EXPECT_EQ(lines[2].substr(0, 2), "1,");
  EXPECT_NE(lines[2].find(",product,117.5,2,"), std::string::npos);
  EXPECT_EQ(lines[3].substr(0, 18), "2,\"Ostwind, 2 MW\",");
  EXPECT_NE(lines[6].find(",measurement,95,1,"), std::string::npos);
  for (const std::string& line : lines) {
    size_t commas = 0;
    bool quoted = false;
    for (const char c : line) {
      if (c == '"') quoted = !quoted;
      if (c == ',' && !quoted) ++commas;
    }
    EXPECT_EQ(commas, 6u + 25u) << line;
  }
  // Measurement with cut-out 20: the cells of 21 to 25 m/s are empty, 10 m/s
  // holds a level.
  EXPECT_EQ(lines[7].substr(lines[7].size() - 5), ",,,,,");
  EXPECT_NE(lines[7].find(",,"), std::string::npos);
}

}  // namespace
