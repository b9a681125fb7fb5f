#include "servermanager/core/client_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "lib/memory_stream.h"
#include "lib/stream_errors.h"
#include "test_support.h"

namespace {

using smtest::Bytes;
using smtest::Cat;
using smtest::Le32;

// Header "Mirtale" in wide form with version 2.
const Bytes kHeader = {0x07, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 'M',
                       0x00, 'i',  0x00, 'r',  0x00, 't',  0x00, 'a',  0x00,
                       'l',  0x00, 'e',  0x00, 0x02, 0x00, 0x00, 0x00};
const Bytes kOwner_ab = {0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 'a', 0x00, 'b', 0x00};
const Bytes kIP = {0x08, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, '1', 0x00, '0', 0x00,
                   '.',  0x00, '0',  0x00, '.',  0x00, '0',  0x00, '.', 0x00, '9', 0x00};

Bytes Written(TClientFile& f) {
  TMemoryStream stream;
  f.WriteToStream(stream);
  return stream.Bytes();
}

std::unique_ptr<TClientFile> Read(const Bytes& bytes) {
  TMemoryStream stream(bytes);
  return ReadClientFile(stream);
}

// A fresh directory, removed with everything in it at the end of the test.
class ClientFileOnDisk : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "smcore-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    FDir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(FDir); }
  std::string Path(const std::string& name) const { return (FDir / name).string(); }

  std::filesystem::path FDir;
};

TEST(ClientFile, WritesHeaderOwnerAddressPortAndNumber) {
  TClientFile f(u"10.0.0.9", 20000);
  EXPECT_EQ(f.OwnerName(), u"ab");
  EXPECT_EQ(Written(f),
            Cat({kHeader, kOwner_ab, kIP, Bytes{0x20, 0x4E, 0x00, 0x00}, Le32(f.FileID())}));
}

TEST(ClientFile, SavedFileReadsBackEqual) {
  TClientFile f(u"192.168.178.20", 20004);
  const Bytes bytes = Written(f);
  auto read = Read(bytes);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->OwnerName(), u"ab");
  EXPECT_EQ(read->OwnerIP(), u"192.168.178.20");
  EXPECT_EQ(read->OwnerPort(), 20004);
  EXPECT_EQ(read->FileID(), f.FileID());
  EXPECT_EQ(Written(*read), bytes);
}

TEST(ClientFile, ReadsAFileWithTheIdentifierInSingleByteForm) {
  const Bytes bytes = Cat({Bytes{7, 0, 0, 0, 'M', 'i', 'r', 't', 'a', 'l', 'e'}, Le32(2), kOwner_ab,
                           kIP, Le32(20010), Le32(42)});
  auto read = Read(bytes);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->OwnerIP(), u"10.0.0.9");
  EXPECT_EQ(read->OwnerPort(), 20010);
  EXPECT_EQ(read->FileID(), 42);
}

TEST(ClientFile, RejectsOtherIdentifiersVersionsAndEveryTruncation) {
  Bytes otherId = Cat({kHeader, kOwner_ab, kIP, Le32(1), Le32(1)});
  otherId[8] = 'm';
  Bytes version1 = Cat({kHeader, kOwner_ab, kIP, Le32(1), Le32(1)});
  version1[22] = 1;
  Bytes version3 = version1;
  version3[22] = 3;
  for (const Bytes& bytes : {otherId, version1, version3}) EXPECT_EQ(Read(bytes), nullptr);

  const Bytes full = Cat({kHeader, kOwner_ab, kIP, Le32(20000), Le32(1)});
  for (size_t n = 0; n < full.size(); ++n) {
    EXPECT_EQ(Read(Bytes(full.begin(), full.begin() + static_cast<long>(n))), nullptr) << n;
  }
}

TEST(ClientFile, FailedReadLeavesTheFileAsItWas) {
  TClientFile f(u"1.1.1.1", 7);
  const int32_t id = f.FileID();
  TMemoryStream damaged(Cat({kHeader, kOwner_ab, Le32(9000)}));
  EXPECT_FALSE(f.ReadFromStream(damaged));
  EXPECT_EQ(f.OwnerIP(), u"1.1.1.1");
  EXPECT_EQ(f.OwnerPort(), 7);
  EXPECT_EQ(f.FileID(), id);
}

TEST(ClientFile, FilesCreatedOneAfterTheOtherAreNumberedOnward) {
  TClientFile a(u"a", 1);
  TClientFile b(u"b", 2);
  EXPECT_EQ(b.FileID(), a.FileID() + 1);
  EXPECT_EQ(NextFileID(), b.FileID() + 1);
}

TEST(ClientFileDeathTest, FirstTwoFilesOfAFreshProcessAreNumberedOneAndTwo) {
  // The "threadsafe" style runs the statement in a newly started copy of this
  // program, where no file has been created yet.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        TClientFile first(u"a", 1);
        TClientFile second(u"b", 2);
        _exit(first.FileID() == 1 && second.FileID() == 2 ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(ClientFile, RecognisesTheExtensionWithoutRegardToCase) {
  for (const char* yes : {"a.clt", "CLIENT.CLT", "x.Clt", ".clt"})
    EXPECT_TRUE(IsClientFileName(yes));
  for (const char* no : {"a.clt.tmp", "aclt", "a.cl", "", "a.txt"})
    EXPECT_FALSE(IsClientFileName(no));
}

TEST_F(ClientFileOnDisk, SavedFileReadsBackFromDiskWithoutLeavingATemporaryFile) {
  TClientFile f(u"10.0.0.9", 20002);
  const std::string name = Path("host.clt");
  SaveClientFile(f, name);
  auto read = ReadClientFile(name);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(Written(*read), Written(f));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(FDir),
                          std::filesystem::directory_iterator()),
            1);
  // Saving again replaces the file.
  TClientFile g(u"10.0.0.9", 20003);
  SaveClientFile(g, name);
  EXPECT_EQ(ReadClientFile(name)->OwnerPort(), 20003);
}

TEST_F(ClientFileOnDisk, SaveIntoAMissingDirectoryRaises) {
  TClientFile f(u"10.0.0.9", 20002);
  EXPECT_THROW(SaveClientFile(f, Path("missing/host.clt")), EStreamError);
}

TEST_F(ClientFileOnDisk, MissingDamagedAndSpecialFilesReadAsNothing) {
  std::ofstream(Path("garbage.clt"), std::ios::binary) << "not a registration file";
  std::filesystem::create_directory(Path("dir.clt"));
  // Opening a pipe for reading would wait for a writer without end.
  ASSERT_EQ(mkfifo(Path("pipe.clt").c_str(), 0600), 0);
  for (const char* name : {"none.clt", "garbage.clt", "dir.clt", "pipe.clt"}) {
    EXPECT_EQ(ReadClientFile(Path(name)), nullptr) << name;
  }
}

}  // namespace
