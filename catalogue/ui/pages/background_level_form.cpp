#include "catalogue/ui/pages/background_level_form.h"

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
// Wind speeds of background points, m/s.
constexpr double kMaxBackgroundV10 = 40.0;

using TBackgroundPoints = TPointListOf<TBackgroundList, TBackgroundMeasurement>;
}  // namespace

struct TBackgroundLevelForm::TControls {
  TveskComboBox* CorrectionBox = nullptr;
  QPushButton* AddButton = nullptr;
  QPushButton* RemoveButton = nullptr;
  TPointGrid* BackgroundGrid = nullptr;
  std::unique_ptr<TBackgroundPoints> Points;  // over MeasureItem's list
};

TBackgroundLevelForm::TBackgroundLevelForm(ICatalogueState& State, QWidget* Parent)
    : QWidget(Parent), FState(State), FControls(std::make_unique<TControls>()) {
  auto* Label = new QLabel(QCoreApplication::translate("TBackgroundLevelForm", "修正"), this);
  FControls->CorrectionBox = new TveskComboBox(this);
  FControls->CorrectionBox->setObjectName(QStringLiteral("cmbCorrection"));
  // Item index = BackgroundCorrectionType.
  FControls->CorrectionBox->addItems(
      {QCoreApplication::translate("TBackgroundLevelForm", "无修正, 使用所有尺寸"),
       QCoreApplication::translate("TBackgroundLevelForm", "L测量-L背景>3 dB(荷兰)"),
       QCoreApplication::translate("TBackgroundLevelForm", "L测量-L背景>6 dB(IEC)")});
  Label->setBuddy(FControls->CorrectionBox);
  FControls->AddButton =
      new QPushButton(QCoreApplication::translate("TBackgroundLevelForm", "增加"), this);
  FControls->AddButton->setObjectName(QStringLiteral("btnAdd"));
  FControls->RemoveButton =
      new QPushButton(QCoreApplication::translate("TBackgroundLevelForm", "删除"), this);
  FControls->RemoveButton->setObjectName(QStringLiteral("btnRemove"));
  FControls->BackgroundGrid = new TPointGrid(kMaxBackgroundV10, this);
  FControls->BackgroundGrid->setObjectName(QStringLiteral("BackgroundGrid"));
  FControls->BackgroundGrid->setAccessibleName(
      QCoreApplication::translate("TBackgroundLevelForm", "背景数据"));

  auto* Top = new QHBoxLayout;
  Top->addWidget(Label);
  Top->addWidget(FControls->CorrectionBox);
  Top->addStretch(1);
  Top->addWidget(FControls->AddButton);
  Top->addWidget(FControls->RemoveButton);
  auto* Layout = new QVBoxLayout(this);
  Layout->addLayout(Top);
  Layout->addWidget(FControls->BackgroundGrid, 1);

  // The grid's layout follows the entry the main window shows now.
  const auto* Current = dynamic_cast<const TTurbineMeasurementInformation*>(FState.CurrentEntry());
  if (Current != nullptr) {
    FControls->BackgroundGrid->Setup(Current->SpectrumSize(), Current->FreqSpectrum(),
                                     Current->ResultType());
  } else {
    FControls->BackgroundGrid->Setup(
        kOctaveBandCount, TTurbineInfo::CentreFrequencies(kOctaveBandCount), mtAWeighted);
  }
  setResultType(Current != nullptr ? Current->ResultType() : mtAWeighted);

  FControls->BackgroundGrid->OnPointChanged = [this] { Recalc(); };
  connect(FControls->AddButton, &QPushButton::clicked, this, &TBackgroundLevelForm::AddClick);
  connect(FControls->RemoveButton, &QPushButton::clicked, this, &TBackgroundLevelForm::RemoveClick);
  connect(FControls->CorrectionBox, &TveskComboBox::Change, this,
          &TBackgroundLevelForm::CorrectionChanged);
}

TBackgroundLevelForm::~TBackgroundLevelForm() = default;

void TBackgroundLevelForm::DisplayItem(TTurbineInfo* Item) {
  MeasureItem = dynamic_cast<TTurbineMeasurementInformation*>(Item);
  TPointGrid* Grid = FControls->BackgroundGrid;
  if (MeasureItem == nullptr) {
    FControls->Points.reset();
    Grid->Fill(nullptr);
    return;
  }
  if (Grid->SpectrumSize() != MeasureItem->SpectrumSize()) {
    Grid->Setup(MeasureItem->SpectrumSize(), MeasureItem->FreqSpectrum(),
                MeasureItem->ResultType());
  }
  FControls->Points = std::make_unique<TBackgroundPoints>(MeasureItem->BackgroundList());
  Grid->Fill(FControls->Points.get());
  setResultType(MeasureItem->ResultType());
  // A stored type outside the list shows no item.
  const int Type = MeasureItem->BackgroundCorrectionType();
  FControls->CorrectionBox->SetValue(Type >= 0 && Type < FControls->CorrectionBox->count() ? Type
                                                                                           : -1);
}

void TBackgroundLevelForm::SetReadonlyMode(bool Mode) {
  SetDirectChildrenEnabled(*this, Mode);
}

void TBackgroundLevelForm::setResultType(TResultType T) {
  // The entry's own type rules; T serves only before an entry is shown.
  FControls->BackgroundGrid->SetTotalHeader(MeasureItem != nullptr ? MeasureItem->ResultType() : T);
}

void TBackgroundLevelForm::Recalc() {
  if (OnRecalc) OnRecalc();
}

void TBackgroundLevelForm::AddClick() {
  if (MeasureItem == nullptr) return;
  if (FControls->BackgroundGrid->AddPoint()) Recalc();
}

void TBackgroundLevelForm::RemoveClick() {
  if (MeasureItem == nullptr) return;
  if (FControls->BackgroundGrid->RemoveSelectedPoint()) Recalc();
}

void TBackgroundLevelForm::CorrectionChanged() {
  if (MeasureItem == nullptr) return;
  const int Type = FControls->CorrectionBox->Value();
  if (Type < 0 || Type == MeasureItem->BackgroundCorrectionType()) return;
  MeasureItem->SetBackgroundCorrectionType(Type);
  // The correction type is saved with the entry.
  SetCatalogueModified(true);
  if (DisplayReady()) Recalc();
}
