/*
 * Puts together the paths of a program's shipped data and of its per-user state. A data file
 * beside the program wins over the installed one; the state path comes from the environment alone,
 * with no look at the disk.
 */
#include "lib/program_data.h"

#include <cstdlib>
#include <filesystem>

#include "lib/file_utilities.h"

#ifndef VESK_DATA_DIR_FROM_PROGRAM_DIR
// The data root relative to the program directory of an installation; the
// build sets it from the install directories it was configured with.
#define VESK_DATA_DIR_FROM_PROGRAM_DIR "../share"
#endif

std::string FindProgramDataIn(const std::string& ProgramDir, const std::string& Folder,
                              const std::string& Name) {
  const std::filesystem::path dir(ProgramDir);
  const std::filesystem::path beside = dir / Name;
  if (FileExists(beside.string())) return beside.string();
  // The ".." is folded in the text only: /usr/bin with ../share becomes /usr/share.
  const std::filesystem::path installed =
      (dir / VESK_DATA_DIR_FROM_PROGRAM_DIR / Folder / Name).lexically_normal();
  if (FileExists(installed.string())) return installed.string();
  return {};
}

std::string FindProgramData(const std::string& Folder, const std::string& Name) {
  return FindProgramDataIn(GetExeDirectory(), Folder, Name);
}

std::string UserStateDir(const std::string& Program) {
  const char* state = std::getenv("XDG_STATE_HOME");
  // A relative or empty value is passed over, as if unset.
  if (state != nullptr && state[0] == '/') return std::string(state) + "/" + Program;
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr && home[0] != 0 ? home : ".") + "/.local/state/" + Program;
}
