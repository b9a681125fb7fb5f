/*
 * Exercises an ini file class against real files, each written value being checked through another
 * instance opened on the same path. The fixture supplies a temporary directory for these files.
 * The last test instead goes through CreateProgramIniFiles, so its location depends on the process
 * environment and not on the fixture.
 */
#include "servermanager/net/qt_ini_file.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>

namespace {

class QtIniFileTest : public ::testing::Test {
 protected:
  std::string Path(const char* Name) const { return Dir.filePath(Name).toStdString(); }
  // GoogleTest builds a new fixture for each test, so no test sees another's files.
  QTemporaryDir Dir;
};

}  // namespace

TEST_F(QtIniFileTest, WritesSectionsThatAnotherInstanceReadsBack) {
  {
    // The inner block destroys the writer before the second instance opens the path.
    TQtIniFile file(Path("OSTREL.INI"));
    file.WriteString(u"Preferences", u"NrCores", u"-3");
    file.WriteString(u"Preferences", u"Name", u"计算, 机");
    file.WriteString(u"Other", u"Key", u"1");
    file.UpdateFile();
  }
  TQtIniFile file(Path("OSTREL.INI"));
  EXPECT_TRUE(file.SectionExists(u"Preferences"));
  EXPECT_FALSE(file.SectionExists(u"Missing"));
  EXPECT_EQ(u"-3", file.ReadString(u"Preferences", u"NrCores", u"x"));
  EXPECT_EQ(u"计算, 机", file.ReadString(u"Preferences", u"Name", u"x"));
  EXPECT_EQ(u"x", file.ReadString(u"Preferences", u"Missing", u"x"));
  const auto keys = file.ReadSection(u"Preferences");
  // NrCores and Name: Key belongs to Other, and asking for Missing must not have created it.
  EXPECT_EQ(2u, keys.size());

  file.EraseSection(u"Preferences");
  file.UpdateFile();
  EXPECT_FALSE(TQtIniFile(Path("OSTREL.INI")).SectionExists(u"Preferences"));
  EXPECT_TRUE(TQtIniFile(Path("OSTREL.INI")).SectionExists(u"Other"));
}

TEST_F(QtIniFileTest, ReadsAHandWrittenValueWithCommasAsOneText) {
  std::ofstream(Path("hand.ini")) << "[Preferences]\nNrCores=2\nList=a,b\n";
  TQtIniFile file(Path("hand.ini"));
  EXPECT_EQ(u"2", file.ReadString(u"Preferences", u"NrCores", u""));
  // QSettings takes an unquoted comma in an ini value for a list separator, so a,b could come back
  // as two items.
  EXPECT_EQ(u"a,b", file.ReadString(u"Preferences", u"List", u""));
}

TEST_F(QtIniFileTest, RaisesWhenTheFileCannotBeWritten) {
  std::ofstream(Path("plain")) << "x";
  // A regular file cannot hold entries, so this path fails whatever the user's permissions.
  TQtIniFile file(Path("plain") + "/OSTREL.INI");  // below a plain file
  EXPECT_ANY_THROW({
    file.WriteString(u"VESKLIB", u"Test", u"Test");
    file.UpdateFile();
  });
  // So the pair never chooses it.
  EXPECT_EQ(nullptr,
            TIniFiles::TryIniFile(Path("plain") + "/OSTREL.INI", [](const std::string& Name) {
              return std::make_unique<TQtIniFile>(Name);
            }));
}

TEST_F(QtIniFileTest, TheProgramPairReadsTheCoreLimitFromThePerUserFile) {
  const auto files = CreateProgramIniFiles();
  files->WriteInteger(u"Preferences", u"NrCores", 2);
  // The first pair is still alive and UpdateFile was not called, yet the 2 must already be visible
  // here.
  const auto again = CreateProgramIniFiles();
  EXPECT_EQ(2, again->ReadInteger(u"Preferences", u"NrCores", 0, TWelkeIniFile::wifUP));
  EXPECT_EQ(2, again->ReadInteger(u"Preferences", u"NrCores", 0, TWelkeIniFile::wifU));
  // MoveSettingsInto points APPDATA at a scratch directory of this name.
  EXPECT_NE(std::string::npos, again->UserIni().FileName().find("/appdata/"));
}
