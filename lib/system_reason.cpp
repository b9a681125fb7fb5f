#include "lib/system_reason.h"

#include <cerrno>

#include "lib/text.h"
#include "lib/translation.h"

std::string SystemReason(int Error) {
  switch (Error) {
    case ENOSPC:
      return Translate("SystemReason", "磁盘空间不足");
    case EDQUOT:
      return Translate("SystemReason", "超出了磁盘配额");
    case EROFS:
      return Translate("SystemReason", "档案系统是只读的");
    case EACCES:
    case EPERM:
      return Translate("SystemReason", "没有权限");
    case ENOENT:
      return Translate("SystemReason", "档案或文件夹不存在");
    case ENOTDIR:
      return Translate("SystemReason", "路径中有一部分不是文件夹");
    case EISDIR:
      return Translate("SystemReason", "这是一个文件夹");
    case EFBIG:
      return Translate("SystemReason", "档案超过了允许的大小");
    case ENAMETOOLONG:
      return Translate("SystemReason", "档案名称太长");
    case ELOOP:
      return Translate("SystemReason", "符号链接太多或形成了循环");
    case EIO:
      return Translate("SystemReason", "读写设备时出错");
    case EBUSY:
    case ETXTBSY:
      return Translate("SystemReason", "档案正在被使用");
    case EMFILE:
    case ENFILE:
      return Translate("SystemReason", "打开的档案太多");
    case ENOMEM:
      return Translate("SystemReason", "内存不足");
    default:
      return Format(Translate("SystemReason", "系统错误 %d").c_str(), Error);
  }
}
