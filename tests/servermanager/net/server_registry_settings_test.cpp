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
  const TServerRegistrySettings::TShareDirs dirs = settings.EnsureDirectories();
  EXPECT_TRUE(dirs.Configured);
  EXPECT_EQ(settings.ClientDir(), dirs.ClientDir);
  EXPECT_TRUE(std::filesystem::is_directory(settings.ClientDir()));
  EXPECT_EQ(20000, settings.DefaultPortNo());
}

TEST_F(ServerSettingsTest, GettersCreateNothingAndEnsureDirectoriesMakesOnlyTheClientDirectory) {
  const std::string share = Dir.filePath("share").toStdString();
  TServerRegistrySettings settings;
  settings.SetShareDir(share);
  EXPECT_EQ(share + "/", settings.ShareDir());
  EXPECT_EQ(share + "/Clients_V4/", settings.ClientDir());
  // A configured share that is missing (an unmounted network share) is not
  // made in its place.
  EXPECT_FALSE(settings.EnsureDirectories().Configured);
  EXPECT_FALSE(std::filesystem::exists(share));
  std::filesystem::create_directory(share);
  EXPECT_FALSE(std::filesystem::exists(share + "/Clients_V4"));
  const TServerRegistrySettings::TShareDirs dirs = settings.EnsureDirectories();
  EXPECT_TRUE(dirs.Configured);
  EXPECT_EQ(share + "/", dirs.ShareDir);
  EXPECT_TRUE(std::filesystem::is_directory(share + "/Clients_V4"));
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
      // Stored canonical: no "..", no doubled or trailing delimiters.
      {QString::fromStdString(base + "/a/../share//"), 20001, base + "/share/", 20001},
      {QString::fromStdString(base + "/share"), 65535, base + "/share/", 65535},
      // Ports outside 1..65535 would wrap to another port: the default.
      {QString::fromStdString(base + "/share"), 65536, base + "/share/", 20000},
      {QString::fromStdString(base + "/share"), -1, base + "/share/", 20000},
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

TEST_F(ServerSettingsTest, ARelativeShareDirectoryIsKeptAbsolute) {
  TServerRegistrySettings settings;
  settings.SetShareDir("rel-share");
  const std::string expected = (std::filesystem::current_path() / "rel-share/").string();
  EXPECT_EQ(expected, settings.ShareDir());
  settings.Write();
  EXPECT_EQ(expected, Key().value("ShareDir").toString().toStdString());
}

TEST_F(ServerSettingsTest, AnUnusableShareIsStoodInForEachTimeWithoutChangingTheSetting) {
  // A directory cannot be made below a plain file, and a share whose
  // parents are gone is not made again with them.
  const std::string file = Dir.filePath("plain").toStdString();
  std::ofstream(file) << "x";
  const std::string gone = Dir.filePath("gone/deeper").toStdString();
  for (const std::string& share : {file + "/share", gone + "/share"}) {
    TServerRegistrySettings settings;
    settings.SetShareDir(share);
    const TServerRegistrySettings::TShareDirs dirs = settings.EnsureDirectories();
    EXPECT_FALSE(dirs.Configured) << share;
    EXPECT_EQ(TServerRegistrySettings::DefaultShareDir(), dirs.ShareDir);
    EXPECT_EQ(TServerRegistrySettings::DefaultShareDir() + "Clients_V4/", dirs.ClientDir);
    // What is shown and saved stays the configured share.
    EXPECT_EQ(share + "/", settings.ShareDir());
  }
  EXPECT_FALSE(std::filesystem::exists(Dir.filePath("gone").toStdString()));

  // Once it is back, it is used again.
  std::filesystem::create_directories(gone + "/share");
  TServerRegistrySettings settings;
  settings.SetShareDir(gone + "/share");
  EXPECT_TRUE(settings.EnsureDirectories().Configured);
  EXPECT_TRUE(std::filesystem::is_directory(gone + "/share/Clients_V4"));
}
