/*
 * Writes the mode plan report into the job from top to bottom: title, settings, status per speed,
 * plan, margins, annual energy when present, and a closing note. The figures come ready from the
 * TModePlanReport handed to each section, apart from the count of cells that are off, which is
 * gathered while the plan table is filled. Both tables by speed share one range of speeds and
 * differ in their rows, turbines in one and receivers in the other.
 */
#include "catalogue/print/mode_plan_report.h"

#include <cstdio>
#include <vector>

#include "catalogue/calc/immission_texts.h"
#include "catalogue/calc/mode_plan_texts.h"
#include "catalogue/print/report_format.h"
#include "catalogue/print/report_sections.h"
#include "catalogue/print/report_tables.h"
#include "lib/text.h"

namespace {

namespace texts = mode_plan_texts;
namespace itexts = immission_texts;

constexpr double kTextSize = 8.0;      // points
constexpr double kLabelColumn = 4.5;   // cm
constexpr double kStatusColumn = 4.4;  // cm
constexpr double kPowerColumn = 3.0;   // cm

// Rounds to a fixed number of decimals: 1234.56 with none gives "1235".
std::u16string Fixed(double AValue, int ADecimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", ADecimals, AValue);
  return FromUtf8(buffer);
}

// Both end speeds are included.
std::vector<int> AllSpeeds() {
  std::vector<int> speeds;
  for (int v = kMinWindSpeed; v <= kMaxWindSpeed; ++v) speeds.push_back(v);
  return speeds;
}

void PrintStatus(const TModePlanReport& AReport, TPrintJob& AJob, const TPrintFont& AFont) {
  PrintHeading(AJob, texts::Status());
  TPrintTableData table = ReportTable(
      AFont, {kSpeedColumn, kStatusColumn, kPowerColumn, kPowerColumn, kPowerColumn}, true);
  table.SetAlignment({TPrintAlignment::paLeft, TPrintAlignment::paLeft, TPrintAlignment::paRight,
                      TPrintAlignment::paRight, TPrintAlignment::paRight});
  table.AddHeaderRow({itexts::WindSpeed(), texts::Status(), texts::Unconstrained(), texts::Greedy(),
                      texts::Planned()});
  for (const TSpeedPlan& plan : AReport.Result.Speeds)
    table.AddRow({IntText(plan.Speed), texts::StatusText(plan), Fixed(plan.Unconstrained, 0),
                  Fixed(plan.Greedy, 0), Fixed(plan.Power, 0)});
  AJob.PrintTable(table);
}

void PrintPlan(const TModePlanReport& AReport, TPrintJob& AJob, const TPrintFont& AFont) {
  const TImmissionLayout& planned = AReport.Planned;
  PrintHeading(AJob, itexts::Mode());
  // Counts pairs of turbine and speed, not turbines: the cell callback adds one whenever it meets
  // a mode that is off. The line with the total must therefore come after the tables.
  int off = 0;
  PrintSpeedTables(
      AJob, AFont, AllSpeeds(), planned.TurbineCount(),
      [&](int t) { return planned.Turbine(t).Name; },
      [&](int t, int v) -> std::u16string {
        const auto& plan = planned.Turbine(t).ModePlan;
        // A turbine without a stored plan is shown as unplanned at every speed.
        const int mode = plan ? plan->ModeAt(v) : kPlanUnplanned;
        off += mode == kPlanOff;
        // Roles is indexed by turbine, in the same order as the planned layout.
        return texts::CellText(AReport.Problem.Roles[static_cast<size_t>(t)], mode);
      });
  AJob.WriteLn(texts::Fill(texts::OffCount(), {IntText(off)}));
}

void PrintMargins(const TModePlanReport& AReport, TPrintJob& AJob, const TPrintFont& AFont) {
  PrintHeading(AJob, itexts::Limit() + u" - L (dB)");
  PrintSpeedTables(
      AJob, AFont, AllSpeeds(), AReport.Check.ReceiverCount(),
      [&](int r) { return AReport.Layout.Receiver(r).Name; },
      [&](int r, int v) -> std::u16string {
        // The margin is the limit minus the level, as the heading says, so a positive one means
        // the limit is kept. Where there is none, the cell shows the no-value text.
        const auto margin = AReport.Check.Margin(r, v);
        return margin ? Fixed(*margin, 1) : std::u16string(itexts::kNoValueText);
      });
  // One line per limit that cannot be kept. The excess has two decimals because small ones vanish
  // in the rounded levels: 45.04 against 45.0 reads as "45.0 > 45.0", and the 0.04 explains it.
  for (const TSpeedPlan& plan : AReport.Result.Speeds)
    for (const TLimitExcess& excess : plan.Excesses)
      AJob.WriteLn(texts::NoPlanAt() + u": " + AReport.Layout.Receiver(excess.Receiver).Name +
                   u", " + IntText(excess.Speed) + u" m/s: " + Fixed(excess.Level, 1) + u" > " +
                   Fixed(excess.Limit, 1) + u" dB(A), " + texts::Excess() + u" " +
                   Fixed(excess.Excess(), 2));
}

}  // namespace

void PrintModePlanReport(const TModePlanReport& AReport, TPrintJob& APrintJob) {
  PrintTitleLine(APrintJob, texts::Title());
  PrintRule(APrintJob);
  const TPrintFont font = ArialFont(kTextSize);
  {
    TPrintTableData table = ReportTable(font, {kLabelColumn, 12.0}, false);
    table.SetAlignment({TPrintAlignment::paLeft, TPrintAlignment::paLeft});
    table.AddRow({itexts::LayoutSection(), AReport.LayoutName});
    table.AddRow({itexts::Catalogue(), FromUtf8(AReport.Layout.CatalogueFile())});
    table.AddRow({itexts::SpeedReference(), AReport.Problem.Reference == TWindSpeedReference::ws10m
                                                ? itexts::SpeedAt10m()
                                                : itexts::SpeedAtHubHeight()});
    table.AddRow({texts::Off(), AReport.Problem.Settings.AllowShutdown ? u"✓" : u"--"});
    APrintJob.PrintTable(table);
  }
  PrintStatus(AReport, APrintJob, font);
  PrintPlan(AReport, APrintJob, font);
  PrintMargins(AReport, APrintJob, font);
  // Without an annual result the section is left out together with its heading.
  if (AReport.Year) {
    PrintHeading(APrintJob, texts::AnnualEnergy());
    const TAnnualEnergy& year = *AReport.Year;
    // YearShare is a fraction, so 0.25 is passed on as 25.
    APrintJob.WriteLn(
        texts::Fill(texts::AnnualLine(),
                    {Fixed(year.Unconstrained, 1), Fixed(year.Planned, 1), Fixed(year.Loss(), 1),
                     Fixed(year.LossPercent(), 2), Fixed(100.0 * AReport.YearShare, 0)}));
  }
  PrintHeading(APrintJob, itexts::NotesSection());
  APrintJob.WriteLn(texts::Fill(texts::WholeSpeedsNote(), {Fixed(AReport.Result.Delta, 3)}));
}
