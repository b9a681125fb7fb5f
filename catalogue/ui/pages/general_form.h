#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

#include "catalogue/model/picture.h"
#include "catalogue/ui/pages/display_form.h"
#include "catalogue/ui/pages/page_edits.h"

// Page "一般" of both page sets: the general data of an entry (name, maker,
// type, date, heights, speeds, roughness, notes, picture, reference
// spectrum; modes for product entries; R1, R0, temperature and pressure for
// measurement entries). Every edit goes to the document as an undoable
// command; the page shows the entry again when the document reports it
// changed. The handlers listen to what only the user does (a field's
// Change, a choice in a list, a field left, a cell committed), so showing
// an entry is never an edit.
class TGeneralForm : public QWidget, public IDisplayForm {
  Q_OBJECT

 public:
  // Reads the document's current entry to choose the controls of its kind.
  explicit TGeneralForm(TCatalogueDocument& Document, QWidget* Parent = nullptr);
  ~TGeneralForm() override;

  void DisplayItem(TTurbineInfo* Item) override;
  // The entry shown (not owned), or null.
  const TTurbineInfo* Shown() const;
  void CleanForm() override;
  void SetReadonlyMode(bool Mode) override;

  // The picture file the user picks for "add picture" (empty: cancelled);
  // by default the platform's file-open dialog. Tests answer it.
  std::function<QString()> ChoosePictureFile;
  // Tells the user why a picture cannot be taken; by default a warning box.
  std::function<void(const QString&)> ShowError;

  // The entry last given to DisplayItem (not owned).
  TTurbineInfo* Item() const { return CurrentItem; }
  // The picture as shown (empty when the entry has none).
  QImage ShownPicture() const;
  // Runs "add picture": ChoosePictureFile, then the file goes into the entry.
  void AddPicture();
  void RemovePicture();

 private:
  struct TControls;  // the page's widgets, all owned by Qt's widget tree
  void CreateControls();
  void FillSpectrum();
  void WriteRowTitles();
  void ShowR0();
  void ShowPicture();
  void ApplyKind(const TTurbineInfo* Kind);
  void ConnectHandlers();
  // Widget (one of the page's fields) edits Field of the entry shown.
  void Bind(QWidget* Widget, TEntryField Field);
  void SetPicture(TPicture Picture);

  TCatalogueDocument& FDocument;
  TFieldVisits* FVisits;                // owned by this page
  TTurbineInfo* CurrentItem = nullptr;  // not owned
  std::unique_ptr<TControls> FControls;
};
