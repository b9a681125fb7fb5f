#include "catalogue/document/catalogue_session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <exception>

#include "catalogue/document/catalogue_document.h"
#include "catalogue/document/catalogue_file_read.h"
#include "catalogue/document/layout_document.h"
#include "catalogue/immission/layout_file.h"
#include "catalogue/model/turbine_database.h"
#include "catalogue/ui/file_messages/file_error_text.h"
#include "common/qt_text/qt_text.h"

namespace {

// The file name with its extension replaced by (or given) ".wt".
QString WithCatalogueExtension(const QString& FileName) {
  const QFileInfo info(FileName);
  return QDir(info.path()).filePath(info.completeBaseName() + QStringLiteral(".wt"));
}

QString WithoutExtension(const QString& FileName) {
  const QFileInfo info(FileName);
  return info.suffix().isEmpty() ? FileName : QDir(info.path()).filePath(info.completeBaseName());
}

}  // namespace

TCatalogueSession::TCatalogueSession(const QString& RecoveryDirectory, QObject* Parent)
    : QObject(Parent),
      FDocument(new TCatalogueDocument(this)),
      FRecovery(new TCatalogueRecovery(
          *FDocument, RecoveryDirectory,
          [this] {
            return TRecoveryOrigin{FFileGuard.FileName(), FFileGuard.Stamp()};
          },
          QCoreApplication::applicationPid(), this)) {}

TCatalogueSession::~TCatalogueSession() {
  // The copy stays as it is: the session goes after a quit that saved or
  // let the changes go, or at a signal that wants the copy kept.
  delete FRecovery;
  for (TLayoutDocument* layout : FLayouts) delete layout;
  // The document goes while the session is whole: its commands may still
  // refer to it as they go.
  delete FDocument;
}

void TCatalogueSession::Tells(TMessage Kind, const QString& Text) const {
  if (Tell) Tell(Kind, Text);
}

void TCatalogueSession::Replace(std::unique_ptr<TTurbineDatabase> Catalogue,
                                const QString& FileName, bool Incomplete) {
  Q_EMIT CatalogueReplacing();
  FDocument->SetCatalogue(std::move(Catalogue), FileName, Incomplete);
  Q_EMIT CatalogueOpened();
}

void TCatalogueSession::New() {
  FFileGuard.Reset();
  Replace(std::make_unique<TTurbineDatabase>(), QString(), false);
}

bool TCatalogueSession::Open(const QString& FileName, const TTell& TellNow) {
  TLockFile lock;
  const auto how = TCatalogueFileGuard::LockForOpening(FileName, lock, Choose);
  if (how == TCatalogueFileGuard::ocCancel) return false;
  TCatalogueFileRead read = ReadCatalogueFile(FileName);
  if (!read.Catalogue) {
    // What was read of an unreadable file is discarded without a question.
    if (TellNow) TellNow(TMessage::mCritical, read.Error);
    New();
    return true;
  }
  // A file not read completely (damaged, or of a version no reader knows)
  // stays editable under its name and counts as changed; Save asks before it
  // replaces the file.
  const bool readOnly = how == TCatalogueFileGuard::ocOpenReadOnly;
  FFileGuard.Loaded(*read.Catalogue, FileName, std::move(lock), readOnly);
  Replace(std::move(read.Catalogue), FileName, FFileGuard.Incomplete());
  if (FFileGuard.Incomplete() && TellNow) TellNow(TMessage::mWarning, FFileGuard.LoadWarning());
  return true;
}

QString TCatalogueSession::Caption() const {
  const QString& name = FDocument->FileName();
  if (name.isEmpty()) return QString();
  const QString file = FDocument->FileNameIsBase() ? name + QStringLiteral(".wt") : name;
  return QFileInfo(file).fileName() + (FFileGuard.ReadOnly() ? QCoreApplication::translate("TCatalogueSession", " (只读)")
                                                             : QString());
}

bool TCatalogueSession::WriteCatalogue(const QString& FileName) {
  if (ShowBusy) ShowBusy(true);
  try {
    FDocument->Catalogue()->SaveToFile(ToFileName(FileName));
    if (ShowBusy) ShowBusy(false);
    FDocument->MarkSaved();
    FFileGuard.Saved(FileName);
    return true;
  } catch (const std::exception& e) {
    if (ShowBusy) ShowBusy(false);
    // The previous file is untouched; the session stays as it was.
    Tells(TMessage::mCritical, SaveErrorText(e, FileName));
    return false;
  }
}

bool TCatalogueSession::Save() {
  const QString& fileName = FDocument->FileName();
  if (fileName.isEmpty()) return SaveAs();
  // A base name from Save As may itself contain a dot ("cat.v2"): replacing
  // its "extension" would write another file than the one Save As wrote.
  const QString target = FDocument->FileNameIsBase() ? fileName + QStringLiteral(".wt")
                                                     : WithCatalogueExtension(fileName);
  switch (FFileGuard.ConfirmReplace(target, FDocument->Catalogue()->Count(), Choose)) {
    case TCatalogueFileGuard::rcSaveAs:
      return SaveAs();
    case TCatalogueFileGuard::rcCancel:
      return false;
    case TCatalogueFileGuard::rcReplace:
      break;
  }
  return WriteCatalogue(target);
}

bool TCatalogueSession::SaveAs() {
  // A base name is proposed with its ".wt": taken unchanged, "cat.v2"
  // would lose ".v2" as its extension.
  const QString& fileName = FDocument->FileName();
  const QString proposed =
      FDocument->FileNameIsBase() ? fileName + QStringLiteral(".wt") : fileName;
  const QString chosen = ChooseSaveFile ? ChooseSaveFile(proposed) : QString();
  if (chosen.isEmpty()) return false;
  const QString base = WithoutExtension(chosen);
  switch (FFileGuard.ConfirmReplace(base + QStringLiteral(".wt"), FDocument->Catalogue()->Count(),
                                    Choose)) {
    case TCatalogueFileGuard::rcSaveAs:
      return SaveAs();  // another name, then
    case TCatalogueFileGuard::rcCancel:
      return false;
    case TCatalogueFileGuard::rcReplace:
      break;
  }
  // After a failed write the session stays as it was, file name included.
  if (!WriteCatalogue(base + QStringLiteral(".wt"))) return false;
  FDocument->SetFileName(base, true);
  return true;
}

bool TCatalogueSession::AskToSave() {
  if (!FDocument->IsModified()) return true;
  const TSaveAnswer answer = AskSaveCatalogue ? AskSaveCatalogue() : TSaveAnswer::saCancel;
  // A box ended by a termination signal has no answer: the changes stay.
  if (FEnding || answer == TSaveAnswer::saCancel) return false;
  // Save goes on only when the catalogue was saved: a cancelled Save As or
  // a failed write must not discard the changes the user wanted to keep.
  if (answer == TSaveAnswer::saSave) return Save();
  return true;
}

bool TCatalogueSession::RestoreCopy(const TRecoveryCopy& Copy) {
  TCatalogueFileRead read = ReadCatalogueFile(Copy.CatalogueFile);
  if (!read.Catalogue || read.State != crComplete) {
    Tells(TMessage::mCritical,
          read.Catalogue ? IncompleteReadText(read.State, Copy.CatalogueFile,
                                              read.Catalogue->Count(),
                                              read.Catalogue->FileVersion())
                         : read.Error);
    return false;
  }
  const QString& original = Copy.Origin.FileName;
  TLockFile lock;
  bool readOnly = false;
  if (!original.isEmpty()) {
    const auto how = TCatalogueFileGuard::LockForOpening(original, lock, Choose);
    if (how == TCatalogueFileGuard::ocCancel) return false;
    readOnly = how == TCatalogueFileGuard::ocOpenReadOnly;
  }
  if (original.isEmpty()) {
    FFileGuard.Reset();
  } else {
    // What speaks against replacing the file is the file as it is now; one
    // that cannot be read now has nothing a save could lose but a change
    // on disk, which the stamp of the copy's session shows.
    const TCatalogueFileRead now = ReadCatalogueFile(original);
    FFileGuard.Recovered(now.Catalogue ? *now.Catalogue : *read.Catalogue, original,
                         Copy.Origin.Stamp, std::move(lock), readOnly);
  }
  // Not saved yet: counts as modified, so that Save and closing go on as
  // after any edit.
  Replace(std::move(read.Catalogue), original, true);
  // This session's copy holds the catalogue first; then the old one may go.
  try {
    FRecovery->WriteNow();
    TCatalogueRecovery::Discard(Copy);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velmora: the recovery copy is kept: %s\n", e.what());
  }
  return true;
}

bool TCatalogueSession::Quit() {
  if (FEnding) return false;
  // Every question first; nothing is carried out before the last answer.
  std::vector<TLayoutDocument*> toSave;
  for (TLayoutDocument* layout : FLayouts) {
    if (!layout->IsModified()) continue;
    const TSaveAnswer answer = AskSaveLayout ? AskSaveLayout(*layout) : TSaveAnswer::saCancel;
    // A signal during the question ended the session: its answer is none.
    if (FEnding) return false;
    if (answer == TSaveAnswer::saCancel) return false;
    if (answer == TSaveAnswer::saSave) toSave.push_back(layout);
  }
  TSaveAnswer catalogue = TSaveAnswer::saDiscard;
  if (FDocument->IsModified()) {
    catalogue = AskSaveCatalogue ? AskSaveCatalogue() : TSaveAnswer::saCancel;
    if (FEnding) return false;
    if (catalogue == TSaveAnswer::saCancel) return false;
  }
  for (TLayoutDocument* layout : toSave)
    if (!SaveLayout || !SaveLayout(*layout)) return false;
  if (catalogue == TSaveAnswer::saSave && !Save()) return false;
  // Saved, or the user let the changes go: no copy is kept, none is written
  // any more, and the file is free for others.
  FEnding = true;
  FRecovery->Remove();
  FRecovery->RemoveLayoutCopies();
  FFileGuard.ReleaseLock();
  return true;
}

int TCatalogueSession::EndBySignal() {
  if (FEnding) return 0;
  FEnding = true;
  int status = 0;
  try {
    FRecovery->WriteNow();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velmora: unsaved changes lost, no recovery copy: %s\n", e.what());
    status = 1;
  }
  try {
    std::vector<const TLayoutDocument*> layouts(FLayouts.begin(), FLayouts.end());
    FRecovery->WriteLayoutCopies(layouts);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velmora: unsaved layout changes lost, no recovery copy: %s\n",
                 e.what());
    status = 1;
  }
  FFileGuard.ReleaseLock();
  return status;
}

TLayoutDocument& TCatalogueSession::AddLayout() {
  auto* layout = new TLayoutDocument(this);
  FLayouts.push_back(layout);
  return *layout;
}

void TCatalogueSession::RemoveLayout(TLayoutDocument& Layout) {
  std::erase(FLayouts, &Layout);
  Layout.deleteLater();
}

std::vector<TLayoutDocument*> TCatalogueSession::Layouts() const {
  return FLayouts;
}

std::vector<TRecoveryCopy> TCatalogueSession::LayoutCopiesLeftBehind() const {
  return TCatalogueRecovery::FindLayoutsLeftBehind(FRecovery->Directory());
}

TLayoutDocument* TCatalogueSession::RestoreLayoutCopy(const TRecoveryCopy& Copy) {
  TImmissionLayout layout;
  try {
    layout = ReadLayoutFile(Copy.CatalogueFile);
  } catch (const ELayoutFileError& e) {
    Tells(TMessage::mCritical, QString::fromStdString(e.what()));
    return nullptr;
  }
  TLayoutDocument& document = AddLayout();
  document.Restore(layout, Copy.Origin.FileName);
  TCatalogueRecovery::Discard(Copy);
  return &document;
}
