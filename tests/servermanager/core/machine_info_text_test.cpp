#include "servermanager/core/machine_info_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace {

constexpr char kCpuInfoX86[] =
    "processor\t: 0\n"
    "vendor_id\t: GenuineIntel\n"
    "model name\t: Intel(R) Xeon(R) CPU E5-2680 v4 @ 2.40GHz\n"
    "cpu MHz\t\t: 2394.560\n"
    "\n"
    "processor\t: 1\n"
    "model name\t: Intel(R) Xeon(R) CPU E5-2680 v4 @ 2.40GHz\n"
    "cpu MHz\t\t: 1200.000\n";

constexpr char kCpuInfoArm[] =
    "processor\t: 0\n"
    "BogoMIPS\t: 50.00\n"
    "CPU implementer\t: 0x41\n";

TEST(MachineInfoText, TakesTheFirstProcessorsClockAndName) {
  EXPECT_NEAR(ParseCpuInfoMHz(kCpuInfoX86), 2394.56, smtest::kTolerance);
  EXPECT_EQ(ParseCpuInfoModelName(kCpuInfoX86), u"Intel(R) Xeon(R) CPU E5-2680 v4 @ 2.40GHz");
}

TEST(MachineInfoText, MissingOrDamagedValuesGiveNeutralResults) {
  EXPECT_DOUBLE_EQ(ParseCpuInfoMHz(kCpuInfoArm), 0.0);
  EXPECT_DOUBLE_EQ(ParseCpuInfoMHz("cpu MHz : fast\n"), 0.0);
  EXPECT_DOUBLE_EQ(ParseCpuInfoMHz(""), 0.0);
  EXPECT_EQ(ParseCpuInfoModelName(kCpuInfoArm), u"<Unknown>");
  EXPECT_EQ(ParseCpuInfoModelName("Hardware\t: BCM2835\n"), u"BCM2835");
  EXPECT_DOUBLE_EQ(ParseKiloHertzText("\n"), 0.0);
  EXPECT_EQ(ParseMemInfoMiB("MemTotal: lots kB\n", "MemTotal"), 0);
}

TEST(MachineInfoText, ReadsAFrequencyFileInKilohertz) {
  EXPECT_NEAR(ParseKiloHertzText("3600000\n"), 3600.0, smtest::kTolerance);
}

TEST(MachineInfoText, NamesTheOperatingSystemFromOsRelease) {
  const std::vector<std::pair<std::string, std::u16string>> cases = {
      {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n",
       u"Debian GNU/Linux 12 (bookworm)"},
      {"NAME='Foo OS'\nVERSION=\"1.2 (x)\"\n", u"Foo OS 1.2 (x)"},
      {"NAME=Bar\n", u"Bar"},
      {"PRETTY_NAME=\"Say \\\"hi\\\"\"\n", u"Say \"hi\""},
      {"PRETTY_NAME=\"\"\nNAME=Baz\n", u"Baz"},
      {"", u""},
  };
  for (const auto& [text, name] : cases) EXPECT_EQ(ParseOsReleaseName(text), name) << text;
}

TEST(MachineInfoText, ReadsMemoryInMebibytes) {
  constexpr char kMemInfo[] =
      "MemTotal:       16318480 kB\n"
      "MemFree:         1234567 kB\n"
      "MemAvailable:    8388608 kB\n";
  EXPECT_EQ(ParseMemInfoMiB(kMemInfo, "MemTotal"), 15936);
  EXPECT_EQ(ParseMemInfoMiB(kMemInfo, "MemAvailable"), 8192);
  EXPECT_EQ(ParseMemInfoMiB(kMemInfo, "SwapTotal"), 0);
}

TEST(MachineInfoText, JoinsProductNameAndServicePackOnlyWhenThereIsOne) {
  EXPECT_EQ(FormatOSVersion(u"Windows XP", u"Service Pack 3"), u"Windows XP  -  Service Pack 3");
  EXPECT_EQ(FormatOSVersion(u"Debian GNU/Linux 12", u""), u"Debian GNU/Linux 12");
}

}  // namespace
