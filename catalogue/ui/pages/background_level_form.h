#pragma once

#include <QWidget>
#include <memory>

#include "catalogue/ui/pages/display_form.h"

class TTurbineMeasurementInformation;

// Page "背景数据" of a measurement entry: the background points and the
// background correction type. Controls by object name: cmbCorrection,
// btnAdd, btnRemove, BackgroundGrid.
class TBackgroundLevelForm : public QWidget, public IDisplayForm {
  Q_OBJECT

 public:
  explicit TBackgroundLevelForm(ICatalogueState& State, QWidget* Parent = nullptr);
  ~TBackgroundLevelForm() override;

  void DisplayItem(TTurbineInfo* Item) override;
  void CleanForm() override {}
  void SetReadonlyMode(bool Mode) override;
  void setResultType(TResultType T);

  TOnRecalc OnRecalc;
  TOnPointInfoChanged OnPointInfoChanged;

 private:
  struct TControls;
  void AddClick();
  void RemoveClick();
  void CorrectionChanged();
  void Recalc();

  ICatalogueState& FState;
  TTurbineMeasurementInformation* MeasureItem = nullptr;  // not owned
  std::unique_ptr<TControls> FControls;
};
