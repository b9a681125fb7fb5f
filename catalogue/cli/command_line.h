#pragma once

#include <optional>
#include <string>
#include <vector>

#include "catalogue/cli/entry_numbers.h"
#include "catalogue/cli/noise_map_arguments.h"

// Exit statuses of velmora-cli; scripts rely on them.
inline constexpr int kExitOk = 0;
// A file cannot be opened or written, or its reader refuses it.
inline constexpr int kExitCannotRead = 1;
// The file was read but is damaged; what was read has still been output.
inline constexpr int kExitDamaged = 2;
// optimise: the plan was made, but at some wind speed no choice of modes
// keeps every limit (the receivers, speeds and excesses are in the output).
inline constexpr int kExitNoPlan = 3;
// Wrong usage (EX_USAGE of sysexits.h); the usage text is on stderr.
inline constexpr int kExitUsage = 64;

// The output name that means standard output: written directly, not as a
// file by name.
inline constexpr char kStandardOutput[] = "-";
inline constexpr char kStandardInput[] = "-";

enum class TCliCommand {
  ccHelp,
  ccVersion,
  ccInfo,
  ccDump,
  ccBuild,
  ccConvert,
  ccExport,
  ccReport,
  ccImportCsv,
  ccPredict,
  ccCompare,
  ccOptimise,
  ccNoiseMap,
  ccLayoutImport,
  ccLayoutExport
};

// One parsed command line. Files are as given (UTF-8, relative to the
// current directory).
struct TCliArguments {
  TCliCommand Command = TCliCommand::ccHelp;
  std::string Input;
  std::string Output;
  bool Evaluate = false;  // dump --evaluate, info --evaluate
  bool Excel = false;     // export and predict --excel: the spreadsheet form of the CSV
  bool Spectra = false;   // export --spectra: band spectra instead of levels
  // import-csv: the table file ("-": standard input) and the new entry's
  // name (empty: the table's file name), hub height in m (0: the default),
  // speeds of the table (0 at 10 m, 1 at hub height) and bands.
  std::string Table;
  std::string EntryName;
  double HubHeight = 0.0;
  int InputType = 0;
  int SpectrumSize = 9;
  // report and compare --entry: entry numbers from 1, in the order given
  // (expanded once the catalogue is known to hold them); report --all:
  // every entry. compare --at 10m compares at the
  // standardised 10 m speed instead of at hub height.
  TEntryNumbers Entries;
  bool AllEntries = false;
  bool At10m = false;
  bool Chart = false;  // report --chart (--no-chart, the default, leaves it out)
  // predict: --json or --csv (neither: a table), and --report's PDF file.
  bool Json = false;
  bool Csv = false;
  std::string Report;
  // predict --appendix-speed: the wind speed (m/s) of the report's path
  // appendix; 0 for the speed where a level comes nearest its limit.
  int AppendixSpeed = 0;
  // predict --map-speed: the wind speed (m/s) of the report's noise map
  // page; 0: no map page.
  int MapSpeed = 0;
  // build, convert, import-csv --force: replace the catalogue even while
  // another program has it open (its lock names the holder).
  bool Force = false;
  bool Plan = false;  // predict --plan: each turbine in the modes of its current plan
  // optimise: --allow-shutdown, --weibull A,K (m/s, shape) or --hours FILE.csv,
  // --share (of the year the limits hold, 0..1), --time-limit (s, all speeds
  // together), --apply (the plan written into the layout file).
  bool AllowShutdown = false;
  std::optional<double> WeibullA;
  std::optional<double> WeibullK;
  std::string HoursFile;
  double YearShare = 1.0;
  double TimeLimit = 60.0;
  bool Apply = false;
  TNoiseMapArguments NoiseMap;  // noise-map
  TLayoutImportArguments LayoutImport;  // layout-import
};

// The result of parsing: the arguments, or the reason why they are wrong.
struct TCliParseResult {
  std::optional<TCliArguments> Arguments;
  std::string Error;
};

// Args without the program name.
TCliParseResult ParseCommandLine(const std::vector<std::string>& Args);

// The usage text, several lines ending in '\n' (--help).
std::string UsageText();

// What a usage error writes: "velmora-cli: " Message, then one line that
// points at --help (the whole usage would scroll the reason away).
std::string UsageErrorText(const std::string& Message);
