/*
 * Turns a failed file operation into one sentence for the user and writes the exception's own text
 * to standard error. OpenErrorText and SaveErrorText go from the most specific cause to a general
 * sentence without a reason. NotAFileText works without an exception: it looks at the path itself
 * and shares the wording of KindText with the save message.
 */
#include "catalogue/ui/file_messages/file_error_text.h"

#include <QCoreApplication>
#include <QDir>
#include <filesystem>
#include <iostream>

#include "catalogue/ui/file_messages/system_reason_text.h"
#include "common/qt_text/qt_text.h"
#include "lib/atomic_file.h"
#include "lib/stream_errors.h"

namespace {

// Zero means that no errno is known, which is also the result for an exception that is no
// EStreamError; the callers then leave the reason out.
int SystemErrorOf(const std::exception& Error) {
  const auto* stream = dynamic_cast<const EStreamError*>(&Error);
  return stream != nullptr ? stream->SystemError() : 0;
}

QString KindText(ENotRegularFileError::TKind Kind) {
  switch (Kind) {
    case ENotRegularFileError::nkDirectory:
      return QCoreApplication::translate("FileErrorText", "它是一个文件夹");
    case ENotRegularFileError::nkFifo:
      return QCoreApplication::translate("FileErrorText", "它是一个命名管道");
    case ENotRegularFileError::nkDevice:
      return QCoreApplication::translate("FileErrorText", "它是一个设备");
    case ENotRegularFileError::nkSocket:
      return QCoreApplication::translate("FileErrorText", "它是一个套接字");
    case ENotRegularFileError::nkDanglingLink:
      return QCoreApplication::translate("FileErrorText", "它是指向不存在档案的符号链接");
    case ENotRegularFileError::nkLinkLoop:
      return QCoreApplication::translate("FileErrorText", "它的符号链接形成了循环");
    case ENotRegularFileError::nkOther:
      // Leaves the switch for the general wording below.
      break;
  }
  return QCoreApplication::translate("FileErrorText", "它不是普通档案");
}

void ReportDetail(const std::exception& Error) {
  std::cerr << "velmora: " << Error.what() << '\n';
}

}  // namespace

QString OpenErrorText(const std::exception& Error, const QString& FileName) {
  ReportDetail(Error);
  const QString name = QDir::toNativeSeparators(FileName);
  const int error = SystemErrorOf(Error);
  // Both values go into one arg call, which fills the places in a single pass: a file called "a%2"
  // keeps its name, where chained calls would put the reason into it.
  if (error != 0)
    return QCoreApplication::translate("FileErrorText", "不能打开档案 %1：%2。")
        .arg(name, SystemReasonText(error));
  return QCoreApplication::translate("FileErrorText", "不能读取档案 %1。").arg(name);
}

QString NotAFileText(const QString& FileName) {
  namespace fs = std::filesystem;
  std::error_code error;
  // status follows symbolic links, so a link to a folder counts as a folder. A dangling link or a
  // link loop gives an empty result on the next line and never reaches KindText from here.
  const fs::file_status status = fs::status(ToFileName(FileName), error);
  if (error || !fs::exists(status) || fs::is_regular_file(status)) return {};
  ENotRegularFileError::TKind kind = ENotRegularFileError::nkOther;
  if (fs::is_directory(status))
    kind = ENotRegularFileError::nkDirectory;
  else if (fs::is_fifo(status))
    kind = ENotRegularFileError::nkFifo;
  else if (fs::is_block_file(status) || fs::is_character_file(status))
    kind = ENotRegularFileError::nkDevice;
  else if (fs::is_socket(status))
    kind = ENotRegularFileError::nkSocket;
  return QCoreApplication::translate("FileErrorText", "不能打开档案 %1：%2。")
      .arg(QDir::toNativeSeparators(FileName), KindText(kind));
}

QString SaveErrorText(const std::exception& Error, const QString& FileName) {
  ReportDetail(Error);
  const QString name = QDir::toNativeSeparators(FileName);
  // The two specific types are tested before the errno, so their sentence wins whatever
  // SystemErrorOf would return.
  if (dynamic_cast<const EReadOnlyFileError*>(&Error) != nullptr)
    return QCoreApplication::translate("FileErrorText", "不能写入档案. 档案 %1 是只读的。")
        .arg(name);
  if (const auto* refused = dynamic_cast<const ENotRegularFileError*>(&Error))
    return QCoreApplication::translate("FileErrorText", "不能保存到 %1：%2，不能被替换。")
        .arg(name, KindText(refused->Kind()));
  const int error = SystemErrorOf(Error);
  if (error != 0)
    return QCoreApplication::translate("FileErrorText", "不能保存档案 %1：%2。")
        .arg(name, SystemReasonText(error));
  return QCoreApplication::translate("FileErrorText", "不能保存档案 %1。").arg(name);
}
