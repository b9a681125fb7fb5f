#include "catalogue/ui/pages/measure_form.h"

<<<<<<< HEAD
=======
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "catalogue/model/catalogue_modified.h"
#include "catalogue/model/model_constants.h"
>>>>>>> main
#include "catalogue/model/turbine_measurement_information.h"

namespace {
// Wind speeds of measured points, m/s.
constexpr double kMaxMeasuredV10 = 50.0;
// Items of the result type list, in list order.
constexpr int kAWeightedItem = 0;
constexpr int kLinearItem = 1;
}  // namespace

TMeasureForm::TMeasureForm(TCatalogueDocument& Document, QWidget* Parent)
    : TPointPage(Document, pkMeasured, tr("测量类型"), {tr("A计权"), tr("线性 (Linear)")},
                 "cmbResultType", "ListGrid", kMaxMeasuredV10, Parent) {}

<<<<<<< HEAD
int TMeasureForm::ChoiceOf(const TTurbineMeasurementInformation& Entry) const {
  return Entry.ResultType() == mtLinear ? kLinearItem : kAWeightedItem;
=======
TMeasureForm::TMeasureForm(ICatalogueState& State, QWidget* Parent)
    : QWidget(Parent), FState(State), FControls(std::make_unique<TControls>()) {
  auto* Label = new QLabel(QCoreApplication::translate("TMeasureForm", "测量类型"), this);
  FControls->ResultTypeBox = new TveskComboBox(this);
  FControls->ResultTypeBox->setObjectName(QStringLiteral("cmbResultType"));
  FControls->ResultTypeBox->addItems(
      {QCoreApplication::translate("TMeasureForm", "A计权"),
       QCoreApplication::translate("TMeasureForm", "线性 (Linear)")});
  Label->setBuddy(FControls->ResultTypeBox);
  FControls->AddButton = new QPushButton(QCoreApplication::translate("TMeasureForm", "增加"), this);
  FControls->AddButton->setObjectName(QStringLiteral("btnAdd"));
  FControls->RemoveButton =
      new QPushButton(QCoreApplication::translate("TMeasureForm", "删除"), this);
  FControls->RemoveButton->setObjectName(QStringLiteral("btnRemove"));
  FControls->ListGrid = new TPointGrid(kMaxMeasuredV10, this);
  FControls->ListGrid->setObjectName(QStringLiteral("ListGrid"));
  FControls->ListGrid->setAccessibleName(QCoreApplication::translate("TMeasureForm", "测量数据"));

  auto* Top = new QHBoxLayout;
  Top->addWidget(Label);
  Top->addWidget(FControls->ResultTypeBox);
  Top->addStretch(1);
  Top->addWidget(FControls->AddButton);
  Top->addWidget(FControls->RemoveButton);
  auto* Layout = new QVBoxLayout(this);
  Layout->addLayout(Top);
  Layout->addWidget(FControls->ListGrid, 1);

  // The grid's layout follows the entry the main window shows now.
  const auto* Current = dynamic_cast<const TTurbineMeasurementInformation*>(FState.CurrentEntry());
  if (Current != nullptr) {
    FControls->ListGrid->Setup(Current->SpectrumSize(), Current->FreqSpectrum(),
                               Current->ResultType());
  } else {
    FControls->ListGrid->Setup(kOctaveBandCount, TTurbineInfo::CentreFrequencies(kOctaveBandCount),
                               mtAWeighted);
  }

  FControls->ListGrid->OnPointChanged = [this] { Recalc(); };
  connect(FControls->AddButton, &QPushButton::clicked, this, &TMeasureForm::AddClick);
  connect(FControls->RemoveButton, &QPushButton::clicked, this, &TMeasureForm::RemoveClick);
  connect(FControls->ResultTypeBox, &TveskComboBox::Change, this, &TMeasureForm::ResultTypeChanged);
>>>>>>> main
}

void TMeasureForm::ChoiceChanged(int Index) {
  const TResultType Type = Index == kLinearItem ? mtLinear : mtAWeighted;
  if (Type == MeasureItem->ResultType()) return;
  // The levels now read differently, and so do the results.
  FDocument.EditEntry(
      *MeasureItem, tr("测量类型"), FDocument.NewVisit(),
      ValueChange<TTurbineInfo>(0, MeasureItem->ResultType(), Type,
                                [](TTurbineInfo& E, TResultType V) { E.SetResultType(V); }),
      true);
}
