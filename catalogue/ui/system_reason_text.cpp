/*
 * Turns an errno value into a short, translatable reason without a closing full stop, so it can
 * stand inside a longer sentence.
 */
#include "catalogue/ui/system_reason_text.h"

#include <QCoreApplication>
#include <cerrno>

QString SystemReasonText(int Error) {
  // The lookup runs at each call, so the text follows the translator installed at that moment.
  const auto text = [](const char* Source) {
    return QCoreApplication::translate("SystemReason", Source);
  };
  switch (Error) {
    case ENOSPC:
      return text("磁盘空间不足");
    case EDQUOT:
      return text("超出了磁盘配额");
    case EROFS:
      return text("档案系统是只读的");
    case EACCES:
    case EPERM:
      return text("没有权限");
    case ENOENT:
      return text("档案或文件夹不存在");
    case ENOTDIR:
      return text("路径中有一部分不是文件夹");
    case EISDIR:
      return text("这是一个文件夹");
    case EFBIG:
      return text("档案超过了允许的大小");
    case ENAMETOOLONG:
      return text("档案名称太长");
    case ELOOP:
      return text("符号链接太多或形成了循环");
    case EIO:
      return text("读写设备时出错");
    case EBUSY:
    case ETXTBSY:
      return text("档案正在被使用");
    case EMFILE:
    case ENFILE:
      return text("打开的档案太多");
    case ENOMEM:
      return text("内存不足");
    default:
      // A code without its own case keeps its number: 200 gives "系统错误 200" in the source language.
      return text("系统错误 %1").arg(Error);
  }
}
