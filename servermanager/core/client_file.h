#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lib/stream.h"
#include "servermanager/core/base_server_file.h"

// A calculation client's registration file ("*.clt" in the client directory
// of the share directory): where the client's UDP endpoint is. Ostrel only
// reads them; the clients write them.
class TClientFile : public TBaseServerFile {
 public:
  static constexpr char kExtension[] = ".clt";
  // The subdirectory of the share directory that holds the files.
  static constexpr char kClientDirName[] = "Clients_V4";

  using TBaseServerFile::TBaseServerFile;
};

// One registration file read from the stream's current position; null when
// the stream does not hold one. Never throws.
std::unique_ptr<TClientFile> ReadClientFile(TStream& AStream);
// One registration file read from the file of that name (UTF-8); null when it
// is not a regular file, cannot be opened or does not hold one. Never throws
// and never blocks on special files (pipes, devices).
std::unique_ptr<TClientFile> ReadClientFile(const std::string& FileName);
// Writes AFile as the file FileName (UTF-8) with ReplaceFile
// (lib/atomic_file.h), so a reader never sees half a file. Raises
// EStreamError (lib/stream_errors.h) when it cannot be written.
void SaveClientFile(TClientFile& AFile, const std::string& FileName);

// True when FileName ends with ".clt", compared without regard to case.
bool IsClientFileName(const std::string& FileName);
