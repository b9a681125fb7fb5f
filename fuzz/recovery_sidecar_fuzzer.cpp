// Reads a recovery copy's sidecar of arbitrary bytes, as the program does at
// start when it looks for copies left behind. Beyond "no crash, no hang, no
// huge allocation": a copy offered names a process, a time and the copy
// beside its sidecar, and nothing in the directory is removed by looking.
#include <QDir>
#include <QFile>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "catalogue/document/catalogue_recovery.h"

namespace {

// The directory below, removed when the process ends (a plain array, so
// that it outlives every static object the end destroys).
char gDirectory[] = "/tmp/fuzz_recovery_sidecar_XXXXXX";

void RemoveDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(gDirectory, ignored);
}

// A directory of this process holding one copy; the inputs are its sidecar.
const QString& Directory() {
  static const QString directory = [] {
    if (::mkdtemp(gDirectory) == nullptr) __builtin_trap();
    std::atexit(RemoveDirectory);
    const std::string dir = gDirectory;
    QFile copy(QString::fromStdString(dir + "/recovery-7-7.wt"));
    if (!copy.open(QIODevice::WriteOnly)) __builtin_trap();
    return QString::fromStdString(dir);
  }();
  return directory;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const QString sidecar = QDir(Directory()).filePath(QStringLiteral("recovery-7-7.json"));
  {
    QFile file(sidecar);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) __builtin_trap();
    if (file.write(reinterpret_cast<const char*>(Data), static_cast<qint64>(Size)) !=
        static_cast<qint64>(Size))
      __builtin_trap();
  }
  const std::vector<TRecoveryCopy> copies = TCatalogueRecovery::FindLeftBehind(Directory());
  if (copies.size() > 1) __builtin_trap();
  for (const TRecoveryCopy& copy : copies)
    if (copy.Pid <= 0 || !copy.Time.isValid() || copy.SidecarFile != sidecar ||
        !QFile::exists(copy.CatalogueFile))
      __builtin_trap();
  if (!QFile::exists(sidecar)) __builtin_trap();
  return 0;
}
