/*
 * Shows how the level of one turbine at one receiver comes about, band by band, for the chosen
 * wind speed. ShowLayout stores pointers to the layout and the sound powers and refills the two
 * lists; ChoosePath sets the choice from code. Both end in ShowPath, as does each change by the
 * user, and ShowPath recalculates the path and fills the table from nothing. The view copies
 * neither object, so both must still exist whenever the user changes a choice.
 */
#include "catalogue/ui/layout_path_view.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "catalogue/calc/immission_texts.h"
#include "common/qt_text/qt_text.h"

namespace texts = immission_texts;

namespace {

// The column order is shared by the header labels and the values array in ShowPath; a new column
// has to go into all three at the same place. pcCount stays last, as it is the number of columns.
enum TPathCol { pcAlpha, pcAdiv, pcAatm, pcAs, pcAm, pcAr, pcAgr, pcLwA, pcLw, pcLfT, pcCount };

// Values not above kNoValue mean "missing" and appear as text instead of a number.
QString Number(double AValue, int ADecimals) {
  return AValue > kNoValue ? QString::number(AValue, 'f', ADecimals)
                           : ToQString(texts::kNoValueText);
}

}  // namespace

TLayoutPathView::TLayoutPathView(QWidget* Parent) : QWidget(Parent) {
  setObjectName(QStringLiteral("LayoutPathView"));
  FTurbine = new QComboBox;
  FTurbine->setObjectName(QStringLiteral("PathTurbine"));
  FTurbine->setAccessibleName(ToQString(texts::Turbine()));
  FReceiver = new QComboBox;
  FReceiver->setObjectName(QStringLiteral("PathReceiver"));
  FReceiver->setAccessibleName(ToQString(texts::Receiver()));
  FSpeed = new QSpinBox;
  FSpeed->setObjectName(QStringLiteral("PathSpeed"));
  FSpeed->setAccessibleName(ToQString(texts::WindSpeed()));
  FSpeed->setRange(kMinWindSpeed, kMaxWindSpeed);
  FSpeed->setValue(10);
  FSummary = new QLabel;
  // The extra row after the bands holds the total.
  FTable = new QTableWidget(kPropagationBandCount + 1, pcCount);
  FTable->setObjectName(QStringLiteral("PathTable"));
  FTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FTable->setHorizontalHeaderLabels(
      {QStringLiteral("α [dB/km]"), QStringLiteral("Adiv"), QStringLiteral("Aatm"),
       QStringLiteral("As"), QStringLiteral("Am"), QStringLiteral("Ar"), QStringLiteral("Agr"),
       QStringLiteral("LwA [dB(A)]"), QStringLiteral("Lw [dB]"), QStringLiteral("LfT [dB(A)]")});
  QStringList bands;
  for (double f : kPropagationBandNominal) bands << QStringLiteral("%1 Hz").arg(f);
  bands << ToQString(texts::Total());
  FTable->setVerticalHeaderLabels(bands);
  FTable->horizontalHeader()->setDefaultSectionSize(82);

  auto* choice = new QHBoxLayout;
  auto label = [](const std::u16string& AText, QWidget* ABuddy) {
    auto* l = new QLabel(ToQString(AText));
    l->setBuddy(ABuddy);
    return l;
  };
  choice->addWidget(label(texts::Turbine(), FTurbine));
  choice->addWidget(FTurbine, 1);
  choice->addWidget(label(texts::Receiver(), FReceiver));
  choice->addWidget(FReceiver, 1);
  choice->addWidget(label(texts::WindSpeed(), FSpeed));
  choice->addWidget(FSpeed);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(choice);
  layout->addWidget(FSummary);
  layout->addWidget(FTable, 1);

  // Connected last, so setting the start speed above does not trigger ShowPath. The signals'
  // values are ignored, because ShowPath reads all three controls itself.
  for (QComboBox* combo : {FTurbine, FReceiver})
    connect(combo, &QComboBox::currentIndexChanged, this, [this] { ShowPath(); });
  connect(FSpeed, &QSpinBox::valueChanged, this, [this] { ShowPath(); });
}

void TLayoutPathView::ShowLayout(const TImmissionLayout& Layout,
                                 const std::vector<TTurbineSoundPower>& Sources) {
  // Replaced before the lists are refilled, so ShowPath at the end works with names, layout and
  // sources of the same call.
  FLayout = &Layout;
  FSources = &Sources;
  auto refill = [](QComboBox* ACombo, const QStringList& ANames) {
    // Without the block, refilling the turbines would run ShowPath while the receiver list still
    // belongs to the previous layout.
    const QSignalBlocker block(ACombo);
    // Keeps the choice by position, not by name. With the fifth of five chosen and three names
    // left, min(4, 2) picks the third; an empty list gives -1, and the max brings a later refill
    // back to the first entry.
    const int current = std::max(ACombo->currentIndex(), 0);
    ACombo->clear();
    ACombo->addItems(ANames);
    ACombo->setCurrentIndex(std::min(current, static_cast<int>(ANames.size()) - 1));
  };
  QStringList turbines;
  for (const TLayoutTurbine& turbine : Layout.Turbines()) turbines << ToQString(turbine.Name);
  QStringList receivers;
  for (const TLayoutReceiver& receiver : Layout.Receivers()) receivers << ToQString(receiver.Name);
  refill(FTurbine, turbines);
  refill(FReceiver, receivers);
  ShowPath();
}

void TLayoutPathView::ChoosePath(int Turbine, int Receiver, int WindSpeed) {
  // Blocks all three controls so the path is calculated once, not after each setting with a
  // mixture of old and new choices. An index outside its list leaves nothing chosen, and the spin
  // box clamps the speed to its range.
  const QSignalBlocker a(FTurbine), b(FReceiver), c(FSpeed);
  FTurbine->setCurrentIndex(Turbine);
  FReceiver->setCurrentIndex(Receiver);
  FSpeed->setValue(WindSpeed);
  ShowPath();
}

void TLayoutPathView::ShowPath() {
  const int t = FTurbine->currentIndex();
  const int r = FReceiver->currentIndex();
  // Cleared before the checks, so an early return leaves an empty table and not the previous
  // path's numbers.
  FTable->clearContents();
  FSummary->clear();
  // Covers the time before the first ShowLayout, empty lists and a Sources vector shorter than the
  // turbine list.
  if (!FLayout || !FSources || t < 0 || r < 0 || t >= static_cast<int>(FSources->size()) ||
      t >= FLayout->TurbineCount() || r >= FLayout->ReceiverCount())
    return;
  const TImmissionConditions& conditions = FLayout->Conditions();
  // Sources run parallel to the layout's turbines: the same index means the same turbine.
  const TTurbineSoundPower& source = (*FSources)[t];
  // Geometry and attenuation take no wind speed here; the speed enters only with PathLevels below.
  const TPathBreakdown path =
      PathBreakdown(FLayout->Turbine(t), source.HubHeight, FLayout->Receiver(r), conditions,
                    BandAbsorption(conditions.Air));
  const TPathLevels levels = PathLevels(source, path, FSpeed->value());
  FSummary->setText(
      QStringLiteral("d = %1 m, dp = %2 m, hs = %3 m, hr = %4 m, q = %5, Cmet = %6 dB")
          .arg(path.Distance, 0, 'f', 1)
          .arg(path.GroundDistance, 0, 'f', 1)
          .arg(path.SourceHeight, 0, 'f', 1)
          .arg(path.ReceiverHeight, 0, 'f', 1)
          .arg(path.MiddleFactor, 0, 'f', 2)
          .arg(path.Cmet, 0, 'f', 2));
  auto set = [this](int ARow, int ACol, const QString& AText) {
    auto* item = new QTableWidgetItem(AText);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FTable->setItem(ARow, ACol, item);
  };
  for (int b = 0; b < kPropagationBandCount; ++b) {
    const TBandAttenuation& band = path.Bands[b];
    // In the order of TPathCol, as the loop uses the column as the index: pcAgr is 6 and picks
    // band.Agr().
    const double values[pcCount] = {band.Alpha,
                                    band.Adiv,
                                    band.Aatm,
                                    band.Ground.Source,
                                    band.Ground.Middle,
                                    band.Ground.Receiver,
                                    band.Agr(),
                                    levels.SoundPowerA[b],
                                    levels.SoundPower[b],
                                    levels.ImmissionA[b]};
    // α gets three decimals, the other columns one. The total row below is filled only in its last
    // column, so its other cells stay empty.
    for (int c = 0; c < pcCount; ++c) set(b, c, Number(values[c], c == pcAlpha ? 3 : 1));
  }
  set(kPropagationBandCount, pcLfT, Number(levels.Total, 1));
}
