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

constexpr int kHighestPort = 65535;

// A path from UTF-8 text (the settings hold UTF-8), in the form C++20 keeps
// in place of the deprecated std::filesystem::u8path.
std::filesystem::path Utf8Path(const std::string& Text) {
  return std::filesystem::path(std::u8string(Text.begin(), Text.end()));
}

// True when Dir exists as a directory or could be made as one below its
// existing parent (never the parents themselves).
bool EnsureDirectory(const std::string& Dir) {
  std::error_code ec;
  const std::filesystem::path path = Utf8Path(Dir);
  if (std::filesystem::is_directory(path, ec)) return true;
  std::filesystem::create_directory(path, ec);
  return std::filesystem::is_directory(path, ec);
}

// The absolute, canonical form of a directory path that may not exist.
std::string CanonicalDirectory(const std::string& Dir) {
  std::error_code ec;
  const std::filesystem::path absolute =
      std::filesystem::absolute(Utf8Path(Dir), ec);
  if (ec) return Dir;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(absolute, ec);
  return (ec ? absolute : canonical).lexically_normal().string();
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
  if (FPortNo <= 0 || FPortNo > kHighestPort) FPortNo = kDefaultPort;
}

void TServerRegistrySettings::Write() {
  const auto key = OpenKey();
  key->setValue(kShareDirValue, QString::fromStdString(FShareDir));
  key->setValue(kDefaultPortValue, FPortNo);
  key->sync();
}

void TServerRegistrySettings::SetShareDir(const std::string& Value) {
  // Stored absolute: a relative path would name another directory in the
  // next run started elsewhere.
  FShareDir =
      Value.empty() ? std::string("/") : IncludeTrailingPathDelimiter(CanonicalDirectory(Value));
  UpdateClientDir();
}

void TServerRegistrySettings::UpdateClientDir() {
  FClientDir = FShareDir + kClientDirName + "/";
}

TServerRegistrySettings::TShareDirs TServerRegistrySettings::EnsureDirectories() const {
  // A configured share is never made: where it is missing, a network share
  // is not mounted (or gone), and a directory made in its place would take
  // registrations that no client reads.
  std::error_code ec;
  if (FShareDir != DefaultShareDir() &&
      std::filesystem::is_directory(Utf8Path(FShareDir), ec) &&
      EnsureDirectory(FClientDir))
    return {FShareDir, FClientDir, true};
  // The stand-in is made below the program temp directory, which that
  // directory's own code creates.
  const std::string share = DefaultShareDir();
  const std::string clients = share + kClientDirName + "/";
  EnsureDirectory(share);
  EnsureDirectory(clients);
  return {share, clients, share == FShareDir};
}
