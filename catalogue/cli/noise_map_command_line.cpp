/*
 * Turns the arguments of noise-map into settings in one pass, then checks the combinations that no
 * single option can judge. Values are range-checked as they are read, and the first error ends the
 * parse with its text and no arguments. Options given in any order work alike, because conflicts
 * are looked at only after the loop. The mosaic case branches off before the rules that hold for a
 * single layout.
 */
#include <charconv>
#include <cmath>

#include "catalogue/cli/cli_text.h"
#include "catalogue/cli/noise_map_command.h"

namespace {

TCliParseResult Fail(std::string Error) {
  return {std::nullopt, std::move(Error)};
}

// The whole text has to be a number: "10m" stops at the m and fails, and so does an empty text.
// The finite check is needed because from_chars also accepts "inf" and "nan".
bool ParseNumber(const std::string& Text, double& Value) {
  const char* End = Text.data() + Text.size();
  const auto Result = std::from_chars(Text.data(), End, Value);
  return Result.ec == std::errc() && Result.ptr == End && std::isfinite(Value);
}

// A fraction such as "5.5" fails because parsing stops at the point; a number too large for int
// fails through the error code.
bool ParseInteger(const std::string& Text, int& Value) {
  const char* End = Text.data() + Text.size();
  const auto Result = std::from_chars(Text.data(), End, Value);
  return Result.ec == std::errc() && Result.ptr == End;
}

// "a,b,c" as numbers; false for an empty item or one that is no number.
bool ParseNumberList(const std::string& Text, std::vector<double>& Values) {
  Values.clear();
  size_t Start = 0;
  // The comparison includes the end so that a trailing comma is noticed: "35," leaves Start at 3,
  // the size, and the empty last item fails. For "35,40" Start goes 0, 3, 6 and the loop ends
  // after two values.
  while (Start <= Text.size()) {
    const size_t Comma = std::min(Text.find(',', Start), Text.size());
    double Value = 0.0;
    if (!ParseNumber(Text.substr(Start, Comma - Start), Value)) return false;
    Values.push_back(Value);
    Start = Comma + 1;
  }
  return !Values.empty();
}

}  // namespace

TCliParseResult ParseNoiseMapCommandLine(const std::vector<std::string>& Args) {
  TCliArguments Arguments;
  Arguments.Command = TCliCommand::ccNoiseMap;
  TNoiseMapArguments& M = Arguments.NoiseMap;
  std::vector<std::string> Files;
  bool AllSpeeds = false, MarginGiven = false, OptionsEnded = false;
  // Starts at 1, leaving the first element unread.
  for (size_t I = 1; I < Args.size(); ++I) {
    const std::string& Arg = Args[I];
    // After "--" even names that begin with a dash are files.
    if (OptionsEnded || Arg.empty() || Arg[0] != '-') {
      Files.push_back(Arg);
      continue;
    }
    if (Arg == "--") {
      OptionsEnded = true;
      continue;
    }
    std::string Option = Arg;
    std::optional<std::string> Inline;
    // Only options with two dashes are split, at the first equals sign, so the value may contain
    // more of them: "--tile=2/4" gives "--tile" and "2/4".
    if (const size_t Eq = Arg.find('='); Arg.rfind("--", 0) == 0 && Eq != std::string::npos) {
      Option = Arg.substr(0, Eq);
      Inline = Arg.substr(Eq + 1);
    }
    std::string Value;
    auto Take = [&] {
      if (Inline) {
        Value = *Inline;
        return true;
      }
      if (I + 1 >= Args.size()) return false;
      Value = Args[++I];
      return true;
    };
    auto Positive = [&](double& Into, double Most) {
      return Take() && ParseNumber(Value, Into) && Into > 0.0 && Into <= Most;
    };
    // Ends the parse at once, so later arguments are not checked, while an error earlier in the
    // line has already been returned.
    if (Option == "-h" || Option == "--help") return {TCliArguments{}, {}};
    if (Option == "--speed") {
      int Speed = 0;
      if (!Take() || !ParseInteger(Value, Speed) || Speed < 1 || Speed > 25)
        return Fail(CliText(TCliText::tr("--speed 需要 1 至 25 的风速 (m/s)")));
      // The option can be repeated, each use adding a speed.
      M.Speeds.push_back(Speed);
    } else if (Option == "--all-speeds" && !Inline) {
      // Needed only for the conflict check below, as an empty list of speeds already means all.
      // Written as "--all-speeds=1" the option does not match here and ends up as unknown.
      AllSpeeds = true;
    } else if (Option == "--spacing") {
      if (!Positive(M.Spacing, 1e5))
        return Fail(CliText(TCliText::tr("--spacing 需要大于 0 的网格间距 (米)")));
    } else if (Option == "--margin") {
      if (!Take() || !ParseNumber(Value, M.Margin) || M.Margin < 0 || M.Margin > 1e6)
        return Fail(CliText(TCliText::tr("--margin 需要不小于 0 的边距 (米)")));
      MarginGiven = true;
    } else if (Option == "--extent") {
      std::vector<double> Extent;
      // Equal bounds are allowed, so 0,0,0,500 is accepted although it has no width.
      if (!Take() || !ParseNumberList(Value, Extent) || Extent.size() != 4 ||
          !(Extent[0] <= Extent[2]) || !(Extent[1] <= Extent[3]))
        return Fail(CliText(TCliText::tr("--extent 需要 X0,Y0,X1,Y1 (米, X0 <= X1, Y0 <= Y1)")));
      M.Extent = Extent;
    } else if (Option == "--height") {
      if (!Take() || !ParseNumber(Value, M.Height) || M.Height < 0 || M.Height > 1e4)
        return Fail(CliText(TCliText::tr("--height 需要不小于 0 的高度 (米)")));
    } else if (Option == "--tile") {
      // A missing value is treated like a missing slash, so both give the same message.
      const size_t Slash = Take() ? Value.find('/') : std::string::npos;
      if (Slash == std::string::npos || !ParseInteger(Value.substr(0, Slash), M.TileK) ||
          !ParseInteger(Value.substr(Slash + 1), M.TileN) || M.TileN < 1 || M.TileK < 1 ||
          M.TileK > M.TileN)
        return Fail(CliText(TCliText::tr("--tile 需要 K/N, 1 <= K <= N")));
    } else if (Option == "--threads") {
      if (!Take() || !ParseInteger(Value, M.Threads) || M.Threads < 1 || M.Threads > 1024)
        return Fail(CliText(TCliText::tr("--threads 需要 1 或更大的线程数")));
    } else if (Option == "--terrain") {
      if (!Take() || Value.empty()) return Fail(CliText(TCliText::tr("--terrain 需要高程模型文件")));
      M.Terrain = Value;
    } else if (Option == "--plan" && !Inline) {
      M.Plan = true;
    } else if (Option == "--mosaic" && !Inline) {
      M.Mosaic = true;
    } else if (Option == "--contours") {
      if (!Take() || Value.empty()) return Fail(CliText(TCliText::tr("--contours 需要文件名")));
      M.Contours = Value;
    } else if (Option == "--png") {
      if (!Take() || Value.empty()) return Fail(CliText(TCliText::tr("--png 需要文件名")));
      M.Png = Value;
    } else if (Option == "--levels") {
      if (!Take() || !ParseNumberList(Value, M.Levels))
        return Fail(CliText(TCliText::tr("--levels 需要以逗号分隔的声级, 例如 35,40,45")));
    } else if (Option == "-o" || Option == "--output") {
      if (!Take() || Value.empty()) return Fail(CliText(TCliText::tr("%1 需要文件名").arg(CliArg(Option))));
      Arguments.Output = Value;
    } else {
      return Fail(CliText(TCliText::tr("%2 的未知选项 \"%1\"").arg(CliArg(Arg), CliArg("noise-map"))));
    }
  }
  if (AllSpeeds && !M.Speeds.empty())
    return Fail(CliText(TCliText::tr("noise-map 只接受 --speed 或 --all-speeds 其中之一")));
  // The margin needs a flag of its own, because its default value cannot be told from one the user
  // typed.
  if (MarginGiven && M.Extent)
    return Fail(CliText(TCliText::tr("noise-map 只接受 --margin 或 --extent 其中之一")));
  if (Arguments.Output.empty()) return Fail(CliText(TCliText::tr("noise-map 需要 -o MAP.tif")));
  // Levels are of use to a picture as well, so either output satisfies this check.
  if (!M.Levels.empty() && M.Contours.empty() && M.Png.empty())
    return Fail(CliText(TCliText::tr("--levels 需要 --contours 文件")));
  if (M.Mosaic) {
    if (Files.empty()) return Fail(CliText(TCliText::tr("--mosaic 需要图块文件")));
    // These options shape a calculation, and a mosaic only joins maps that were already
    // calculated.
    if (M.TileN != 0 || M.Extent || MarginGiven || !M.Speeds.empty() || M.Plan ||
        !M.Terrain.empty())
      return Fail(CliText(TCliText::tr("--mosaic 只接受图块, -o 和 --contours/--levels")));
    M.Tiles = Files;
    return {Arguments, {}};
  }
  // Checked after the mosaic branch, which takes one or more files, whereas a calculation takes
  // exactly one layout.
  if (Files.size() != 1)
    return Fail(WrongFileCountText("noise-map", 1, Files.size()));
  // TileN stays 0 unless --tile was given, since the option itself accepts nothing below 1.
  if (M.TileN != 0 && (!M.Contours.empty() || !M.Png.empty()))
    return Fail(CliText(TCliText::tr("图块不画等值线: 在 --mosaic 时使用 --contours")));
  Arguments.Input = Files[0];
  return {Arguments, {}};
}
