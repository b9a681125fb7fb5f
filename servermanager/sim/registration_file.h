#pragma once

#include <sys/types.h>

#include <string>

// The simulator's registration file in the shared client directory, which
// other users may write to: the file is made only where its name is free
// (never through a symbolic link planted there, which would make the
// simulator overwrite the file it points to), appears at its name complete
// (written under a hidden name first, then linked to its name, which fails
// when the name is taken), and is removed only while the name still holds
// the file made here.
class TRegistrationFile {
 public:
  TRegistrationFile() = default;
  // Removes the file.
  ~TRegistrationFile();
  TRegistrationFile(const TRegistrationFile&) = delete;
  TRegistrationFile& operator=(const TRegistrationFile&) = delete;

  // Makes FileName with Bytes. A regular file already at the name (left by
  // a simulator that was killed) is replaced; a link or anything else there
  // is refused. False with the reason in Error.
  bool Create(const std::string& FileName, const std::string& Bytes, std::string& Error);
  // Removes the file, when the name still holds the one made here.
  void Remove();
  const std::string& FileName() const { return FFileName; }

 private:
  std::string FFileName;  // empty while no file is made
  // Held open while the file is registered: its inode cannot then be freed
  // and given to another file at the name, which would pass for this one.
  int FHandle = -1;
  dev_t FDevice = 0;
  ino_t FInode = 0;
};
