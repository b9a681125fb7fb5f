#include "catalogue/cli/command_line.h"

#include <charconv>
#include <map>

namespace {

struct TCommandShape {
  TCliCommand Command;
  size_t Positionals;  // number of files the command takes
};

const std::map<std::string, TCommandShape>& Commands() {
  static const std::map<std::string, TCommandShape> commands = {
      {"info", {TCliCommand::ccInfo, 1}},       {"dump", {TCliCommand::ccDump, 1}},
      {"build", {TCliCommand::ccBuild, 2}},     {"convert", {TCliCommand::ccConvert, 2}},
      {"export", {TCliCommand::ccExport, 1}},   {"report", {TCliCommand::ccReport, 1}},
      {"help", {TCliCommand::ccHelp, 0}},       {"import-csv", {TCliCommand::ccImportCsv, 2}},
      {"predict", {TCliCommand::ccPredict, 1}},
  };
  return commands;
}

TCliParseResult Fail(std::string Error) {
  return {std::nullopt, std::move(Error)};
}

// "--name=value" is split into name and value; other arguments pass unchanged.
bool SplitInlineValue(const std::string& Arg, std::string& Name,
                      std::optional<std::string>& Value) {
  Name = Arg;
  Value.reset();
  if (Arg.rfind("--", 0) != 0) return false;
  const size_t eq = Arg.find('=');
  if (eq == std::string::npos) return false;
  Name = Arg.substr(0, eq);
  Value = Arg.substr(eq + 1);
  return true;
}

bool ParsePositiveInt(const std::string& Text, int& Value) {
  const char* end = Text.data() + Text.size();
  const auto result = std::from_chars(Text.data(), end, Value);
  return result.ec == std::errc() && result.ptr == end && Value > 0;
}

bool ParsePositiveNumber(const std::string& Text, double& Value) {
  const char* end = Text.data() + Text.size();
  const auto result = std::from_chars(Text.data(), end, Value);
  return result.ec == std::errc() && result.ptr == end && Value > 0 && Value < 1e6;
}

}  // namespace

TCliParseResult ParseCommandLine(const std::vector<std::string>& Args) {
  if (Args.empty()) return Fail("no command given");
  const std::string& name = Args[0];
  if (name == "-h" || name == "--help") return {TCliArguments{}, {}};
  if (name == "--version" && Args.size() == 1) {
    TCliArguments version;
    version.Command = TCliCommand::ccVersion;
    return {version, {}};
  }
  const auto found = Commands().find(name);
  if (found == Commands().end()) return Fail("unknown command \"" + name + "\"");

  TCliArguments arguments;
  arguments.Command = found->second.Command;
  std::vector<std::string> files;
  bool csv = false;
  bool entryGiven = false;
  bool optionsEnded = false;
  for (size_t i = 1; i < Args.size(); ++i) {
    const std::string& arg = Args[i];
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      files.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    std::string option;
    std::optional<std::string> value;
    SplitInlineValue(arg, option, value);
    // Takes the option's value from "--name=value" or from the next argument.
    auto takeValue = [&](std::string& Into) {
      if (value) {
        Into = *value;
        return true;
      }
      if (i + 1 >= Args.size()) return false;
      Into = Args[++i];
      return true;
    };
    const TCliCommand command = arguments.Command;
    if (option == "-h" || option == "--help") {
      return {TCliArguments{}, {}};
    } else if ((command == TCliCommand::ccDump || command == TCliCommand::ccInfo) &&
               option == "--evaluate" && !value) {
      arguments.Evaluate = true;
    } else if (command == TCliCommand::ccExport && option == "--csv" && !value) {
      csv = true;
    } else if (command == TCliCommand::ccExport && option == "--excel" && !value) {
      arguments.Excel = true;
    } else if (command == TCliCommand::ccExport && option == "--spectra" && !value) {
      arguments.Spectra = true;
    } else if (command == TCliCommand::ccImportCsv && option == "--name") {
      if (!takeValue(arguments.EntryName) || arguments.EntryName.empty())
        return Fail("--name needs the entry's name");
    } else if (command == TCliCommand::ccImportCsv && option == "--hub-height") {
      std::string text;
      if (!takeValue(text) || !ParsePositiveNumber(text, arguments.HubHeight))
        return Fail("--hub-height needs a height in metres above 0");
    } else if (command == TCliCommand::ccImportCsv && option == "--speeds") {
      std::string text;
      if (!takeValue(text) || (text != "10m" && text != "hub"))
        return Fail("--speeds needs 10m or hub");
      arguments.InputType = text == "hub" ? 1 : 0;
    } else if (command == TCliCommand::ccImportCsv && option == "--bands") {
      std::string text;
      if (!takeValue(text) || (text != "9" && text != "27")) return Fail("--bands needs 9 or 27");
      arguments.SpectrumSize = text == "27" ? 27 : 9;
    } else if (command == TCliCommand::ccReport && option == "--entry") {
      std::string text;
      if (!takeValue(text)) return Fail("--entry needs an entry number");
      if (!ParsePositiveInt(text, arguments.Entry))
        return Fail("--entry needs an entry number of 1 or more, not \"" + text + "\"");
      entryGiven = true;
    } else if (command == TCliCommand::ccReport &&
               (option == "--chart" || option == "--no-chart") && !value) {
      arguments.Chart = option == "--chart";
    } else if (command == TCliCommand::ccPredict && (option == "--json" || option == "--csv") &&
               !value) {
      (option == "--json" ? arguments.Json : arguments.Csv) = true;
      if (arguments.Json && arguments.Csv) return Fail("predict takes one of --json and --csv");
    } else if (command == TCliCommand::ccPredict && option == "--report") {
      if (!takeValue(arguments.Report) || arguments.Report.empty())
        return Fail("--report needs a file name");
    } else if ((command == TCliCommand::ccReport || command == TCliCommand::ccPredict) &&
               (option == "-o" || option == "--output")) {
      if (!takeValue(arguments.Output) || arguments.Output.empty())
        return Fail(option + " needs a file name");
    } else {
      return Fail("unknown option \"" + arg + "\" for " + name);
    }
  }

  if (files.size() != found->second.Positionals) {
    return Fail(name + " takes " + std::to_string(found->second.Positionals) +
                (found->second.Positionals == 1 ? " file" : " files") + ", not " +
                std::to_string(files.size()));
  }
  switch (arguments.Command) {
    case TCliCommand::ccExport:
      if (!csv) return Fail("export needs a format: --csv");
      break;
    case TCliCommand::ccReport:
      if (!entryGiven) return Fail("report needs --entry N");
      if (arguments.Output.empty()) return Fail("report needs -o FILE.pdf");
      break;
    default:
      break;
  }
  if (!files.empty()) arguments.Input = files[0];
  if (files.size() > 1) {
    if (arguments.Command == TCliCommand::ccImportCsv) {
      arguments.Table = files[1];
    } else {
      arguments.Output = files[1];
    }
  }
  return {arguments, {}};
}

std::string UsageText() {
  return "usage: velmora-cli COMMAND ...\n"
         "\n"
         "  info [--evaluate] FILE.wt        catalogue name, file version and the entry list\n"
         "                                   with the stored results; --evaluate recalculates\n"
         "                                   every entry first\n"
         "  dump [--evaluate] FILE.wt        the whole catalogue as JSON on stdout;\n"
         "                                   --evaluate recalculates every entry first\n"
         "  build IN.json OUT.wt             a catalogue file from JSON as dump writes it\n"
         "  convert IN.wt OUT.wt             rewrites a catalogue of any readable version as 1.4\n"
         "  export --csv [--excel] [--spectra] FILE.wt\n"
         "                                   sound power per entry, mode and hub-height wind\n"
         "                                   speed 1 to 25 m/s as CSV on stdout; --spectra the\n"
         "                                   band spectra instead; --excel for spreadsheets\n"
         "                                   (byte order mark, CRLF, units, values to 0.01)\n"
         "  import-csv FILE.wt TABLE.csv [--name N] [--hub-height H] [--speeds 10m|hub]\n"
         "             [--bands 9|27]        a manufacturer's table (wind speed, then Lw and\n"
         "                                   power per mode) as a new product entry of FILE\n"
         "  report [--chart | --no-chart] FILE.wt --entry N -o OUT.pdf\n"
         "                                   the printed report of entry N (from 1) as PDF;\n"
         "                                   --chart adds the results chart (default: none)\n"
         "  predict LAYOUT.wtl [--json|--csv] [-o OUT] [--report OUT.pdf]\n"
         "                                   noise at the receivers of a wind-farm layout per\n"
         "                                   wind speed (ISO 9613-2); a table without a format\n"
         "  help, --help                     this text\n"
         "  --version                        the release of velmora-cli\n"
         "\n"
         "An output named - is standard output. A file is replaced only once the new\n"
         "content is complete, and only when it is a regular file (links are followed).\n"
         "\n"
         "Exit status: 0 success; 1 a file cannot be opened or written, or is refused;\n"
         "2 the file is damaged (what was read is still output), or a turbine of a layout\n"
         "has no sound power; 64 wrong usage.\n";
}
