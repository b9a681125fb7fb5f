// The program temp directory is fixed by its first use and removed at
// program end. CTest runs many lib_tests processes at once, so each process
// gets a "TEMP" of its own before any test runs; otherwise one process's end
// would delete the temporary copies another is working on.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

// Removes the directory at program end, also in the child processes of death
// tests, which end by exit() and never reach TearDown.
struct TRemoveAtExit {
  std::string Path;
  ~TRemoveAtExit() {
    std::error_code ignored;
    if (!Path.empty()) std::filesystem::remove_all(Path, ignored);
  }
};

class TTempEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    static TRemoveAtExit directory;
    std::string pattern =
        (std::filesystem::temp_directory_path() / "lib_tests_temp_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    directory.Path = pattern;
    ::setenv("TEMP", pattern.c_str(), 1);
  }
};

[[maybe_unused]] testing::Environment* const kTempEnvironment =
    testing::AddGlobalTestEnvironment(new TTempEnvironment);

}  // namespace
