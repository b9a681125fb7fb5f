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

  // Reads the stored values; a missing value keeps what is set, a port
  // outside 1..65535 becomes 20000.
  void Refresh();
  // Stores both values.
  void Write();

  // The directories a scan uses, as EnsureDirectories found them.
  struct TShareDirs {
    std::string ShareDir;   // ends with "/"
    std::string ClientDir;  // ShareDir + "Clients_V4/"
    // True when these are the configured ones; false when the configured
    // share could not be used and the default under the program temp
    // directory stands in for it this time.
    bool Configured = false;
  };

  // The share directory as set (what is shown and what Write stores).
  const std::string& ShareDir() const { return FShareDir; }
  // Makes the path absolute and canonical (symbolic links and "..", as far
  // as the path exists), adds a trailing "/" (an empty path becomes "/")
  // and moves ClientDir.
  void SetShareDir(const std::string& Value);
  // ShareDir + "Clients_V4/".
  const std::string& ClientDir() const { return FClientDir; }
  // The directories to scan now: the configured share when it is a
  // directory, with its client directory made inside it when missing; else
  // the default share (made below the program temp directory). Never
  // creates a configured share or its parents, and changes no setting: the
  // configured share is tried again at the next call.
  TShareDirs EnsureDirectories() const;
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
