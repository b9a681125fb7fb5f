#pragma once

#include <QMainWindow>
#include <QMessageBox>
#include <functional>
#include <memory>
#include <vector>

#include "catalogue/model/turbine_info.h"
#include "catalogue/document/catalogue_file_guard.h"
#include "catalogue/document/catalogue_session.h"
#include "catalogue/ui/pages/display_form.h"

class QAction;
class QSplitter;
class QTabWidget;
class TEntryList;
class TTurbineDatabase;
class TCatalogueDocument;
class TCatalogueRecovery;
class TLayoutDocument;
class TLayoutWindow;
class TTurbineInfo;
struct TRecoveryCopy;
struct TProductTableOptions;

// Velmora's main window: owns the open catalogue, lists its entries, keeps
// one entry current and shows it in the tab pages of its kind; carries the
// file, entry, print and help commands.
class TFCatalogueForm : public QMainWindow {
  Q_OBJECT

 public:
  // Questions and file choices go through these, so that tests can answer
  // them; by default they are the platform's boxes and dialogs.
  using TAsk = std::function<QMessageBox::StandardButton(const QString& Question,
                                                         QMessageBox::StandardButtons Buttons)>;
  using TChooseFile = std::function<QString(const QString& Directory, const QString& Proposed)>;
  using TShowMessage = std::function<void(QMessageBox::Icon, const QString& Text)>;
  // A question with the program's own buttons; the index chosen or -1.
  using TChoose = TCatalogueFileGuard::TChoose;

  // Loads DefaultCatalogue when it exists (normally "Velmora.wt" beside
  // the program), else starts with a new, empty catalogue.
  explicit TFCatalogueForm(const QString& DefaultCatalogue = QString(), QWidget* Parent = nullptr);
  ~TFCatalogueForm() override;

  // The session state: catalogue, current entry, undo stack.
  TCatalogueDocument& Document() const { return *FDocument; }
  const TTurbineDatabase* Catalogue() const;
  TTurbineInfo* CurrentEntry() const;

  // Commands.
  void NewClick();
  void OpenClick();
  // Opens FileName (from the recent files or a drop) after the question
  // about unsaved changes; a file that is gone is named and leaves the
  // recent files.
  void OpenFile(const QString& FileName);
  // The catalogue the window started on was named from outside (the
  // command line, a file manager): it joins the recent files once open.
  void StartedOnFile(const QString& FileName);
  void SaveClick();
  void SaveAsClick();
  void PrintButtonClick();
  void btnAddFullOctaveClick();
  void btnAddOneThirdOctaveClick();
  void btnAddFullOctaveMeasurementClick();
  void btnAddOneThirdOctaveMeasurementClick();
  void btnRemoveClick();
  void CloneItem();
  // "从表格导入...": asks for the table and the options, then ImportTable.
  void ImportTableClick();
  // Adds the product entry read from the table File as one undoable
  // command; a refused table is named with its first problem, nothing added.
  void ImportTable(const QString& File, const TProductTableOptions& Options);
  // Opens the comparison of the selected entries.
  void CompareClick();
  void Help1Click();
  void About1Click();
  // Undo and redo of the document, after the field being edited is taken.
  void UndoClick();
  void RedoClick();

  // The program is told to end (a termination signal): nobody may be there
  // to answer a question, so none is asked. The unsaved catalogue goes to
  // the recovery copy, the lock of its file is released and the event
  // loops end. Returns the program's exit status: 0, or 1 when unsaved
  // changes could not be kept.
  int EndBySignal();
  // Asks once for each recovery copy that an ended session left: "恢复"
  // opens it under its file's name, unsaved; "删除" discards it; "以后再说"
  // keeps it for the next start.
  void OfferRecoveryCopies();
  TCatalogueRecovery& Recovery() const;
  // The file life-cycle: document, file guard, recovery copies, layouts.
  TCatalogueSession& Session() const { return *FSession; }
  // Opens a layout window on Layout (a layout of the session), or on a new
  // layout of the session when null.
  TLayoutWindow* OpenLayoutWindow(TLayoutDocument* Layout = nullptr);
  // A layout window on the layout file FileName (a dropped ".wtl"); a file
  // that cannot be read is named and no window stays.
  void OpenLayoutFile(const QString& FileName);
  // The windows of the session's open layouts, in the order they opened.
  std::vector<TLayoutWindow*> LayoutWindows() const;

  // For printing: the results chart and its caption.
  TPicture getCurrentGraph();
  QString getCurrentTxt() const;

  // Selects list row Row (from 0; -1: none) and makes its entry the
  // document's current entry (prepared and shown).
  void SelectRow(int Row);

  // State, for the windows above and for tests.
  const QString& CurrentFileName() const;
  // The list row of the current entry, from 0; -1 when there is none.
  int CurrentRow() const { return FCurrentRow; }
  TEntryList* EntryList() const { return FEntryList; }
  QTabWidget* Pages() const { return FPages; }
  const std::vector<IDisplayForm*>& DisplayList() const { return FDisplayList; }
  QAction* Action(const char* Name) const;
  static QString DisplayName();

  TAsk Ask;
  TChooseFile ChooseOpenFile;
  TChooseFile ChooseSaveFile;
  TShowMessage ShowMessage;
  TChoose Choose;

 protected:
  void closeEvent(QCloseEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void CreateActions();
  void CreateLayout();
  bool AskToSave();  // false: the user cancelled, or the catalogue could not be saved
  // Save and Save As; false when nothing was written (cancelled or failed).
  bool SaveCatalogue();
  bool SaveCatalogueAs();
  void StartNewCatalogue();
  void ListCatalogue();
  void CleanItemList();
  // Lets a page field that is still being edited write into the entry.
  void CommitPendingEdit();
  // Takes every page off the tabs (they stay for their kind) and empties
  // DisplayList; DeletePages frees both page sets.
  void RemovePages();
  void DeletePages();
  void SetItemCount(int ItemCount);
  void AddNewTurbine(TTurbineInfo* NewItem);
  void AddEntry(std::unique_ptr<TTurbineInfo> Entry, const QString& Name);
  void ConnectDocument();
  void ConnectSession();
  TLayoutWindow* LayoutWindowOf(const TLayoutDocument& Layout) const;
  // After a Save As (also one that Save needed): caption, data path, recent files.
  void SavedUnderNewName();
  // The list and the caption of the catalogue the session has just taken up.
  void ShowOpenedCatalogue();
  static QString RecoveryChoices();
  // What the document reports.
  void ShowCurrentEntry(TTurbineInfo* Entry);
  void EntryChanged(TTurbineInfo* Entry);
  void EntryAdded(TTurbineInfo* Entry);
  void EntryRemoving(TTurbineInfo* Entry);
  void DisplayTurbine(TTurbineInfo* Item);
  // The pages of one entry kind, built the first time an entry of the kind
  // is shown.
  struct TPageSet {
    std::vector<QWidget*> Pages;       // owned by the tabs or by FPageStore
    std::vector<IDisplayForm*> Forms;  // the same pages
    QStringList Captions;
  };
  void ShowPageSet(const TTurbineInfo* Item);
  void BuildPageSet(TEntryKind Kind, TPageSet& Set);
  void ShowMinMaxResults();
  void RowChanged(int Row);
  void ListSorted();
  // The user chose the tab Index: its page shows the current entry anew.
  // The window's own changes of the tabs are quiet (RemovePages,
  // DisplayTurbine), where every page is filled anyway.
  void TabChanged(int Index);
  // Reads FileName into a fresh catalogue and lists it; a file that cannot
  // be opened or is refused leaves a new, empty, untitled catalogue. Tell
  // shows the error or the warning about a file not read completely. When
  // someone else has the file open and the user cancels, nothing changes
  // and the result is false.
  bool OpenCatalogueFile(const QString& FileName, const TShowMessage& Tell);
  void SetCaption(const QString& Name);
  // Takes up Copy as the open catalogue; false when the user kept what is
  // open, or the copy cannot be read (it stays then).
  bool RestoreCopy(const TRecoveryCopy& Copy);

  TCatalogueSession* FSession;    // owned by this window
  TCatalogueDocument* FDocument;  // the session's
  int FCurrentRow = -1;
  QAction* FUndoAction = nullptr;  // owned by this window
  QAction* FRedoAction = nullptr;
  std::vector<IDisplayForm*> FDisplayList;  // pages in tab order; owned by the tabs
  TPageSet FPageSets[2];                    // product, measurement
  int FShownSet = -1;                       // index of the set on the tabs, or -1
  QWidget* FPageStore;                      // hidden parent of the pages not on the tabs

  QSplitter* FSplitter = nullptr;
  QTabWidget* FPages = nullptr;
  TEntryList* FEntryList = nullptr;
};
