/*
 * Exercises the pair of ini files, one for the program and one for the user, on in-memory disks
 * instead of a real file system. The fixture keeps one shared disk per file name, so entries put
 * there before Create are seen by the files opened later, and what a pair writes outlives it. A
 * test prepares disks or marks names as unopenable, then calls Create, then looks at the result
 * through the pair or straight in the disk. The integer parser is tested on its own, from tables
 * of good and bad texts.
 */
#include "servermanager/core/reg_ini_files.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "fake_ini_file.h"
#include "lib/text.h"
#include "servermanager/core/ini_files.h"

namespace {

using smtest::TFakeDisk;
using smtest::TFakeIniFile;

// The second directory has no trailing slash while the others do, yet kTempFile below shows a
// single separator before the name. The last member is the base name, to which ".INI" is added.
const TIniFileLocations kLocations = {"/opt/ostrel/", "/tmp/ostrel", "/home/u/.local/share/Vesk/",
                                      "Ostrel"};
constexpr char kProgFile[] = "/opt/ostrel/Ostrel.INI";
constexpr char kTempFile[] = "/tmp/ostrel/Ostrel.INI";
constexpr char kUserFile[] = "/home/u/.local/share/Vesk/Ostrel.INI";

// Ini files by name; a name in Unopenable cannot be opened, a disk marked
// read-only can be opened but not written.
class IniFiles : public testing::Test {
 protected:
  // Holds a reference to the map's slot, so a disk made on the first request is stored and later
  // requests get the same one. This lets a test mark a disk read-only before the file is opened,
  // or inspect it afterwards.
  std::shared_ptr<TFakeDisk> Disk(const std::string& name) {
    auto& disk = FDisks[name];
    if (!disk) disk = std::make_shared<TFakeDisk>();
    return disk;
  }
  TIniFileOpener Opener() {
    // The function captures the fixture and so may be called only while the fixture lives. Opening
    // a name twice gives two file objects on one disk.
    return [this](const std::string& name) -> std::unique_ptr<TCustomIniFile> {
      if (FUnopenable.count(name)) throw std::runtime_error("cannot open " + name);
      return std::make_unique<TFakeIniFile>(name, Disk(name));
    };
  }
  std::unique_ptr<TIniFiles> Create() { return std::make_unique<TIniFiles>(kLocations, Opener()); }
  // Appends without looking for an equal key, so a second call with the same key leaves two
  // entries.
  void Put(const std::string& file, const std::u16string& section, const std::u16string& key,
           const std::u16string& value) {
    Disk(file)->Sections[section].emplace_back(key, value);
  }

  std::map<std::string, std::shared_ptr<TFakeDisk>> FDisks;
  std::set<std::string> FUnopenable;
};

TEST_F(IniFiles, FindsProgramAndUserFilesAndLeavesNoTestSection) {
  auto ini = Create();
  EXPECT_EQ(ini->ProgIni().FileName(), kProgFile);
  EXPECT_EQ(ini->UserIni().FileName(), kUserFile);
  EXPECT_FALSE(ini->SameFile());
  for (const char* name : {kProgFile, kUserFile}) {
    // The section itself must be gone, not only its keys: an empty section left behind would still
    // be an entry in the map.
    EXPECT_TRUE(FDisks[name]->Sections.empty()) << name;
    EXPECT_EQ(FDisks[name]->Flushes, 2) << name;  // after writing and after erasing
  }
}

TEST_F(IniFiles, UnwritableProgramDirectoryFallsBackToTheTempDirectory) {
  // The file can still be opened, so only the trial write can reveal that the directory is
  // unusable.
  Disk(kProgFile)->ReadOnly = true;
  auto ini = Create();
  EXPECT_EQ(ini->ProgIni().FileName(), kTempFile);
}

TEST_F(IniFiles, NoWritableProgramFileRaisesWithTheProgramDirectorysName) {
  Disk(kProgFile)->ReadOnly = true;
  FUnopenable.insert(kTempFile);
  try {
    Create();
    FAIL() << "no error raised";
  } catch (const EIniFilesError& e) {
    // The error names the first candidate, although the attempt that failed last was the one in
    // the temp directory.
    EXPECT_STREQ(e.what(), "Unable create ini file : /opt/ostrel/Ostrel.INI");
  }
}

TEST_F(IniFiles, UnwritableUserFileMakesTheProgramFileServeForBoth) {
  FUnopenable.insert(kUserFile);
  auto ini = Create();
  EXPECT_TRUE(ini->SameFile());
  // Compares addresses: both accessors must return one object, not two objects on the same file.
  EXPECT_EQ(&ini->UserIni(), &ini->ProgIni());
  ini->WriteInteger(u"Preferences", u"NrCores", 3);
  EXPECT_EQ(ini->ReadInteger(u"Preferences", u"NrCores", 0, TWelkeIniFile::wifU), 3);
  // Both names for one file: a union lists each key once.
  EXPECT_EQ(ini->ReadSection(u"Preferences", TWelkeIniFile::wifUP),
            (std::vector<std::u16string>{u"NrCores"}));
}

TEST_F(IniFiles, BothReadsPreferTheUserValueWhenTheUserSectionHasTheKey) {
  Put(kProgFile, u"Preferences", u"NrCores", u"2");
  Put(kProgFile, u"Preferences", u"Only", u"prog");
  // The lower-case key also has to match "NrCores", so 6 wins over the program's 2 only if the
  // search ignores case.
  Put(kUserFile, u"Preferences", u"nrcores", u"6");
  auto ini = Create();
  EXPECT_EQ(ini->ReadInteger(u"Preferences", u"NrCores", 0, TWelkeIniFile::wifUP), 6);
  EXPECT_EQ(ini->ReadInteger(u"Preferences", u"NrCores", 0, TWelkeIniFile::wifP), 2);
  EXPECT_EQ(ini->ReadString(u"Preferences", u"ONLY", u"-", TWelkeIniFile::wifUP), u"prog");
  // With the user file chosen alone, the program's "prog" is not consulted and the default comes
  // back.
  EXPECT_EQ(ini->ReadString(u"Preferences", u"Only", u"-", TWelkeIniFile::wifU), u"-");
  EXPECT_EQ(ini->ReadString(u"Preferences", u"Missing", u"dflt", TWelkeIniFile::wifUP), u"dflt");
}

TEST_F(IniFiles, SectionsAndKeyListsCombineBothFiles) {
  Put(kProgFile, u"S", u"beta", u"1");
  Put(kProgFile, u"S", u"Alpha", u"1");
  Put(kUserFile, u"S", u"ALPHA", u"2");
  Put(kUserFile, u"S", u"gamma", u"2");
  Put(kUserFile, u"UserOnly", u"k", u"v");
  auto ini = Create();
  // Both spellings of alpha become one entry, in the user's spelling. The lists come back in
  // alphabetical order, although "beta" was put in before "Alpha".
  EXPECT_EQ(ini->ReadSection(u"S", TWelkeIniFile::wifUP),
            (std::vector<std::u16string>{u"ALPHA", u"beta", u"gamma"}));
  EXPECT_EQ(ini->ReadSection(u"S", TWelkeIniFile::wifP),
            (std::vector<std::u16string>{u"Alpha", u"beta"}));
  EXPECT_TRUE(ini->SectionExists(u"UserOnly", TWelkeIniFile::wifUP));
  EXPECT_TRUE(ini->SectionExists(u"UserOnly", TWelkeIniFile::wifU));
  EXPECT_FALSE(ini->SectionExists(u"UserOnly", TWelkeIniFile::wifP));
  EXPECT_FALSE(ini->SectionExists(u"None", TWelkeIniFile::wifUP));
}

TEST_F(IniFiles, WritesGoToTheChosenFileAndBothWritesFallBackToTheProgramFile) {
  auto ini = Create();
  ini->WriteString(u"S", u"u", TWelkeIniFile::wifU, u"user");
  ini->WriteString(u"S", u"p", TWelkeIniFile::wifP, u"prog");
  // Without a choice the write tries the user file first, which is why "both" is listed there and
  // not in the program file.
  ini->WriteString(u"S", u"both", u"first");
  EXPECT_EQ(ini->UserIni().ReadSection(u"S"), (std::vector<std::u16string>{u"u", u"both"}));
  EXPECT_EQ(ini->ProgIni().ReadSection(u"S"), (std::vector<std::u16string>{u"p"}));

  // Made read-only only after Create has settled on this file, so it is the later write that
  // fails. A write without a choice then moves on to the program file, while one that names the
  // user file throws.
  FDisks[kUserFile]->ReadOnly = true;
  ini->WriteString(u"S", u"both", u"second");
  EXPECT_EQ(ini->ProgIni().ReadString(u"S", u"both", u""), u"second");
  EXPECT_THROW(ini->WriteString(u"S", u"u", TWelkeIniFile::wifU, u"x"), std::runtime_error);
}

TEST_F(IniFiles, KeysMatchWithoutRegardToLetterCase) {
  Put(kUserFile, u"Preferences", u"NrCores", u"1");
  auto ini = Create();
  // Replaces the value in place and keeps the stored spelling: the section still lists the single
  // key "NrCores".
  ini->WriteInteger(u"Preferences", u"NRCORES", TWelkeIniFile::wifU, 5);
  EXPECT_EQ(ini->UserIni().ReadSection(u"Preferences"), (std::vector<std::u16string>{u"NrCores"}));
  EXPECT_EQ(ini->ReadInteger(u"Preferences", u"nrcores", 0, TWelkeIniFile::wifU), 5);
}

TEST_F(IniFiles, AnUnknownChoiceReadsDefaultsAndWritesNothing) {
  Put(kProgFile, u"S", u"k", u"v");
  auto ini = Create();
  const auto other = static_cast<TWelkeIniFile>(7);
  EXPECT_EQ(ini->ReadString(u"S", u"k", u"dflt", other), u"dflt");
  EXPECT_EQ(ini->ReadInteger(u"S", u"k", 4, other), 4);
  EXPECT_FALSE(ini->SectionExists(u"S", other));
  EXPECT_TRUE(ini->ReadSection(u"S", other).empty());
  // The write neither throws nor stores; the read after it looks in both files to show that.
  ini->WriteString(u"S", u"new", other, u"x");
  EXPECT_EQ(ini->ReadString(u"S", u"new", u"-", TWelkeIniFile::wifUP), u"-");
}

TEST_F(IniFiles, SavedValuesReadBackEqualThroughANewPair) {
  {
    // The inner scope destroys the first pair, so the second can find the values only on the
    // disks.
    auto ini = Create();
    ini->WriteString(u"Preferences", u"Name", u"服务器");
    ini->WriteInteger(u"Preferences", u"NrCores", -3);
    ini->WriteBool(u"Preferences", u"On", true);
    ini->WriteBool(u"Preferences", u"Off", TWelkeIniFile::wifP, false);
  }
  // Index 2 is the third key written to the user's section, after Name and NrCores; true is stored
  // as "1".
  EXPECT_EQ(FDisks[kUserFile]->Sections[u"Preferences"].at(2).second, u"1");
  auto ini = Create();
  EXPECT_EQ(ini->ReadString(u"Preferences", u"Name", u"", TWelkeIniFile::wifUP), u"服务器");
  EXPECT_EQ(ini->ReadInteger(u"Preferences", u"NrCores", 0, TWelkeIniFile::wifUP), -3);
  EXPECT_TRUE(ini->ReadBool(u"Preferences", u"On", false, TWelkeIniFile::wifUP));
  // The default is the opposite of the stored value, so false can only come from the "0" in the
  // program file, reached because the user's section lacks the key.
  EXPECT_FALSE(ini->ReadBool(u"Preferences", u"Off", true, TWelkeIniFile::wifUP));
  EXPECT_EQ(ini->ProgIni().ReadString(u"Preferences", u"Off", u""), u"0");
}

TEST(TryParseIniInteger, AcceptsDecimalAndHexadecimalThirtyTwoBitValues) {
  // Signs, surrounding spaces and the prefixes $ and 0x are accepted. Hexadecimal gives the bit
  // pattern, so $FFFFFFFF is -1. The lowest value is spelled as a subtraction because 2147483648
  // does not fit a 32-bit int.
  const std::vector<std::pair<std::u16string, int32_t>> good = {{u"0", 0},
                                                                {u"42", 42},
                                                                {u" 7 ", 7},
                                                                {u"-12", -12},
                                                                {u"+5", 5},
                                                                {u"$1F", 31},
                                                                {u"0x1f", 31},
                                                                {u"$FFFFFFFF", -1},
                                                                {u"2147483647", 2147483647},
                                                                {u"-2147483648", -2147483647 - 1}};
  for (const auto& [text, value] : good) {
    int32_t v = 99;
    EXPECT_TRUE(TryParseIniInteger(text, v)) << ToUtf8(text);
    EXPECT_EQ(v, value);
  }
  // 2147483648 is one above the largest value and $100000000 needs 33 bits. A refused text must
  // leave the output at 99.
  for (const char16_t* text : {u"", u" ", u"-", u"$", u"12a", u"1 2", u"2147483648", u"99999999999",
                               u"$100000000", u"1.5"}) {
    int32_t v = 99;
    EXPECT_FALSE(TryParseIniInteger(text, v)) << ToUtf8(text);
    EXPECT_EQ(v, 99);
  }
}

}  // namespace
