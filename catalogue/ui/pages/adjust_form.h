#pragma once

#include <QWidget>
#include <memory>

#include "catalogue/ui/pages/display_form.h"
#include "catalogue/ui/pages/page_edits.h"

class TTurbineMeasurementInformation;

// Page "方向性" of a measurement entry: LAeq samples at up to six distances
// and the resulting direction correction ΔL. Controls by object name:
// cmbNrOfPoints, DeltaLGrid, edtDeltaL.
class TAdjustForm : public QWidget, public IDisplayForm {
  Q_OBJECT

 public:
  explicit TAdjustForm(TCatalogueDocument& Document, QWidget* Parent = nullptr);
  ~TAdjustForm() override;

  void DisplayItem(TTurbineInfo* Item) override;
  // The entry shown (not owned), or null.
  const TTurbineInfo* Shown() const;
  void CleanForm() override {}
  void SetReadonlyMode(bool Mode) override;

  // ΔL of the entry's samples (dB); also writes each sample's ΔLi into the
  // grid's last row.
  double calcDeltaL();

 private:
  struct TControls;
  // The number of samples the cells may be edited for.
  int SampleCount() const;
  void ClearSampleColumns(int FirstColumn);
  void NrOfPointsChanged();
  void CellEdited(int ACol, int ARow);

  TCatalogueDocument& FDocument;
  TTurbineMeasurementInformation* MeasureItem = nullptr;  // not owned
  std::unique_ptr<TControls> FControls;
};
