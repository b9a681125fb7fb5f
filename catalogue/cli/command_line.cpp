/*
 * Turns the words of a command line into one TCliArguments, or into a translated message that says
 * why they are wrong, and supplies the usage texts. The first word picks the command: three
 * commands go to parsers of their own, the others are looked up in a table that also gives their
 * number of files. One loop then sorts the remaining words into options and files, and the rules
 * that link several options are checked after it, so the order of the words does not matter to
 * them. No file is opened here; names are stored as given.
 */
#include "catalogue/cli/command_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "catalogue/cli/cli_text.h"
#include "catalogue/cli/layout_import_command.h"
#include "catalogue/cli/noise_map_command.h"
#include "catalogue/model/model_constants.h"

namespace {

// One row of the command table. Positionals is an exact count, neither a minimum nor a maximum,
// and covers the words that are not options or option values.
struct TCommandShape {
  TCliCommand Command;
  size_t Positionals;  // number of files the command takes
};

// The table is built on the first call and lives until the program ends, so the iterator that
// ParseCommandLine holds into it stays valid. noise-map, layout-import and layout-export have no
// row, because ParseCommandLine hands them on before the lookup.
const std::map<std::string, TCommandShape>& Commands() {
  static const std::map<std::string, TCommandShape> commands = {
      {"info", {TCliCommand::ccInfo, 1}},       {"dump", {TCliCommand::ccDump, 1}},
      {"build", {TCliCommand::ccBuild, 2}},     {"convert", {TCliCommand::ccConvert, 2}},
      {"export", {TCliCommand::ccExport, 1}},   {"report", {TCliCommand::ccReport, 1}},
      {"help", {TCliCommand::ccHelp, 0}},       {"import-csv", {TCliCommand::ccImportCsv, 2}},
      {"predict", {TCliCommand::ccPredict, 1}}, {"compare", {TCliCommand::ccCompare, 1}},
      {"optimise", {TCliCommand::ccOptimise, 1}},
  };
  return commands;
}

// Builds the failed result: Arguments is empty, Error is set. The successful returns are the
// reverse, with Arguments set and Error empty.
TCliParseResult Fail(std::string Error) {
  return {std::nullopt, std::move(Error)};
}

// "--name=value" is split into name and value; other arguments pass unchanged.
bool SplitInlineValue(const std::string& Arg, std::string& Name,
                      std::optional<std::string>& Value) {
  // Both outputs are set before the first return, so a caller may use Name and Value without
  // looking at the result: Value holds something only when an "=" was found.
  Name = Arg;
  Value.reset();
  // Only the long form is split. "-o=x.pdf" stays one word and is then refused as an unknown
  // option.
  if (Arg.rfind("--", 0) != 0) return false;
  // The first "=" separates, so a value may contain more of them: "--name=a=b" gives "--name" and
  // "a=b". "--name=" gives an empty value, which is not the same as no value.
  const size_t eq = Arg.find('=');
  if (eq == std::string::npos) return false;
  Name = Arg.substr(0, eq);
  Value = Arg.substr(eq + 1);
  return true;
}

// "A,K": two numbers above 0.
bool ParseNumberPair(const std::string& Text, double& A, double& K) {
  // With "8.5,2" the first conversion must stop exactly at the comma and the second exactly at the
  // end. "8,2,1" fails because the second number ends at another comma, and "8," because nothing
  // follows to convert.
  const size_t comma = Text.find(',');
  if (comma == std::string::npos) return false;
  const char* end = Text.data() + Text.size();
  const auto first = std::from_chars(Text.data(), Text.data() + comma, A);
  const auto second = std::from_chars(Text.data() + comma + 1, end, K);
  // Both numbers must also be below 1000. The comparisons turn away "inf" and "nan" too, which
  // from_chars can read as numbers.
  return first.ec == std::errc() && first.ptr == Text.data() + comma &&
         second.ec == std::errc() && second.ptr == end && A > 0 && K > 0 && A < 1e3 && K < 1e3;
}

// The whole text must be one number above 0 and below 1000000, so "100m", "0" and "nan" fail.
// Value may already be changed when the result is false ("-5" stores -5 first); callers must then
// drop it, as ParseCommandLine does by returning an error.
bool ParsePositiveNumber(const std::string& Text, double& Value) {
  const char* end = Text.data() + Text.size();
  // from_chars ignores the locale, so the decimal sign is a point on each system, and it skips no
  // leading space.
  const auto result = std::from_chars(Text.data(), end, Value);
  return result.ec == std::errc() && result.ptr == end && Value > 0 && Value < 1e6;
}

}  // namespace

// Stops at the first error. A returned set of arguments has the right number of files and has
// passed the checks between options, but nothing is known yet about whether the files exist or
// hold the entries asked for.
TCliParseResult ParseCommandLine(const std::vector<std::string>& Args) {
  if (Args.empty()) return Fail(CliText(TCliText::tr("未给出命令")));
  const std::string& name = Args[0];
  // Default arguments carry ccHelp, so returning them untouched is the request for help.
  if (name == "-h" || name == "--help") return {TCliArguments{}, {}};
  // With more words after it, "--version" is not handled here and ends as an unknown command.
  if (name == "--version" && Args.size() == 1) {
    TCliArguments version;
    version.Command = TCliCommand::ccVersion;
    return {version, {}};
  }
  // These parsers get Args whole, with the command name still at index 0.
  if (name == "noise-map") return ParseNoiseMapCommandLine(Args);
  if (name == "layout-import") return ParseLayoutImportCommandLine(Args);
  if (name == "layout-export") return ParseLayoutExportCommandLine(Args);
  const auto found = Commands().find(name);
  if (found == Commands().end())
    return Fail(CliText(TCliText::tr("未知的命令 \"%1\"").arg(CliArg(name))));

  TCliArguments arguments;
  arguments.Command = found->second.Command;
  std::vector<std::string> files;
  // export's --csv is kept in this local and does not set arguments.Csv, which the loop sets for
  // predict and optimise only.
  bool csv = false;
  // Records that report was told which entries to print, by --entry or by --all; checked after the
  // loop.
  bool entryGiven = false;
  bool optionsEnded = false;
  for (size_t i = 1; i < Args.size(); ++i) {
    const std::string& arg = Args[i];
    // A lone "-" counts as a file, since it names standard input or output. After "--" every word
    // is a file, which allows names that begin with a dash. An empty word also counts as a file.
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
    // The result is not needed: without an inline value, option is the whole word and value is
    // empty.
    SplitInlineValue(arg, option, value);
    // Takes the option's value from "--name=value" or from the next argument.
    auto takeValue = [&](std::string& Into) {
      // An inline value wins and leaves the next word alone. Otherwise the next word is taken
      // whatever it looks like, so "-o -" works, and ++i moves the outer loop past it so that it
      // is not read again as a file or option.
      if (value) {
        Into = *value;
        return true;
      }
      if (i + 1 >= Args.size()) return false;
      Into = Args[++i];
      return true;
    };
    // Each branch below tests the command together with the option, so an option of another
    // command falls through to the unknown option error. Flags also require that no value is
    // attached: "--force=yes" is refused.
    const TCliCommand command = arguments.Command;
    if (option == "-h" || option == "--help") {
      // Help wins over whatever was collected so far, but an error in an earlier word has already
      // been returned.
      return {TCliArguments{}, {}};
    } else if ((command == TCliCommand::ccDump || command == TCliCommand::ccInfo) &&
               option == "--evaluate" && !value) {
      arguments.Evaluate = true;
    } else if ((command == TCliCommand::ccBuild || command == TCliCommand::ccConvert ||
                command == TCliCommand::ccImportCsv) &&
               option == "--force" && !value) {
      arguments.Force = true;
    } else if (command == TCliCommand::ccExport && option == "--csv" && !value) {
      csv = true;
    } else if ((command == TCliCommand::ccExport || command == TCliCommand::ccPredict) &&
               option == "--excel" && !value) {
      arguments.Excel = true;
    } else if (command == TCliCommand::ccExport && option == "--spectra" && !value) {
      arguments.Spectra = true;
    } else if (command == TCliCommand::ccImportCsv && option == "--name") {
      // An empty name is refused because an empty EntryName means that the option was not given.
      if (!takeValue(arguments.EntryName) || arguments.EntryName.empty())
        return Fail(CliText(TCliText::tr("--name 需要项目的名称")));
    } else if (command == TCliCommand::ccImportCsv && option == "--hub-height") {
      std::string text;
      // Zero is refused here since HubHeight 0 stands for the default height.
      if (!takeValue(text) || !ParsePositiveNumber(text, arguments.HubHeight))
        return Fail(CliText(TCliText::tr("--hub-height 需要大于 0 的高度 (米)")));
    } else if (command == TCliCommand::ccImportCsv && option == "--speeds") {
      std::string text;
      if (!takeValue(text) || (text != "10m" && text != "hub"))
        return Fail(CliText(TCliText::tr("--speeds 需要 10m 或 hub")));
      arguments.InputType = text == "hub" ? 1 : 0;
    } else if (command == TCliCommand::ccImportCsv && option == "--bands") {
      std::string text;
      if (!takeValue(text) || (text != "9" && text != "27"))
        return Fail(CliText(TCliText::tr("--bands 需要 9 或 27")));
      arguments.SpectrumSize = text == "27" ? 27 : 9;
    } else if (command == TCliCommand::ccCompare && option == "--entry") {
      std::string text;
      if (!takeValue(text) || !arguments.Entries.Parse(text))
        return Fail(CliText(TCliText::tr("--entry 需要从 1 起的项目编号, 例如 1,3-5")));
    } else if (command == TCliCommand::ccCompare && option == "--at") {
      std::string text;
      if (!takeValue(text) || (text != "10m" && text != "hub"))
        return Fail(CliText(TCliText::tr("--at 需要 10m 或 hub")));
      // Assigned both ways, so a later "--at hub" undoes an earlier "--at 10m".
      arguments.At10m = text == "10m";
    } else if (command == TCliCommand::ccReport && option == "--entry") {
      std::string text;
      // Kept apart from the parse failure below, whose message quotes the text; here there is none
      // to quote.
      if (!takeValue(text)) return Fail(CliText(TCliText::tr("--entry 需要项目编号")));
      if (!arguments.Entries.Parse(text))
        return Fail(
            CliText(TCliText::tr("--entry 需要 1 或更大的项目编号, 例如 1,3-5, 而不是 \"%1\"")
                        .arg(CliArg(text))));
      entryGiven = true;
    } else if (command == TCliCommand::ccReport && option == "--all" && !value) {
      arguments.AllEntries = true;
      entryGiven = true;
    } else if (command == TCliCommand::ccReport &&
               (option == "--chart" || option == "--no-chart") && !value) {
      // The last of --chart and --no-chart decides.
      arguments.Chart = option == "--chart";
    } else if ((command == TCliCommand::ccPredict || command == TCliCommand::ccOptimise) &&
               (option == "--json" || option == "--csv") && !value) {
      (option == "--json" ? arguments.Json : arguments.Csv) = true;
      // Tested after the flag is set, so the clash is found in either order, while the same flag
      // given twice passes.
      if (arguments.Json && arguments.Csv)
        return Fail(CliText(TCliText::tr("%1 只接受 --json 和 --csv 其中之一").arg(CliArg(name))));
    } else if (command == TCliCommand::ccPredict && option == "--plan" && !value) {
      arguments.Plan = true;
    } else if (command == TCliCommand::ccOptimise && option == "--allow-shutdown" && !value) {
      arguments.AllowShutdown = true;
    } else if (command == TCliCommand::ccOptimise && option == "--apply" && !value) {
      arguments.Apply = true;
    } else if (command == TCliCommand::ccOptimise && option == "--weibull") {
      std::string text;
      double a = 0.0, k = 0.0;
      // Parsed into locals first, so WeibullA and WeibullK are filled together or not at all.
      if (!takeValue(text) || !ParseNumberPair(text, a, k))
        return Fail(CliText(TCliText::tr("--weibull 需要 A,K (尺度 m/s 和形状, 都大于 0)")));
      arguments.WeibullA = a;
      arguments.WeibullK = k;
    } else if (command == TCliCommand::ccOptimise && option == "--hours") {
      if (!takeValue(arguments.HoursFile) || arguments.HoursFile.empty())
        return Fail(CliText(TCliText::tr("--hours 需要文件名")));
    } else if (command == TCliCommand::ccOptimise && option == "--share") {
      std::string text;
      // ParsePositiveNumber sets the lower bound and the next test the upper one: 1 is accepted,
      // 1.5 is not.
      if (!takeValue(text) || !ParsePositiveNumber(text, arguments.YearShare) ||
          arguments.YearShare > 1.0)
        return Fail(CliText(TCliText::tr("--share 需要大于 0 至 1 的年份比例")));
    } else if (command == TCliCommand::ccOptimise && option == "--time-limit") {
      std::string text;
      if (!takeValue(text) || !ParsePositiveNumber(text, arguments.TimeLimit))
        return Fail(CliText(TCliText::tr("--time-limit 需要大于 0 的秒数")));
    } else if (command == TCliCommand::ccPredict &&
               (option == "--appendix-speed" || option == "--map-speed")) {
      std::string text;
      double speed = 0.0;
      // The speed is read as a floating-point number and must be whole: "8" and "8.0" both give 8,
      // "8.5" is refused. The range test comes before the cast to int and also keeps out 0, which
      // means that the option was not given.
      if (!takeValue(text) || !ParsePositiveNumber(text, speed) || speed != std::floor(speed) ||
          speed < kMinWindSpeed || speed > kMaxWindSpeed)
        return Fail(CliText(option == "--map-speed"
                                ? TCliText::tr("--map-speed 需要 1 至 25 的整数风速 (m/s)")
                                : TCliText::tr("--appendix-speed 需要 1 至 25 的整数风速 (m/s)")));
      (option == "--map-speed" ? arguments.MapSpeed : arguments.AppendixSpeed) =
          static_cast<int>(speed);
    } else if ((command == TCliCommand::ccPredict || command == TCliCommand::ccOptimise) &&
               option == "--report") {
      if (!takeValue(arguments.Report) || arguments.Report.empty())
        return Fail(CliText(TCliText::tr("--report 需要文件名")));
    } else if ((command == TCliCommand::ccReport || command == TCliCommand::ccPredict ||
                command == TCliCommand::ccOptimise || command == TCliCommand::ccCompare || command == TCliCommand::ccInfo ||
                command == TCliCommand::ccDump || command == TCliCommand::ccExport) &&
               (option == "-o" || option == "--output")) {
      // The message quotes the option as it was typed, -o or --output.
      if (!takeValue(arguments.Output) || arguments.Output.empty())
        return Fail(CliText(TCliText::tr("%1 需要文件名").arg(CliArg(option))));
    } else {
      // Both texts go into one arg call, which fills the two places at once, so a "%2" typed by
      // the user is shown as it is and not replaced.
      return Fail(CliText(TCliText::tr("%2 的未知选项 \"%1\"").arg(CliArg(arg), CliArg(name))));
    }
  }

  // Must come before the files are assigned below: from here on the number of files is exactly
  // that of the table, none for help, one or two for the others.
  if (files.size() != found->second.Positionals) {
    return Fail(WrongFileCountText(name.c_str(), static_cast<int>(found->second.Positionals),
                                   files.size()));
  }
  // Rules that need the complete command line, such as required options and pairs that exclude
  // each other.
  switch (arguments.Command) {
    case TCliCommand::ccExport:
      // The format has to be named, although CSV is the only one that export accepts.
      if (!csv) return Fail(CliText(TCliText::tr("export 需要格式: --csv")));
      break;
    case TCliCommand::ccReport:
      if (!entryGiven) return Fail(CliText(TCliText::tr("report 需要 --entry N 或 --all")));
      // Entries is filled only by --entry, so a non-empty list beside AllEntries means that both
      // were given.
      if (arguments.AllEntries && !arguments.Entries.Empty())
        return Fail(CliText(TCliText::tr("report 只接受 --entry 或 --all 其中之一")));
      if (arguments.Output.empty()) return Fail(CliText(TCliText::tr("report 需要 -o FILE.pdf")));
      break;
    case TCliCommand::ccOptimise:
      // WeibullA alone is enough to test, because it is set together with WeibullK.
      if (arguments.WeibullA && !arguments.HoursFile.empty())
        return Fail(CliText(TCliText::tr("optimise 只接受 --weibull 和 --hours 其中之一")));
      break;
    case TCliCommand::ccCompare:
      if (arguments.Entries.Empty())
        return Fail(CliText(TCliText::tr("compare 需要带项目编号的 --entry")));
      break;
    case TCliCommand::ccPredict:
      // export needs no such check for --excel, as it cannot get this far without --csv.
      if (arguments.Excel && !arguments.Csv)
        return Fail(CliText(TCliText::tr("--excel 只与 --csv 一起使用")));
      // MapSpeed is above 0 only when the option was given, since smaller values were refused in
      // the loop.
      if (arguments.MapSpeed > 0 && arguments.Report.empty())
        return Fail(CliText(TCliText::tr("--map-speed 只与 --report 一起使用")));
      break;
    default:
      break;
  }
  if (!files.empty()) arguments.Input = files[0];
  if (files.size() > 1) {
    // import-csv adds to its first file, so its second one is another input. For build and convert
    // the second file is the output; they accept no -o that could have set Output before.
    if (arguments.Command == TCliCommand::ccImportCsv) {
      arguments.Table = files[1];
    } else {
      arguments.Output = files[1];
    }
  }
  return {arguments, {}};
}

// The program name and the line breaks stay outside the translated text, so they are the same in
// each language.
std::string UsageErrorText(const std::string& Message) {
  return "velmora-cli: " + Message + '\n' +
         CliText(TCliText::tr("运行 velmora-cli --help 显示用法")) + '\n';
}

// The adjacent literals form a single source text, and Qt finds a translation by that whole text.
// Changing one character therefore needs the translation updated too, or the Chinese text is
// shown. Options, defaults and ranges are written out by hand here and have to be kept in step
// with the parsers and with the defaults in TCliArguments.
std::string UsageText() {
  return CliText(TCliText::tr(
      "用法: velmora-cli 命令 ...\n"
      "\n"
      "  info [--evaluate] FILE.wt        数据库名称, 文件版本和项目列表及其保存的结果;\n"
      "                                   --evaluate 先重新计算每个项目\n"
      "  dump [--evaluate] FILE.wt        整个数据库以 JSON 输出到标准输出;\n"
      "                                   --evaluate 先重新计算每个项目\n"
      "  build IN.json OUT.wt             由 dump 所写的 JSON 建立数据库文件\n"
      "  convert IN.wt OUT.wt             把任何可读版本的数据库重写为 1.4 版\n"
      "  export --csv [--excel] [--spectra] FILE.wt\n"
      "                                   每个项目, 模式和轮毂高度风速 1 至 25 m/s 的声功率,\n"
      "                                   以 CSV 输出到标准输出; --spectra 改为输出频谱;\n"
      "                                   --excel 供电子表格使用 (字节顺序标记, CRLF, 单位,\n"
      "                                   数值精确到 0.01)\n"
      "  import-csv FILE.wt TABLE.csv [--name N] [--hub-height H] [--speeds 10m|hub]\n"
      "             [--bands 9|27]        把制造商的表格 (风速, 然后每个模式的 Lw 和功率)\n"
      "                                   作为新的产品信息项目加入 FILE\n"
      "  report [--chart | --no-chart] FILE.wt --entry N|1,3-5|--all -o OUT.pdf\n"
      "                                   项目 N (从 1 起) 的打印报告, 作为 PDF; 几个项目时\n"
      "                                   每个报告从新的一页开始; --chart 加入结果图表\n"
      "                                   (默认: 不加)\n"
      "  compare FILE.wt --entry 1,3-5 [--at hub|10m] [-o OUT.csv|OUT.pdf]\n"
      "                                   各项目各模式在每个风速下的声功率并列比较 (轮毂\n"
      "                                   高度或 10 米高度的风速): CSV 输出到标准输出或\n"
      "                                   OUT.csv, 打印的比较写入 OUT.pdf\n"
      "  predict LAYOUT.wtl [--plan] [--json|--csv [--excel]] [-o OUT] [--report OUT.pdf\n"
      "          [--appendix-speed V] [--map-speed V]]\n"
      "                                   风电场布局的各接收点在各风速下的噪声\n"
      "                                   (ISO 9613-2); 不给格式时输出表格; --excel 供电子\n"
      "                                   表格使用 (一位小数, 超限标记); --plan 按各风力\n"
      "                                   发电机保存的运行模式计划计算; --appendix-speed\n"
      "                                   报告附录的风速 (默认: 最接近限值的风速);\n"
      "                                   --map-speed 在报告中加入该风速的噪声地图页\n"
      "  optimise LAYOUT.wtl [--allow-shutdown] [--weibull A,K | --hours FILE.csv]\n"
      "           [--share F] [--time-limit S] [--json|--csv] [-o OUT] [--report OUT.pdf]\n"
      "           [--apply]               每个风速下各风力发电机的运行模式 (或停机), 使各接收点\n"
      "                                   都不超过限值而发电功率最大; --apply 把计划写入布局\n"
      "  noise-map LAYOUT.wtl [--speed V]... | [--all-speeds] [--spacing M]\n"
      "            [--margin M | --extent X0,Y0,X1,Y1] [--height H] [--tile K/N]\n"
      "            [--terrain DEM] [--threads N] [--plan] -o MAP.tif|MAP.asc\n"
      "            [--contours OUT] [--levels 35,40,45] [--png MAP.png]\n"
      "                                   布局周围网格上的噪声图 (默认: 间距 10 米, 边距\n"
      "                                   1000 米, 高度 4 米, 所有风速), 写为 GeoTIFF (每个\n"
      "                                   风速一个波段) 或 ESRI ASCII 网格; --contours 把等值线\n"
      "                                   写为 .gpkg, .shp, .geojson, .kml 或 .dxf; --tile K/N\n"
      "                                   只计算 N 个图块中的第 K 个 (整行); --plan 同 predict;\n"
      "                                   --terrain (或布局的 \"terrain\") 给出地面高程; --png 第一个\n"
      "                                   风速的图片 (每 5 dB 一种颜色, 等值线, 图例)\n"
      "  noise-map --mosaic TILE.tif... -o MAP.tif [--contours OUT --levels ...]\n"
      "                                   把图块拼成整张噪声图 (拒绝缺少, 重叠或不匹配的图块)\n"
      "  layout-import LAYOUT.wtl SOURCE --turbines|--receivers [--layer NAME]\n"
      "            [--source-crs CRS] [--x COLUMN --y COLUMN] [--field MEMBER=FIELD]...\n"
      "            [--entry-name NAME --entry-type TYPE]\n"
      "                                   把 GIS 文件 (.gpkg, .shp, .geojson, .kml, .dxf, .csv)\n"
      "                                   的点作为风力发电机或接收点加入布局, 转换到布局的\n"
      "                                   坐标系; 成员: name, hubHeight, entryName, entryType,\n"
      "                                   mode, elevation (字段或 Z), height, limit\n"
      "  layout-export LAYOUT.wtl OUT.gpkg|OUT.geojson [--plan]\n"
      "                                   布局的风力发电机 (声功率) 和接收点 (各风速的声级)\n"
      "                                   作为 GIS 点文件\n"
      "  help, --help                     本说明\n"
      "  --version                        velmora-cli 的版本\n"
      "\n"
      "输入名为 - 时读标准输入, 输出名为 - 时写到标准输出. info, dump 和 export 用\n"
      "-o OUT 写入文件. 只有新内容完整时才替换文件, 并且只替换普通文件 (会跟随符号\n"
      "链接). build, convert 和 import-csv 不替换另一个程序打开着的数据库 (它的锁文件\n"
      "指明是谁); --force 仍然替换.\n"
      "\n"
      "结束状态: 0 成功; 1 文件无法打开或写入, 或被拒绝;\n"
      "2 文件已损坏 (仍输出已读取的内容), 或布局的声级缺少某台风力发电机的贡献;\n"
      "3 (optimise) 某些风速下没有满足所有限值的计划; 64 用法错误.\n"));
}
