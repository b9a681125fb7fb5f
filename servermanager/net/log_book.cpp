/*
 * Sends each log line to standard error if asked, to a file if one is open, and to a bounded list
 * of recent lines in memory. If the file cannot be opened, FFile stays null and the other two
 * carry on.
 */
#include "servermanager/net/log_book.h"

#include <QDateTime>
#include <array>
#include <filesystem>

#include "lib/program_data.h"

TLogBook::TLogBook(std::string FileName, bool ToStandardError)
    : FFileName(std::move(FileName)), FToStandardError(ToStandardError) {
  OpenFile();
}

TLogBook::~TLogBook() {
  if (FFile) std::fclose(FFile);
}

std::string TLogBook::DefaultFileName() {
  return UserStateDir("ostrel") + "/ostrel.log";
}

const char* TLogBook::KindName(TLogMsgType Kind) {
  static const std::array<const char*, 9> kNames = {"lmtInfo",    "lmtWarning", "lmtError",
                                                    "lmtErrFile", "lmtNetwork", "lmtNetReceive",
                                                    "lmtAction",  "lmtNetSend", "lmtNetError"};
  // The names are indexed by ordinal and must follow the order of TLogMsgType. A negative value
  // would become a huge size_t, so one comparison covers both ends.
  const auto index = static_cast<size_t>(Kind);
  return index < kNames.size() ? kNames[index] : "lmt?";
}

void TLogBook::OpenFile() {
  if (FFileName.empty()) return;
  std::error_code ec;
  // An error here is ignored because fopen then fails as well and leaves FFile null.
  std::filesystem::create_directories(std::filesystem::path(FFileName).parent_path(), ec);
  FFile = std::fopen(FFileName.c_str(), "ae");
}

void TLogBook::RotateWhenFull() {
  // Add calls this just after a flushed write, when the position in an append stream is the end of
  // the file and so its size.
  if (!FFile || std::ftell(FFile) < kMaxFileBytes) return;
  std::fclose(FFile);
  FFile = nullptr;
  std::error_code ec;
  // Replaces an earlier ".1", so one old file is kept. If the rename fails, OpenFile goes on
  // appending to the same file.
  std::filesystem::rename(std::filesystem::path(FFileName),
                          std::filesystem::path(FFileName + ".1"), ec);
  OpenFile();
}

void TLogBook::Add(const QString& Text, TLogMsgType Kind) {
  const QString line =
      QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) +
      QLatin1Char(' ') + QLatin1String(KindName(Kind)) + QLatin1Char(' ') + Text;
  const QByteArray bytes = line.toUtf8();
  if (FToStandardError) {
    std::fprintf(stderr, "%s\n", bytes.constData());
    std::fflush(stderr);
  }
  if (FFile) {
    std::fprintf(FFile, "%s\n", bytes.constData());
    std::fflush(FFile);
    RotateWhenFull();
  }
  FRecent.push_back(line);
  if (FRecent.size() > kRecentLines) FRecent.pop_front();
}
