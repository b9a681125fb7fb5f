#pragma once

// The recovery copy of a session's unsaved catalogue, so that a crash, a
// kill or the end of the desktop session does not lose the edits since the
// last save. While the document has unsaved changes, the whole catalogue is
// written (in the catalogue file format, replaced in one step) a short while
// after the last change, and on demand before the program ends; once the
// document is saved, or its changes are discarded, the copy goes.
//
//   TCatalogueRecovery recovery(document, TCatalogueRecovery::DefaultDirectory(), origin);
//   ...
//   for (const TRecoveryCopy& copy : TCatalogueRecovery::FindLeftBehind(dir)) Offer(copy);
//
// Each session has one copy, named after its process id and the process's
// start, in the per-user state directory: "recovery-PID-START.wt" and beside
// it the sidecar "recovery-PID-START.json", which names the catalogue's own
// file (absolute path, empty for an untitled catalogue), that file's stamp
// as the session knew it (so that a save after recovery still notices a
// change on disk), the time of the copy, the process id with its start, and
// the boot of the system it ran in (a copy from before a restart, or of an
// earlier process under an id used again, is of an ended session, whatever
// runs under its process id now). The sidecar is written after the copy:
// a sidecar always describes a complete copy.
//
// The copy that falls due is written a slice of about kSliceMs at a time
// (TSlicedCatalogueWrite), the event loop running between the slices, so
// that a large catalogue never holds the window up; a change of the
// document during the write drops it (the copy falls due again), and so do
// Remove (a save, the changes let go) and WriteNow (the end by a signal,
// which writes the whole copy at once).

#include <QCoreApplication>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "lib/file_stamp.h"

class TCatalogueDocument;
class TLayoutDocument;
class TSlicedCatalogueWrite;

// The catalogue's own file, as the sidecar names it.
struct TRecoveryOrigin {
  QString FileName;                 // absolute path; empty for an untitled catalogue
  std::optional<TFileStamp> Stamp;  // the file as last read or written; none when unknown
};

// A copy found in the recovery directory.
struct TRecoveryCopy {
  QString CatalogueFile;  // the copy itself, a catalogue file (a layout file for a layout's copy)
  QString SidecarFile;
  TRecoveryOrigin Origin;
  QDateTime Time;  // when the copy was written
  qint64 Pid = 0;  // the process of the session that wrote it
};

class TCatalogueRecovery : public QObject {
  Q_OBJECT

 public:
  using TOriginSource = std::function<TRecoveryOrigin()>;
  static constexpr int kDefaultDelayMs = 30000;  // from a change to its copy
  static constexpr int kSliceMs = 10;  // of a copy's write between two turns of the event loop
  static constexpr int kDiskPollMs = 5;  // between two looks whether the copy is on the disk

  // Watches Document; Origin tells at each write which file the catalogue
  // belongs to. Pid names the copy (this process unless a test says
  // otherwise). The directory is made (for the user alone) at the first
  // write.
  TCatalogueRecovery(TCatalogueDocument& Document, QString Directory, TOriginSource Origin,
                     qint64 Pid = QCoreApplication::applicationPid(), QObject* Parent = nullptr);
  ~TCatalogueRecovery() override;

  // How long a change waits for its copy, in ms.
  void SetDelay(int Milliseconds);
  int Delay() const { return FTimer.interval(); }

  const QString& Directory() const { return FDirectory; }
  QString CopyFile() const;
  QString SidecarFile() const;

  // Writes the copy now when the document has unsaved changes (else removes
  // any copy). Raises what the catalogue's save raises; the copy before
  // stays whole then.
  void WriteNow();
  // Removes this session's copy (and drops a write under way): nothing
  // unsaved is worth keeping.
  void Remove();
  // A copy is being written slice by slice.
  bool Writing() const { return FWrite != nullptr; }
  // Writes a copy of each layout of Layouts with unsaved changes beside the
  // catalogue's ("recovery-PID-START-layout-N.wtl" and its sidecar, which
  // names the layout's file), the copies of earlier calls replaced. Raises
  // ELayoutFileError or what the replace routine raises.
  void WriteLayoutCopies(const std::vector<const TLayoutDocument*>& Layouts);
  void RemoveLayoutCopies();

  // "recovery" in Velmora's per-user state directory.
  static QString DefaultDirectory();
  // The copies in Directory whose process no longer runs (a copy of a
  // running session is that session's own business), oldest first. A
  // sidecar that cannot be read, or whose copy is missing, is passed over.
  static std::vector<TRecoveryCopy> FindLeftBehind(const QString& Directory);
  // The same for the copies of layouts.
  static std::vector<TRecoveryCopy> FindLayoutsLeftBehind(const QString& Directory);
  // Removes Copy and its sidecar.
  static void Discard(const TRecoveryCopy& Copy);

 Q_SIGNALS:
  // A copy fell due and its write began (its first slice comes at the next
  // turn of the event loop); it is complete, its sidecar too.
  void WriteStarted();
  void CopyWritten();

 private:
  void DocumentChanged();
  void WriteWhenDue();
  void WriteSlice();
  void DropWrite();
  void MakeDirectory() const;
  void WriteSidecar(const QString& File, const TRecoveryOrigin& Origin) const;
  // The copy of the Index-th layout without its suffix.
  QString LayoutCopyBase(int Index) const;

  TCatalogueDocument& FDocument;
  QString FDirectory;
  TOriginSource FOrigin;
  qint64 FPid;
  uint64_t FStartTicks;  // of the process FPid; 0 where not known
  QString FBaseName;     // of the copy and its sidecar, without suffix
  QTimer FTimer;         // single shot, started by the first change the copy does not hold
  QTimer FSliceTimer;    // single shot, 0 ms: the next slice of the write under way
  std::unique_ptr<TSlicedCatalogueWrite> FWrite;  // the write under way, or null
};
