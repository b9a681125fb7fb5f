#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "catalogue/document/catalogue_file_read.h"
#include "lib/file_stamp.h"
#include "lib/lock_file.h"

class TTurbineDatabase;

// What the window knows of the file behind the open catalogue, so that a
// save never replaces unasked a file that was not read completely (damaged,
// or of a version no reader knows) or that another program changed since it
// was read or last written, and so that a second opener learns who has it
// open (the lock file beside it). One per open catalogue: the window tells
// it of every load and save and asks it before every write.
class TCatalogueFileGuard {
 public:
  enum TReplaceChoice { rcReplace, rcSaveAs, rcCancel };
  enum TOpenChoice { ocOpen, ocOpenReadOnly, ocCancel };
  // Shows Text with one button per choice, the safe one first (the one
  // Enter takes); returns the index of the button chosen, or -1 when the
  // box was closed without a choice.
  using TChoose = std::function<int(const QString& Text, const QStringList& Buttons)>;

  // Before FileName is read: takes its lock into Lock; when someone else
  // has it open, says who and asks whether to open it read-only, open it
  // anyway or not at all. A lock that cannot be made does not stop opening.
  static TOpenChoice LockForOpening(const QString& FileName, TLockFile& Lock,
                                    const TChoose& Choose);

  // A new, untitled catalogue: nothing to protect, no lock.
  void Reset();
  // Db has just been read from FileName; the guard keeps Lock while the
  // catalogue stays open. ReadOnly: opened read-only, Save asks before it
  // replaces the file someone else has open.
  void Loaded(const TTurbineDatabase& Db, const QString& FileName, TLockFile Lock = {},
              bool ReadOnly = false);
  // The catalogue has just been written to FileName.
  void Saved(const QString& FileName);
  // A recovery copy of FileName's catalogue has been taken up: Db is the
  // file as it is now (what speaks against replacing it), KnownStamp the
  // file as the session that wrote the copy last read or wrote it, so that
  // a change on disk since then is still noticed.
  void Recovered(const TTurbineDatabase& Db, const QString& FileName,
                 std::optional<TFileStamp> KnownStamp, TLockFile Lock = {}, bool ReadOnly = false);
  // Gives up the lock (the program ends); the rest stays.
  void ReleaseLock() { FLock.Release(); }

  // Absolute path of the file read or last written; empty when none.
  const QString& FileName() const { return FFileName; }
  // That file as it was read or last written.
  const std::optional<TFileStamp>& Stamp() const { return FStamp; }

  // True when the file read was not read completely.
  bool Incomplete() const { return FOrigin != crComplete; }
  bool ReadOnly() const { return FReadOnly; }
  // The warning to show after Loaded; empty when the file was read completely.
  QString LoadWarning() const;

  // Whether a write of EntryCount entries to FileName may go ahead:
  // rcReplace at once when nothing speaks against it, otherwise the user's
  // choice through Choose (replace, save as, or cancel). Against the file
  // read speak a damaged or unknown-version read, a read-only opening and
  // a change by another program; against another file (Save As), someone
  // else having it open.
  TReplaceChoice ConfirmReplace(const QString& FileName, int EntryCount,
                                const TChoose& Choose) const;

 private:
  bool IsTheFile(const QString& FileName) const;

  TCatalogueReadState FOrigin = crComplete;
  QString FFileName;  // absolute path of the file read or last written; empty when none
  int FEntriesRead = 0;
  double FVersion = 0.0;
  std::optional<TFileStamp> FStamp;  // the file as it was then
  TLockFile FLock;                   // of FFileName, when this window holds it
  bool FReadOnly = false;
};
