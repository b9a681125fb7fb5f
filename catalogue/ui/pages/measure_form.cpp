#include "catalogue/ui/pages/measure_form.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "catalogue/model/catalogue_modified.h"
#include "catalogue/model/model_constants.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/ui/pages/point_grid.h"
#include "controls/vesk_combo_box.h"

namespace {
// Wind speeds of measured points, m/s.
constexpr double kMaxMeasuredV10 = 50.0;
// Items of the result type list, in list order.
constexpr int kAWeightedItem = 0;
constexpr int kLinearItem = 1;

using TMeasuredPoints = TPointListOf<TMeasurementList, TMeasurement>;
}  // namespace

struct TMeasureForm::TControls {
  TveskComboBox* ResultTypeBox = nullptr;
  QPushButton* AddButton = nullptr;
  QPushButton* RemoveButton = nullptr;
  TPointGrid* ListGrid = nullptr;
  std::unique_ptr<TMeasuredPoints> Points;  // over MeasureItem's list
};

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
}

TMeasureForm::~TMeasureForm() = default;

void TMeasureForm::DisplayItem(TTurbineInfo* Item) {
  MeasureItem = dynamic_cast<TTurbineMeasurementInformation*>(Item);
  TPointGrid* Grid = FControls->ListGrid;
  if (MeasureItem == nullptr) {
    FControls->Points.reset();
    Grid->Fill(nullptr);
    return;
  }
  if (Grid->SpectrumSize() != MeasureItem->SpectrumSize()) {
    Grid->Setup(MeasureItem->SpectrumSize(), MeasureItem->FreqSpectrum(),
                MeasureItem->ResultType());
  }
  FControls->Points = std::make_unique<TMeasuredPoints>(MeasureItem->MeasurementList());
  Grid->Fill(FControls->Points.get());
  FControls->ResultTypeBox->SetValue(MeasureItem->ResultType() == mtLinear ? kLinearItem
                                                                           : kAWeightedItem);
  setResultType(MeasureItem->ResultType());
}

void TMeasureForm::SetReadonlyMode(bool Mode) {
  SetDirectChildrenEnabled(*this, Mode);
}

void TMeasureForm::setResultType(TResultType T) {
  // The entry's own type rules; T serves only before an entry is shown.
  FControls->ListGrid->SetTotalHeader(MeasureItem != nullptr ? MeasureItem->ResultType() : T);
}

void TMeasureForm::Recalc() {
  if (OnRecalc) OnRecalc();
}

void TMeasureForm::AddClick() {
  if (MeasureItem == nullptr) return;
  if (FControls->ListGrid->AddPoint()) Recalc();
}

void TMeasureForm::RemoveClick() {
  if (MeasureItem == nullptr) return;
  if (FControls->ListGrid->RemoveSelectedPoint()) Recalc();
}

void TMeasureForm::ResultTypeChanged() {
  if (MeasureItem == nullptr) return;
  const TResultType Type =
      FControls->ResultTypeBox->Value() == kLinearItem ? mtLinear : mtAWeighted;
  if (Type == MeasureItem->ResultType()) return;
  MeasureItem->SetResultType(Type);
  // The levels now read differently: a change to save.
  SetCatalogueModified(true);
  if (OnStyleChanged) OnStyleChanged(Type);
}
