#include "servermanager/sim/registration_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& File) {
  std::ifstream in(File, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& File, const std::string& Bytes) {
  std::ofstream(File, std::ios::binary) << Bytes;
}

class RegistrationFileTest : public testing::Test {
 protected:
  RegistrationFileTest()
      : FDir(fs::temp_directory_path() / ("registration-" + std::to_string(::getpid()))) {
    fs::create_directories(FDir / "Clients_V4");
  }
  ~RegistrationFileTest() override { fs::remove_all(FDir); }
  fs::path Clients() const { return FDir / "Clients_V4"; }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Clients())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path FDir;
};

// A link planted at the registration name (in a directory others may write
// to) neither leads the simulator to overwrite the file it points to, nor is
// it replaced or removed; the simulator says why it cannot register.
TEST_F(RegistrationFileTest, PlantedLinkIsRefusedAndItsTargetUntouched) {
  const fs::path victim = FDir / "victim.txt";
  WriteAll(victim, "precious");
  const fs::path name = Clients() / "calcclient-sim-127.0.0.1-5000.clt";
  for (const fs::path& target : {victim, FDir / "missing.txt"}) {
    SCOPED_TRACE(target.filename().string());
    fs::remove(name);
    fs::create_symlink(target, name);
    TRegistrationFile file;
    std::string error;
    EXPECT_FALSE(file.Create(name.string(), "registration", error));
    EXPECT_NE(error.find("symbolic link"), std::string::npos) << error;
    EXPECT_EQ(ReadAll(victim), "precious");
    EXPECT_FALSE(fs::exists(FDir / "missing.txt"));
    EXPECT_TRUE(fs::is_symlink(name));
    EXPECT_EQ(fs::read_symlink(name), target);
    file.Remove();
    EXPECT_TRUE(fs::is_symlink(name));
    EXPECT_EQ(Names(), std::vector<std::string>{name.filename()}) << "a hidden file was left";
  }
}

// The file appears complete; a file a killed simulator left at the name is
// replaced; and the file is removed only while the name still holds it.
TEST_F(RegistrationFileTest, MadeWholeReplacesALeftoverAndRemovesOnlyItsOwnFile) {
  const fs::path name = Clients() / "calcclient-sim-127.0.0.1-5001.clt";
  WriteAll(name, "left by a killed simulator");
  {
    TRegistrationFile file;
    std::string error;
    ASSERT_TRUE(file.Create(name.string(), "registration", error)) << error;
    EXPECT_EQ(ReadAll(name), "registration");
    EXPECT_EQ(Names(), std::vector<std::string>{name.filename()});
    struct stat info {};
    ASSERT_EQ(::lstat(name.c_str(), &info), 0);
    EXPECT_EQ(info.st_nlink, 1u);  // the hidden name is gone
  }
  EXPECT_FALSE(fs::exists(name));  // removed at the end

  TRegistrationFile file;
  std::string error;
  ASSERT_TRUE(file.Create(name.string(), "registration", error)) << error;
  // Someone else's file now stands at the name (the simulator's was
  // removed and the name given to another): it stays.
  fs::remove(name);
  WriteAll(name, "another client");
  file.Remove();
  EXPECT_EQ(ReadAll(name), "another client");
  // Nor is a link that replaced the file removed.
  TRegistrationFile second;
  fs::remove(name);
  ASSERT_TRUE(second.Create(name.string(), "registration", error)) << error;
  fs::remove(name);
  fs::create_symlink(FDir, name);
  second.Remove();
  EXPECT_TRUE(fs::is_symlink(name));
}

}  // namespace
