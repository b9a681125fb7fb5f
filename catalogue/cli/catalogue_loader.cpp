#include "catalogue/cli/catalogue_loader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>

#include "catalogue/cli/cli_text.h"
#include "catalogue/cli/command_line.h"
#include "catalogue/cli/input_bytes.h"
#include "catalogue/model/catalogue_file_stream.h"
#include "lib/binary_streamer.h"
#include "lib/error_text.h"
#include "lib/json_writer.h"
#include "lib/memory_stream.h"
#include "lib/stream_errors.h"

namespace {

// Something that exists but is no regular file (a pipe is read whole, the
// rest is refused by the reading).
bool IsStreamNotFile(const std::string& File) {
  std::error_code error;
  const auto status = std::filesystem::status(File, error);
  return !error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
         !std::filesystem::is_directory(status);
}

}  // namespace

std::string MessageNamingFile(const std::string& File, const std::string& What) {
  const std::string shown = UserErrorText(What);
  if (shown.find(File) != std::string::npos) return shown;
  return File + ": " + shown;
}

TLoadedCatalogue LoadCatalogueFile(const std::string& File, std::ostream& Err,
                                   TCatalogueName Named) {
  TLoadedCatalogue result;
  auto db = std::make_unique<TTurbineDatabase>();
  bool loaded = false;
  try {
    struct stat input {};
    if (Named == TCatalogueName::OnCommandLine && File == "-" &&
        ::fstat(STDIN_FILENO, &input) == 0 && S_ISREG(input.st_mode)) {
      // Standard input redirected from a file: block by block as the file
      // itself, never its whole image beside the entries.
      const int handle = ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0);
      if (handle < 0) throw EFOpenError("-: " + std::string(std::strerror(errno)), errno);
      TCatalogueFileStream file(handle, File);
      loaded = db->LoadFromFile(file);
    } else if (Named == TCatalogueName::OnCommandLine && (File == "-" || IsStreamNotFile(File))) {
      // Standard input or a pipe (a FIFO, a shell's <(...)), read whole: a
      // pipe has no size to read it block by block against. The bytes are
      // read into the memory stream's own vector, held once.
      std::vector<uint8_t> bytes;
      if (!ReadInputBytes(File, bytes, Err)) {
        result.Status = kExitCannotRead;
        return result;
      }
      TMemoryStream memory(std::move(bytes));
      TBinaryStreamer streamer(&memory);
      loaded = db->LoadFromStream(streamer, memory);
    } else {
      loaded = db->LoadFromFile(File);
    }
  } catch (const std::exception& e) {
    Err << "velmora-cli: " << MessageNamingFile(File, e.what()) << '\n';
    result.Status = kExitCannotRead;
    return result;
  }
  if (!loaded) {
    Err << "velmora-cli: " << File << ": "
        << (db->LoadError().empty() ? CliText(TCliText::tr("文件无法读取"))
                                    : UserErrorText(db->LoadError()))
        << '\n';
    result.Status = kExitCannotRead;
    return result;
  }
  const double version = db->FileVersion();
  const bool known = TTurbineDatabase::IsKnownVersion(version);
  if (db->Damaged()) {
    Err << "velmora-cli: "
        << CliText(TCliText::tr("警告: %1 已损坏 (%2); 输出只包含损坏之前读取的 %n 个项目",
                                nullptr, db->Count())
                       .arg(CliArg(File), CliArg(UserErrorText(db->DamageMessage()))))
        << '\n';
    result.Status = kExitDamaged;
  } else if (!known) {
    Err << "velmora-cli: "
        << CliText(TCliText::tr("警告: %1 的文件版本 %2 未知; 没有读取任何项目")
                       .arg(CliArg(File), CliArg(JsonNumber(version))))
        << '\n';
    result.Status = kExitDamaged;
  }
  result.Db = std::move(db);
  return result;
}
