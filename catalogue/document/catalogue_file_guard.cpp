/*
 * Remembers which file the open catalogue belongs to, how completely it was read and its stamp on
 * disk, and turns these into questions before a write. LockForOpening comes before the read, and
 * the lock it took is then handed to Loaded or Recovered. ConfirmReplace comes before a save and
 * Saved after it, which takes a new stamp so that the window's own write does not look like a
 * foreign change. Files are compared by the path that AbsolutePath gives.
 */
#include "catalogue/document/catalogue_file_guard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "catalogue/model/turbine_database.h"
#include "common/qt_text/qt_text.h"

namespace {

QString Shown(const QString& FileName) {
  return QDir::toNativeSeparators(FileName);
}

// A link and its target give the same path, so they count as one file. A file that does not exist
// has no canonical path and keeps its plain absolute one.
QString AbsolutePath(const QString& FileName) {
  const QFileInfo info(FileName);
  const QString canonical = info.canonicalFilePath();  // links followed, when it exists
  return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// Who holds the lock of FileName, as the questions say it.
QString HolderText(const QString& FileName, const TLockOwner& Owner) {
  // Without a host the question names nobody, and user and process number are left out as well.
  if (Owner.Host.empty()) {
    return QCoreApplication::translate("TCatalogueFileGuard", "档案 %1 已被其他人打开。")
        .arg(Shown(FileName));
  }
  return QCoreApplication::translate("TCatalogueFileGuard",
                                     "档案 %1 已被 %2 在 %3 上打开（进程 %4）。")
      .arg(Shown(FileName), QString::fromStdString(Owner.User), QString::fromStdString(Owner.Host),
           QString::number(Owner.Pid));
}

}  // namespace

TCatalogueFileGuard::TOpenChoice TCatalogueFileGuard::LockForOpening(const QString& FileName,
                                                                     TLockFile& Lock,
                                                                     const TChoose& Choose) {
  TLockOwner owner;
  // Only lrHeld leads to a question; other results open the file, with or without a lock in Lock.
  if (Lock.Acquire(ToFileName(AbsolutePath(FileName)), owner) != TLockFile::lrHeld) return ocOpen;
  const QString question =
      HolderText(FileName, owner) +
      QCoreApplication::translate("TCatalogueFileGuard",
                                  "\n\n可以只读打开它，或者仍然打开（两边的保存会互相替换）。");
  // The cases are positions in this button list, so the two must change together. A closed box
  // gives -1 and cancels.
  switch (Choose(question, {QCoreApplication::translate("TCatalogueFileGuard", "只读打开"),
                            QCoreApplication::translate("TCatalogueFileGuard", "仍然打开"),
                            QCoreApplication::translate("TCatalogueFileGuard", "取消")})) {
    case 0:
      return ocOpenReadOnly;
    case 1:
      return ocOpen;
    default:
      return ocCancel;
  }
}

// Assigning a fresh guard puts every field back to its default, so a field added later is covered
// too.
void TCatalogueFileGuard::Reset() {
  *this = TCatalogueFileGuard();
}

void TCatalogueFileGuard::Loaded(const TTurbineDatabase& Db, const QString& FileName,
                                 TLockFile Lock, bool ReadOnly) {
  FLock = std::move(Lock);
  FReadOnly = ReadOnly;
  FFileName = AbsolutePath(FileName);
  // Reads through FFileName, which therefore has to be set first.
  FStamp = ReadFileStamp(ToFileName(FFileName));
  FEntriesRead = Db.Count();
  FVersion = Db.FileVersion();
  FOrigin = ReadStateOf(Db);
}

void TCatalogueFileGuard::Recovered(const TTurbineDatabase& Db, const QString& FileName,
                                    std::optional<TFileStamp> KnownStamp, TLockFile Lock,
                                    bool ReadOnly) {
  Loaded(Db, FileName, std::move(Lock), ReadOnly);
  // Loaded has just stamped the file as it is now, which would hide a change made since the
  // earlier session. With no KnownStamp, an existing file differs from the empty stamp, and the
  // next save asks.
  FStamp = KnownStamp;
}

void TCatalogueFileGuard::Saved(const QString& FileName) {
  // The file now holds what the window holds, so an earlier damaged or unknown-version read no
  // longer counts against it.
  FOrigin = crComplete;
  // Resolved after the write, when the file exists and links in its path can be followed.
  const QString written = AbsolutePath(FileName);
  // A save to the same file skips this block and keeps both the lock and FReadOnly as they were.
  if (written != FFileName) {
    // Saved under another name: that file is this window's now; its lock
    // goes along when nobody else holds that one. When someone does (the
    // user chose to replace it anyway), each later save asks again.
    TLockOwner owner;
    TLockFile lock;
    FReadOnly = lock.Acquire(ToFileName(written), owner) == TLockFile::lrHeld;
    FLock = std::move(lock);
  }
  FFileName = written;
  // Without a new stamp the next ConfirmReplace would take this save for a change by another
  // program.
  FStamp = ReadFileStamp(ToFileName(FFileName));
}

QString TCatalogueFileGuard::LoadWarning() const {
  if (FOrigin == crComplete) return {};
  return IncompleteReadText(FOrigin, FFileName, FEntriesRead, FVersion) + u'\n' +
         QCoreApplication::translate("TCatalogueFileGuard", "保存时会先询问，以免替换原档案。");
}

bool TCatalogueFileGuard::IsTheFile(const QString& FileName) const {
  // An untitled catalogue has an empty FFileName and matches no file, so its first save is treated
  // as one to another file.
  return !FFileName.isEmpty() && AbsolutePath(FileName) == FFileName;
}

// The first reason that applies is the only one asked about: a damaged file that was also opened
// read-only gets the question about the damage. The stamp is compared only when the file was read
// completely and not opened read-only. The guard itself stays unchanged, so a cancelled save
// leaves no trace in it.
TCatalogueFileGuard::TReplaceChoice TCatalogueFileGuard::ConfirmReplace(
    const QString& FileName, int EntryCount, const TChoose& Choose) const {
  QString question;
  if (!IsTheFile(FileName)) {
    // Another file: the only thing that speaks against replacing it is
    // someone else having it open, whose next save would replace this one.
    // The probe's lock, when it gets one, goes at once; Saved takes it.
    TLockOwner owner;
    TLockFile probe;
    if (probe.Acquire(ToFileName(AbsolutePath(FileName)), owner) != TLockFile::lrHeld)
      return rcReplace;
    question = HolderText(FileName, owner) +
               QCoreApplication::translate(
                   "TCatalogueFileGuard",
                   "\n保存会替换对方可能保存的内容，对方的保存也会替换这次的内容。\n\n"
                   "要替换这个档案，还是另存为新的档案？");
  } else if (FOrigin == crDamaged) {
    // translate puts EntryCount in place of %n, then arg fills in the file name.
    question = QCoreApplication::translate(
                   "TCatalogueFileGuard",
                   "档案 %1 没有被完整读取。\n"
                   "保存会用目前的 %n 个项目替换它，损坏处之后的内容将永久丢失。\n\n"
                   "要替换这个档案，还是另存为新的档案？",
                   nullptr, EntryCount)
                   .arg(Shown(FFileName));
  } else if (FOrigin == crUnknownVersion) {
    question =
        QCoreApplication::translate("TCatalogueFileGuard",
                                    "档案 %1 的版本 %2 未知，其中的项目都没有被读取。\n"
                                    "保存会用目前的 %n 个项目替换它，原来的内容将永久丢失。\n\n"
                                    "要替换这个档案，还是另存为新的档案？",
                                    nullptr, EntryCount)
            .arg(Shown(FFileName))
            .arg(FVersion);
  } else if (FReadOnly) {
    question = QCoreApplication::translate("TCatalogueFileGuard",
                                           "档案 %1 是以只读方式打开的，另一个人也打开了它。\n"
                                           "保存会替换对方可能保存的内容。\n\n"
                                           "要替换这个档案，还是另存为新的档案？")
                   .arg(Shown(FFileName));
  } else {
    const std::optional<TFileStamp> now = ReadFileStamp(ToFileName(FFileName));
    // No stamp now means there is no file state to compare, and an equal one means no change since
    // the last read or write; neither needs a question. If FStamp is empty but the file has a
    // stamp, the two differ and the user is asked.
    if (!now || now == FStamp) return rcReplace;
    question = QCoreApplication::translate("TCatalogueFileGuard",
                                           "档案 %1 在打开或上次保存之后已被其他程序修改。\n"
                                           "保存会替换这些修改。\n\n"
                                           "要替换这个档案，还是另存为新的档案？")
                   .arg(Shown(FFileName));
  }
  // The safe choice first: it is the one Enter takes.
  switch (Choose(question, {QCoreApplication::translate("TCatalogueFileGuard", "另存为..."),
                            QCoreApplication::translate("TCatalogueFileGuard", "替换"),
                            QCoreApplication::translate("TCatalogueFileGuard", "取消")})) {
    case 0:
      return rcSaveAs;
    case 1:
      return rcReplace;
    // A box closed without a choice returns -1 and ends here, so the file is not replaced.
    default:
      return rcCancel;
  }
}
