#pragma once

#include <functional>
#include <string>

#include "lib/stream.h"
#include "lib/stream_errors.h"

// Saving a file by name so that it is afterwards either wholly the old or
// wholly the new content, whatever fails on the way (a full disk, a size
// limit, a crash, kill -9):
//
//   ReplaceFile("/data/cat.wt", [&](TStream& Out) { Out.WriteBuffer(Bytes, Size); });
//
// The content is written to a temporary file in the target's directory,
// pushed to the disk, renamed over the target in one step, and the
// directory is pushed to the disk as well. Where the file system offers
// unnamed files (O_TMPFILE) the content is written without a name and only
// gets its temporary name, just before the rename, once it is complete.
// The temporary name is ".NAME.PROGRAM-PID-XXXXXX" (NAME the target's file
// name, PROGRAM this program, PID this process), so that it is hidden,
// recognisably ours and whose; such files of processes that no longer run
// (left by a crash) are removed at the next save of the same target.
//
// What is replaced: a symbolic link is followed (through any chain of
// links) and the file it names is replaced, the link stays. The target must
// then be a regular file or missing; anything else (a directory, a FIFO, a
// device, a socket, a link to nothing, a link loop) is refused with
// ENotRegularFileError. A file without any write permission, or one the
// process may not write, is refused with EReadOnlyFileError. The new file
// keeps the old one's mode and, where the process may give it, its owner
// and group; a new file gets 0666 narrowed by the umask.
//
// Failures raise an EStreamError whose what() names the file and the
// reason and whose SystemError() is the errno behind it: EFCreateError when
// the temporary file cannot be made (missing or unwritable directory),
// EWriteError when writing, syncing or renaming fails, or whatever Write
// raised (with the write's errno when the file stream saw one). The target
// is then untouched and no temporary file is left.
//
// The file-size signal: a process that saves should ignore SIGXFSZ
// (IgnoreFileSizeSignal), so that a write beyond the size limit fails with
// EFBIG and is reported like a full disk instead of killing the process.
//
// Standard output and other streams that are not files by name are not for
// this routine; callers write them directly.

using TFileContentWriter = std::function<void(TStream& Out)>;

void ReplaceFile(const std::string& FileName, const TFileContentWriter& Write);
// The same with content that is already in memory.
void ReplaceFile(const std::string& FileName, const void* Data, size_t Count);

// Refusal of a target that is not a regular file.
class ENotRegularFileError : public EFCreateError {
 public:
  enum TKind { nkDirectory, nkFifo, nkDevice, nkSocket, nkDanglingLink, nkLinkLoop, nkOther };
  ENotRegularFileError(const std::string& Message, TKind Kind, int SystemError)
      : EFCreateError(Message, SystemError), FKind(Kind) {}
  TKind Kind() const { return FKind; }

 private:
  TKind FKind;
};

// Refusal of a target that may not be written; what() is
// "不能写入档案. 档案 %s 是只读的。".
class EReadOnlyFileError : public EFCreateError {
 public:
  using EFCreateError::EFCreateError;
};

// Sets SIGXFSZ to be ignored for the whole process.
void IgnoreFileSizeSignal();

// Whether ReplaceFile writes unnamed files where the file system offers
// them (the default). Off, every save takes the named temporary file that
// file systems without O_TMPFILE get, so that tests can pin its clean-up on
// any file system.
void SetUnnamedTemporaryFilesAllowed(bool Allowed);
