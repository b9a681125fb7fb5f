#pragma once

#include <QMainWindow>
#include <QMessageBox>
#include <functional>
#include <memory>
#include <vector>

#include "catalogue/ui/catalogue_file_guard.h"
#include "catalogue/ui/pages/display_form.h"

class QAction;
class QSplitter;
class QTabWidget;
class TEntryList;
class TTurbineDatabase;

// Velmora's main window: owns the open catalogue, lists its entries, keeps
// one entry current and shows it in the tab pages of its kind; carries the
// file, entry, print and help commands.
class TFCatalogueForm : public QMainWindow, public ICatalogueState {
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

  // ICatalogueState
  TTurbineDatabase* Catalogue() const override { return FCatalogue.get(); }
  TTurbineInfo* CurrentEntry() const override { return FCurrentItem; }

  // Commands.
  void NewClick();
  void OpenClick();
  void SaveClick();
  void SaveAsClick();
  void PrintButtonClick();
  void btnAddFullOctaveClick();
  void btnAddOneThirdOctaveClick();
  void btnAddFullOctaveMeasurementClick();
  void btnAddOneThirdOctaveMeasurementClick();
  void btnRemoveClick();
  void CloneItem();
  void Help1Click();
  void About1Click();

  // Page callbacks.
  void UpdateTurbine();
  void RecalcLw();
  void RecalcMeasurementLw();
  void UpdatePointInfo();

  // For printing: the results chart and its caption.
  QImage getCurrentGraph();
  QString getCurrentTxt() const;

  // Selects list row Row (1-based, as the rows below the header count) and
  // makes its entry current: display and recalculation.
  void SelectRow(int Row);

  // State, for the windows above and for tests.
  const QString& CurrentFileName() const { return FFileName; }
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
  // Removes every tab with its page and empties DisplayList.
  void RemovePages();
  void SetItemCount(int ItemCount);
  void AddNewTurbine(TTurbineInfo* NewItem);
  void AddEntry(std::unique_ptr<TTurbineInfo> Entry);
  void DisplayTurbine(TTurbineInfo* Item);
  void BuildPageSet(TTurbineInfo* Item);
  void ShowMinMaxResults();
  void RowChanged(int Row);
  void ListSorted();
  void TabChanged(int Index);
  bool WriteCatalogue(const QString& FileName);
  // Reads FileName into a fresh catalogue and lists it; a file that cannot
  // be opened or is refused leaves a new, empty, untitled catalogue. Tell
  // shows the error or the warning about a file not read completely. When
  // someone else has the file open and the user cancels, nothing changes.
  void OpenCatalogueFile(const QString& FileName, const TShowMessage& Tell);
  void SetCaption(const QString& Name);

  std::unique_ptr<TTurbineDatabase> FCatalogue;  // the open catalogue, owned
  TTurbineInfo* FCurrentItem = nullptr;          // owned by the catalogue
  QString FFileName;
  // True when FFileName is the base name that Save As chose (its extension
  // removed), so that Save writes FFileName + ".wt", the file Save As wrote.
  bool FFileNameIsBase = false;
  // Protects the file that was read or last written from an unasked
  // replacement (damaged, unknown version, changed on disk).
  TCatalogueFileGuard FFileGuard;
  int FCurrentRow = 0;
  bool FRebuildingPages = false;
  std::vector<IDisplayForm*> FDisplayList;  // pages in tab order; owned by the tabs

  QSplitter* FSplitter = nullptr;
  QTabWidget* FPages = nullptr;
  TEntryList* FEntryList = nullptr;
};
