#include "catalogue/ui/pages/background_level_form.h"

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
// Wind speeds of background points, m/s.
constexpr double kMaxBackgroundV10 = 40.0;
}  // namespace

// Item index = BackgroundCorrectionType.
TBackgroundLevelForm::TBackgroundLevelForm(TCatalogueDocument& Document, QWidget* Parent)
    : TPointPage(
          Document, pkBackground, tr("修正"),
          {tr("无修正, 使用所有尺寸"), tr("L测量-L背景>3 dB(荷兰)"), tr("L测量-L背景>6 dB(IEC)")},
          "cmbCorrection", "BackgroundGrid", kMaxBackgroundV10, Parent) {}

<<<<<<< HEAD
int TBackgroundLevelForm::ChoiceOf(const TTurbineMeasurementInformation& Entry) const {
  return Entry.BackgroundCorrectionType();
=======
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
>>>>>>> main
}

void TBackgroundLevelForm::ChoiceChanged(int Index) {
  if (Index == MeasureItem->BackgroundCorrectionType()) return;
  FDocument.EditEntry(
      *MeasureItem, tr("修正"), FDocument.NewVisit(),
      ValueChange<TTurbineMeasurementInformation>(
          0, MeasureItem->BackgroundCorrectionType(), Index,
          [](TTurbineMeasurementInformation& E, int V) { E.SetBackgroundCorrectionType(V); }),
      true);
}
