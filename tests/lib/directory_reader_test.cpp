/*
 * Runs TDirectoryReader over a scratch directory with known files, and checks the helpers that
 * split file names. The reader keeps the listing it made when the directory was set; filters
 * select from that listing, and Refresh renews it. Results are sorted before comparison, so no
 * test depends on the order in which the reader delivers files.
 */
#include "lib/directory_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "tests/lib/test_streams.h"

namespace {

// Drops directory and size, so that filter tests compare bare names.
std::vector<std::string> Names(std::vector<TDirectoryFile> Files) {
  std::vector<std::string> names;
  for (const auto& f : Files) names.push_back(ExtractFileName(f.Name));
  std::sort(names.begin(), names.end());
  return names;
}

// a.clt, abc.txt, a.txt, README, sub/ and the entries that are never listed:
// hidden files and directories, a pipe, a dangling link.
class DirectoryReaderTest : public testing::Test {
 protected:
  void SetUp() override {
    WriteFile(Dir / "a.clt", "123");
    WriteFile(Dir / "abc.txt", "hello");
    WriteFile(Dir / "a.txt", "");
    WriteFile(Dir / "README", "r");
    WriteFile(Dir / ".hidden.clt", "h");
    ASSERT_EQ(::mkdir((Dir / "sub").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((Dir / ".git").c_str(), 0755), 0);
    // The pipe and the link carry .clt so that the extension filter would show them if they were
    // ever listed.
    ASSERT_EQ(::mkfifo((Dir / "pipe.clt").c_str(), 0644), 0);
    ASSERT_EQ(::symlink((Dir / "gone").c_str(), (Dir / "dangling.clt").c_str()), 0);
  }
  TScratchDirectory Dir;
};

TEST_F(DirectoryReaderTest, ListsFilesWithSizesAndSubDirectoriesButNothingHidden) {
  TDirectoryReader reader;
  // Without the trailing delimiter: it is added.
  reader.SetDirectory(Dir.Path().substr(0, Dir.Path().size() - 1));
  EXPECT_EQ(reader.Directory(), Dir.Path());
  auto files = reader.Files();
  // Byte order puts capitals first and the dot before letters: README, a.clt, a.txt, abc.txt.
  std::sort(files.begin(), files.end(), [](auto& a, auto& b) { return a.Name < b.Name; });
  EXPECT_EQ(
      files,
      (std::vector<TDirectoryFile>{
          {Dir / "README", 1}, {Dir / "a.clt", 3}, {Dir / "a.txt", 0}, {Dir / "abc.txt", 5}}));
  EXPECT_EQ(reader.SubDirectories(), (std::vector<std::string>{Dir / "sub/"}));
}

TEST_F(DirectoryReaderTest, FiltersByExtensionAndPrefixWithoutRegardToCase) {
  const TDirectoryReader reader(Dir.Path());
  EXPECT_EQ(Names(reader.FilesByExtension(".CLT")), (std::vector<std::string>{"a.clt"}));
  // Here an empty extension selects files without one, while in FilesStartingWith below it sets no
  // limit: "AB" with "" still finds abc.txt.
  EXPECT_EQ(Names(reader.FilesByExtension("")), (std::vector<std::string>{"README"}));
  EXPECT_EQ(Names(reader.FilesStartingWith("AB", "")), (std::vector<std::string>{"abc.txt"}));
  EXPECT_EQ(Names(reader.FilesStartingWith("a", ".TXT")),
            (std::vector<std::string>{"a.txt", "abc.txt"}));
  EXPECT_EQ(Names(reader.FilesStartingWith("a.clt.", "")), (std::vector<std::string>{}))
      << "a name shorter than the prefix never matches";
  EXPECT_EQ(Names(reader.FilesStartingWith("", ".clt")), (std::vector<std::string>{"a.clt"}));
}

TEST_F(DirectoryReaderTest, RefreshSeesChangesAndAMissingDirectoryListsNothing) {
  TDirectoryReader reader(Dir.Path());
  WriteFile(Dir / "new.clt", "");
  // new.clt already exists on disk, but the listing dates from the constructor.
  EXPECT_EQ(reader.FilesByExtension(".clt").size(), 1u);
  reader.Refresh();
  EXPECT_EQ(reader.FilesByExtension(".clt").size(), 2u);
  reader.SetDirectory(Dir / "missing");
  EXPECT_TRUE(reader.Files().empty());
  reader.SetDirectory("");
  EXPECT_EQ(reader.Directory(), "");
  EXPECT_TRUE(reader.Files().empty() && reader.SubDirectories().empty())
      << "an empty name is not the root directory";
}

TEST(FileNameParts, ExtensionIsTakenFromTheLastDotOfTheLastElement) {
  EXPECT_EQ(ExtractFileExt("/a.b/c.tar.gz"), ".gz");
  // The dot belongs to the directory a.b, so c has no extension.
  EXPECT_EQ(ExtractFileExt("/a.b/c"), "");
  EXPECT_EQ(ExtractFileExt("c."), ".");
  EXPECT_EQ(ExtractFileName("/x/y.clt"), "y.clt");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/x"), "/x/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/x/"), "/x/");
}

}  // namespace
