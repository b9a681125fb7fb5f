#pragma once

#include <string>

#include "lib/file_stream.h"

// A file stream on a temporary copy of its file in the program temp
// directory. In a mode that can change the file, the copy replaces the file
// when the stream is closed (Commit, or the destructor). Nothing is left
// behind after a failed creation: the file asked for is untouched and the
// copy is deleted.
class TTempDirStream : public TFileStream {
 public:
  // Raises EFOpenError "无法找到需要打开的档案 %s。" when Mode does not create
  // and the file is missing, "进入档案 %s 被拒" when it cannot be copied, or
  // the error of opening the copy.
  TTempDirStream(const std::string& AFilename, TFileMode Mode);
  // Commits when that has not been done, then deletes the copy.
  ~TTempDirStream() override;

  // Closes the copy and, in a mode that can change the file, puts it in the
  // file's place: written beside the file and renamed over it, so that the
  // old content stays whole until the new one is complete. False when the
  // file could not be replaced; the changes are then discarded (as they are
  // when the file is read-only). Later calls return the first result.
  bool Commit();

  const std::string& OrgName() const { return FOrgName; }
  const std::string& TempName() const { return FTempName; }

 private:
  // Owns a temporary copy's name; deletes the file unless released.
  struct TTempCopy {
    std::string Name;
    explicit TTempCopy(std::string AName) : Name(std::move(AName)) {}
    TTempCopy(TTempCopy&& Other) noexcept : Name(std::move(Other.Name)) { Other.Name.clear(); }
    TTempCopy(const TTempCopy&) = delete;
    TTempCopy& operator=(const TTempCopy&) = delete;
    TTempCopy& operator=(TTempCopy&&) = delete;
    ~TTempCopy();
  };
  static TTempCopy MakeTempCopy(const std::string& AFilename, TFileMode Mode);
  TTempDirStream(const std::string& AFilename, TFileMode Mode, TTempCopy Copy);

  std::string FOrgName;
  std::string FTempName;
  bool FErrorRaised = true;  // false once creation has succeeded
  TFileMode FOpenMode;
  bool FCommitted = false;
  bool FCommitResult = false;
};
