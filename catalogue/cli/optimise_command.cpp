/*
 * Computes an operating mode per turbine and wind speed for a layout and writes the plan as a
 * table, CSV, JSON or PDF report. RunOptimise reads the layout with its catalogue, gathers
 * optional speed hours, has PlanLayoutModes solve the plan and bundles the result in
 * TOptimisation. The writers only read that bundle, so each format shows the same plan. Storing
 * the plan in the layout file comes last, after the requested outputs have succeeded. The exit
 * status is carried along and the more serious value is kept.
 */
#include "catalogue/cli/optimise_command.h"

#include <QByteArray>
#include <QString>
#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>

#include "catalogue/calc/annual_energy.h"
#include "catalogue/calc/immission_texts.h"
#include "catalogue/calc/mode_plan_texts.h"
#include "catalogue/cli/catalogue_loader.h"
#include "catalogue/cli/cli_text.h"
#include "catalogue/cli/command_output.h"
#include "catalogue/cli/csv_text.h"
#include "catalogue/cli/input_bytes.h"
#include "catalogue/cli/layout_input.h"
#include "catalogue/cli/report_output.h"
#include "catalogue/cli/text_table.h"
#include "catalogue/immission/layout_file.h"
#include "catalogue/optimise/mode_plan_solver.h"
#include "catalogue/print/qt/mode_plan_report_pdf.h"
#include "lib/json_writer.h"
#include "lib/stream_ostream.h"
#include "lib/text.h"

namespace {

namespace texts = mode_plan_texts;

std::string U8(const std::u16string& Text) {
  return ToUtf8(Text);
}

// Rounds to a fixed number of decimals: 1234.56 with 0 decimals gives "1235". The sign survives
// rounding, so a margin of -0.04 at one decimal shows as "-0.0". snprintf bounds the text to the
// buffer, so an extreme value is cut rather than written past its end.
std::string Fixed(double Value, int Decimals) {
  char Buffer[64];
  std::snprintf(Buffer, sizeof Buffer, "%.*f", Decimals, Value);
  return Buffer;
}

// The keys are part of the CSV and JSON output and stay untranslated, unlike texts::StatusText in
// the table. The switch has no default, so a compiler can warn when a new status lacks a key; the
// return after it only serves values outside the enumeration.
const char* StatusKey(TSpeedPlanStatus Status) {
  switch (Status) {
    case TSpeedPlanStatus::psNothingToPlan:
      return "nothingToPlan";
    case TSpeedPlanStatus::psOptimal:
      return "optimal";
    case TSpeedPlanStatus::psWithinGap:
      return "withinGap";
    case TSpeedPlanStatus::psInfeasible:
      return "infeasible";
  }
  return "infeasible";
}

// Same pattern as StatusKey. A turbine with the role prSilent appears as "noSoundPower", the same
// role RunOptimise warns about.
const char* RoleKey(TPlanRole Role) {
  switch (Role) {
    case TPlanRole::prChoice:
      return "planned";
    case TPlanRole::prFixed:
      return "fixed";
    case TPlanRole::prMeasurement:
      return "measurement";
    case TPlanRole::prSilent:
      return "noSoundPower";
  }
  return "planned";
}

// Everything the outputs are written from.
struct TOptimisation {
  // The three references point at the arguments and at locals of RunOptimise, so the bundle must
  // not outlive that call. Year stays empty unless hours were given, and the writers test it
  // before use.
  const TCliArguments& Arguments;
  const TImmissionLayout& Layout;
  const TLayoutModePlan& Plan;
  std::optional<TAnnualEnergy> Year;
};

// The planned mode of turbine T at speed V as stored with it; kPlanUnplanned
// for a turbine without a plan.
int PlannedMode(const TOptimisation& O, int T, int V) {
  // Reads the planned layout, not the solver's result, so the outputs show the modes that --apply
  // would store.
  const auto& Plan = O.Plan.Planned.Turbine(T).ModePlan;
  return Plan ? Plan->ModeAt(V) : kPlanUnplanned;
}

// Counts pairs of turbine and speed, not turbines: two turbines switched off at three speeds each
// give 6. Unplanned cells do not count.
int OffCount(const TOptimisation& O) {
  int Count = 0;
  for (int T = 0; T < O.Layout.TurbineCount(); ++T)
    for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V) Count += PlannedMode(O, T, V) == kPlanOff;
  return Count;
}

// Requires O.Year to hold a value, since it is dereferenced unchecked; WriteTable calls it only
// then. The share is shown in percent, so 0.95 becomes "95".
std::string YearLine(const TOptimisation& O) {
  const TAnnualEnergy& Y = *O.Year;
  return U8(texts::Fill(texts::AnnualLine(),
                        {FromUtf8(Fixed(Y.Unconstrained, 1)), FromUtf8(Fixed(Y.Planned, 1)),
                         FromUtf8(Fixed(Y.Loss(), 1)), FromUtf8(Fixed(Y.LossPercent(), 2)),
                         FromUtf8(Fixed(100.0 * O.Arguments.YearShare, 0))}));
}

// Writes two tables, first the plan with a row per speed and then the margins with a row per
// receiver, followed by the notes.
void WriteTable(const TOptimisation& O, std::ostream& Out) {
  const TModePlanResult& Result = O.Plan.Result;
  TTextTable Table;
  using TAlign = TTextTable::TAlign;
  Table.AddColumn(U8(immission_texts::WindSpeed()), TAlign::taRight);
  Table.AddColumn(U8(texts::Status()), TAlign::taLeft);
  Table.AddColumn(U8(texts::Unconstrained()), TAlign::taRight);
  Table.AddColumn(U8(texts::Greedy()), TAlign::taRight);
  Table.AddColumn(U8(texts::Planned()), TAlign::taRight);
  for (const TLayoutTurbine& Turbine : O.Layout.Turbines())
    Table.AddColumn(U8(Turbine.Name), TAlign::taRight);
  for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V) {
    const TSpeedPlan& Plan = Result.AtSpeed(V);
    // The cells must follow the order of the AddColumn calls above: speed, status, three powers,
    // then the turbines in layout order.
    std::vector<std::string> Row{std::to_string(V), U8(texts::StatusText(Plan)),
                                 Fixed(Plan.Unconstrained, 0), Fixed(Plan.Greedy, 0),
                                 Fixed(Plan.Power, 0)};
    // The role goes along with the mode because the cell text depends on both.
    for (int T = 0; T < O.Layout.TurbineCount(); ++T)
      Row.push_back(
          U8(texts::CellText(O.Plan.Problem.Roles[static_cast<size_t>(T)], PlannedMode(O, T, V))));
    Table.AddRow(std::move(Row));
  }
  Out << U8(texts::Title()) << ": " << O.Arguments.Input << "\n\n" << Table.Render();

  TTextTable Margins;
  Margins.AddColumn(U8(immission_texts::Receiver()), TAlign::taLeft);
  for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V)
    Margins.AddColumn(std::to_string(V), TAlign::taRight);
  for (int R = 0; R < O.Layout.ReceiverCount(); ++R) {
    std::vector<std::string> Row{U8(O.Layout.Receiver(R).Name)};
    for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V) {
      // There may be no margin for a receiver and speed; "--" keeps that apart from a margin of
      // 0.0.
      const auto Margin = O.Plan.Check.Margin(R, V);
      Row.push_back(Margin ? Fixed(*Margin, 1) : "--");
    }
    Margins.AddRow(std::move(Row));
  }
  Out << '\n' << U8(immission_texts::Limit()) << " - L (dB)\n" << Margins.Render();

  // Speeds without excesses add no line here. The excess has two decimals where level and limit
  // have one, so a small overshoot stays visible even when both round to the same figure.
  for (const TSpeedPlan& Plan : Result.Speeds)
    for (const TLimitExcess& Excess : Plan.Excesses)
      Out << U8(texts::NoPlanAt()) << ": " << U8(O.Layout.Receiver(Excess.Receiver).Name) << ", "
          << Excess.Speed << " m/s: " << Fixed(Excess.Level, 1) << " > " << Fixed(Excess.Limit, 1)
          << " dB(A), " << U8(texts::Excess()) << " " << Fixed(Excess.Excess(), 2) << '\n';
  Out << U8(texts::Fill(texts::OffCount(), {FromUtf8(std::to_string(OffCount(O)))})) << '\n';
  if (O.Year) Out << U8(texts::AnnualEnergy()) << ": " << YearLine(O) << '\n';
  Out << U8(texts::Fill(texts::WholeSpeedsNote(), {FromUtf8(ShortNumber(Result.Delta))})) << '\n';
}

void WriteCsv(const TOptimisation& O, std::ostream& Out) {
  const TModePlanResult& Result = O.Plan.Result;
  std::string Buffer = "kind,name";
  for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V)
    Buffer.append(",").append(std::to_string(V)).append(" m/s");
  Buffer += '\n';
  // Appends one line with a cell per speed. Neither Name nor the cells are quoted here, so a
  // caller passes free text through CsvField first, as the turbine and receiver rows do.
  auto Row = [&](const char* Kind, const std::string& Name, auto Cell) {
    Buffer += std::string(Kind) + "," + Name;
    for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V) Buffer.append(",").append(Cell(V));
    Buffer += '\n';
  };
  Row("status", "", [&](int V) { return std::string(StatusKey(Result.AtSpeed(V).Status)); });
  Row("gap", "", [&](int V) { return ShortNumber(Result.AtSpeed(V).Gap); });
  Row("power", "unconstrained",
      [&](int V) { return ShortNumber(Result.AtSpeed(V).Unconstrained); });
  Row("power", "greedy", [&](int V) { return ShortNumber(Result.AtSpeed(V).Greedy); });
  Row("power", "plan", [&](int V) { return ShortNumber(Result.AtSpeed(V).Power); });
  for (int T = 0; T < O.Layout.TurbineCount(); ++T)
    Row("mode", CsvField(U8(O.Layout.Turbine(T).Name)), [&](int V) {
      const int Mode = PlannedMode(O, T, V);
      // Three cases share the column: "off" for a shutdown, an empty cell for a turbine without a
      // plan, and otherwise the mode number.
      return Mode == kPlanOff         ? std::string("off")
             : Mode == kPlanUnplanned ? std::string()
                                      : std::to_string(Mode);
    });
  for (int R = 0; R < O.Layout.ReceiverCount(); ++R)
    Row("margin", CsvField(U8(O.Layout.Receiver(R).Name)), [&](int V) {
      const auto Margin = O.Plan.Check.Margin(R, V);
      // An empty cell means no margin, where the table shows "--".
      return Margin ? ShortNumber(*Margin) : std::string();
    });
  FlushOutput(Buffer, Out);
}

// Value is called once per speed and must write exactly one JSON value each time. Readers find a
// speed by position, element 0 being kMinWindSpeed, so a skipped call would shift the rest.
void WriteSpeeds(TJsonWriter& W, const char* Key, auto Value) {
  W.Key(Key);
  W.BeginArray(true);
  for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V) Value(V);
  W.EndArray();
}

// Builds the whole document in Buffer through the writer and hands it over once at the end. Each
// Key must be followed by exactly one value, and each Begin needs its matching End.
void WriteJson(const TOptimisation& O, std::ostream& Out) {
  const TModePlanResult& Result = O.Plan.Result;
  std::string Buffer;
  TJsonWriter W(Buffer);
  W.BeginObject();
  W.Member("layout", O.Arguments.Input);
  W.Member("windSpeedReference", O.Layout.Conditions().SpeedReference == TWindSpeedReference::ws10m
                                     ? "10m"
                                     : "hubHeight");
  W.Key("allowShutdown");
  W.Bool(O.Arguments.AllowShutdown);
  W.Member("delta", Result.Delta);
  W.Member("tightenings", O.Plan.Tightenings);
  W.Key("allPlanned");
  W.Bool(Result.AllPlanned());
  W.Member("offTurbineSpeeds", OffCount(O));
  W.Key("speeds");
  W.BeginArray();
  for (const TSpeedPlan& Plan : Result.Speeds) {
    W.BeginObject();
    W.Member("windSpeed", Plan.Speed);
    W.Member("status", StatusKey(Plan.Status));
    W.Member("gap", Plan.Gap);
    W.Member("unconstrained", Plan.Unconstrained);
    W.Member("greedy", Plan.Greedy);
    W.Member("power", Plan.Power);
    // The dropped limits come from the problem given to the solver, looked up by speed, while the
    // other members come from the result.
    W.Member("droppedLimits", O.Plan.Problem.AtSpeed(Plan.Speed).DroppedRows);
    W.Key("excesses");
    W.BeginArray();
    for (const TLimitExcess& Excess : Plan.Excesses) {
      W.BeginObject(true);
      W.Member("receiver", U8(O.Layout.Receiver(Excess.Receiver).Name));
      W.Member("level", Excess.Level);
      W.Member("limit", Excess.Limit);
      W.Member("excess", Excess.Excess());
      W.EndObject();
    }
    W.EndArray();
    W.EndObject();
  }
  W.EndArray();
  W.Key("turbines");
  W.BeginArray();
  for (int T = 0; T < O.Layout.TurbineCount(); ++T) {
    W.BeginObject();
    W.Member("name", U8(O.Layout.Turbine(T).Name));
    W.Member("role", RoleKey(O.Plan.Problem.Roles[static_cast<size_t>(T)]));
    // This is the mode the layout had before planning; the planned ones follow in "modes".
    W.Member("mode", O.Layout.Turbine(T).Mode);
    WriteSpeeds(W, "modes", [&](int V) {
      const int Mode = PlannedMode(O, T, V);
      // The sentinels are translated before the number is written, so neither kPlanOff nor
      // kPlanUnplanned reaches a reader as a mode number.
      if (Mode == kPlanOff)
        W.String("off");
      else if (Mode == kPlanUnplanned)
        W.Null();
      else
        W.Integer(Mode);
    });
    W.EndObject();
  }
  W.EndArray();
  W.Key("receivers");
  W.BeginArray();
  for (int R = 0; R < O.Layout.ReceiverCount(); ++R) {
    W.BeginObject();
    W.Member("name", U8(O.Layout.Receiver(R).Name));
    WriteSpeeds(W, "margins", [&](int V) {
      const auto Margin = O.Plan.Check.Margin(R, V);
      Margin ? W.Number(*Margin) : W.Null();
    });
    W.EndObject();
  }
  W.EndArray();
  // The key is present in either case, null when no hours were given, so readers need not test for
  // its existence.
  W.Key("annualEnergy");
  if (O.Year) {
    W.BeginObject();
    W.Member("unconstrained", O.Year->Unconstrained);
    W.Member("planned", O.Year->Planned);
    W.Member("loss", O.Year->Loss());
    W.Member("lossPercent", O.Year->LossPercent());
    W.Member("share", O.Arguments.YearShare);
    W.EndObject();
  } else {
    W.Null();
  }
  W.EndObject();
  Buffer += '\n';
  FlushOutput(Buffer, Out);
}

// JSON wins when both flags are set, and the table is the fallback.
void WriteOutput(const TOptimisation& O, std::ostream& Out) {
  if (O.Arguments.Json)
    WriteJson(O, Out);
  else if (O.Arguments.Csv)
    WriteCsv(O, Out);
  else
    WriteTable(O, Out);
}

}  // namespace

bool ParseSpeedHours(const std::string& Text, TSpeedHours& Hours, std::string& Error) {
  int line = 0;
  // The line number stays 0 when the failure belongs to no particular line, which selects between
  // the two messages below.
  if (ReadSpeedHours(Text, Hours, line)) return true;
  Error =
      line > 0
          ? CliText(TCliText::tr(
                        "第 %1 行: 需要 \"风速,小时\" (风速 1 至 25 m/s 各一次, 小时 0 至 8760)")
                        .arg(line))
          : CliText(TCliText::tr("没有小时数"));
  return false;
}

int RunOptimise(const TCliArguments& a, TCliStreams& Io) {
  TLayoutInput input = ReadLayoutInput(a.Input, Io);
  // Without a catalogue there is nothing to plan from, and the reader has already chosen the exit
  // status. Otherwise that status is kept and may still get worse below.
  if (!input.Catalogue) return input.Status;
  const TImmissionLayout& layout = input.Layout;
  int status = input.Status;

  std::optional<TSpeedHours> hours;
  // A Weibull distribution needs both parameters and takes precedence over an hours file. With
  // neither source, hours stays empty and the annual energy is left out.
  if (a.WeibullA && a.WeibullK) {
    hours = WeibullHours(*a.WeibullA, *a.WeibullK);
  } else if (!a.HoursFile.empty()) {
    QByteArray bytes;
    if (!ReadInputBytes(a.HoursFile, bytes, Io.Err)) return kExitCannotRead;
    TSpeedHours table;
    std::string error;
    if (!ParseSpeedHours(bytes.toStdString(), table, error)) {
      Io.Err << "velmora-cli: " << a.HoursFile << ": " << error << '\n';
      return kExitCannotRead;
    }
    // Assigned only after the whole table has parsed, so a partly read one is never used.
    hours = table;
  }

  TModePlanSettings settings;
  settings.AllowShutdown = a.AllowShutdown;
  TModePlanSolverSettings solver;
  solver.TimeLimit = a.TimeLimit;
  const TLayoutModePlan plan = PlanLayoutModes(layout, *input.Catalogue, settings, solver);
  // A turbine without sound power does not stop the command: it is named on the error stream, the
  // outputs are still written, and the exit status becomes kExitDamaged.
  for (int t = 0; t < layout.TurbineCount(); ++t) {
    if (plan.Problem.Roles[static_cast<size_t>(t)] != TPlanRole::prSilent) continue;
    Io.Err << "velmora-cli: " << U8(immission_texts::Warning()) << ": " << a.Input << ": "
           << U8(immission_texts::Turbine()) << " " << U8(layout.Turbine(t).Name) << ": "
           << U8(SoundPowerStatusText(plan.PlannedSources[static_cast<size_t>(t)].Status)) << '\n';
    status = kExitDamaged;
  }

  TOptimisation optimisation{a, layout, plan, std::nullopt};
  if (hours) {
    TSpeedPower unconstrained{}, planned{};
    for (int v = kMinWindSpeed; v <= kMaxWindSpeed; ++v) {
      // The arrays start at the lowest speed, hence the offset: kMinWindSpeed goes to index 0 and
      // kMinWindSpeed + 3 to index 3.
      unconstrained[static_cast<size_t>(v - kMinWindSpeed)] = plan.Result.AtSpeed(v).Unconstrained;
      planned[static_cast<size_t>(v - kMinWindSpeed)] = plan.Result.AtSpeed(v).Power;
    }
    optimisation.Year = PlannedAnnualEnergy(unconstrained, planned, *hours, a.YearShare);
  }

  // Asking for a report alone suppresses the table. With --json or --csv as well, both the data
  // and the report are written.
  if (a.Json || a.Csv || a.Report.empty()) {
    if (a.Output.empty()) {
      WriteOutput(optimisation, Io.Out);
      Io.Out.flush();
    } else if (!WriteCliDocument(a.Output, Io, [&](TStream& File) {
                 TStreamOStream out(File);
                 WriteOutput(optimisation, out);
                 // Finish must follow the last write and run before the callback returns, while
                 // File is still in use.
                 out.Finish();
               })) {
      return kExitCannotRead;
    }
  }
  if (!a.Report.empty()) {
    const TModePlanReport report{
        layout,      plan.Problem,
        plan.Result, plan.Planned,
        plan.Check,  optimisation.Year,
        a.YearShare, FromUtf8(std::filesystem::path(a.Input).filename().string())};
    if (!WriteCliDocument(a.Report, Io,
                          [&](TStream& File) { WriteModePlanReportPdf(report, File); }))
      return kExitCannotRead;
  }
  // Placed after the outputs because a failure there returns early, which leaves the layout file
  // untouched.
  if (a.Apply) {
    try {
      // Writes the planned copy over the input path; layout itself is const and still holds the
      // original modes.
      WriteLayoutFile(plan.Planned, QString::fromStdString(a.Input));
    } catch (const ELayoutFileError& e) {
      Io.Err << "velmora-cli: " << e.what() << '\n';
      return kExitCannotRead;
    }
  }
  // Only a so far clean run becomes kExitNoPlan. If a turbine lacked sound power and a speed has
  // no plan, kExitDamaged stands.
  if (status == kExitOk && !plan.Result.AllPlanned()) status = kExitNoPlan;
  return status;
}
