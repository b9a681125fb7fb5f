#pragma once

#include <QWidget>
#include <memory>

#include "catalogue/ui/pages/display_form.h"
#include "catalogue/ui/pages/page_edits.h"

class TTurbineProductInformation;

// Page "Lw以及功率" of a product entry: the wind-speed reference of the
// input and the Lw and power tables per operating mode.
class TProductInfoForm : public QWidget, public IDisplayForm {
  Q_OBJECT

 public:
  explicit TProductInfoForm(TCatalogueDocument& Document, QWidget* Parent = nullptr);
  ~TProductInfoForm() override;

  void DisplayItem(TTurbineInfo* Item) override;
  // The entry shown (not owned), or null.
  const TTurbineInfo* Shown() const;
  void CleanForm() override {}
  void SetReadonlyMode(bool) override {}
  void SetGridProps(TTurbineProductInformation& Item);

 private:
  struct TControls;  // the page's widgets, all owned by Qt's widget tree
  void WriteSpeedTitle();
  void CellDone(bool Lw, int Col, int Row);

  TCatalogueDocument& FDocument;
  TTurbineProductInformation* CurrentItem = nullptr;  // not owned
  std::unique_ptr<TControls> FControls;
};
