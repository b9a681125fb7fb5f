#pragma once

#include <QWidget>
#include <memory>

#include "catalogue/ui/pages/display_form.h"

class TTurbineMeasurementInformation;

// Page "测量数据" of a measurement entry: the measured points (wind speed
// and band levels) and the result type. Controls by object name: cmbResultType,
// btnAdd, btnRemove, ListGrid.
class TMeasureForm : public QWidget, public IDisplayForm {
  Q_OBJECT

 public:
  explicit TMeasureForm(ICatalogueState& State, QWidget* Parent = nullptr);
  ~TMeasureForm() override;

  void DisplayItem(TTurbineInfo* Item) override;
  void CleanForm() override {}
  void SetReadonlyMode(bool Mode) override;
  // Writes the last column's header from the entry's result type.
  void setResultType(TResultType T);

  TOnRecalc OnRecalc;
  TOnUpdateStyle OnStyleChanged;

 private:
  struct TControls;
  void AddClick();
  void RemoveClick();
  void ResultTypeChanged();
  void Recalc();

  ICatalogueState& FState;
  TTurbineMeasurementInformation* MeasureItem = nullptr;  // not owned
  std::unique_ptr<TControls> FControls;
};
