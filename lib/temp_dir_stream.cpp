#include "lib/temp_dir_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <vector>

#include "lib/atomic_file.h"
#include "lib/file_utilities.h"
#include "lib/stream_errors.h"
#include "lib/text.h"
#include "lib/translation.h"

namespace {

constexpr int32_t kCopyBlockSize = 1 << 16;  // bytes

}  // namespace

TTempDirStream::TTempCopy::~TTempCopy() {
  if (!Name.empty()) ::unlink(Name.c_str());
}

TTempDirStream::TTempCopy TTempDirStream::MakeTempCopy(const std::string& AFilename,
                                                       TFileMode Mode) {
  if (!IsCreateMode(Mode) && !FileExists(AFilename))
    throw EFOpenError(Format(Translate("TempDirStream", "无法找到需要打开的档案 %s。").c_str(),
                             AFilename.c_str()));
  TTempCopy copy(NewTempFileName(""));
  if (!IsCreateMode(Mode) && (copy.Name.empty() || !CopyFileToTemp(AFilename, copy.Name)))
    throw EFOpenError(
        Format(Translate("TempDirStream", "进入档案 %s 被拒").c_str(), AFilename.c_str()));
  return copy;
}

TTempDirStream::TTempDirStream(const std::string& AFilename, TFileMode Mode)
    : TTempDirStream(AFilename, Mode, MakeTempCopy(AFilename, Mode)) {}

// When opening the copy throws, Copy deletes it on the way out.
TTempDirStream::TTempDirStream(const std::string& AFilename, TFileMode Mode, TTempCopy Copy)
    : TFileStream(Copy.Name, Mode), FOrgName(AFilename), FTempName(Copy.Name), FOpenMode(Mode) {
  Copy.Name.clear();  // the stream owns the copy now
  FErrorRaised = false;
}

TTempDirStream::~TTempDirStream() {
  Commit();
  Close();
  if (!FTempName.empty()) ::unlink(FTempName.c_str());
}

bool TTempDirStream::Commit() {
  if (FCommitted) return FCommitResult;
  FCommitted = true;
  if (FErrorRaised || !IsWritingMode(FOpenMode)) {
    Close();
    FCommitResult = true;
    return true;
  }
  // Read the copy through a handle of its own (the stream may be open for
  // writing only); /proc/self/fd reaches it even when its name is gone.
  int in = Handle() >= 0
               ? ::open(Format("/proc/self/fd/%d", Handle()).c_str(), O_RDONLY | O_CLOEXEC)
               : -1;
  bool ok = Close();
  if (in < 0) in = ::open(FTempName.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return FCommitResult = false;
  TFileStream copy(in, FTempName);
  // The one step that replaces the file: the old content stays whole until
  // the new one is complete. A file that may not be written (read-only, as
  // the system sees it), or that is no regular file, keeps its content; the
  // changes are discarded.
  try {
    ReplaceFile(FOrgName, [&copy](TStream& Out) {
      std::vector<char> block(kCopyBlockSize);
      int64_t copied = 0;
      for (;;) {
        const int32_t got = copy.Read(block.data(), kCopyBlockSize);
        if (got <= 0) break;
        Out.WriteBuffer(block.data(), got);
        copied += got;
      }
      // A read that failed midway must not pass for the end of the copy.
      if (copied != copy.Size()) throw EReadError("Cannot read the copy " + copy.FileName());
    });
  } catch (const EStreamError&) {
    ok = false;
  }
  FCommitResult = ok;
  return ok;
}
