/*
 * Implements a stream on a POSIX file descriptor that the object owns until Close or the
 * destructor gives it up. Read and Write repeat the system call until the whole count is moved or
 * no more can be, and return the bytes done instead of throwing; opening and SetSize throw with
 * the system's reason. After Close the handle is -1, which each operation checks before using it.
 */
#include "lib/file_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "lib/stream_errors.h"
#include "lib/system_reason.h"
#include "lib/text.h"
#include "lib/translation.h"

namespace {

int OpenFlags(TFileMode Mode) {
  // Tested before the mask: the low two bits of fmCreate are 0 and would read as fmOpenRead.
  if (IsCreateMode(Mode)) return O_RDWR | O_CREAT | O_TRUNC;
  switch (Mode & 0x3) {
    case fmOpenWrite:
      return O_WRONLY;
    case fmOpenReadWrite:
      return O_RDWR;
    default:
      return O_RDONLY;
  }
}

}  // namespace

TFileStream::TFileStream(const std::string& FileName, TFileMode Mode) : FFileName(FileName) {
  // A file opened only for reading is opened without waiting: opening a
  // FIFO nobody writes into would otherwise wait for ever (a program that
  // asks for a catalogue would hang). Reading waits again as usual, so a
  // pipe with a writer is read whole and one without reads as empty.
  const bool readOnly = OpenFlags(Mode) == O_RDONLY;
  FHandle =
      ::open(FileName.c_str(), OpenFlags(Mode) | O_CLOEXEC | (readOnly ? O_NONBLOCK : 0), 0666);
  if (FHandle >= 0 && readOnly) ::fcntl(FHandle, F_SETFL, ::fcntl(FHandle, F_GETFL) & ~O_NONBLOCK);
  if (FHandle < 0) {
    // Saved at once, since the calls that build the message may change errno.
    const int error = errno;
    const std::string reason = SystemReason(error);
    if (IsCreateMode(Mode))
      throw EFCreateError(Format(Translate("FileStream", "无法建立档案 \"%s\": %s").c_str(),
                                 FileName.c_str(), reason.c_str()),
                          error);
    throw EFOpenError(Format(Translate("FileStream", "无法打开档案 \"%s\": %s").c_str(),
                             FileName.c_str(), reason.c_str()),
                      error);
  }
  // open accepts a directory for reading, so it is refused here. The handle is closed by hand
  // because the destructor does not run when this constructor throws.
  struct stat st {};
  if (::fstat(FHandle, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(FHandle);
    FHandle = -1;
    throw EFOpenError(Format(Translate("FileStream", "无法打开档案 \"%s\": %s").c_str(),
                             FileName.c_str(), SystemReason(EISDIR).c_str()),
                      EISDIR);
  }
}

TFileStream::TFileStream(int AdoptedHandle, const std::string& FileName)
    : FFileName(FileName), FHandle(AdoptedHandle) {}

TFileStream::~TFileStream() {
  Close();
}

int32_t TFileStream::Read(void* Buffer, int32_t Count) {
  if (FHandle < 0 || Count <= 0) return 0;
  auto* out = static_cast<char*>(Buffer);
  int32_t done = 0;
  while (done < Count) {
    const ssize_t n = ::read(FHandle, out + done, static_cast<size_t>(Count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<int32_t>(n);
  }
  return done;
}

int32_t TFileStream::Write(const void* Buffer, int32_t Count) {
  if (FHandle < 0 || Count <= 0) return 0;
  const auto* in = static_cast<const char*>(Buffer);
  int32_t done = 0;
  while (done < Count) {
    const ssize_t n = ::write(FHandle, in + done, static_cast<size_t>(Count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of 0 bytes sets no errno, so EIO stands for it.
      FLastWriteError = n < 0 ? errno : EIO;
      break;
    }
    done += static_cast<int32_t>(n);
  }
  return done;
}

int64_t TFileStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  if (FHandle < 0) return 0;
  int whence = SEEK_SET;
  if (Origin == TSeekOrigin::soCurrent) whence = SEEK_CUR;
  if (Origin == TSeekOrigin::soEnd) whence = SEEK_END;
  const off_t pos = ::lseek(FHandle, static_cast<off_t>(Offset), whence);
  // A failed seek does not move the position, so the current one is returned.
  if (pos < 0) return ::lseek(FHandle, 0, SEEK_CUR);
  return pos;
}

void TFileStream::SetSize(int64_t NewSize) {
  if (FHandle < 0 || ::ftruncate(FHandle, static_cast<off_t>(NewSize)) != 0) {
    const int error = FHandle < 0 ? EBADF : errno;
    throw EStreamError(Format(Translate("FileStream", "无法改变档案 \"%s\" 的大小: %s").c_str(),
                              FFileName.c_str(), SystemReason(error).c_str()),
                       error);
  }
  // Shrinking leaves the offset where it was: at 100 with NewSize 40 it is moved back to 40, or
  // the next write would leave a gap of zeros.
  if (Position() > NewSize) Seek(NewSize, TSeekOrigin::soBeginning);
}

bool TFileStream::FlushToDisk() {
  return FHandle >= 0 && ::fsync(FHandle) == 0;
}

bool TFileStream::Close() {
  if (FHandle < 0) return true;
  const int rc = ::close(FHandle);
  // Given up even when close fails, so that the destructor cannot close a number that has since
  // been reused.
  FHandle = -1;
  return rc == 0;
}
