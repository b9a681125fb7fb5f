#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

#include "catalogue/ui/pages/display_form.h"

// Page "一般" of both page sets: the general data of an entry (name, maker,
// type, date, heights, speeds, roughness, notes, picture, reference
// spectrum; modes for product entries; R1, R0, temperature and pressure for
// measurement entries). Edits go straight into the entry.
class TGeneralForm : public QWidget, public IDisplayForm {
  Q_OBJECT

 public:
  // Reads State's current entry to choose the controls of its kind.
  explicit TGeneralForm(ICatalogueState& State, QWidget* Parent = nullptr);
  ~TGeneralForm() override;

  void DisplayItem(TTurbineInfo* Item) override;
  void CleanForm() override;
  void SetReadonlyMode(bool Mode) override;

  // Target of the measurement page's OnStyleChanged: rewrites the reference
  // grid's row titles, passes the entry's result type on to the measurement
  // and background pages, then recalculates when DisplayReady.
  void UpdateResultType(TResultType Style);

  TOnUpdate OnUpdate;
  TOnRecalc OnRecalc;
  TOnUpdateStyle OnUpdateMeasurement;
  TOnUpdateStyle OnUpdateBackground;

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
  bool Guarded() const;
  void ConnectHandlers();

  ICatalogueState& FState;
  TTurbineInfo* CurrentItem = nullptr;  // not owned
  std::unique_ptr<TControls> FControls;
  // True while the controls are being filled from the entry: their change
  // signals are then no edits.
  bool FFilling = false;
};
