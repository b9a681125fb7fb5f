#include "servermanager/net/server_registry_settings.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "lib/file_utilities.h"

namespace {

// The stored values of the settings key, written as Ostrel would find them.
class ServerSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { Key().remove(""); }
  void TearDown() override { Key().remove(""); }
  static QSettings& Key() {
    static QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "vesk", "Zantu_V2");
    static const bool inGroup = (settings.beginGroup("ServerSettings"), true);
    (void)inGroup;
    return settings;
  }
  static void Store(const char* Name, const QVariant& Value) {
    Key().setValue(Name, Value);
    Key().sync();
  }
  QTemporaryDir Dir;
};

}  // namespace

TEST_F(ServerSettingsTest, DefaultsToTheShareDirectoryUnderTheProgramTempDirectoryAndPort20000) {
  TServerRegistrySettings settings;
  const std::string expected = GetTempDirectory() + "Zantu_V2/";
  EXPECT_EQ(expected, settings.ShareDir());
  EXPECT_EQ(expected + "Clients_V4/", settings.ClientDir());
  EXPECT_TRUE(std::filesystem::is_directory(settings.ClientDir()));
  EXPECT_EQ(20000, settings.DefaultPortNo());
}

TEST_F(ServerSettingsTest, ReadsTheStoredValues) {
  struct TCase {
    QVariant ShareDir;
    QVariant Port;
    std::string ExpectedShareDir;  // relative to Dir, or absolute when starting with "/"
    int32_t ExpectedPort;
  };
  const std::string base = Dir.path().toStdString();
  const TCase cases[] = {
      {QString::fromStdString(base + "/share"), 20100, base + "/share/", 20100},
      {QString::fromStdString(base + "/share/"), -5, base + "/share/", 20000},
      {QString::fromStdString(base + "/共享"), 0, base + "/共享/", 20000},
      {QString(""), 31000, "/", 31000},
  };
  for (const TCase& c : cases) {
    Store("ShareDir", c.ShareDir);
    Store("DefaultPort", c.Port);
    TServerRegistrySettings settings;
    settings.SetShareDir(settings.ShareDir());  // unchanged by a round trip
    EXPECT_EQ(c.ExpectedShareDir, settings.ShareDir()) << c.ShareDir.toString().toStdString();
    EXPECT_EQ(c.ExpectedShareDir + "Clients_V4/", settings.ClientDir());
    EXPECT_EQ(c.ExpectedPort, settings.DefaultPortNo());
  }
}

TEST_F(ServerSettingsTest, WritesWhatRefreshReadsBack) {
  TServerRegistrySettings written;
  written.SetShareDir(Dir.filePath("exchange").toStdString());
  written.SetDefaultPortNo(20500);
  written.Write();
  EXPECT_EQ(Dir.filePath("exchange/").toStdString(),
            Key().value("ShareDir").toString().toStdString());

  TServerRegistrySettings read;
  EXPECT_EQ(written.ShareDir(), read.ShareDir());
  EXPECT_EQ(written.ClientDir(), read.ClientDir());
  EXPECT_EQ(20500, read.DefaultPortNo());
}

TEST_F(ServerSettingsTest, FallsBackToTheDefaultWhenTheShareDirectoryCannotBeCreated) {
  // A directory cannot be made below a plain file.
  const std::string file = Dir.filePath("plain").toStdString();
  std::ofstream(file) << "x";
  TServerRegistrySettings settings;
  settings.SetShareDir(file + "/share");
  EXPECT_EQ(TServerRegistrySettings::DefaultShareDir(), settings.ShareDir());
  EXPECT_EQ(TServerRegistrySettings::DefaultShareDir() + "Clients_V4/", settings.ClientDir());
}
