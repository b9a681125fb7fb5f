#include "servermanager/core/local_machine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fake_ini_file.h"
#include "servermanager/core/ini_files.h"
#include "test_support.h"

namespace {

// Each test installs its own source; the shared test machine comes back after.
class LocalMachine : public testing::Test {
 protected:
  void TearDown() override { smtest::InstallTestMachine(); }
};

TEST_F(LocalMachine, AsksTheSourceOnceAndKeepsTheValues) {
  int asked = 0;
  SetLocalMachineSource({[&] {
                           ++asked;
                           return std::u16string(u"user");
                         },
                         [&] {
                           ++asked;
                           return std::u16string(u"host");
                         },
                         [&] {
                           ++asked;
                           return 3000.0;
                         },
                         [&] {
                           ++asked;
                           return std::u16string(u"Debian");
                         },
                         [&] {
                           ++asked;
                           return 6;
                         }});
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(LocalSenderName(), u"host:user");
    EXPECT_DOUBLE_EQ(CachedCPUSpeed(), 3000.0);
    EXPECT_EQ(CachedOSVersion(), u"Debian");
    EXPECT_EQ(LocalCoreCount(), 6);
  }
  EXPECT_EQ(asked, 5);
}

TEST_F(LocalMachine, WithoutASourceTheValuesAreNeutral) {
  SetLocalMachineSource({});
  EXPECT_EQ(LocalUserName(), u"Unknown");
  EXPECT_EQ(LocalComputerName(), u"Unknown");
  EXPECT_DOUBLE_EQ(CachedCPUSpeed(), 0.0);
  EXPECT_EQ(CachedOSVersion(), u"");
  EXPECT_EQ(LocalCoreCount(), 1);
}

TEST_F(LocalMachine, EmptyNamesBecomeUnknownAndAnEmptyOSTextIsAskedForAgain) {
  int osAsked = 0;
  SetLocalMachineSource({[] { return std::u16string(); },
                         [] { return std::u16string(); },
                         {},
                         [&] { return ++osAsked < 2 ? std::u16string() : u"Linux"; },
                         [] { return -4; }});
  EXPECT_EQ(LocalSenderName(), u"Unknown:Unknown");
  EXPECT_EQ(CachedOSVersion(), u"");
  EXPECT_EQ(CachedOSVersion(), u"Linux");
  EXPECT_EQ(CachedOSVersion(), u"Linux");
  EXPECT_EQ(osAsked, 2);
  EXPECT_EQ(LocalCoreCount(), 1);
}

TEST(LimitCoreCount, AppliesTheSettingToTheAffinityCores) {
  struct TCase {
    int32_t Affinity, Setting, Expected;
  };
  const std::vector<TCase> cases = {{8, 2, 2}, {8, 16, 8}, {8, -3, 5}, {8, -10, 1},
                                    {8, 0, 8}, {8, -8, 1}, {0, 0, 1},  {1, -2147483647 - 1, 1}};
  for (const TCase& c : cases) {
    EXPECT_EQ(LimitCoreCount(c.Affinity, c.Setting), c.Expected) << c.Affinity << " " << c.Setting;
  }
}

// Only the per-user file can be written, so both accesses land in one file.
class SingleIniFile : public TRegIniFiles {
 public:
  explicit SingleIniFile(std::shared_ptr<smtest::TFakeDisk> Disk) {
    SetFiles(nullptr, std::make_unique<smtest::TFakeIniFile>("one.INI", std::move(Disk)));
  }
};

TEST(ReadLocalCoreCount, ReadsNrCoresOfThePreferencesSection) {
  auto disk = std::make_shared<smtest::TFakeDisk>();
  SingleIniFile ini(disk);
  EXPECT_EQ(ReadLocalCoreCount(ini, 8), 8);  // no setting: every core
  disk->Sections[u"Preferences"].emplace_back(u"NrCores", u"-3");
  EXPECT_EQ(ReadLocalCoreCount(ini, 8), 5);
  disk->Sections[u"Preferences"][0].second = u"garbage";
  EXPECT_EQ(ReadLocalCoreCount(ini, 8), 8);
}

}  // namespace
