#include "servermanager/net/server_registry_settings.h"

#include <QSettings>
#include <filesystem>

#include "lib/directory_reader.h"
#include "lib/file_utilities.h"

namespace {

std::unique_ptr<TServerRegistrySettings>& SettingsInstance() {
  static std::unique_ptr<TServerRegistrySettings> instance;
  return instance;
}

// True when Dir exists as a directory or could be created with its parents.
bool EnsureDirectory(const std::string& Dir) {
  std::error_code ec;
  if (std::filesystem::is_directory(Dir, ec)) return true;
  std::filesystem::create_directories(Dir, ec);
  return std::filesystem::is_directory(Dir, ec);
}

std::unique_ptr<QSettings> OpenKey() {
  auto settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                              TServerRegistrySettings::kOrganization,
                                              TServerRegistrySettings::kApplication);
  settings->beginGroup(TServerRegistrySettings::kGroup);
  return settings;
}

}  // namespace

TServerRegistrySettings* ServerSettings() {
  return SettingsInstance().get();
}

void SetServerSettings(std::unique_ptr<TServerRegistrySettings> Settings) {
  SettingsInstance() = std::move(Settings);
}

TServerRegistrySettings::TServerRegistrySettings() {
  SetShareDir(DefaultShareDir());
  FPortNo = kDefaultPort;
  Refresh();
}

std::string TServerRegistrySettings::DefaultShareDir() {
  return GetTempDirectory() + kDefaultShareDirName + "/";
}

void TServerRegistrySettings::Refresh() {
  const auto key = OpenKey();
  if (key->contains(kShareDirValue))
    SetShareDir(key->value(kShareDirValue).toString().toStdString());
  if (key->contains(kDefaultPortValue)) {
    bool isNumber = false;
    const int value = key->value(kDefaultPortValue).toInt(&isNumber);
    if (isNumber) FPortNo = value;
  }
  if (FPortNo <= 0) FPortNo = kDefaultPort;
}

void TServerRegistrySettings::Write() {
  const auto key = OpenKey();
  key->setValue(kShareDirValue, QString::fromStdString(FShareDir));
  key->setValue(kDefaultPortValue, FPortNo);
  key->sync();
}

void TServerRegistrySettings::SetShareDir(const std::string& Value) {
  FShareDir = Value.empty() ? std::string("/") : IncludeTrailingPathDelimiter(Value);
  UpdateClientDir();
}

void TServerRegistrySettings::UpdateClientDir() {
  FClientDir = FShareDir + kClientDirName + "/";
}

std::string TServerRegistrySettings::ShareDir() {
  if (!EnsureDirectory(FShareDir)) {
    // One fall-back, no retrying: if even the default cannot be made, the
    // default is returned all the same and the caller's file access fails.
    SetShareDir(DefaultShareDir());
    EnsureDirectory(FShareDir);
  }
  return FShareDir;
}

std::string TServerRegistrySettings::ClientDir() {
  if (!EnsureDirectory(FClientDir)) {
    FClientDir = ShareDir() + kClientDirName + "/";
    EnsureDirectory(FClientDir);
  }
  return FClientDir;
}
