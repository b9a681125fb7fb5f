#pragma once

#include <QString>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>

#include "servermanager/net/udp_connection.h"

// Every log line of a session, stamped with the time and its kind: written
// to standard error (when asked) and appended to a log file that is rotated
// once it grows past a size (the old one kept as "<file>.1"); the latest
// lines are kept for the window to show.
class TLogBook {
 public:
  static constexpr int64_t kMaxFileBytes = 1024 * 1024;
  static constexpr size_t kRecentLines = 2000;

  // FileName empty: no file. The directory is created when missing.
  TLogBook(std::string FileName, bool ToStandardError);
  ~TLogBook();
  TLogBook(const TLogBook&) = delete;
  TLogBook& operator=(const TLogBook&) = delete;

  void Add(const QString& Text, TLogMsgType Kind);
  const std::deque<QString>& Recent() const { return FRecent; }
  const std::string& FileName() const { return FFileName; }

  // The log file in the per-user state directory: "XDG_STATE_HOME", else
  // ~/.local/state, followed by /ostrel/ostrel.log.
  static std::string DefaultFileName();
  // The name of a kind ("lmtInfo", ...).
  static const char* KindName(TLogMsgType Kind);

 private:
  void OpenFile();
  void RotateWhenFull();

  std::string FFileName;
  bool FToStandardError;
  std::FILE* FFile = nullptr;
  std::deque<QString> FRecent;
};
