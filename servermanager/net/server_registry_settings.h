#pragma once

#include <cstdint>
#include <memory>
#include <string>

// Ostrel's server settings, kept per user in QSettings (organisation "vesk",
// application "Zantu_V2", group "ServerSettings"; on Windows that is the
// registry key HKEY_CURRENT_USER\Software\vesk\Zantu_V2\ServerSettings, on
// Linux ~/.config/vesk/Zantu_V2.conf):
//   "ShareDir"    directory shared with the calculation clients
//   "DefaultPort" first UDP port tried (default 20000)
// Paths are UTF-8 and end with "/".
class TServerRegistrySettings {
 public:
  static constexpr int32_t kDefaultPort = 20000;
  static constexpr char kOrganization[] = "vesk";
  static constexpr char kApplication[] = "Zantu_V2";
  static constexpr char kGroup[] = "ServerSettings";
  static constexpr char kShareDirValue[] = "ShareDir";
  static constexpr char kDefaultPortValue[] = "DefaultPort";
  // Below the program temp directory.
  static constexpr char kDefaultShareDirName[] = "Zantu_V2";
  static constexpr char kClientDirName[] = "Clients_V4";

  // The default share directory and port, then Refresh.
  TServerRegistrySettings();

  // Reads the stored values; a missing value keeps what is set, a port of 0
  // or less becomes 20000.
  void Refresh();
  // Stores both values.
  void Write();

  // The share directory, created (with its parents) when missing; when it
  // cannot be created the default under the program temp directory is set
  // and created instead.
  std::string ShareDir();
  // The share directory as set, without creating or falling back.
  const std::string& ConfiguredShareDir() const { return FShareDir; }
  // Adds a trailing "/" (an empty path becomes "/") and moves ClientDir.
  void SetShareDir(const std::string& Value);
  // ShareDir + "Clients_V4/", created when missing (falling back the way
  // ShareDir does).
  std::string ClientDir();
  int32_t DefaultPortNo() const { return FPortNo; }
  void SetDefaultPortNo(int32_t Value) { FPortNo = Value; }

  // The default share directory: program temp directory + "Zantu_V2/".
  static std::string DefaultShareDir();

 private:
  void UpdateClientDir();

  std::string FShareDir;   // always ends with "/"
  std::string FClientDir;  // FShareDir + "Clients_V4/"
  int32_t FPortNo = kDefaultPort;
};

// The process-wide settings, created by the program at start before the
// window and destroyed at its end. Null before that.
TServerRegistrySettings* ServerSettings();
void SetServerSettings(std::unique_ptr<TServerRegistrySettings> Settings);
