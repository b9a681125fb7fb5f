#pragma once

#include <QStringList>
#include <QWidget>
#include <memory>

#include "catalogue/ui/pages/display_form.h"
#include "catalogue/ui/pages/page_edits.h"
#include "catalogue/ui/pages/point_grid.h"

class QPushButton;
class TTurbineMeasurementInformation;
class TveskComboBox;

// The common part of the pages of measured and of background points: a
// choice above the point grid (result type or background correction), the
// add and remove buttons and the grid. Every edit is an undoable command of
// the document.
class TPointPage : public QWidget, public IDisplayForm {
  Q_OBJECT

 public:
  ~TPointPage() override;

  void DisplayItem(TTurbineInfo* Item) override;
  // The entry shown (not owned), or null.
  const TTurbineInfo* Shown() const;
  void CleanForm() override {}
  void SetReadonlyMode(bool Mode) override;

 protected:
  // Names: the objects' names of the choice and the grid.
  TPointPage(TCatalogueDocument& Document, TPointKind Kind, const QString& ChoiceLabel,
             const QStringList& ChoiceItems, const char* ChoiceName, const char* GridName,
             QWidget* Parent);

  // The choice's item for the entry (-1: none), and the command that
  // makes item Index the entry's choice.
  virtual int ChoiceOf(const TTurbineMeasurementInformation& Entry) const = 0;
  virtual void ChoiceChanged(int Index) = 0;

  TCatalogueDocument& FDocument;
  TTurbineMeasurementInformation* MeasureItem = nullptr;  // not owned

 private:
  void AddClick();
  void RemoveClick();
  void PointEdited(int Index, int Col, double Value);

  TPointKind FKind;
  TveskComboBox* FChoice;      // owned by the page
  QPushButton* FAddButton;     // owned by the page
  QPushButton* FRemoveButton;  // owned by the page
  TPointGrid* FGrid;           // owned by the page
};
