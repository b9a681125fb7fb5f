#include "catalogue/ui/pages/measure_form.h"

#include "catalogue/model/turbine_measurement_information.h"

namespace {
// Items of the result type list, in list order.
constexpr int kAWeightedItem = 0;
constexpr int kLinearItem = 1;
}  // namespace

TMeasureForm::TMeasureForm(TCatalogueDocument& Document, QWidget* Parent)
    : TPointPage(Document, pkMeasured, tr("测量类型"), {tr("A计权"), tr("线性 (Linear)")},
                 "cmbResultType", "ListGrid", Parent) {}

int TMeasureForm::ChoiceOf(const TTurbineMeasurementInformation& Entry) const {
  return Entry.ResultType() == mtLinear ? kLinearItem : kAWeightedItem;
}

void TMeasureForm::ChoiceChanged(int Index) {
  const TResultType Type = Index == kLinearItem ? mtLinear : mtAWeighted;
  // The levels now read differently, and so do the results.
  FDocument.Apply(*MeasureItem,
                  SetField(*MeasureItem, TEntryField::ResultType, static_cast<int>(Type)),
                  FDocument.NewVisit());
}
