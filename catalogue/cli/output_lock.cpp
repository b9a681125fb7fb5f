/*
 * Guards a catalogue file against being replaced while another program holds its lock, and tells
 * the user who holds it.
 */
#include "catalogue/cli/output_lock.h"

#include "catalogue/cli/cli_text.h"
#include "catalogue/cli/command_line.h"

bool LockCatalogueForWriting(const std::string& File, bool Force, TLockFile& Lock,
                             std::ostream& Err) {
  if (File == kStandardOutput) return true;
  TLockOwner owner;
  // Acquire runs before Force is considered, so a forced write still tries for the lock.
  if (Lock.Acquire(File, owner) != TLockFile::lrHeld || Force) return true;
  const QString holder =
      owner.Host.empty()
          ? TCliText::tr("%1 已被其他程序打开").arg(CliArg(File))
          : TCliText::tr("%1 已被 %2 在 %3 上打开 (进程 %4)")
                .arg(CliArg(File), CliArg(owner.User), CliArg(owner.Host))
                .arg(owner.Pid);
  Err << "velmora-cli: "
      << CliText(TCliText::tr("%1; 不被替换 (用 --force 仍然替换)").arg(holder)) << '\n';
  return false;
}
