#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "lib/stream_errors.h"

// Reading a whole small file that another file or program named (a layout's
// catalogue, a recovery sidecar, a lock file, a registration file): only a
// regular file is read, and only up to a stated size. The file is opened
// with O_NONBLOCK, so that naming a FIFO without a writer cannot stop the
// program, and judged by fstat on the open handle (no race with a rename
// between a check and the open); a device, FIFO, socket or directory is
// refused before a byte is read, so /dev/zero cannot grow memory.

// Sizes of the small files (bytes).
constexpr size_t kKiB = 1024;
constexpr size_t kMiB = 1024 * kKiB;

// Whether a symbolic link at the name is followed.
enum class TLinkRule { Follow, Refuse };
// What may be read: a regular file only (every name found inside a file or
// a directory), or also a pipe (a FIFO or standard input that a user names
// on the command line, where the usage allows it). Devices, sockets and
// directories never.
enum class TFileKinds { RegularOnly, RegularOrPipe };

// A small file that could not be read. what() names the file and says why
// in the interface language; Reason() is the same without the name.
class ESmallFileError : public EFOpenError {
 public:
  enum TFault { sfCannotOpen, sfNotRegular, sfTooLarge, sfCannotRead };
  ESmallFileError(TFault Fault, const std::string& FileName, const std::string& Reason,
                  int SystemError);
  TFault Fault() const { return FFault; }
  const std::string& Reason() const { return FReason; }

 private:
  TFault FFault;
  std::string FReason;
};

// The bytes of FileName (UTF-8 path), at most MaxBytes of them. Raises
// ESmallFileError when it cannot be opened (missing, no permission, a link
// where Links is Refuse), is not a regular file, holds more than MaxBytes
// (checked before and while reading, as the file may grow) or a read fails.
std::string ReadSmallFile(const std::string& FileName, size_t MaxBytes,
                          TLinkRule Links = TLinkRule::Follow,
                          TFileKinds Kinds = TFileKinds::RegularOnly);
// The same for a handle that is open already (standard input: 0); FileName
// names it in messages. The handle stays open.
std::string ReadOpenFile(int Handle, const std::string& FileName, size_t MaxBytes,
                         TFileKinds Kinds);

// The same into a buffer of the caller's type, so that a large input (a
// catalogue from a pipe) is held once: Buffer(Size) makes the buffer Size
// bytes long, keeping what it holds, and returns its data; the last call
// gives it the size of what was read.
using TReadBuffer = std::function<char*(size_t Size)>;
void ReadSmallFileInto(const std::string& FileName, size_t MaxBytes, TLinkRule Links,
                       TFileKinds Kinds, const TReadBuffer& Buffer);
void ReadOpenFileInto(int Handle, const std::string& FileName, size_t MaxBytes, TFileKinds Kinds,
                      const TReadBuffer& Buffer);

// Raises ESmallFileError (sfNotRegular) unless Handle is a regular file, so
// that a reader that goes on block by block never reads a device or waits
// on a pipe.
void RequireRegularFile(int Handle, const std::string& FileName);

// Why a file of type Mode (st_mode) is not read or replaced as a regular
// file: "这是一个设备, 不是普通档案", in the interface language.
std::string NotRegularReason(unsigned Mode);

// The text of a size limit for messages: "64 KiB", "64 MiB", else bytes.
std::string SizeLimitText(size_t Bytes);
