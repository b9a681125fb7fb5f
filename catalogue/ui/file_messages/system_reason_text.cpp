#include "catalogue/ui/file_messages/system_reason_text.h"

#include <QCoreApplication>
#include <cerrno>

QString SystemReasonText(int Error) {
  switch (Error) {
    case ENOSPC:
      return QCoreApplication::translate("SystemReason", "磁盘空间不足");
    case EDQUOT:
      return QCoreApplication::translate("SystemReason", "超出了磁盘配额");
    case EROFS:
      return QCoreApplication::translate("SystemReason", "档案系统是只读的");
    case EACCES:
    case EPERM:
      return QCoreApplication::translate("SystemReason", "没有权限");
    case ENOENT:
      return QCoreApplication::translate("SystemReason", "档案或文件夹不存在");
    case ENOTDIR:
      return QCoreApplication::translate("SystemReason", "路径中有一部分不是文件夹");
    case EISDIR:
      return QCoreApplication::translate("SystemReason", "这是一个文件夹");
    case EFBIG:
      return QCoreApplication::translate("SystemReason", "档案超过了允许的大小");
    case ENAMETOOLONG:
      return QCoreApplication::translate("SystemReason", "档案名称太长");
    case ELOOP:
      return QCoreApplication::translate("SystemReason", "符号链接太多或形成了循环");
    case EIO:
      return QCoreApplication::translate("SystemReason", "读写设备时出错");
    case EBUSY:
    case ETXTBSY:
      return QCoreApplication::translate("SystemReason", "档案正在被使用");
    case EMFILE:
    case ENFILE:
      return QCoreApplication::translate("SystemReason", "打开的档案太多");
    case ENOMEM:
      return QCoreApplication::translate("SystemReason", "内存不足");
    default:
      return QCoreApplication::translate("SystemReason", "系统错误 %1").arg(Error);
  }
}
