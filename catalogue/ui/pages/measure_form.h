#pragma once

#include "catalogue/ui/pages/point_page.h"

// Page "测量数据" of a measurement entry: the measured points (wind speed
// and band levels) and the result type. Controls by object name: cmbResultType,
// btnAdd, btnRemove, ListGrid.
class TMeasureForm : public TPointPage {
  Q_OBJECT

 public:
  explicit TMeasureForm(TCatalogueDocument& Document, QWidget* Parent = nullptr);

 protected:
  int ChoiceOf(const TTurbineMeasurementInformation& Entry) const override;
  void ChoiceChanged(int Index) override;
};
