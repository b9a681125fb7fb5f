#include "servermanager/core/client_file.h"

#include <cctype>
#include <string>

#include "lib/atomic_file.h"
#include "lib/memory_stream.h"
#include "lib/small_file.h"
#include "lib/stream_errors.h"

std::unique_ptr<TClientFile> ReadClientFile(TStream& AStream) {
  auto file = std::make_unique<TClientFile>(std::u16string(), -1);
  if (!file->ReadFromStream(AStream)) return nullptr;
  return file;
}

std::unique_ptr<TClientFile> ReadClientFile(const std::string& FileName) {
  // Only regular files (a pipe would wait for a writer, a device may never
  // end). Larger than any registration file (a header, two strings of at
  // most 8192 characters and two integers): not one, and not worth reading.
  constexpr size_t kMaxRegistrationBytes = 64 * kKiB;
  try {
    const std::string bytes = ReadSmallFile(FileName, kMaxRegistrationBytes);
    TMemoryStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    return ReadClientFile(stream);
  } catch (const EStreamError&) {
    return nullptr;
  }
}

void SaveClientFile(TClientFile& AFile, const std::string& FileName) {
  // Replaced in one step: a directory scan sees the old file or the new
  // one, never half of it (the temporary file is hidden from the scan).
  TMemoryStream bytes;
  AFile.WriteToStream(bytes);
  ReplaceFile(FileName, bytes.Memory(), static_cast<size_t>(bytes.Size()));
}

bool IsClientFileName(const std::string& FileName) {
  const std::string ext = TClientFile::kExtension;
  if (FileName.size() < ext.size()) return false;
  const std::string tail = FileName.substr(FileName.size() - ext.size());
  for (size_t i = 0; i < ext.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(tail[i])) != ext[i]) return false;
  }
  return true;
}
