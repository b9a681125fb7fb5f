#pragma once

#include "catalogue/ui/pages/point_page.h"

// Page "背景数据" of a measurement entry: the background points and the
// background correction type. Controls by object name: cmbCorrection,
// btnAdd, btnRemove, BackgroundGrid.
class TBackgroundLevelForm : public TPointPage {
  Q_OBJECT

 public:
  explicit TBackgroundLevelForm(TCatalogueDocument& Document, QWidget* Parent = nullptr);

 protected:
  int ChoiceOf(const TTurbineMeasurementInformation& Entry) const override;
  void ChoiceChanged(int Index) override;
};
