/*
 * Writes a catalogue entry into a print job from top to bottom. PrintEntryReport picks the
 * overload by the entry's run-time type; the measurement and product overloads first call the
 * common one, then append their own tables and, on request, the chart. Tables are built in memory
 * and reach the job only in PrintTable, so the order of the PrintTable, WriteLn and NewLine calls
 * is the order on paper. A missing spectrum value prints as an empty cell, a missing power as
 * "--".
 */
#include "catalogue/print/turbine_report.h"

#include "catalogue/model/model_constants.h"
#include "catalogue/print/print_table_data.h"
#include "catalogue/print/report_format.h"
#include "catalogue/print/report_sections.h"
#include "lib/text.h"
#include "lib/translation.h"

namespace {

// A translated report text as the job writes it.
std::u16string ReportText(const std::string& Translated) {
  return FromUtf8(Translated);
}

constexpr double kTextSize = 8.0;             // points
constexpr double kLabelColumn = 3.5;          // cm
constexpr double kGeneralValueColumn = 13.5;  // cm
constexpr double kSpectrumColumn = 2.0;       // cm
// One label column plus the nine octave bands; at 2.0 cm each the table asks for 20 cm.
constexpr int kSpectrumColumns = 10;
constexpr double kModeColumn = 3.5;  // cm
// A one-third-octave spectrum holds its bands in threes, one group for each octave.
constexpr int kBandsPerOctave = 3;
// Wider than any page: the table printer narrows it to the free width, so a
// note line spans the text area.
constexpr double kFullWidthColumn = 100.0;  // cm

// Column headings of the spectrum table. Their order must match the order of the octaves in the
// spectrum, as value cells are paired with them by position only.
const double kOctaveCentres[kOctaveBandCount] = {31.5, 63, 125, 250, 500, 1000, 2000, 4000, 8000};

// An integer that may hold the no-value mark (electrical power, kW).
std::u16string PowerText(int AValue) {
  // The mark is cast to int so that two integers are compared; it must be caught here, or it would
  // be printed as if it were a real power.
  if (AValue == static_cast<int>(kNoValue)) return u"--";
  return IntText(AValue);
}

// "Lw(80 [米])[dB(A)]"
std::u16string HubHeightLwCaption(double AHubHeight) {
  // The translated tail begins with the space that separates the height from its unit, so a
  // translation has to keep it.
  return u"Lw(" + FloatToReportText(AHubHeight) +
         ReportText(Translate("TurbineReport", " [米])[dB(A)]"));
}

// The results chart takes the rest of the page, under an empty line.
void PrintChart(TPrintJob& AJob, const TPicture& ABmp, const std::u16string& ABmpString) {
  AJob.WriteLn(u"");
  PrintPictureSection(AJob, ABmp, ReportText(Translate("TurbineReport", "图表 : ")) + ABmpString,
                      0);
}

bool WantsChart(bool AIncludeGraphs, const TPicture* ABmp) {
  // The pointer is tested before Empty(), so a null picture is allowed, and callers may
  // dereference ABmp once this returns true.
  return AIncludeGraphs && ABmp && !ABmp->Empty();
}

// Label and value, left-aligned, without lines.
TPrintTableData TwoColumnTable(const TPrintFont& AFont, double AValueColumn = kLabelColumn) {
  // The font goes in by address. Each caller keeps it in a local declared before the table, so it
  // outlives the printing; a temporary font would not.
  TPrintTableData table;
  table.SetBodyFont(&AFont);
  table.SetColumnWidth({kLabelColumn, AValueColumn});
  table.SetAlignment({TPrintAlignment::paLeft, TPrintAlignment::paLeft});
  table.SetShowGrid(false);
  return table;
}

}  // namespace

std::u16string ReportTitle() {
  return ReportText(Translate("TurbineReport", "风力发电机摘要"));
}

// Both longer reports start with this part. It ends with a line feed after the spectrum table, so
// what they add starts clear of it.
void PrintProject(const TTurbineInfo& AItem, TPrintJob& APrintJob, bool /*AIncludeGraphs*/) {
  // Title in 11 pt bold, the rule and an empty line, then 8 pt regular; the
  // face stays as set.
  PrintReportTitle(APrintJob, ReportTitle());

  // General data: label and value, then the notes one line each across
  // the full text width (wrapped when longer), then the number of modes.
  // Three tables without lines print like one.
  const TPrintFont font = ArialFont(kTextSize);
  {
    // Label and value columns together ask for 3.5 + 13.5 = 17 cm.
    TPrintTableData table = TwoColumnTable(font, kGeneralValueColumn);
    table.AddRow({ReportText(Translate("TurbineReport", "名称: ")), AItem.Name()});
    table.AddRow({ReportText(Translate("TurbineReport", "类型:")), AItem.WTTYpe()});
    table.AddRow({ReportText(Translate("TurbineReport", "制造商")), AItem.Manufacturer()});
    table.AddRow({ReportText(Translate("TurbineReport", "轴的高度 [米] :")),
                  FloatToReportText(AItem.HubHeight())});
    table.AddRow({ReportText(Translate("TurbineReport", "转子宽度 [米]")),
                  FloatToReportText(AItem.RotorWidth())});
    table.AddRow(
        {ReportText(Translate("TurbineReport", "发表日期")), ShortDateText(AItem.Modified())});
    table.AddRow(
        {ReportText(Translate("TurbineReport", "切入速度 [m/s]")), IntText(AItem.CutInSpeed())});
    table.AddRow(
        {ReportText(Translate("TurbineReport", "切出速度 [m/s]")), IntText(AItem.CutOutSpeed())});
    table.AddRow(
        {ReportText(Translate("TurbineReport", "粗糙度")), FloatToReportText(AItem.Roughness())});
    // Computed by the measurement evaluation: rounded like the results.
    table.AddRow({ReportText(Translate("TurbineReport", "方向修正")),
                  RoundedLevelText(AItem.DirectionCorrection())});
    // A row with a label and no value: it is the heading for the notes, which follow in a table of
    // their own. It is printed even when there are no notes.
    table.AddRow({ReportText(Translate("TurbineReport", "额外信息"))});
    APrintJob.PrintTable(table);
  }
  // Without notes no table is made, and the mode count follows the heading directly.
  if (!AItem.Notes().empty()) {
    TPrintTableData notes;
    notes.SetBodyFont(&font);
    notes.SetColumnWidth({kFullWidthColumn});
    notes.SetAlignment({TPrintAlignment::paLeft});
    notes.SetMultiline({true});
    notes.SetShowGrid(false);
    for (const std::u16string& note : AItem.Notes()) notes.AddRow({note});
    APrintJob.PrintTable(notes);
  }
  {
    // The two-column layout starts again here, because the notes table has a single column.
    TPrintTableData table = TwoColumnTable(font, kGeneralValueColumn);
    table.AddRow(
        {ReportText(Translate("TurbineReport", "模式的数目: ")), IntText(AItem.NrOfModes())});
    APrintJob.PrintTable(table);
  }

  // Spectrum per octave; a one-third-octave spectrum in three rows.
  {
    TPrintTableData table;
    table.SetBodyFont(&font);
    table.SetColumnWidth(std::vector<double>(kSpectrumColumns, kSpectrumColumn));
    table.SetAlignment(std::vector<TPrintAlignment>(kSpectrumColumns, TPrintAlignment::paLeft));
    table.SetShowGrid(false);
    TPrintTableRow head{ReportText(Translate("TurbineReport", "频率 Hz"))};
    for (const double centre : kOctaveCentres) head.push_back(FloatToReportText(centre));
    table.AddHeaderRow(head);
    const std::vector<double>& spectrum = AItem.Spectrum();
    // Indices past the end of the spectrum give an empty cell. With 20 stored values, for example,
    // indices 20 to 26 stay blank instead of being read out of bounds.
    auto band = [&](std::size_t AIndex) {
      return AIndex < spectrum.size() ? RoundedLevelText(spectrum[AIndex]) : std::u16string();
    };
    // Only a spectrum with exactly one value per octave gets the single row; every other size is
    // laid out as one-third octaves.
    if (AItem.SpectrumSize() == kOctaveBandCount) {
      TPrintTableRow row{ReportText(Translate("TurbineReport", "值"))};
      for (std::size_t j = 0; j < kOctaveBandCount; ++j) row.push_back(band(j));
      table.AddRow(row);
    } else {
      const std::u16string labels[kBandsPerOctave] = {
          ReportText(Translate("TurbineReport", "低 [dB(A)]")),
          ReportText(Translate("TurbineReport", "中间 [dB(A)]")),
          ReportText(Translate("TurbineReport", "高 [dB(A)]"))};
      // Row t takes the band at the same place within each octave, so its index is t + 3 * j. The
      // middle row (t = 1) in the 125 Hz column (j = 2) shows index 7, the second of that octave's
      // bands 6, 7 and 8.
      for (std::size_t t = 0; t < kBandsPerOctave; ++t) {
        TPrintTableRow row{labels[t]};
        for (std::size_t j = 0; j < kOctaveBandCount; ++j)
          row.push_back(band(t + kBandsPerOctave * j));
        table.AddRow(row);
      }
    }
    APrintJob.PrintTable(table);
    APrintJob.NewLine();
  }
}

void PrintProject(const TTurbineMeasurementInformation& AItem, TPrintJob& APrintJob,
                  bool AIncludeGraphs, const TPicture* ABmp, const std::u16string& ABmpString) {
  // The common part never prints the chart, whatever AIncludeGraphs says; that is decided at the
  // end of this function.
  PrintProject(static_cast<const TTurbineInfo&>(AItem), APrintJob, AIncludeGraphs);
  const TPrintFont font = ArialFont(kTextSize);

  {
    TPrintTableData counts = TwoColumnTable(font);
    counts.AddRow({ReportText(Translate("TurbineReport", "测量的数目")),
                   IntText(AItem.NrOfValidMeasurement())});
    counts.AddRow({ReportText(Translate("TurbineReport", "背景测量的数目")),
                   IntText(AItem.NrOfValidBackgroundMeasurements())});
    APrintJob.PrintTable(counts);
    APrintJob.NewLine();
  }

  APrintJob.WriteLn(ReportText(Translate("TurbineReport", "气象修正")));
  {
    TPrintTableData weather = TwoColumnTable(font);
    weather.AddRow(
        {ReportText(Translate("TurbineReport", "温度 [K]")), FloatToReportText(AItem.Temp())});
    weather.AddRow({ReportText(Translate("TurbineReport", "气压 [kPa]")),
                    FloatToReportText(AItem.Pressure())});
    APrintJob.PrintTable(weather);
    APrintJob.NewLine();
  }

  APrintJob.WriteLn(ReportText(Translate("TurbineReport", "结果")));
  {
    TPrintTableData results = TwoColumnTable(font);
    results.AddHeaderRow({u"WS [m/s]", HubHeightLwCaption(AItem.HubHeight())});
    // Lw() is indexed by the wind speed itself, not by its distance from kMinWindSpeed, and the
    // last speed is included, so the array must reach index kMaxWindSpeed.
    for (int i = kMinWindSpeed; i <= kMaxWindSpeed; ++i) {
      results.AddRow({IntText(i), RoundedLevelText(AItem.Lw()[i])});
    }
    APrintJob.PrintTable(results);
  }

  if (WantsChart(AIncludeGraphs, ABmp)) {
    // The chart takes the rest of the page; a line feed after it would only
    // add an empty page.
    PrintChart(APrintJob, *ABmp, ABmpString);
  } else {
    APrintJob.NewLine();
  }
}

void PrintProject(const TTurbineProductInformation& AItem, TPrintJob& APrintJob,
                  bool AIncludeGraphs, const TPicture* ABmp, const std::u16string& ABmpString) {
  PrintProject(static_cast<const TTurbineInfo&>(AItem), APrintJob, AIncludeGraphs);
  const TPrintFont font = ArialFont(kTextSize);

  // The mode list, not the stored count, decides which modes exist.
  const TModeInformationList& modes = AItem.ModeInformationList();
  // An empty list prints no mode table; the chart can still follow.
  for (int m = 0; m < modes.Count(); ++m) {
    const TModeInfo& mode = modes[m];
    TPrintTableData table;
    table.SetBodyFont(&font);
    table.SetColumnWidth({kModeColumn, kModeColumn, kModeColumn, kModeColumn});
    table.SetAlignment(std::vector<TPrintAlignment>(4, TPrintAlignment::paLeft));
    table.SetShowGrid(false);
    // The mode's number is a header row and not a text line, so the table printer repeats it
    // together with the column captions when a table continues on another page.
    table.AddHeaderRow({ReportText(Translate("TurbineReport", "模式 ")) + IntText(m + 1)});
    table.AddHeaderRow({u"WS [m/s]", u"Lw  [dB(A)]", ReportText(Translate("TurbineReport", "功率")),
                        HubHeightLwCaption(AItem.HubHeight())});
    // This feed comes out before the table, although the table is already begun: its rows are only
    // collected until PrintTable. With the feed after each table, two modes are two feeds apart.
    APrintJob.NewLine();
    for (int i = kMinWindSpeed; i <= kMaxWindSpeed; ++i) {
      // The three arrays are indexed by wind speed, as in the measurement results. Power goes
      // through PowerText because it may hold the no-value mark.
      table.AddRow({IntText(i), LevelText(mode.Lw()[i]), PowerText(mode.Power()[i]),
                    RoundedLevelText(mode.LwHubHeight()[i])});
    }
    APrintJob.PrintTable(table);
    APrintJob.NewLine();
  }

  // No line feed is needed in the other case, since the code above has already ended with one.
  if (WantsChart(AIncludeGraphs, ABmp)) PrintChart(APrintJob, *ABmp, ABmpString);
}

void PrintEntryReport(const TTurbineInfo& AItem, TPrintJob& APrintJob, bool AIncludeGraphs,
                      const TPicture* ABmp, const std::u16string& ABmpString) {
  // The pointer form of dynamic_cast gives null for another type, so the tests fall through. An
  // entry that is neither kind gets the common part alone, without a chart.
  if (const auto* product = dynamic_cast<const TTurbineProductInformation*>(&AItem)) {
    PrintProject(*product, APrintJob, AIncludeGraphs, ABmp, ABmpString);
  } else if (const auto* measurement =
                 dynamic_cast<const TTurbineMeasurementInformation*>(&AItem)) {
    PrintProject(*measurement, APrintJob, AIncludeGraphs, ABmp, ABmpString);
  } else {
    PrintProject(AItem, APrintJob, AIncludeGraphs);
  }
}
