/*
 * Lets the user pick points from a GIS file and map its fields onto layout members, then adds the
 * result to the document. Choosing a file reads its layers, which rebuilds the mapping rows, which
 * recalculates the points; a change further down the form repeats just the steps after it. Update
 * keeps either usable points or a refusal text, and accept inserts the kept points. FBuilding
 * holds the handlers back while lists are refilled. Code that drives the dialog sets the file
 * first, then layer and kind, and the fields and fixed values last, since a rebuild discards them.
 */
#include "catalogue/ui/layout_import_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <set>

#include "catalogue/document/layout_document.h"
#include "lib/text.h"

namespace {

// The key stays the identifier in the maps and object names; just the row's label is translated. A
// key with no label here is shown as it is.
QString MemberLabel(const QString& Member) {
  if (Member == QLatin1String("name")) return TLayoutImportDialog::tr("名称");
  if (Member == QLatin1String("hubHeight")) return TLayoutImportDialog::tr("轮毂高度 [m]");
  if (Member == QLatin1String("entryName")) return TLayoutImportDialog::tr("目录条目名称");
  if (Member == QLatin1String("entryType")) return TLayoutImportDialog::tr("目录条目类型");
  if (Member == QLatin1String("mode")) return TLayoutImportDialog::tr("运行模式");
  if (Member == QLatin1String("elevation")) return TLayoutImportDialog::tr("地面高程 [m]");
  if (Member == QLatin1String("height")) return TLayoutImportDialog::tr("接收点高度 [m]");
  if (Member == QLatin1String("limit")) return TLayoutImportDialog::tr("限值 [dB(A)]");
  return Member;
}

QString Q(const std::string& Utf8) { return QString::fromUtf8(Utf8.data(), qsizetype(Utf8.size())); }

// Selects the item whose data is Value; false when there is none.
bool SelectData(QComboBox* Box, const QVariant& Value) {
  // Matches the item data, not the shown text, so translated labels do not matter. On a miss the
  // present choice stays.
  const int I = Box->findData(Value);
  if (I < 0) return false;
  Box->setCurrentIndex(I);
  return true;
}

}  // namespace

TLayoutImportDialog::TLayoutImportDialog(TLayoutDocument& Document, QWidget* Parent)
    : QDialog(Parent), FDocument(Document) {
  setObjectName(QStringLiteral("LayoutImportDialog"));
  setWindowTitle(tr("导入风力发电机或接收点"));
  setMinimumWidth(520);  // room for a file path
  auto* layout = new QVBoxLayout(this);
  auto* source = new QFormLayout;
  auto* fileRow = new QHBoxLayout;
  FFile = new QLineEdit(this);
  FFile->setObjectName(QStringLiteral("ImportFile"));
  auto* browse = new QPushButton(tr("浏览(&B)..."), this);
  fileRow->addWidget(FFile, 1);
  fileRow->addWidget(browse);
  source->addRow(tr("文件:"), fileRow);
  FLayer = new QComboBox(this);
  FLayer->setObjectName(QStringLiteral("ImportLayer"));
  source->addRow(tr("图层:"), FLayer);
  FKind = new QComboBox(this);
  FKind->setObjectName(QStringLiteral("ImportKind"));
  // The enum travels as int item data: SetKind finds the item by it, and BuildMemberRows and
  // Import cast it back.
  FKind->addItem(tr("风力发电机"), int(TImportKind::ikTurbines));
  FKind->addItem(tr("接收点"), int(TImportKind::ikReceivers));
  source->addRow(tr("导入为:"), FKind);
  FSourceCrs = new QLineEdit(this);
  FSourceCrs->setObjectName(QStringLiteral("ImportSourceCrs"));
  source->addRow(tr("源坐标系:"), FSourceCrs);
  FXField = new QComboBox(this);
  FYField = new QComboBox(this);
  FXField->setObjectName(QStringLiteral("ImportXField"));
  FYField->setObjectName(QStringLiteral("ImportYField"));
  source->addRow(tr("X 列 (CSV):"), FXField);
  source->addRow(tr("Y 列 (CSV):"), FYField);
  layout->addLayout(source);
  auto* mapping = new QLabel(tr("字段映射:"), this);
  layout->addWidget(mapping);
  FMembers = new QFormLayout;
  layout->addLayout(FMembers);
  FCount = new QLabel(this);
  FCount->setObjectName(QStringLiteral("ImportCount"));
  layout->addWidget(FCount);
  FError = new QLabel(this);
  FError->setObjectName(QStringLiteral("ImportError"));
  FError->setWordWrap(true);
  FError->setStyleSheet(QStringLiteral("color: #b00000"));
  layout->addWidget(FError);
  FButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(FButtons);

  // Connected after all widgets exist: the first addItem on FKind moves its index from -1 to 0 and
  // would run BuildMemberRows while FMembers is still null.
  connect(browse, &QPushButton::clicked, this, [this] { BrowseClick(); });
  connect(FFile, &QLineEdit::editingFinished, this, [this] { ReadLayers(); });
  connect(FLayer, &QComboBox::currentIndexChanged, this, [this] { BuildMemberRows(); });
  connect(FKind, &QComboBox::currentIndexChanged, this, [this] { BuildMemberRows(); });
  connect(FSourceCrs, &QLineEdit::textChanged, this, [this] { Update(); });
  connect(FXField, &QComboBox::currentIndexChanged, this, [this] { Update(); });
  connect(FYField, &QComboBox::currentIndexChanged, this, [this] { Update(); });
  connect(FButtons, &QDialogButtonBox::accepted, this, &TLayoutImportDialog::accept);
  connect(FButtons, &QDialogButtonBox::rejected, this, &TLayoutImportDialog::reject);
  // Builds the rows for the default kind and, through Update, starts with the request for a file
  // and OK disabled.
  BuildMemberRows();
}

void TLayoutImportDialog::SetFile(const QString& File) {
  FFile->setText(File);
  // setText does not emit editingFinished, so the layers are read here.
  ReadLayers();
}

void TLayoutImportDialog::SetLayer(const QString& Layer) {
  // An unknown name gives index -1: no layer is selected and the field lists offer no file fields.
  FLayer->setCurrentIndex(FLayer->findText(Layer));
}

void TLayoutImportDialog::SetKind(TImportKind Kind) { SelectData(FKind, int(Kind)); }

bool TLayoutImportDialog::SetField(const QString& Member, const QString& Field) {
  // Rows exist only for the members of the present kind, so a member of the other kind can give
  // false too.
  const auto It = FFieldBoxes.find(Member);
  return It != FFieldBoxes.end() && SelectData(It->second, Field);
}

void TLayoutImportDialog::SetFixedValue(const QString& Member, const QString& Value) {
  if (const auto It = FFixedEdits.find(Member); It != FFixedEdits.end()) It->second->setText(Value);
}

void TLayoutImportDialog::SetSourceCrs(const QString& Crs) { FSourceCrs->setText(Crs); }

void TLayoutImportDialog::SetXYFields(const QString& XField, const QString& YField) {
  // Each changed choice runs Update, so an error may show between the two calls. An unknown field
  // leaves its box as it was.
  SelectData(FXField, XField);
  SelectData(FYField, YField);
}

int TLayoutImportDialog::PointCount() const {
  return int(FPoints.Turbines.size() + FPoints.Receivers.size());
}

QString TLayoutImportDialog::ErrorText() const { return FErrorText; }

void TLayoutImportDialog::BrowseClick() {
  const QString File = QFileDialog::getOpenFileName(
      this, tr("导入风力发电机或接收点"), FFile->text(),
      tr("GIS 文件 (*.gpkg *.shp *.geojson *.json *.kml *.dxf *.csv);;所有文件 (*)"));
  // A cancelled file dialog returns an empty name; the present file and mapping then stay.
  if (!File.isEmpty()) SetFile(File);
}

void TLayoutImportDialog::ReadLayers() {
  // clear and addItem change the current layer; without the flag each change would rebuild the
  // rows from a half-filled list.
  FBuilding = true;
  FLayers.clear();
  FLayer->clear();
  QString Refusal;
  if (!FFile->text().isEmpty()) {
    try {
      FLayers = ReadPointSourceLayers(FFile->text().toStdString());
    } catch (const std::exception& E) {
      Refusal = Q(E.what());
    }
  }
  // Items follow the order of FLayers, because BuildMemberRows uses the combo index as an index
  // into it.
  for (const TPointSourceLayer& L : FLayers) FLayer->addItem(Q(L.Name));
  FBuilding = false;
  BuildMemberRows();
  // Set after BuildMemberRows, whose Update clears FErrorText and would put the general "no
  // layers" text over the reader's own reason. OK is already disabled, as FLayers is empty.
  if (!Refusal.isEmpty()) {
    FErrorText = Refusal;
    FError->setText(Refusal);
  }
}

void TLayoutImportDialog::BuildMemberRows() {
  if (FBuilding) return;
  FBuilding = true;
  while (FMembers->rowCount() > 0) FMembers->removeRow(0);
  // removeRow deleted the widgets of the old rows, so these pointers must go before anything looks
  // them up.
  FFieldBoxes.clear();
  FFixedEdits.clear();
  const int LayerIndex = FLayer->currentIndex();
  const TPointSourceLayer* Layer =
      LayerIndex >= 0 && LayerIndex < int(FLayers.size()) ? &FLayers[size_t(LayerIndex)] : nullptr;
  // Text and data are both the field name. The entries put in before it carry an empty string as
  // data, which Import reads as "no field".
  const auto FillFields = [Layer](QComboBox* Box) {
    if (!Layer) return;
    for (const std::string& F : Layer->Fields) Box->addItem(Q(F), Q(F));
  };
  for (QComboBox* Box : {FXField, FYField}) {
    Box->clear();
    Box->addItem(tr("(几何)"), QString());
    FillFields(Box);
  }
  const bool LayoutHasCrs = !FDocument.Layout().Georeference().CoordinateSystem.empty();
  // Only a hint about what to type: a layer with its own system needs no entry, otherwise the text
  // depends on whether the layout has a system. Import passes on whatever is entered.
  FSourceCrs->setPlaceholderText(Layer && Layer->HasCoordinateSystem ? tr("文件自带坐标系")
                                 : LayoutHasCrs ? tr("文件没有坐标系: 例如 EPSG:25832")
                                                : tr("本地坐标 (布局没有坐标系)"));
  const auto Kind = TImportKind(FKind->currentData().toInt());
  for (const std::string& M : ImportMembers(Kind)) {
    const QString Member = Q(M);
    auto* Box = new QComboBox(this);
    Box->setObjectName(QStringLiteral("ImportField_") + Member);
    Box->addItem(tr("(不导入)"), QString());
    if (Member == QLatin1String("elevation")) Box->addItem(tr("(点的 Z)"), Q(kImportPointZ));
    // Fields must be in the box before the preselection, which compares exactly: a field "Name" is
    // not chosen for the member "name", and the first entry then stays.
    FillFields(Box);
    // A field named as the member is the likely choice.
    SelectData(Box, Member);
    connect(Box, &QComboBox::currentIndexChanged, this, [this] { Update(); });
    FFieldBoxes[Member] = Box;
    auto* Row = new QHBoxLayout;
    auto* Fixed = new QLineEdit(this);
    Fixed->setObjectName(QStringLiteral("ImportFixed_") + Member);
    Fixed->setPlaceholderText(tr("或固定值"));
    connect(Fixed, &QLineEdit::textChanged, this, [this] { Update(); });
    FFixedEdits[Member] = Fixed;
    Row->addWidget(Box, 1);
    Row->addWidget(Fixed, 1);
    FMembers->addRow(MemberLabel(Member), Row);
  }
  // Released before Update, which returns at once while the flag is set.
  FBuilding = false;
  Update();
}

TPointImport TLayoutImportDialog::Import() const {
  TPointImport I;
  I.Kind = TImportKind(FKind->currentData().toInt());
  I.Layer = FLayer->currentText().toStdString();
  I.SourceCrs = FSourceCrs->text().trimmed().toStdString();
  I.XField = FXField->currentData().toString().toStdString();
  I.YField = FYField->currentData().toString().toStdString();
  // A chosen field wins over a fixed value, and a member with neither is left out. Both maps are
  // filled together in BuildMemberRows, so at() finds each key.
  for (const auto& [Member, Box] : FFieldBoxes) {
    const QString Field = Box->currentData().toString();
    const QString Fixed = FFixedEdits.at(Member)->text().trimmed();
    if (!Field.isEmpty())
      I.Fields[Member.toStdString()] = Field.toStdString();
    else if (!Fixed.isEmpty())
      I.Values[Member.toStdString()] = Fixed.toStdString();
  }
  return I;
}

// Recalculates everything from the controls. Afterwards a refusal text and kept points never exist
// together, which OK and accept rely on.
void TLayoutImportDialog::Update() {
  if (FBuilding) return;
  FPoints = {};
  FErrorText.clear();
  if (FLayers.empty()) {
    FErrorText = FFile->text().isEmpty() ? tr("请选择文件") : tr("文件没有图层");
  } else {
    try {
      // A layout without a coordinate system passes an empty one as the target.
      const std::string& Crs = FDocument.Layout().Georeference().CoordinateSystem;
      FPoints = ImportPoints(FFile->text().toStdString(), Import(),
                             Crs.empty() ? TCoordinateSystem() : CalculationCoordinateSystem(Crs));
    } catch (const std::exception& E) {
      FErrorText = Q(E.what());
    }
  }
  if (FErrorText.isEmpty()) {
    // The layout's names stay unique, as its file requires.
    std::set<std::u16string> Names;
    for (const TLayoutTurbine& T : FDocument.Layout().Turbines()) Names.insert(T.Name);
    for (const TLayoutReceiver& R : FDocument.Layout().Receivers()) Names.insert(R.Name);
    // One set serves turbines and receivers, old and new. With "WT1" in the layout, a file giving
    // "WT2" twice is refused at its second "WT2", and a receiver named "WT1" is refused as well.
    // Only the first clash is reported.
    const auto Check = [&](const std::u16string& Name) {
      if (FErrorText.isEmpty() && !Names.insert(Name).second)
        FErrorText = tr("名称 \"%1\" 已在布局中或重复出现").arg(QString::fromStdU16String(Name));
    };
    for (const TLayoutTurbine& T : FPoints.Turbines) Check(T.Name);
    for (const TLayoutReceiver& R : FPoints.Receivers) Check(R.Name);
    // One clash refuses the whole import, so no partial set of points can be inserted.
    if (!FErrorText.isEmpty()) FPoints = {};
  }
  FCount->setText(tr("将增加 %n 个点", nullptr, PointCount()));
  FError->setText(FErrorText);
  FButtons->button(QDialogButtonBox::Ok)->setEnabled(FErrorText.isEmpty() && PointCount() > 0);
}

void TLayoutImportDialog::accept() {
  // Repeats the condition of the OK button, because accept can also be called directly.
  if (!FErrorText.isEmpty() || PointCount() == 0) return;
  // The inserts sit between BeginEdits and EndEdits to form one command. The count is read anew
  // for each insert, so points are appended in their imported order.
  FDocument.BeginEdits(tr("导入 %n 个点", nullptr, PointCount()));
  for (const TLayoutTurbine& T : FPoints.Turbines)
    FDocument.InsertTurbine(FDocument.Layout().TurbineCount(), T, tr("导入风力发电机"));
  for (const TLayoutReceiver& R : FPoints.Receivers)
    FDocument.InsertReceiver(FDocument.Layout().ReceiverCount(), R, tr("导入接收点"));
  FDocument.EndEdits();
  // A second accept without a new Update finds no points and adds nothing.
  FPoints = {};
  QDialog::accept();
}
