// Saves that fail midway: the previous file stays byte for byte, no
// temporary file is left, and the caller learns of the failure.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "catalogue/model/turbine_database.h"
#include "catalogue_fixtures.h"
#include "lib/binary_streamer.h"
#include "lib/memory_stream.h"
#include "lib/stream_errors.h"
#include "tests/support/test_processes.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadFile(const fs::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

size_t FilesIn(const fs::path& Dir) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()));
}

// A memory stream that takes only the first Limit bytes written to it, as a
// medium that fills up: later writes store nothing and say so.
class TFillingStream : public TMemoryStream {
 public:
  explicit TFillingStream(int64_t Limit) : FLimit(Limit) {}
  int32_t Write(const void* Buffer, int32_t Count) override {
    const int64_t room = std::max<int64_t>(FLimit - Position(), 0);
    return TMemoryStream::Write(Buffer, static_cast<int32_t>(std::min<int64_t>(Count, room)));
  }

 private:
  int64_t FLimit;
};

// How a save in a child process ended.
enum TChildResult {
  crRaisedWithFileName = 0,  // EStreamError whose text names the file
  crNoError = 1,
  crOtherError = 2,
};

// Saves Db to Name in a child process whose files may not grow beyond
// Limit bytes.
int SaveUnderFileSizeLimit(TTurbineDatabase& Db, const std::string& Name, rlim_t Limit) {
  return RunUnderFileSizeLimit(Limit, [&] {
    try {
      Db.SaveToFile(Name);
    } catch (const EStreamError& e) {
      return std::string(e.what()).find(Name) != std::string::npos ? crRaisedWithFileName
                                                                   : crOtherError;
    } catch (...) {
      return crOtherError;
    }
    return crNoError;
  });
}

class TSaveFault : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/hardening_save_test.XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    FDir = pattern;
  }
  void TearDown() override { fs::remove_all(FDir); }

  fs::path FDir;
};

TEST_F(TSaveFault, FullFileSystemAtAnyPointLeavesTheOldFileByteIdentical) {
  const std::string name = (FDir / "cat.wt").string();
  TTurbineDatabase old;
  old.Add(MakeProduct(kOctaveBandCount, 1));
  old.SaveToFile(name);
  const std::vector<uint8_t> before = ReadFile(name);

  TTurbineDatabase bigger;
  hardening::FillCatalogue(bigger);
  const auto newSize = static_cast<rlim_t>(bigger.StreamSize(false) + 12);
  // Nothing fits, a byte fits, the old size fits, all but the last byte fit.
  for (rlim_t limit :
       {rlim_t{0}, rlim_t{1}, static_cast<rlim_t>(before.size()), newSize / 2, newSize - 1}) {
    SCOPED_TRACE(limit);
    EXPECT_EQ(SaveUnderFileSizeLimit(bigger, name, limit), crRaisedWithFileName);
    EXPECT_EQ(ReadFile(name), before);
    EXPECT_EQ(FilesIn(FDir), 1u);  // no temporary file left behind
  }
  // With room the same save replaces the file.
  EXPECT_EQ(SaveUnderFileSizeLimit(bigger, name, newSize), crNoError);
  TTurbineDatabase loaded;
  ASSERT_TRUE(loaded.LoadFromFile(name));
  EXPECT_EQ(loaded.Count(), bigger.Count());
}

TEST_F(TSaveFault, FailedFirstSaveLeavesNoFile) {
  const std::string name = (FDir / "new.wt").string();
  TTurbineDatabase db;
  hardening::FillCatalogue(db);
  EXPECT_EQ(SaveUnderFileSizeLimit(db, name, 100), crRaisedWithFileName);
  EXPECT_EQ(FilesIn(FDir), 0u);
}

TEST_F(TSaveFault, SaveIntoADirectoryThatDisappearedRaises) {
  const std::string name = (FDir / "cat.wt").string();
  TTurbineDatabase db;
  hardening::FillCatalogue(db);
  // The directory disappears under the save: creating the temporary file fails.
  fs::remove_all(FDir);
  EXPECT_THROW(db.SaveToFile(name), EStreamError);
  EXPECT_FALSE(fs::exists(FDir));
  fs::create_directories(FDir);
}

TEST(SaveToStream, StreamThatFillsUpAtAnyByteIsReported) {
  TTurbineDatabase db;
  hardening::FillCatalogue(db);
  const int64_t size = db.StreamSize(false);
  // Every byte of the header and the first record, then every few bytes.
  constexpr int64_t kEveryByteUpTo = 256;
  constexpr int64_t kStride = 7;
  for (int64_t limit = 0; limit < size; limit += limit < kEveryByteUpTo ? 1 : kStride) {
    SCOPED_TRACE(limit);
    TFillingStream stream(limit);
    TBinaryStreamer streamer(&stream);
    bool raised = false;
    try {
      db.SaveToStream(streamer, stream);
    } catch (const EStreamError&) {
      raised = true;
    }
    EXPECT_TRUE(raised || streamer.ErrorEncountered());
    EXPECT_LE(stream.Size(), limit);
  }
  TFillingStream roomy(size);
  TBinaryStreamer streamer(&roomy);
  db.SaveToStream(streamer, roomy);
  EXPECT_FALSE(streamer.ErrorEncountered());
  EXPECT_EQ(roomy.Size(), size);
}

}  // namespace
