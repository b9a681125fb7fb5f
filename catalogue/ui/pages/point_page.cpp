/*
 * Joins a choice box, two buttons and a point grid into a page that edits one list of points of a
 * measurement entry. User actions become commands given to FDocument.Apply, and the handlers do
 * not touch the grid themselves: when the document reports the entry as changed, DisplayItem reads
 * it again. MeasureItem links the two directions, and while it is null the handlers do nothing.
 * What the choice means is left to the derived class through ChoiceOf and ChoiceChanged.
 */
#include "catalogue/ui/pages/point_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "catalogue/model/model_constants.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "controls/vesk_combo_box.h"

TPointPage::TPointPage(TCatalogueDocument& Document, TPointKind Kind, const QString& ChoiceLabel,
                       const QStringList& ChoiceItems, const char* ChoiceName, const char* GridName,
                       QWidget* Parent)
    : QWidget(Parent),
      FDocument(Document),
      FKind(Kind),
      FChoice(new TveskComboBox(this)),
      FAddButton(new QPushButton(tr("增加"), this)),
      FRemoveButton(new QPushButton(tr("删除"), this)),
      FGrid(new TPointGrid(Kind, this)) {
  auto* Label = new QLabel(ChoiceLabel, this);
  FChoice->setObjectName(QString::fromLatin1(ChoiceName));
  FChoice->addItems(ChoiceItems);
  Label->setBuddy(FChoice);
  FAddButton->setObjectName(QStringLiteral("btnAdd"));
  FRemoveButton->setObjectName(QStringLiteral("btnRemove"));
  FGrid->setObjectName(QString::fromLatin1(GridName));
  FGrid->setAccessibleName(Kind == pkMeasured ? tr("测量数据") : tr("背景数据"));

  auto* Top = new QHBoxLayout;
  Top->addWidget(Label);
  Top->addWidget(FChoice);
  Top->addStretch(1);
  Top->addWidget(FAddButton);
  Top->addWidget(FRemoveButton);
  auto* Layout = new QVBoxLayout(this);
  Layout->addLayout(Top);
  Layout->addWidget(FGrid, 1);

  // The grid's layout follows the entry the document shows now.
  const auto* Current =
      dynamic_cast<const TTurbineMeasurementInformation*>(FDocument.CurrentEntry());
  // Without a measurement entry the grid starts with the octave bands and A-weighting. DisplayItem
  // sets it up again if an entry with another band count arrives.
  if (Current != nullptr)
    FGrid->Setup(Current->SpectrumSize(), Current->FreqSpectrum(), Current->ResultType());
  else
    FGrid->Setup(kOctaveBandCount, TTurbineInfo::CentreFrequencies(kOctaveBandCount), mtAWeighted);

  FGrid->OnPointEdited = [this](int Index, int Col, double Value) {
    PointEdited(Index, Col, Value);
  };
  connect(FAddButton, &QPushButton::clicked, this, &TPointPage::AddClick);
  connect(FRemoveButton, &QPushButton::clicked, this, &TPointPage::RemoveClick);
  connect(FChoice, &TveskComboBox::Change, this, [this] {
    // A negative value means that no item is chosen, so there is nothing to store.
    if (MeasureItem != nullptr && FChoice->Value() >= 0) ChoiceChanged(FChoice->Value());
  });
  ShowChangesOf(Document, this);
}

TPointPage::~TPointPage() = default;

void TPointPage::DisplayItem(TTurbineInfo* Item) {
  MeasureItem = dynamic_cast<TTurbineMeasurementInformation*>(Item);
  // An entry of another kind fails the cast and is treated like null: the grid is emptied and the
  // choice box keeps its last item.
  if (MeasureItem == nullptr) {
    FGrid->Fill(nullptr, FKind);
    return;
  }
  // Columns are rebuilt only when the band count differs. The result type can change while the
  // count stays the same, which is why the total header is written separately below.
  if (FGrid->SpectrumSize() != MeasureItem->SpectrumSize())
    FGrid->Setup(MeasureItem->SpectrumSize(), MeasureItem->FreqSpectrum(),
                 MeasureItem->ResultType());
  FGrid->Fill(MeasureItem, FKind);
  FGrid->SetTotalHeader(MeasureItem->ResultType());
  // A stored choice outside the list shows no item.
  const int Choice = ChoiceOf(*MeasureItem);
  FChoice->SetValue(Choice >= 0 && Choice < FChoice->count() ? Choice : -1);
}

void TPointPage::SetReadonlyMode(bool Mode) {
  SetDirectChildrenEnabled(*this, Mode);
}

void TPointPage::AddClick() {
  if (MeasureItem == nullptr) return;
  // The grid gets its new row through the document's change report, not here.
  FDocument.Apply(*MeasureItem, AddPoint(*MeasureItem, FKind), 0);
}

void TPointPage::RemoveClick() {
  if (MeasureItem == nullptr) return;
  // SelectedPoint gives -1 when no data row is selected, and that value is passed on to
  // RemovePoint as it is.
  FDocument.Apply(*MeasureItem, RemovePoint(*MeasureItem, FKind, FGrid->SelectedPoint()), 0);
}

void TPointPage::PointEdited(int Index, int Col, double Value) {
  if (MeasureItem == nullptr) return;
  // Grid columns become band indexes: column 1 is the wind speed, column 2 is band 0 and column 9
  // is band 7. The grid has already held back the number and total columns.
  const int Band = Col == TPointGrid::kV10Column ? kPointV10 : Col - TPointGrid::kFirstBandColumn;
  // Cells of one paste make one command.
  FDocument.Apply(*MeasureItem, SetPoint(*MeasureItem, FKind, Index, Band, Value),
                  FDocument.TurnVisit());
}

const TTurbineInfo* TPointPage::Shown() const {
  return MeasureItem;
}
