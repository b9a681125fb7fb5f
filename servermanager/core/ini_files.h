#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "servermanager/core/reg_ini_files.h"

// Raised when no program ini file can be written anywhere.
class EIniFilesError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where a program's ini files may live. Directories are UTF-8 and may end
// with a path delimiter or not.
struct TIniFileLocations {
  std::string ProgramDir;       // directory of the program file
  std::string ProgramTempDir;   // the program's temporary directory
  std::string UserProgramDir;   // the per-user program directory
  std::string ProgramBaseName;  // program file name without directory and extension
};

// Opens (or prepares to create) the ini file of that UTF-8 name. May raise
// an exception derived from std::exception when it cannot.
using TIniFileOpener = std::function<std::unique_ptr<TCustomIniFile>(const std::string& FileName)>;

// The ini files of a program, found by trying to write them:
// 1. the program file <ProgramDir><ProgramBaseName>.INI;
// 2. when that cannot be written, <ProgramTempDir><ProgramBaseName>.INI;
//    when neither can, EIniFilesError "Unable create ini file : " followed by
//    the first file's name;
// 3. the per-user file <UserProgramDir><ProgramBaseName>.INI, or the program
//    file when that cannot be written.
// A try opens the file, writes key "Test" = "Test" into section "VESKLIB",
// flushes, erases the section and flushes again; any exception fails it.
class TIniFiles : public TRegIniFiles {
 public:
  static constexpr char kExtension[] = ".INI";
  static constexpr char kErrorText[] = "Unable create ini file : ";

  TIniFiles(const TIniFileLocations& Locations, const TIniFileOpener& Opener);

  // The writable file of that name, or null when it cannot be written.
  static std::unique_ptr<TCustomIniFile> TryIniFile(const std::string& FileName,
                                                    const TIniFileOpener& Opener);
};

// Dir followed by Name, with one path delimiter between them.
std::string JoinPath(const std::string& Dir, const std::string& Name);
