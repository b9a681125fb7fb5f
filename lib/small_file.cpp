/*
 * Reads a whole file into memory under a size limit, turning each failure into an ESmallFileError
 * with a fault kind and a translated reason. The variants that return a string wrap the Into
 * variants with StringBuffer, and ReadSmallFileInto opens the file and passes the handle to
 * ReadOpenFileInto, which does the checks and the reading. The handle's type and size are checked
 * before the first read, and the limit is enforced again while reading.
 */
#include "lib/small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "lib/system_reason.h"
#include "lib/text.h"
#include "lib/translation.h"

namespace {

// Closes the handle when the read ends, whichever way.
class THandle {
 public:
  explicit THandle(int Fd) : FFd(Fd) {}
  ~THandle() {
    // A failed open leaves -1 here, which must not be closed.
    if (FFd >= 0) ::close(FFd);
  }
  // A copy would close the same descriptor twice, the second time perhaps after its number had
  // gone to another file.
  THandle(const THandle&) = delete;
  THandle& operator=(const THandle&) = delete;
  int Fd() const { return FFd; }

 private:
  int FFd;
};

// A std::string as the buffer of a read.
TReadBuffer StringBuffer(std::string& Bytes) {
  // Holds a reference, so the string must outlive the returned function.
  return [&Bytes](size_t Size) {
    Bytes.resize(Size);
    return Bytes.data();
  };
}

}  // namespace

std::string NotRegularReason(unsigned Mode) {
  if (S_ISDIR(Mode)) return Translate("SmallFile", "这是一个文件夹, 不是普通档案");
  if (S_ISFIFO(Mode)) return Translate("SmallFile", "这是一个管道 (FIFO), 不是普通档案");
  if (S_ISCHR(Mode) || S_ISBLK(Mode)) return Translate("SmallFile", "这是一个设备, 不是普通档案");
  if (S_ISSOCK(Mode)) return Translate("SmallFile", "这是一个套接字, 不是普通档案");
  return Translate("SmallFile", "这不是普通档案");
}

namespace {

[[noreturn]] void Fail(ESmallFileError::TFault Fault, const std::string& FileName,
                       const std::string& Reason, int Error = 0) {
  throw ESmallFileError(Fault, FileName, Reason, Error);
}

[[noreturn]] void FailTooLarge(const std::string& FileName, size_t MaxBytes) {
  Fail(
      ESmallFileError::sfTooLarge, FileName,
      Format(Translate("SmallFile", "档案大于 %s 的上限").c_str(), SizeLimitText(MaxBytes).c_str()),
      EFBIG);
}

struct stat StatOf(int Handle, const std::string& FileName) {
  struct stat info {};
  if (::fstat(Handle, &info) != 0) {
    // Saved at once, because later calls may change errno before the exception is built.
    const int error = errno;
    Fail(ESmallFileError::sfCannotOpen, FileName, SystemReason(error), error);
  }
  return info;
}

}  // namespace

ESmallFileError::ESmallFileError(TFault Fault, const std::string& FileName,
                                 const std::string& Reason, int SystemError)
    : EFOpenError(FileName + ": " + Reason, SystemError), FFault(Fault), FReason(Reason) {}

std::string SizeLimitText(size_t Bytes) {
  // Only whole multiples get the larger unit: 65536 gives "64 KiB", but 1536 gives "1536 B".
  if (Bytes >= kMiB && Bytes % kMiB == 0) return std::to_string(Bytes / kMiB) + " MiB";
  if (Bytes >= kKiB && Bytes % kKiB == 0) return std::to_string(Bytes / kKiB) + " KiB";
  return std::to_string(Bytes) + " B";
}

void ReadSmallFileInto(const std::string& FileName, size_t MaxBytes, TLinkRule Links,
                       TFileKinds Kinds, const TReadBuffer& Buffer) {
  int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  // This refuses a link as the last part of the path only; links among its directories are still
  // followed.
  if (Links == TLinkRule::Refuse) flags |= O_NOFOLLOW;
  const THandle file(::open(FileName.c_str(), flags));
  if (file.Fd() < 0) {
    const int error = errno;
    Fail(ESmallFileError::sfCannotOpen, FileName, SystemReason(error), error);
  }
  ReadOpenFileInto(file.Fd(), FileName, MaxBytes, Kinds, Buffer);
}

std::string ReadSmallFile(const std::string& FileName, size_t MaxBytes, TLinkRule Links,
                          TFileKinds Kinds) {
  std::string bytes;
  ReadSmallFileInto(FileName, MaxBytes, Links, Kinds, StringBuffer(bytes));
  return bytes;
}

void RequireRegularFile(int Handle, const std::string& FileName) {
  const struct stat info = StatOf(Handle, FileName);
  // A directory passes on EISDIR; the other types pass 0, for no system error.
  if (!S_ISREG(info.st_mode))
    Fail(ESmallFileError::sfNotRegular, FileName, NotRegularReason(info.st_mode),
         S_ISDIR(info.st_mode) ? EISDIR : 0);
}

std::string ReadOpenFile(int Handle, const std::string& FileName, size_t MaxBytes,
                         TFileKinds Kinds) {
  std::string bytes;
  ReadOpenFileInto(Handle, FileName, MaxBytes, Kinds, StringBuffer(bytes));
  return bytes;
}

void ReadOpenFileInto(int Handle, const std::string& FileName, size_t MaxBytes, TFileKinds Kinds,
                      const TReadBuffer& Buffer) {
  const struct stat info = StatOf(Handle, FileName);
  const bool pipe = S_ISFIFO(info.st_mode) && Kinds == TFileKinds::RegularOrPipe;
  if (!pipe) RequireRegularFile(Handle, FileName);
  // A pipe was opened without waiting for a writer; its reads wait again.
  if (pipe) ::fcntl(Handle, F_SETFL, ::fcntl(Handle, F_GETFL) & ~O_NONBLOCK);
  // A pipe usually shows size 0 and gets past this test, so for it the limit takes effect in the
  // loop.
  if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > MaxBytes)
    FailTooLarge(FileName, MaxBytes);
  // Read to the end rather than to the size seen: the file may have grown
  // or shrunk since. One byte more than the limit tells a file that grew
  // beyond it.
  size_t size = std::min(MaxBytes, std::max<size_t>(static_cast<size_t>(info.st_size), 4096)) + 1;
  char* data = Buffer(size);
  size_t have = 0;
  for (;;) {
    // A full buffer larger than MaxBytes means that the one byte too many has arrived. Otherwise
    // the room doubles, 4097 to 8194, but stops at MaxBytes + 1.
    if (have == size) {
      if (size > MaxBytes) FailTooLarge(FileName, MaxBytes);
      size = std::min(MaxBytes + 1, size * 2);
      // Taken again because enlarging may move the bytes.
      data = Buffer(size);
    }
    const ssize_t got = ::read(Handle, data + have, size - have);
    // A signal broke off the read before any byte came; nothing is lost by trying again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      Fail(ESmallFileError::sfCannotRead, FileName, SystemReason(error), error);
    }
    // For a pipe, this comes once no writer holds it open and it has been emptied.
    if (got == 0) break;
    have += static_cast<size_t>(got);
  }
  if (have > MaxBytes) FailTooLarge(FileName, MaxBytes);
  Buffer(have);
}
