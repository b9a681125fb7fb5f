#include "servermanager/core/ini_files.h"

#include <exception>
#include <utility>

namespace {

constexpr char16_t kTestSection[] = u"VESKLIB";
constexpr char16_t kTestKey[] = u"Test";
constexpr char16_t kTestValue[] = u"Test";

}  // namespace

std::string JoinPath(const std::string& Dir, const std::string& Name) {
  if (Dir.empty() || Dir.back() == '/') return Dir + Name;
  return Dir + '/' + Name;
}

std::unique_ptr<TCustomIniFile> TIniFiles::TryIniFile(const std::string& FileName,
                                                      const TIniFileOpener& Opener) {
  try {
    std::unique_ptr<TCustomIniFile> file = Opener(FileName);
    if (!file) return nullptr;
    // Proves that the file can really be written, and leaves no trace.
    file->WriteString(kTestSection, kTestKey, kTestValue);
    file->UpdateFile();
    file->EraseSection(kTestSection);
    file->UpdateFile();
    return file;
  } catch (const std::exception&) {
    return nullptr;
  }
}

TIniFiles::TIniFiles(const TIniFileLocations& Locations, const TIniFileOpener& Opener) {
  const std::string name = Locations.ProgramBaseName + kExtension;
  const std::string progName = JoinPath(Locations.ProgramDir, name);
  std::unique_ptr<TCustomIniFile> prog = TryIniFile(progName, Opener);
  if (!prog) prog = TryIniFile(JoinPath(Locations.ProgramTempDir, name), Opener);
  if (!prog) throw EIniFilesError(std::string(kErrorText) + progName);
  // A per-user file that cannot be written: the program file serves.
  std::unique_ptr<TCustomIniFile> user =
      TryIniFile(JoinPath(Locations.UserProgramDir, name), Opener);
  SetFiles(std::move(user), std::move(prog));
}
