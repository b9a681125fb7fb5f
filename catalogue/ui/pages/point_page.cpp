#include "catalogue/ui/pages/point_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "catalogue/calc/decibel.h"
#include "catalogue/model/model_constants.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "controls/vesk_combo_box.h"

namespace {

// A point's place in its list, and the point itself while it is out of the
// list (before it is added and after it is removed).
struct TPlacedPoint {
  TPointKind Kind;
  int Index;
  std::unique_ptr<TBackgroundMeasurement> Held;
};

void Insert(TTurbineMeasurementInformation& Entry, TPlacedPoint& Point) {
  if (Point.Kind == pkMeasured)
    Entry.MeasurementList().Insert(
        Point.Index,
        std::unique_ptr<TMeasurement>(static_cast<TMeasurement*>(Point.Held.release())));
  else
    Entry.BackgroundList().Insert(Point.Index, std::move(Point.Held));
}

void Extract(TTurbineMeasurementInformation& Entry, TPlacedPoint& Point) {
  if (Point.Kind == pkMeasured)
    Point.Held = Entry.MeasurementList().Extract(Point.Index);
  else
    Point.Held = Entry.BackgroundList().Extract(Point.Index);
}

}  // namespace

TPointPage::TPointPage(TCatalogueDocument& Document, TPointKind Kind, const QString& ChoiceLabel,
                       const QStringList& ChoiceItems, const char* ChoiceName, const char* GridName,
                       double MaxV10, QWidget* Parent)
    : QWidget(Parent),
      FDocument(Document),
      FKind(Kind),
      FChoice(new TveskComboBox(this)),
      FAddButton(new QPushButton(tr("增加"), this)),
      FRemoveButton(new QPushButton(tr("删除"), this)),
      FGrid(new TPointGrid(MaxV10, this)) {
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
    if (MeasureItem != nullptr && FChoice->Value() >= 0) ChoiceChanged(FChoice->Value());
  });
  ShowChangesOf(Document, this);
}

TPointPage::~TPointPage() = default;

void TPointPage::DisplayItem(TTurbineInfo* Item) {
  MeasureItem = dynamic_cast<TTurbineMeasurementInformation*>(Item);
  if (MeasureItem == nullptr) {
    FGrid->Fill(nullptr, FKind);
    return;
  }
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
  const int Size = MeasureItem->SpectrumSize();
  auto Point = std::make_shared<TPlacedPoint>();
  Point->Kind = FKind;
  Point->Index = PointCount(*MeasureItem, FKind);
  if (FKind == pkMeasured)
    Point->Held = std::make_unique<TMeasurement>(Size);
  else
    Point->Held = std::make_unique<TBackgroundMeasurement>(Size);
  TEntryChange Change{
      [Point](TTurbineInfo& E) { Insert(static_cast<TTurbineMeasurementInformation&>(E), *Point); },
      [Point](TTurbineInfo& E) {
        Extract(static_cast<TTurbineMeasurementInformation&>(E), *Point);
      }};
  FDocument.EditEntry(*MeasureItem, FKind == pkMeasured ? tr("增加测量点") : tr("增加背景点"), 0,
                      std::move(Change), true);
}

void TPointPage::RemoveClick() {
  if (MeasureItem == nullptr) return;
  const int Index = FGrid->SelectedPoint();
  if (Index < 0) return;
  auto Point = std::make_shared<TPlacedPoint>();
  Point->Kind = FKind;
  Point->Index = Index;
  TEntryChange Change{[Point](TTurbineInfo& E) {
                        Extract(static_cast<TTurbineMeasurementInformation&>(E), *Point);
                      },
                      [Point](TTurbineInfo& E) {
                        Insert(static_cast<TTurbineMeasurementInformation&>(E), *Point);
                      }};
  FDocument.EditEntry(*MeasureItem, FKind == pkMeasured ? tr("删除测量点") : tr("删除背景点"), 0,
                      std::move(Change), true);
}

void TPointPage::PointEdited(int Index, int Col, double Value) {
  if (MeasureItem == nullptr) return;
  const TBackgroundMeasurement& Point = PointOf(*MeasureItem, FKind, Index);
  struct TValues {
    double V10;
    std::vector<double> Bands;
    double Lw;
  };
  TValues Old{Point.V10(), Point.LwSpectrum(), Point.Lw()};
  TValues New = Old;
  if (Col == TPointGrid::kV10Column) {
    New.V10 = Value;
  } else {
    const size_t Band = static_cast<size_t>(Col - TPointGrid::kFirstBandColumn);
    if (Band >= New.Bands.size()) return;
    New.Bands[Band] = Value;
    // The total is the energetic sum of the bands.
    New.Lw = TDecibel::Add(New.Bands);
  }
  if (New.V10 == Old.V10 && New.Bands == Old.Bands) return;
  const TPointKind Kind = FKind;
  const auto Set = [Kind, Index](TTurbineMeasurementInformation& E, const TValues& V) {
    TBackgroundMeasurement& P = PointOf(E, Kind, Index);
    P.SetV10(V.V10);
    P.LwSpectrum() = V.Bands;
    P.SetLw(V.Lw);
  };
  // Cells of one paste make one command.
  const int Key = Index * (MeasureItem->SpectrumSize() + TPointGrid::kFirstBandColumn + 1) + Col;
  FDocument.EditEntry(*MeasureItem, FKind == pkMeasured ? tr("测量数据") : tr("背景数据"),
                      FDocument.TurnVisit(),
                      ValueChange<TTurbineMeasurementInformation>(Key, Old, New, Set), true);
}

const TTurbineInfo* TPointPage::Shown() const {
  return MeasureItem;
}
