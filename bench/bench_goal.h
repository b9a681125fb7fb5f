#pragma once

// Goals of the benchmark programs, in one form that `make bench` gathers into
// a table at the end (bench/goal_table.sh).
//
// A program measures its work beside a baseline in the same run and reports
// each goal with ReportGoal(Name, Value, Goal, Detail): Value is what is
// judged (usually the ratio work / baseline, but any figure where smaller is
// better, for example seconds or a memory ratio), Goal the largest Value that
// meets it, Detail a short text with the figures behind Value. ReportGoal
// prints one readable line on stdout and, when the environment variable
// BENCH_GOALS_FILE names a file, appends one tab-separated line to it:
//
//   name <TAB> value <TAB> goal <TAB> met|MISSED <TAB> detail <TAB> baseline <TAB> leaves out
//
// `make bench` sets BENCH_GOALS_FILE for every program it runs and prints
// the table afterwards, so a new benchmark program only has to include this
// header and call ReportGoal.
//
// RunBenchmarks runs them through a TTimingReporter, a console reporter
// that also keeps the time per iteration of every benchmark (the median
// where repetitions are asked for) for the ratios (ReportRatio): by default
// the CPU time of the thread that runs the benchmark (Google Benchmark's own
// default; a benchmark that calls MeasureProcessCPUTime() gets the whole
// process's), which a machine shared with other work disturbs far less than
// the wall clock. Work the benchmark hands to other threads is therefore not
// counted, on either side of a ratio; TTimingReporter(TClock::Real) for work
// that waits on other threads or processes. A run that
// failed (SkipWithError) is left out, so that its goal is reported as not
// measured instead of met. A program's main is then:
//
//   TTimingReporter reporter;
//   if (!RunBenchmarks(argc, argv, reporter)) return 1;
//   reporter.SetLeavesOut("BM_Floor", "what the floor does not do");
//   reporter.ReportRatio("my work / its floor", "BM_Work", "BM_Floor", 1.5);

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace bench_goal_detail {
// Google Benchmark 1.8 replaced Run::error_occurred by Run::skipped; this
// reads whichever the installed version has.
template <class TRun>
bool RunFailed(const TRun& Run) {
  if constexpr (requires { Run.skipped; }) {
    return static_cast<int>(Run.skipped) != 0;
  } else {
    return Run.error_occurred;
  }
}
}  // namespace bench_goal_detail

// What a goal is measured against: the baseline's name and what that
// baseline leaves out of the work (so that a reader of the table can judge
// whether the floor is fair). Both are printed with the goal.
struct TBaseline {
  std::string Name;
  std::string LeavesOut;
};

// Prints the goal's line and appends it to BENCH_GOALS_FILE when that is set
// (with the baseline as two more tab-separated fields). Returns whether the
// goal is met.
inline bool ReportGoal(const std::string& Name, double Value, double Goal,
                       const std::string& Detail, const TBaseline& Baseline = {}) {
  const bool met = Value <= Goal;
  std::printf("goal %-40s %8.3g (goal <= %g): %s  %s\n", Name.c_str(), Value, Goal,
              met ? "met" : "MISSED", Detail.c_str());
  std::printf("     baseline %s, leaving out: %s\n",
              Baseline.Name.empty() ? "(none named)" : Baseline.Name.c_str(),
              Baseline.LeavesOut.empty() ? "(not stated)" : Baseline.LeavesOut.c_str());
  std::fflush(stdout);
  if (const char* file = std::getenv("BENCH_GOALS_FILE"); file != nullptr && *file != '\0') {
    if (std::FILE* out = std::fopen(file, "a")) {
      std::fprintf(out, "%s\t%.3g\t%g\t%s\t%s\t%s\t%s\n", Name.c_str(), Value, Goal,
                   met ? "met" : "MISSED", Detail.c_str(), Baseline.Name.c_str(),
                   Baseline.LeavesOut.c_str());
      std::fclose(out);
    }
  }
  return met;
}

// A goal that could not be measured (a run failed): reported as missed.
inline void ReportGoalNotMeasured(const std::string& Name, double Goal) {
  ReportGoal(Name, 1e300, Goal, "not measured: a run failed");
}

// The console table plus the seconds per iteration of every benchmark
// that ran without failing, by its function and arguments ("BM_Load/20000").
class TTimingReporter : public benchmark::ConsoleReporter {
 public:
  enum class TClock { Cpu, Real };
  explicit TTimingReporter(TClock Clock = TClock::Cpu) : FClock(Clock) {}

  void ReportRuns(const std::vector<Run>& Reports) override {
    ConsoleReporter::ReportRuns(Reports);
    for (const Run& run : Reports) {
      // The function and its arguments, without the repetition or timing
      // suffixes of the full name.
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      if (bench_goal_detail::RunFailed(run)) {
        FFailed.insert(name);
        continue;
      }
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type != Run::RT_Iteration && !median) continue;
      if (!median && FFromMedian.contains(name)) continue;
      if (median) FFromMedian.insert(name);
      if (run.iterations <= 0) continue;
      const double time =
          FClock == TClock::Cpu ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
      FSeconds[name] = time / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
  }

  // Seconds per iteration of benchmark Name; empty when it failed or did
  // not run (filtered out).
  std::optional<double> Seconds(const std::string& Name) const {
    if (FFailed.contains(Name)) return std::nullopt;
    const auto it = FSeconds.find(Name);
    if (it == FSeconds.end()) return std::nullopt;
    return it->second;
  }

  // Whether benchmark Name ran (a filter may have left it out), failed or not.
  bool Ran(const std::string& Name) const {
    return FSeconds.contains(Name) || FFailed.contains(Name);
  }

  // What the benchmark Baseline leaves out of the work it is the floor of;
  // printed with every ratio against it.
  void SetLeavesOut(const std::string& Baseline, const std::string& Text) {
    FLeavesOut[Baseline] = Text;
  }

  // Reports Work / Baseline against Goal; a pair of which either did not
  // run is skipped (a filter chose other benchmarks), a failed one is
  // reported as not measured.
  void ReportRatio(const std::string& Goal, const std::string& Work, const std::string& Baseline,
                   double Limit, const char* Unit = "ms", double Scale = 1e3) const {
    if (!Ran(Work) || !Ran(Baseline)) return;
    const auto work = Seconds(Work);
    const auto base = Seconds(Baseline);
    if (!work || !base || !(*base > 0.0)) {
      ReportGoalNotMeasured(Goal, Limit);
      return;
    }
    char detail[200];
    std::snprintf(detail, sizeof detail, "%s %.4g %s, %s %.4g %s", Work.c_str(), *work * Scale,
                  Unit, Baseline.c_str(), *base * Scale, Unit);
    const auto leavesOut = FLeavesOut.find(Baseline);
    ReportGoal(Goal, *work / *base, Limit, detail,
               {Baseline, leavesOut == FLeavesOut.end() ? std::string() : leavesOut->second});
  }

 private:
  TClock FClock;
  std::map<std::string, double> FSeconds;
  std::set<std::string> FFromMedian;
  std::set<std::string> FFailed;
  std::map<std::string, std::string> FLeavesOut;
};

// The main program's part: Google Benchmark with the command line, every
// benchmark chosen run through Reporter, shut down. False for arguments it
// does not know (the program then ends with status 1).
inline bool RunBenchmarks(int& Argc, char** Argv, TTimingReporter& Reporter) {
  benchmark::Initialize(&Argc, Argv);
  if (benchmark::ReportUnrecognizedArguments(Argc, Argv)) return false;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  benchmark::Shutdown();
  return true;
}

// For BENCHMARK(...)->Apply(RepeatForMedian): five repetitions of a short
// benchmark, reported as their aggregates; the goals take the median, which
// one disturbed repetition does not move.
inline void RepeatForMedian(benchmark::internal::Benchmark* Benchmark) {
  Benchmark->Repetitions(5)->ReportAggregatesOnly(true);
}
