#include "servermanager/net/qt_ini_file.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <filesystem>
#include <stdexcept>

#include "lib/file_utilities.h"
#include "lib/program_data.h"
#include "lib/text.h"
#include "common/qt_text/qt_text.h"

namespace {

// The data folder of an Ostrel installation and the default program
// settings it ships.
constexpr char kDataFolder[] = "ostrel";
constexpr char kShippedIni[] = "ostrel.INI";

QString KeyOf(const std::u16string& Section, const std::u16string& Ident) {
  return ToQString(Section) + QLatin1Char('/') + ToQString(Ident);
}

}  // namespace

TQtIniFile::TQtIniFile(const std::string& FileName)
    : FFileName(FileName), FSettings(QString::fromStdString(FileName), QSettings::IniFormat) {}

bool TQtIniFile::SectionExists(const std::u16string& Section) const {
  return FSettings.childGroups().contains(ToQString(Section));
}

std::vector<std::u16string> TQtIniFile::ReadSection(const std::u16string& Section) const {
  std::vector<std::u16string> keys;
  FSettings.beginGroup(ToQString(Section));
  const QStringList names = FSettings.childKeys();
  FSettings.endGroup();
  keys.reserve(static_cast<size_t>(names.size()));
  for (const QString& name : names) keys.push_back(ToU16(name));
  return keys;
}

std::u16string TQtIniFile::ReadString(const std::u16string& Section, const std::u16string& Ident,
                                      const std::u16string& Default) const {
  const QVariant value = FSettings.value(KeyOf(Section, Ident));
  if (!value.isValid()) return Default;
  // A hand-written value with commas comes back as a list; it was one text.
  if (value.typeId() == QMetaType::QStringList) return ToU16(value.toStringList().join(u','));
  return ToU16(value.toString());
}

void TQtIniFile::CheckWritable() const {
  if (!FSettings.isWritable())
    throw std::runtime_error("Ini file " + FFileName + " cannot be written");
}

void TQtIniFile::WriteString(const std::u16string& Section, const std::u16string& Ident,
                             const std::u16string& Value) {
  CheckWritable();
  FSettings.setValue(KeyOf(Section, Ident), ToQString(Value));
}

void TQtIniFile::EraseSection(const std::u16string& Section) {
  CheckWritable();
  FSettings.remove(ToQString(Section));
}

void TQtIniFile::UpdateFile() {
  FSettings.sync();
  if (FSettings.status() != QSettings::NoError)
    throw std::runtime_error("Ini file " + FFileName + " could not be written");
}

std::string ProgramBaseName() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "program";
  return exe.stem().string();
}

TIniFileLocations ProgramIniFileLocations() {
  TIniFileLocations places;
  places.ProgramBaseName = ProgramBaseName();
  const std::string name = places.ProgramBaseName + TIniFiles::kExtension;
  // In the build tree the program file lies beside the program. Installed
  // (Ostrel's shipped default under <prefix>/share/ostrel/, not beside the
  // program) the program directory (/usr/bin) is not the user's to write, so
  // the program file is the user's own under the user's configuration
  // directory, started as a copy of the shipped default where there is one.
  places.ProgramDir = GetExeDirectory();
  const std::string installation = FindProgramData(kDataFolder, kShippedIni);
  if (!installation.empty() && installation != JoinPath(places.ProgramDir, kShippedIni)) {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                           QLatin1Char('/') + QString::fromStdString(places.ProgramBaseName);
    const QString own = config + QLatin1Char('/') + QString::fromStdString(name);
    const std::string shipped = FindProgramData(kDataFolder, name);
    if (QDir().mkpath(config) && !QFile::exists(own) && !shipped.empty() &&
        QFile::copy(QString::fromStdString(shipped), own))
      QFile::setPermissions(own, QFile::permissions(own) | QFileDevice::WriteOwner);
    places.ProgramDir = config.toStdString() + '/';
  }
  try {
    places.ProgramTempDir = GetTempDirectory();
  } catch (const std::exception&) {
    // No temp directory: that place is simply not available.
  }
  places.UserProgramDir = GetAppDataDirectory();
  return places;
}

std::unique_ptr<TIniFiles> CreateProgramIniFiles() {
  return std::make_unique<TIniFiles>(
      ProgramIniFileLocations(),
      [](const std::string& FileName) -> std::unique_ptr<TCustomIniFile> {
        return std::make_unique<TQtIniFile>(FileName);
      });
}
