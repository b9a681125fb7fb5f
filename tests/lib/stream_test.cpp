#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>
#include <vector>

#include "lib/file_stream.h"
#include "lib/memory_stream.h"
#include "lib/stream_errors.h"
#include "tests/lib/test_streams.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(MemoryStream, SeekPastTheEndThenWriteFillsTheGapWithZeros) {
  TMemoryStream stream(Bytes{1, 2});
  EXPECT_EQ(stream.Seek(2, TSeekOrigin::soEnd), 4);
  uint8_t b = 0;
  EXPECT_EQ(stream.Read(&b, 1), 0);
  b = 9;
  EXPECT_EQ(stream.Write(&b, 1), 1);
  EXPECT_EQ(stream.Bytes(), (Bytes{1, 2, 0, 0, 9}));
  EXPECT_EQ(stream.Seek(-100, TSeekOrigin::soCurrent), 0) << "clamped at the start";
}

TEST(MemoryStream, ShortReadReturnsTheCountAndSetSizeClampsThePosition) {
  TMemoryStream stream(Bytes{1, 2, 3});
  stream.SetPosition(1);
  uint8_t buf[8] = {};
  EXPECT_EQ(stream.Read(buf, 8), 2);
  EXPECT_EQ(buf[1], 3);
  stream.SetSize(1);
  EXPECT_EQ(stream.Position(), 1);
  EXPECT_THROW(stream.ReadBuffer(buf, 1), EReadError);
}

TEST(Stream, CopyFromWithCountZeroCopiesTheWholeSourceFromItsStart) {
  TMemoryStream source(Bytes{1, 2, 3});
  source.SetPosition(2);
  TMemoryStream target;
  EXPECT_EQ(target.CopyFrom(source, 0), 3);
  EXPECT_EQ(target.Bytes(), (Bytes{1, 2, 3}));
  TLimitedStream full(1, INT32_MAX);
  EXPECT_THROW(full.CopyFrom(source, 0), EWriteError);
}

TEST(FileStream, OpenModesCreateReadAndWrite) {
  TScratchDirectory dir;
  const std::string name = dir / "f.bin";
  EXPECT_THROW(TFileStream(name, fmOpenRead), EFOpenError);
  {
    TFileStream created(name, fmCreate);
    EXPECT_EQ(created.Write("abcdef", 6), 6);
  }
  {
    TFileStream reader(name, fmOpenRead | fmShareDenyWrite);
    EXPECT_EQ(reader.Size(), 6);
    EXPECT_EQ(reader.Write("x", 1), 0) << "a read-only handle stores nothing";
    char buf[8] = {};
    reader.SetPosition(4);
    EXPECT_EQ(reader.Read(buf, 8), 2);
    EXPECT_EQ(std::string(buf, 2), "ef");
  }
  {
    TFileStream writer(name, fmOpenReadWrite);
    writer.Seek(-1, TSeekOrigin::soEnd);
    writer.Write("Z", 1);
    writer.SetSize(3);
    EXPECT_EQ(writer.Position(), 3);
  }
  EXPECT_EQ(ReadFile(name), "abc");
  EXPECT_THROW(TFileStream(dir / "missing/f.bin", fmCreate), EFCreateError);
  EXPECT_THROW(TFileStream(dir.Path(), fmOpenRead), EFOpenError) << "a directory is no file";
}

// Opening a FIFO nobody writes into must not wait for a writer: a window
// asked to open one would hang. It reads as empty. The open runs in a child
// process, so that a regression fails here instead of hanging the run.
TEST(FileStream, OpeningAFifoWithoutWriterDoesNotWait) {
  TScratchDirectory dir;
  const std::string fifo = dir / "pipe.wt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    TFileStream reader(fifo, fmOpenRead | fmShareDenyWrite);
    char byte = 0;
    ::_exit(reader.Read(&byte, 1) == 0 ? 0 : 1);
  }
  int status = -1;
  for (int waited = 0; waited < 200 && ::waitpid(child, &status, WNOHANG) == 0; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (status == -1) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    FAIL() << "the open waited for a writer";
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
