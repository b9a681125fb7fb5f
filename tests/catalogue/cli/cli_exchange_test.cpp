// Spreadsheets in and out: the export's spreadsheet and spectra forms, and
// manufacturer tables imported as product entries.
#include <gtest/gtest.h>

#include <QStringEncoder>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "catalogue/model/turbine_database.h"
#include "cli_test_support.h"
#include "lib/text.h"

namespace {

// Cuts the text at each separator and keeps empty parts, so a text that ends with the separator
// gives an empty last part: "a\nb\n" becomes "a", "b" and "". Callers that walk the lines have to
// stop before that part. The separator must not be empty, or the search would stay at the same
// place and the loop would not end.
std::vector<std::string> Split(const std::string& Text, const std::string& Separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at; (at = Text.find(Separator, start)) != std::string::npos;
       start = at + Separator.size())
    parts.push_back(Text.substr(start, at - start));
  parts.push_back(Text.substr(start));
  return parts;
}

// The fields of one CSV line, quotes removed.
std::vector<std::string> CsvFields(const std::string& Line) {
  // Starting with one field makes an empty line one empty field, and each comma outside quotes
  // then opens the next.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (size_t i = 0; i < Line.size(); ++i) {
    const char c = Line[i];
    // A doubled quote inside a quoted field stands for one quote character. This has to be tested
    // before the plain quote below, which would otherwise close the field and open it again and
    // lose the character.
    if (c == '"' && quoted && i + 1 < Line.size() && Line[i + 1] == '"') {
      fields.back() += c;
      ++i;
    } else if (c == '"') {
      // The quote itself is not copied; while the flag is set, a comma is part of the field.
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

std::string SavedMixedCatalogue(const TScratchDir& Dir) {
  const std::string file = Dir.File("mixed.wt");
  MixedCatalogue()->SaveToFile(file);
  return file;
}

TEST(CliExchangeTest, SpreadsheetFormHasBomCrlfUnitsAndTheRoundedValuesOfThePlainForm) {
  TScratchDir dir;
  const std::string file = SavedMixedCatalogue(dir);
  const TCliRun plain = RunCli({"export", "--csv", file});
  const TCliRun excel = RunCli({"export", "--csv", "--excel", file});
  ASSERT_EQ(plain.Status, 0) << plain.Err;
  ASSERT_EQ(excel.Status, 0) << excel.Err;
  // The byte order mark takes three bytes, which is why the lines are split from offset 3 on; left
  // in place, it would become part of the first header field.
  ASSERT_EQ(excel.Out.rfind("\xEF\xBB\xBF", 0), 0u);
  std::vector<std::string> excelLines = Split(excel.Out.substr(3), "\r\n");
  std::vector<std::string> plainLines = Split(plain.Out, "\n");
  EXPECT_EQ(Split(excel.Out, "\n").size(), excelLines.size());  // every line end is CRLF
  ASSERT_EQ(excelLines.size(), plainLines.size());
  EXPECT_NE(excelLines[0].find(",hub height [m],mode,Lw [dB(A)] at 1 m/s,"), std::string::npos);
  // Starts behind the header and stops before the empty part that follows the last line end.
  for (size_t line = 1; line + 1 < plainLines.size(); ++line) {
    const std::vector<std::string> p = CsvFields(plainLines[line]);
    const std::vector<std::string> x = CsvFields(excelLines[line]);
    ASSERT_EQ(p.size(), x.size()) << plainLines[line];
    // The last 25 columns are the levels.
    for (size_t c = p.size() - 25; c < p.size(); ++c) {
      if (p[c].empty()) {
        EXPECT_TRUE(x[c].empty());
        continue;
      }
      char rounded[64];
      // The texts are compared, not the numbers, so the two decimals must be there even for a
      // whole value: 95 has to appear as 95.00.
      std::snprintf(rounded, sizeof rounded, "%.2f", std::stod(p[c]));
      EXPECT_EQ(x[c], rounded);
    }
  }
}

// A catalogue whose texts look like formulas, with band levels below zero.
std::string SavedFormulaCatalogue(const TScratchDir& Dir) {
  TTurbineDatabase db;
  std::unique_ptr<TTurbineProductInformation> entry = ProductFixture(9, 1);
  // The comma and the quotes in the name also make the field go through CSV quoting. Together the
  // three texts cover three leading characters: =, @ and -.
  entry->SetName(u"=HYPERLINK(\"http://example.invalid\",\"x\")");
  entry->SetManufacturer(u"@SUM(A1)");
  entry->SetWTTYpe(u"-2+3");
  db.Add(std::move(entry));
  const std::string file = Dir.File("formula.wt");
  db.SaveToFile(file);
  return file;
}

TEST(CliExchangeTest, SpreadsheetFormsDefuseFormulaTextsAndKeepNumbersWhilePlainStaysExact) {
  TScratchDir dir;
  const std::string file = SavedFormulaCatalogue(dir);
  const std::string name = "=HYPERLINK(\"http://example.invalid\",\"x\")";
  // Each case names its line end because the spreadsheet forms use CRLF and the plain ones LF;
  // splitting at the wrong one would leave a stray character in the last field or find no second
  // line at all.
  struct TCase {
    std::vector<std::string> Args;
    std::string LineEnd;
    bool Defused;
    bool Spectra;
  };
  const TCase cases[] = {
      {{"export", "--csv", file}, "\n", false, false},
      {{"export", "--csv", "--spectra", file}, "\n", false, true},
      {{"export", "--csv", "--excel", file}, "\r\n", true, false},
      {{"export", "--csv", "--excel", "--spectra", file}, "\r\n", true, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Args));
    const TCliRun run = RunCli(c.Args);
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::vector<std::string> lines = Split(run.Out, c.LineEnd);
    ASSERT_GE(lines.size(), 2u);
    const std::vector<std::string> row = CsvFields(lines[1]);
    ASSERT_GE(row.size(), 8u);
    // Only the forms with --excel put an apostrophe in front; the others must give the text back
    // unchanged.
    const std::string mark = c.Defused ? "'" : "";
    EXPECT_EQ(row[1], mark + name);
    EXPECT_EQ(row[2], mark + "@SUM(A1)");
    EXPECT_EQ(row[3], mark + "-2+3");
    // Numbers stay numbers: the band levels of the spectra form are negative.
    if (!c.Spectra) continue;
    size_t negative = 0;
    // The first seven fields describe the entry and the mode, so the bands start at index 7. A
    // number with an apostrophe in front would not begin with '-' and would be left out of the
    // count.
    for (size_t f = 7; f < row.size(); ++f) negative += row[f].rfind('-', 0) == 0 ? 1 : 0;
    // One for each of the entry's 9 bands; the band columns it does not use add nothing.
    EXPECT_EQ(negative, 9u);
  }
}

TEST(CliExchangeTest, ComparisonCsvDefusesFormulaNamesAndKeepsTheNoValueMarker) {
  TScratchDir dir;
  const std::string file = SavedFormulaCatalogue(dir);
  const TCliRun run = RunCli({"compare", file, "--entry", "1"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  const std::vector<std::string> lines = Split(run.Out, "\r\n");
  ASSERT_GE(lines.size(), 3u);
  const std::vector<std::string> header = CsvFields(lines[0]);
  // The column of wind speeds and one column for the entry's single mode.
  ASSERT_EQ(header.size(), 2u);
  // Only the beginning is compared, because the mode's number follows the name in this header.
  EXPECT_EQ(header[1].rfind("'=HYPERLINK(", 0), 0u) << header[1];
  // The marker begins with '-' like a formula could, but it is the program's own text and must
  // come without an apostrophe.
  EXPECT_EQ(CsvFields(lines[1]).at(1), "--");  // 1 m/s has no value
}

// The comparison numbers a product's modes as the export, the reports and
// the layouts do: its column "NAME 模式 M" holds the export's row of mode M.
TEST(CliExchangeTest, ComparisonColumnsNumberTheModesAsTheExportRowsDo) {
  TScratchDir dir;
  const std::string file = SavedMixedCatalogue(dir);  // products of 2 and 3 modes
  const TCliRun compared = RunCli({"compare", file, "--entry", "1,2"});
  const TCliRun exported = RunCli({"export", "--csv", file});
  ASSERT_EQ(compared.Status, 0) << compared.Err;
  ASSERT_EQ(exported.Status, 0) << exported.Err;
  ASSERT_EQ(compared.Out.rfind("\xEF\xBB\xBF", 0), 0u);
  const std::vector<std::string> table = Split(compared.Out.substr(3), "\r\n");
  const std::vector<std::string> header = CsvFields(table[0]);
  const std::vector<std::string> rows = Split(exported.Out, "\n");
  ASSERT_EQ(header.size(), 1u + 2u + 3u) << table[0];
  // Column 0 holds the wind speeds. Row 0 of the export is its header, so the same index finds the
  // matching row: columns 1 and 2 are the modes of the first product, columns 3 to 5 those of the
  // second.
  for (size_t column = 1; column < header.size(); ++column) {
    const std::vector<std::string> row = CsvFields(rows.at(column));  // the export's entry order
    ASSERT_GE(row.size(), 7u + 25u);
    // Field 1 of the export is the name and field 6 the mode's number, so both outputs have to
    // count the modes from the same start.
    EXPECT_EQ(header[column], row[1] + " 模式 " + row[6]);
    for (int v = 1; v <= 25; ++v) {
      // Row 0 of the comparison is its header, so row v is the one for v m/s.
      const std::string cell = CsvFields(table.at(static_cast<size_t>(v))).at(column);
      // The levels follow field 6, so 1 m/s is field 7 and 25 m/s is field 31.
      const std::string exact = row[6 + static_cast<size_t>(v)];
      if (exact.empty()) {
        EXPECT_EQ(cell, "--") << header[column] << " at " << v;
      } else {
        // The tolerance is half a unit of the second decimal, the most that rounding to two
        // decimals can change.
        EXPECT_NEAR(std::stod(cell), std::stod(exact), 0.005) << header[column] << " at " << v;
      }
    }
  }
}

TEST(CliExchangeTest, SpectraFormPutsEachBandUnderItsFrequency) {
  TScratchDir dir;
  const std::string file = SavedMixedCatalogue(dir);
  const TCliRun run = RunCli({"export", "--csv", "--spectra", file});
  ASSERT_EQ(run.Status, 0) << run.Err;
  const std::vector<std::string> lines = Split(run.Out, "\n");
  const std::vector<std::string> header = CsvFields(lines[0]);
  // There are 27 band columns for the whole file, also for entries with only 9 bands.
  ASSERT_EQ(header.size(), 7u + 27u);
  EXPECT_EQ(header[7], "25 Hz");
  EXPECT_EQ(header[8], "31.5 Hz");
  EXPECT_EQ(header[33], "10 kHz");
  // The expected values come from a second catalogue built in memory, not from the saved file.
  // This works only as long as MixedCatalogue gives the same entries on each call.
  std::unique_ptr<TTurbineDatabase> db = MixedCatalogue();
  for (int i = 0; i < db->Count(); ++i) {
    SCOPED_TRACE(i);
    const TTurbineInfo& entry = *db->GetItems(i);
    if (entry.Kind() != ekProduct) continue;  // measurement spectra come from the evaluation
    // The spectra form has one row per entry, not per mode, and the header shifts the index by
    // one.
    const std::vector<std::string> row = CsvFields(lines[static_cast<size_t>(i) + 1]);
    EXPECT_EQ(row[6], std::to_string(entry.SpectrumSize()));
    for (int b = 0; b < entry.SpectrumSize(); ++b) {
      // The column is looked up by frequency and not by index, because the 9 bands of a short
      // spectrum are spread over the 27 columns.
      const double hz = entry.FreqSpectrum()[static_cast<size_t>(b)];
      size_t column = 7;
      for (; column < header.size(); ++column) {
        const std::string& h = header[column];
        // stod reads the number in front and stops at the unit: "31.5 Hz" gives 31.5, and "10 kHz"
        // gives 10 * 1000 = 10000.
        const double value = std::stod(h) * (h.find("kHz") != std::string::npos ? 1000.0 : 1.0);
        if (std::abs(value - hz) < 1e-9) break;
      }
      // When no header matches, the loop ends at header.size(); this check must come before
      // row[column] is read.
      ASSERT_LT(column, header.size()) << hz;
      EXPECT_NEAR(std::stod(row[column]), entry.Spectrum()[static_cast<size_t>(b)], 1e-12);
    }
  }
}

TEST(CliExchangeTest, ImportAppendsTheTableAsAProductEntryAndStartsAMissingCatalogue) {
  TScratchDir dir;
  const std::string table = dir.File("HV 150.csv");
  // Semicolons separate the fields and commas are decimal signs. Each mode takes two columns,
  // level and power, and a level may be unset, written either as "--" or as an empty field.
  WriteBytes(table, "v;Std;P;NR1;P\r\n3;93,5;120;92;110\r\n4;--;300;;280\r\n");
  const std::string fresh = dir.File("new.wt");
  const TCliRun first = RunCli({"import-csv", fresh, table, "--hub-height", "105"});
  ASSERT_EQ(first.Status, 0) << first.Err;
  // Without --name the entry is called after the table's file, less its extension. The catalogue
  // did not exist before, so this is entry 1.
  EXPECT_EQ(first.Out, "项目 1: HV 150 (2 个模式)\n");
  const std::string existing = SavedMixedCatalogue(dir);
  const TCliRun second =
      RunCli({"import-csv", existing, table, "--name", "导入", "--speeds", "hub", "--bands", "27"});
  ASSERT_EQ(second.Status, 0) << second.Err;
  TTurbineDatabase db;
  ASSERT_TRUE(db.LoadFromFile(existing));
  // The four entries of the mixed catalogue stay in front, and the import comes last, at index 4.
  ASSERT_EQ(db.Count(), 5);
  ASSERT_EQ(db.GetItems(4)->Kind(), ekProduct);
  // The cast relies on the kind asserted just before; a measurement entry must not be read through
  // this type.
  const auto& entry = static_cast<const TTurbineProductInformation&>(*db.GetItems(4));
  EXPECT_EQ(entry.Name(), u"导入");
  EXPECT_EQ(entry.InputType(), 1);
  EXPECT_EQ(entry.SpectrumSize(), 27);
  EXPECT_DOUBLE_EQ(entry.ModeInformationList()[0].Lw()[3], 93.5);
  // In the row for 4 m/s the second mode has an empty level but a power of 280, which must be kept
  // all the same.
  EXPECT_EQ(entry.ModeInformationList()[1].Power()[4], 280);
}

TEST(CliExchangeTest, ARefusedTableNamesItsCellAndLeavesTheCatalogueAsItWas) {
  TScratchDir dir;
  const std::string file = SavedMixedCatalogue(dir);
  const std::string before = ReadBytes(file);
  const std::string table = dir.File("bad.csv");
  WriteBytes(table, "v,A,P\n3,90,100\n4,laut,100\n");
  const TCliRun run = RunCli({"import-csv", file, table});
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Err.find("第 3 行, 第 2 列: "), std::string::npos) << run.Err;
  // The row for 3 m/s was valid, but nothing of the table may reach the catalogue, not even that
  // part.
  EXPECT_EQ(ReadBytes(file), before);
}

// Tables saved by spreadsheet programs in each encoding they offer.
TEST(CliExchangeTest, ImportReadsTablesInTheEncodingsSpreadsheetsWrite) {
  // The header holds Chinese text, so a wrongly guessed encoding shows up in the mode's name even
  // if the digits survive.
  const QString text = QStringLiteral("风速,标准模式,功率\n5,98.5,1500\n");
  struct TCase {
    const char* Name;
    QStringConverter::Encoding Encoding;
    bool Bom;
  };
  const TCase cases[] = {
      {"utf-8", QStringConverter::Utf8, false},       {"utf-8 bom", QStringConverter::Utf8, true},
      {"utf-16le bom", QStringConverter::Utf16LE, true}, {"utf-16be bom", QStringConverter::Utf16BE, true},
      {"utf-16le", QStringConverter::Utf16LE, false},  {"utf-16be", QStringConverter::Utf16BE, false},
      {"utf-32le bom", QStringConverter::Utf32LE, true},
  };
  TScratchDir dir;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    QStringEncoder encoder(c.Encoding, c.Bom ? QStringConverter::Flag::WriteBom
                                               : QStringConverter::Flag::Default);
    // The encoder returns an object that converts only when it is assigned to a byte array, so the
    // type is spelled out instead of auto.
    const QByteArray bytes = encoder(text);
    const std::string table = dir.File(std::string(c.Name) + ".csv");
    WriteBytes(table, bytes.toStdString());
    const std::string file = dir.File(std::string(c.Name) + ".wt");
    const TCliRun run = RunCli({"import-csv", file, table});
    ASSERT_EQ(run.Status, 0) << run.Err;
    TTurbineDatabase db;
    ASSERT_TRUE(db.LoadFromFile(file));
    // The note repeats the mode's name from the header, which proves that the characters were
    // decoded and not just the numbers.
    EXPECT_EQ(ToUtf8(db.GetItems(0)->Notes()[0]), "从表格导入的模式: 0 = 标准模式");
    const auto& product = static_cast<const TTurbineProductInformation&>(*db.GetItems(0));
    EXPECT_EQ(product.ModeInformationList()[0].Lw()[5], 98.5);
  }
  // GB18030 is not in the enum that the cases above use, so the encoder is made by name and the
  // check stands apart.
  QStringEncoder gb18030("GB18030");
  const std::string table = dir.File("gb.csv");
  const QByteArray gbBytes = gb18030(text);
  WriteBytes(table, gbBytes.toStdString());
  ASSERT_EQ(RunCli({"import-csv", dir.File("gb.wt"), table}).Status, 0);
  TTurbineDatabase db;
  ASSERT_TRUE(db.LoadFromFile(dir.File("gb.wt")));
  EXPECT_EQ(ToUtf8(db.GetItems(0)->Notes()[0]), "从表格导入的模式: 0 = 标准模式");
}

// Blank lines above the header do not decide the separator (nor do they in
// the header's row number).
TEST(CliExchangeTest, ImportTakesTheSeparatorFromTheHeaderBelowBlankLines) {
  TScratchDir dir;
  const std::string table = dir.File("blank-first.csv");
  // The second line holds a single space and still counts as blank. The comma in 98,5 is a decimal
  // sign here; taken as the separator, it would tear the level in two.
  WriteBytes(table, "\r\n \r\nv;A;P\r\n5;98,5;1500\r\n");
  const std::string file = dir.File("blank-first.wt");
  const TCliRun run = RunCli({"import-csv", file, table});
  ASSERT_EQ(run.Status, 0) << run.Err;
  TTurbineDatabase db;
  ASSERT_TRUE(db.LoadFromFile(file));
  const auto& product = static_cast<const TTurbineProductInformation&>(*db.GetItems(0));
  EXPECT_EQ(product.ModeInformationList()[0].Lw()[5], 98.5);
  EXPECT_EQ(product.ModeInformationList()[0].Power()[5], 1500);
}

// Tables refused, the message whole and naming the cause; nothing written.
TEST(CliExchangeTest, ImportRefusesAHeaderOnlyTableAndShowsAFieldWithANulWhole) {
  // Bytes is a string with an explicit length where the content holds a NUL, since a plain literal
  // would end there. Those literals are also split behind \0, because the digit that follows would
  // otherwise be read as part of the octal escape. A row with nothing but separators, as in the
  // second case, is no data row.
  struct TCase {
    const char* Name;
    std::string Bytes;
    std::string Message;  // a part of the message
  };
  const TCase cases[] = {
      {"header.csv", "v,A,P\n", "表格只有标题行, 没有数据行"},
      {"header-blank.csv", "\r\n \r\nv;A;P\r\n;;\r\n\r\n", "表格只有标题行, 没有数据行"},
      {"nul.csv", std::string("v,A,P\n3,9\0" "0x,100\n", 17), "\"9\\x000x\""},
      {"nul-speed.csv", std::string("v,A,P\n\0" "7,90,100\n", 16), "\"\\x007\""},
  };
  TScratchDir dir;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string table = dir.File(c.Name);
    WriteBytes(table, c.Bytes);
    // All cases share this output name, so a file written by one of them would also fail the cases
    // after it.
    const std::string file = dir.File("out.wt");
    const TCliRun run = RunCli({"import-csv", file, table});
    EXPECT_EQ(run.Status, kExitCannotRead);
    EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("没有导入任何内容"), std::string::npos) << run.Err;
    EXPECT_FALSE(std::filesystem::exists(file));
  }
}

}  // namespace
