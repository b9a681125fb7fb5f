#pragma once

// The file life-cycle of a Velmora session, below the windows: the open
// catalogue (its document), the file behind it (guard and lock), its
// recovery copy, and the open layouts of the immission check. Open, Save,
// Save As, taking up a recovery copy, the quit sequence and the end by a
// termination signal live here; the questions they ask go through the
// callbacks, which the main window answers with its boxes and dialogs and a
// test with its own answers.
//
//   TCatalogueSession session(TCatalogueRecovery::DefaultDirectory());
//   session.Choose = ...; session.Tell = ...; session.ChooseSaveFile = ...;
//   session.Open(path, session.Tell);
//   if (session.Quit()) close every window;
//
// Rows of the entry list and indexes of the catalogue count from 0.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "catalogue/document/catalogue_file_guard.h"
#include "catalogue/document/catalogue_recovery.h"

class TCatalogueDocument;
class TLayoutDocument;

class TCatalogueSession : public QObject {
  Q_OBJECT

 public:
  enum class TMessage { mWarning, mCritical };
  // The answer to "save the changes?".
  enum class TSaveAnswer { saSave, saDiscard, saCancel };

  using TTell = std::function<void(TMessage Kind, const QString& Text)>;
  using TChoose = TCatalogueFileGuard::TChoose;
  // The file to save the catalogue to, Proposed the name it has; empty: cancelled.
  using TChooseSaveFile = std::function<QString(const QString& Proposed)>;

  // RecoveryDirectory: where the recovery copies go and come from.
  explicit TCatalogueSession(const QString& RecoveryDirectory, QObject* Parent = nullptr);
  ~TCatalogueSession() override;

  TCatalogueDocument& Document() const { return *FDocument; }
  const TCatalogueFileGuard& FileGuard() const { return FFileGuard; }
  TCatalogueRecovery& Recovery() const { return *FRecovery; }

  // The questions.
  TChoose Choose;
  TTell Tell;
  TChooseSaveFile ChooseSaveFile;
  // Whether the unsaved catalogue is to be saved (asked only when it is modified).
  std::function<TSaveAnswer()> AskSaveCatalogue;
  // Whether the unsaved layout is to be saved, and saving it (its own file,
  // or one chosen for an untitled layout; false: not saved). Asked by the
  // quit sequence for each layout with changes.
  std::function<TSaveAnswer(TLayoutDocument& Layout)> AskSaveLayout;
  std::function<bool(TLayoutDocument& Layout)> SaveLayout;
  // Around a write of the catalogue (an hourglass); may stay empty.
  std::function<void(bool Busy)> ShowBusy;

  // A new, empty, untitled catalogue.
  void New();
  // Reads FileName into a fresh catalogue; a file that cannot be opened or
  // is refused leaves a new, empty, untitled catalogue. Tell shows the error
  // or the warning about a file not read completely. When someone else has
  // the file open and the user cancels, nothing changes and the result is
  // false.
  bool Open(const QString& FileName, const TTell& Tell);
  // Save (Save As for an untitled catalogue) and Save As; false when nothing
  // was written (cancelled or failed; a failure is told).
  bool Save();
  bool SaveAs();
  // Asks whether to save a modified catalogue and saves it: true when it
  // may be let go (saved, not modified, or the user let the changes go).
  bool AskToSave();
  // Takes up Copy as the open catalogue, unsaved (the caller asked about
  // the catalogue open now); false when the user cancelled or the copy
  // cannot be read (it stays then).
  bool RestoreCopy(const TRecoveryCopy& Copy);
  // The caption of the catalogue: its file's name, "(只读)" when opened read-only.
  QString Caption() const;

  // The quit sequence: asks about each layout with changes, then about the
  // catalogue; the answers are carried out only when none was Cancel (the
  // saves, then letting go of the rest). True: the session may end (the
  // recovery copies removed, the lock released); false: everything is as
  // it was, apart from a layout saved before a later save failed; false too
  // when a termination signal ended the session meanwhile (the program ends
  // by its event loop then, with the copies EndBySignal kept).
  bool Quit();
  // A termination signal: nothing is asked. The unsaved catalogue and each
  // unsaved layout go to recovery copies, the lock is released. The exit
  // status: 0, or 1 when unsaved changes could not be kept.
  int EndBySignal();
  bool Ending() const { return FEnding; }

  // The open layouts, owned by the session while their windows show them.
  TLayoutDocument& AddLayout();
  // Layout goes (after the event loop has run, as its window does).
  void RemoveLayout(TLayoutDocument& Layout);
  std::vector<TLayoutDocument*> Layouts() const;
  // The layout copies that ended sessions left in the recovery directory.
  std::vector<TRecoveryCopy> LayoutCopiesLeftBehind() const;
  // Takes up a layout copy into a new layout of the session (modified,
  // under its file's name) and removes the copy; null when it cannot be read.
  TLayoutDocument* RestoreLayoutCopy(const TRecoveryCopy& Copy);

 Q_SIGNALS:
  // Before the catalogue is replaced (its entries are about to go), and
  // after a file or a copy has been taken up or a new catalogue started.
  void CatalogueReplacing();
  void CatalogueOpened();

 private:
  bool WriteCatalogue(const QString& FileName);
  void Replace(std::unique_ptr<TTurbineDatabase> Catalogue, const QString& FileName,
               bool Incomplete);
  void Tells(TMessage Kind, const QString& Text) const;

  TCatalogueDocument* FDocument;  // a child
  // Protects the file that was read or last written from an unasked
  // replacement (damaged, unknown version, changed on disk, open elsewhere).
  TCatalogueFileGuard FFileGuard;
  TCatalogueRecovery* FRecovery;  // a child; goes before the document
  std::vector<TLayoutDocument*> FLayouts;  // children
  bool FEnding = false;  // ended: no question, no discarding any more
};
