#include "servermanager/core/client_file.h"

#include <cctype>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "lib/file_stream.h"
#include "lib/memory_stream.h"
#include "lib/stream_errors.h"
#include "lib/text.h"

std::unique_ptr<TClientFile> ReadClientFile(TStream& AStream) {
  auto file = std::make_unique<TClientFile>(std::u16string(), -1);
  if (!file->ReadFromStream(AStream)) return nullptr;
  return file;
}

std::unique_ptr<TClientFile> ReadClientFile(const std::string& FileName) {
  // Only regular files: opening a pipe for reading would wait for a writer,
  // and a device may never end.
  std::error_code ec;
  const std::filesystem::path path = std::filesystem::u8path(FileName);
  if (!std::filesystem::is_regular_file(path, ec) || ec) return nullptr;
  // Larger than any registration file (a header, two strings of at most
  // 8192 characters and two integers): not one, and not worth reading.
  constexpr uintmax_t kMaxRegistrationBytes = 64 * 1024;
  if (std::filesystem::file_size(path, ec) > kMaxRegistrationBytes || ec) return nullptr;
  try {
    TFileStream stream(FileName, fmOpenRead | fmShareDenyNone);
    return ReadClientFile(stream);
  } catch (const EStreamError&) {
    return nullptr;
  }
}

void SaveClientFile(TClientFile& AFile, const std::string& FileName) {
  // Written beside the file under a name the directory scan does not take
  // (and that two writers do not share), then renamed over it in one step.
  const std::string temp = FileName + ".tmp" + std::to_string(std::random_device()());
  {
    TMemoryStream bytes;
    AFile.WriteToStream(bytes);
    TFileStream stream(temp, fmCreate);
    bool written = true;
    try {
      stream.WriteBuffer(bytes.Memory(), static_cast<int32_t>(bytes.Size()));
    } catch (const EStreamError&) {
      written = false;
    }
    if (!written || !stream.FlushToDisk() || !stream.Close()) {
      std::error_code ignored;
      std::filesystem::remove(std::filesystem::u8path(temp), ignored);
      throw EWriteError(Format("Cannot write %s", FileName.c_str()));
    }
  }
  std::error_code ec;
  std::filesystem::rename(std::filesystem::u8path(temp), std::filesystem::u8path(FileName), ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::u8path(temp), ignored);
    throw EWriteError(Format("Cannot write %s: %s", FileName.c_str(), ec.message().c_str()));
  }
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
