/*
 * Feeds the turbine, receiver and result tables and supplies the drop-down editor of the entry
 * cell. The two editable models keep no rows of their own: reads go straight to the layout, and an
 * accepted cell edit hands a changed copy of the row to the document, whose AboutToChange and
 * Changed signals come back here as Qt's begin and end calls. The document must send these two in
 * pairs around an insertion, a removal or a reset. The turbine model also looks its entries up in
 * the catalogue to mark missing ones and unknown modes. The result model is reset as a whole after
 * an evaluation.
 */
#include "catalogue/ui/layout_table_models.h"

#include <QColor>
#include <QComboBox>
#include <QLocale>
#include <QTimer>
#include <cmath>
#include <optional>

#include "catalogue/calc/immission_sound_power.h"
#include "catalogue/calc/layout_ranges.h"
#include "catalogue/calc/immission_texts.h"
#include "catalogue/document/catalogue_document.h"
#include "catalogue/document/layout_document.h"
#include "catalogue/document/layout_evaluation.h"
#include "catalogue/model/turbine_database.h"
#include "catalogue/model/turbine_info.h"
#include "catalogue/model/turbine_product_information.h"
#include "common/qt_text/qt_text.h"

namespace texts = immission_texts;

namespace {

constexpr int kShownDecimals = 1;
const QColor kOverLimitColor(255, 190, 190);
const QColor kProblemColor(160, 0, 0);

QString ShownNumber(double Value) {
  return QString::number(Value, 'f', kShownDecimals);
}

// Every digit the value has: the shortest text that reads back as Value.
QString ExactNumber(double Value) {
  // The shortest form gives "0.1" for 0.1, not a padded 17-digit text, and a cell opened and
  // confirmed unchanged still gives back the same double.
  return QString::number(Value, 'g', QLocale::FloatingPointShortest);
}

// The exact value as a tooltip where the table shows fewer digits.
QVariant ExactTip(double Value) {
  // 12.34 is shown as "12.3", which reads back as 12.3, so the tip is "12.34"; 12.5 and 300
  // survive the round trip and get no tip.
  if (ShownNumber(Value).toDouble() == Value) return {};
  return ExactNumber(Value);
}

// The typed number within the range the layout file admits for Field; none
// for text that is no number or lies outside. Both the C locale's and the
// user's decimal separator are read.
std::optional<double> ReadNumber(const QString& Text, TLayoutField Field) {
  // The C locale goes first, so "1.500" is 1.5 even for a user whose locale groups thousands with
  // a dot. ExactNumber writes with a point as well, so the text an editor opens with is read back
  // as the same number in any locale.
  bool ok = false;
  double value = QLocale::c().toDouble(Text.trimmed(), &ok);
  if (!ok) value = QLocale().toDouble(Text.trimmed(), &ok);
  if (!ok || !LayoutFieldRange(Field).Admits(value)) return std::nullopt;
  return value;
}

// An entry named "A" of type "B" reads "A (B)"; without a type the brackets are dropped. This is
// for display, while ReferenceList carries the reference itself.
QString EntryText(const TEntryReference& Entry) {
  return Entry.Type.empty() ? ToQString(Entry.Name)
                            : ToQString(Entry.Name) + QStringLiteral(" (") +
                                  ToQString(Entry.Type) + QLatin1Char(')');
}

// Name first, type second, exactly two items: setData refuses another length and reads them by
// position, and the editor's findData compares the lists as a whole.
QStringList ReferenceList(const TEntryReference& Entry) {
  return {ToQString(Entry.Name), ToQString(Entry.Type)};
}

// The modes Entry offers: a product entry's mode count, one for a
// measurement entry.
int ModeCount(const TTurbineInfo& Entry) {
  // The kind must be tested before the cast below, because static_cast checks nothing at run time.
  if (Entry.Kind() != ekProduct) return 1;
  return static_cast<const TTurbineProductInformation&>(Entry).ModeInformationList().Count();
}

// Whether Name is the name of another row than Row.
template <class List>
bool NameTaken(const List& Rows, int Row, const std::u16string& Name) {
  // Skipping Row lets a cell be confirmed with the name it already has. The match is exact, so
  // names that differ only in case count as different.
  for (int r = 0; r < static_cast<int>(Rows.size()); ++r)
    if (r != Row && Rows[r].Name == Name) return true;
  return false;
}

}  // namespace

// ---------------------------------------------------------------- rows

TLayoutRowsModel::TLayoutRowsModel(TLayoutDocument& Layout, TRowKinds Kinds, int Columns,
                                   QObject* Parent)
    : QAbstractTableModel(Parent), FLayout(Layout), FKinds(Kinds), FColumns(Columns) {
  // Both signals are needed: the begin calls must run while the layout still has its old rows and
  // the end calls once it has the new ones, because rowCount reads the layout live.
  connect(&Layout, &TLayoutDocument::AboutToChange, this, &TLayoutRowsModel::AboutToChange);
  connect(&Layout, &TLayoutDocument::Changed, this, &TLayoutRowsModel::Changed);
}

int TLayoutRowsModel::rowCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : LayoutRows();
}

int TLayoutRowsModel::columnCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : FColumns;
}

// Announces a coming change to the views. Kinds of the other table match no branch, so inserting a
// receiver leaves the turbine rows alone, while a reset concerns both tables. One signal covers
// one row, hence the same index as first and last.
void TLayoutRowsModel::AboutToChange(const TLayoutChange& Change) {
  if (Change.Kind == FKinds.Inserted)
    beginInsertRows({}, Change.Index, Change.Index);
  else if (Change.Kind == FKinds.Removed)
    beginRemoveRows({}, Change.Index, Change.Index);
  else if (Change.Kind == TLayoutChangeKind::lcReset)
    beginResetModel();
}

// Closes what AboutToChange opened, so both must test the same kinds; a begin without its end
// leaves the views out of step with the rows. A changed row has no begin call: its cells from
// column 0 to FColumns - 1 are reported, 0 to 5 for a turbine.
void TLayoutRowsModel::Changed(const TLayoutChange& Change) {
  if (Change.Kind == FKinds.Inserted)
    endInsertRows();
  else if (Change.Kind == FKinds.Removed)
    endRemoveRows();
  else if (Change.Kind == TLayoutChangeKind::lcReset)
    endResetModel();
  else if (Change.Kind == FKinds.Changed)
    Q_EMIT dataChanged(index(Change.Index, 0), index(Change.Index, FColumns - 1));
}

// ---------------------------------------------------------------- turbines

TTurbineTableModel::TTurbineTableModel(TLayoutDocument& Layout,
                                       const TCatalogueDocument& Catalogue, QObject* Parent)
    : TLayoutRowsModel(Layout,
                       {TLayoutChangeKind::lcTurbineInserted,
                        TLayoutChangeKind::lcTurbineRemoved,
                        TLayoutChangeKind::lcTurbineChanged},
                       tcCount, Parent),
      FCatalogue(Catalogue) {
  // The entry cells show whether the catalogue has their entry, and which
  // modes it offers.
  for (auto signal : {&TCatalogueDocument::EntryAdded, &TCatalogueDocument::EntryChanged})
    connect(&Catalogue, signal, this, &TTurbineTableModel::EntriesChanged);
  connect(&Catalogue, &TCatalogueDocument::CatalogueReplaced, this,
          &TTurbineTableModel::EntriesChanged);
  // The cells are reread from the event loop, after the code that sent EntryRemoving has returned;
  // read inside the signal, the catalogue could still hold the entry that is going. With the model
  // as context, the call is dropped if the model is destroyed first.
  connect(&Catalogue, &TCatalogueDocument::EntryRemoving, this,
          [this] { QTimer::singleShot(0, this, &TTurbineTableModel::EntriesChanged); });
}

int TTurbineTableModel::LayoutRows() const {
  return FLayout.Layout().TurbineCount();
}

QVariant TTurbineTableModel::headerData(int Section, Qt::Orientation Orientation,
                                        int Role) const {
  if (Role != Qt::DisplayRole) return {};
  if (Orientation == Qt::Vertical) return Section + 1;
  const std::u16string headers[] = {texts::Name(),  texts::X(),    texts::Y(),
                                    texts::Entry(), texts::Mode(), texts::HubHeight()};
  return Section >= 0 && Section < tcCount ? QVariant(ToQString(headers[Section])) : QVariant();
}

Qt::ItemFlags TTurbineTableModel::flags(const QModelIndex& Index) const {
  return QAbstractTableModel::flags(Index) | Qt::ItemIsEditable;
}

QVariant TTurbineTableModel::data(const QModelIndex& Index, int Role) const {
  if (!Index.isValid() || Index.row() >= rowCount()) return {};
  const TLayoutTurbine& turbine = FLayout.Layout().Turbine(Index.row());
  const TTurbineDatabase* catalogue = FCatalogue.Catalogue();
  // Null both when no catalogue is open and when the catalogue lacks the entry; the cells below
  // treat the two cases alike.
  const TTurbineInfo* entry = catalogue ? FindEntry(*catalogue, turbine.Entry) : nullptr;
  const bool edit = Role == Qt::EditRole;
  switch (Index.column()) {
    case tcName:
      if (Role == Qt::DisplayRole || edit) return ToQString(turbine.Name);
      break;
    case tcX:
    case tcY: {
      const double value = Index.column() == tcX ? turbine.X : turbine.Y;
      if (Role == Qt::DisplayRole) return ShownNumber(value);
      if (edit) return ExactNumber(value);
      if (Role == Qt::ToolTipRole) return ExactTip(value);
      if (Role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
      break;
    }
    case tcEntry:
      if (Role == Qt::DisplayRole)
        return entry ? EntryText(turbine.Entry) : EntryText(turbine.Entry) + QStringLiteral(" ?");
      if (edit || Role == kEntryReferenceRole) return ReferenceList(turbine.Entry);
      if (Role == Qt::ForegroundRole && !entry) return kProblemColor;
      if (Role == Qt::ToolTipRole && !entry) return ToQString(texts::EntryNotFound());
      break;
    case tcMode: {
      // Without an entry there is nothing to check the mode against, so it counts as valid and
      // only the entry cell shows the problem. For an entry with 3 modes, 1 to 3 are valid and 4
      // is marked.
      const bool valid = !entry || (turbine.Mode >= 1 && turbine.Mode <= ModeCount(*entry));
      if (Role == Qt::DisplayRole || edit) return QString::number(turbine.Mode);
      if (Role == Qt::ForegroundRole && !valid) return kProblemColor;
      if (Role == Qt::ToolTipRole && !valid) return ToQString(texts::NoSuchMode());
      if (Role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
      break;
    }
    case tcHubHeight:
      if (Role == Qt::DisplayRole)
        return turbine.HubHeight ? ShownNumber(*turbine.HubHeight) : QString();
      if (edit) return turbine.HubHeight ? ExactNumber(*turbine.HubHeight) : QString();
      if (Role == Qt::ToolTipRole && turbine.HubHeight) return ExactTip(*turbine.HubHeight);
      if (Role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
      break;
    default:
      break;
  }
  return {};
}

// Works on a copy of the turbine and hands it to SetTurbine at the very end, so a refused value
// returns false before the document is touched. The views are not refreshed here: that comes with
// the document's Changed signal.
bool TTurbineTableModel::setData(const QModelIndex& Index, const QVariant& Value, int Role) {
  if (!Index.isValid() || Index.row() >= rowCount() ||
      (Role != Qt::EditRole && Role != kEntryReferenceRole))
    return false;
  const int row = Index.row();
  TLayoutTurbine turbine = FLayout.Layout().Turbine(row);
  const QString text = Value.toString();
  switch (Index.column()) {
    case tcName: {
      const std::u16string name = text.trimmed().toStdU16String();
      if (name.empty() || NameTaken(FLayout.Layout().Turbines(), row, name)) return false;
      turbine.Name = name;
      break;
    }
    case tcX:
    case tcY: {
      // A coordinate left empty is 0.
      const std::optional<double> value =
          text.trimmed().isEmpty()
              ? 0.0
              : ReadNumber(text, Index.column() == tcX ? TLayoutField::lfTurbineX
                                                       : TLayoutField::lfTurbineY);
      if (!value) return false;
      (Index.column() == tcX ? turbine.X : turbine.Y) = *value;
      break;
    }
    case tcEntry: {
      // A plain typed string becomes a list of one item here and is refused; it takes the {name,
      // type} pair to get through.
      const QStringList reference = Value.toStringList();
      if (reference.size() != 2) return false;
      // Mode and hub height stay as they were. If the mode is 5 and the new entry has 3, the
      // choice is still accepted and data() marks the mode cell.
      turbine.Entry = {reference[0].toStdU16String(), reference[1].toStdU16String()};
      break;
    }
    case tcMode: {
      bool ok = false;
      const int mode = text.trimmed().isEmpty() ? 1 : text.trimmed().toInt(&ok);
      if (!text.trimmed().isEmpty() && !ok) return false;
      // The entry says which modes there are; without it, any from 1.
      const TTurbineDatabase* catalogue = FCatalogue.Catalogue();
      const TTurbineInfo* entry = catalogue ? FindEntry(*catalogue, turbine.Entry) : nullptr;
      // Two limits apply: the layout file's range, then the entry's mode count. So 4 is refused
      // for an entry with 3 modes, but without the entry the file's range alone decides.
      if (!LayoutFieldRange(TLayoutField::lfTurbineMode).Admits(mode) ||
          (entry && mode > ModeCount(*entry)))
        return false;
      turbine.Mode = mode;
      break;
    }
    case tcHubHeight: {
      // Empty: the entry's hub height.
      if (text.trimmed().isEmpty()) {
        turbine.HubHeight.reset();
        break;
      }
      const std::optional<double> value = ReadNumber(text, TLayoutField::lfHubHeight);
      if (!value) return false;
      turbine.HubHeight = *value;
      break;
    }
    default:
      return false;
  }
  FLayout.SetTurbine(row, turbine,
                     Index.column() == tcEntry ? tr("选择目录条目") : tr("编辑风力发电机"));
  return true;
}

void TTurbineTableModel::EntriesChanged() {
  // Entry and mode are neighbouring columns, so one range covers both. An empty table has no last
  // row to build an index from, hence the test.
  if (rowCount() > 0) Q_EMIT dataChanged(index(0, tcEntry), index(rowCount() - 1, tcMode));
}

// ---------------------------------------------------------------- receivers

TReceiverTableModel::TReceiverTableModel(TLayoutDocument& Layout, QObject* Parent)
    : TLayoutRowsModel(Layout,
                       {TLayoutChangeKind::lcReceiverInserted,
                        TLayoutChangeKind::lcReceiverRemoved,
                        TLayoutChangeKind::lcReceiverChanged},
                       rcCount, Parent) {}

int TReceiverTableModel::LayoutRows() const {
  return FLayout.Layout().ReceiverCount();
}

QVariant TReceiverTableModel::headerData(int Section, Qt::Orientation Orientation,
                                         int Role) const {
  if (Role != Qt::DisplayRole) return {};
  if (Orientation == Qt::Vertical) return Section + 1;
  const std::u16string headers[] = {texts::Name(), texts::X(), texts::Y(),
                                    texts::ReceiverHeight(), texts::Limit()};
  return Section >= 0 && Section < rcCount ? QVariant(ToQString(headers[Section])) : QVariant();
}

Qt::ItemFlags TReceiverTableModel::flags(const QModelIndex& Index) const {
  return QAbstractTableModel::flags(Index) | Qt::ItemIsEditable;
}

QVariant TReceiverTableModel::data(const QModelIndex& Index, int Role) const {
  if (!Index.isValid() || Index.row() >= rowCount()) return {};
  const TLayoutReceiver& receiver = FLayout.Layout().Receiver(Index.row());
  // The name is handled apart because it is text; the other columns come down to one optional
  // number and share the role switch below.
  if (Index.column() == rcName)
    return Role == Qt::DisplayRole || Role == Qt::EditRole ? QVariant(ToQString(receiver.Name))
                                                           : QVariant();
  std::optional<double> value;
  switch (Index.column()) {
    case rcX:
      value = receiver.X;
      break;
    case rcY:
      value = receiver.Y;
      break;
    case rcHeight:
      value = receiver.Height;
      break;
    case rcLimit:
      value = receiver.Limit;
      break;
    default:
      return {};
  }
  switch (Role) {
    case Qt::DisplayRole:
      return value ? ShownNumber(*value) : QString();
    case Qt::EditRole:
      return value ? ExactNumber(*value) : QString();
    case Qt::ToolTipRole:
      return value ? ExactTip(*value) : QVariant();
    case Qt::TextAlignmentRole:
      return int(Qt::AlignRight | Qt::AlignVCenter);
    default:
      return {};
  }
}

// Works like the turbine table's setData, on a copy of the receiver. The text is trimmed once for
// all columns, and the name is the one column that refuses an empty text.
bool TReceiverTableModel::setData(const QModelIndex& Index, const QVariant& Value, int Role) {
  if (!Index.isValid() || Index.row() >= rowCount() || Role != Qt::EditRole) return false;
  const int row = Index.row();
  TLayoutReceiver receiver = FLayout.Layout().Receiver(row);
  const QString text = Value.toString().trimmed();
  switch (Index.column()) {
    case rcName: {
      const std::u16string name = text.toStdU16String();
      if (name.empty() || NameTaken(FLayout.Layout().Receivers(), row, name)) return false;
      receiver.Name = name;
      break;
    }
    case rcX:
    case rcY: {
      // A coordinate left empty is 0.
      const std::optional<double> value =
          text.isEmpty() ? 0.0
                         : ReadNumber(text, Index.column() == rcX ? TLayoutField::lfReceiverX
                                                                  : TLayoutField::lfReceiverY);
      if (!value) return false;
      (Index.column() == rcX ? receiver.X : receiver.Y) = *value;
      break;
    }
    case rcHeight: {
      // Empty: the default height.
      const std::optional<double> value =
          text.isEmpty() ? kDefaultReceiverHeight
                         : ReadNumber(text, TLayoutField::lfReceiverHeight);
      if (!value) return false;
      receiver.Height = *value;
      break;
    }
    case rcLimit: {
      // Empty: no limit.
      if (text.isEmpty()) {
        receiver.Limit.reset();
        break;
      }
      const std::optional<double> value = ReadNumber(text, TLayoutField::lfLimit);
      if (!value) return false;
      receiver.Limit = *value;
      break;
    }
    default:
      return false;
  }
  FLayout.SetReceiver(row, receiver, tr("编辑接收点"));
  return true;
}

// ---------------------------------------------------------------- results

TLayoutResultModel::TLayoutResultModel(const TLayoutEvaluation& Evaluation,
                                       const TLayoutDocument& Layout, QObject* Parent)
    : QAbstractTableModel(Parent), FEvaluation(Evaluation), FLayout(Layout) {
  // The evaluation follows every change; its rows are the receivers.
  connect(&Evaluation, &TLayoutEvaluation::Evaluated, this, [this] {
    // A reset and not single cell updates, since an evaluation may change the number of receivers
    // along with the levels. The views lose their selection and current cell with it.
    beginResetModel();
    endResetModel();
  });
}

int TLayoutResultModel::rowCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : FEvaluation.Result().ReceiverCount();
}

int TLayoutResultModel::columnCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : kWindSpeedCount;
}

QVariant TLayoutResultModel::headerData(int Section, Qt::Orientation Orientation,
                                        int Role) const {
  if (Role != Qt::DisplayRole) return {};
  // Column 0 stands for kMinWindSpeed. data() and the window's double click turn a column into a
  // speed with the same sum, so the three must change together.
  if (Orientation == Qt::Horizontal) return QString::number(Section + kMinWindSpeed);
  // Rows are counted from the last result but named from the layout, which can have fewer
  // receivers until the next evaluation; the test keeps Receiver() within the layout.
  return Section < FLayout.Layout().ReceiverCount()
             ? QVariant(ToQString(FLayout.Layout().Receiver(Section).Name))
             : QVariant();
}

QVariant TLayoutResultModel::data(const QModelIndex& Index, int Role) const {
  if (!Index.isValid() || Index.row() >= rowCount()) return {};
  const TImmissionResult& result = FEvaluation.Result();
  const int speed = Index.column() + kMinWindSpeed;
  const bool over = result.OverLimit(Index.row(), speed);
  const double level = result.Level(Index.row(), speed);
  // A level that lacks a turbine which runs at its speed is marked, and
  // names the turbines it lacks.
  const bool incomplete = level > kNoValue && !result.Complete(Index.row(), speed);
  // Over the limit and incomplete are independent: a cell can carry the background, the text
  // colour, both marks and a tooltip of both parts at once.
  switch (Role) {
    case Qt::DisplayRole: {
      const QString text = ToQString(texts::LevelCellText(level, over));
      return incomplete ? text + u' ' + ToQString(texts::kIncompleteMark) : text;
    }
    case Qt::TextAlignmentRole:
      return int(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::BackgroundRole:
      return over ? QVariant(kOverLimitColor) : QVariant();
    case Qt::ForegroundRole:
      return incomplete ? QVariant(kProblemColor) : QVariant();
    case Qt::ToolTipRole: {
      QStringList lines;
      if (incomplete) lines << LeftOutText(speed);
      if (over) lines << ToQString(texts::OverLimitLegend());
      return lines.isEmpty() ? QVariant() : QVariant(lines.join(u'\n'));
    }
    case kIncompleteRole:
      return incomplete;
    default:
      return {};
  }
}

QString TLayoutResultModel::LeftOutText(int WindSpeed) const {
  const TImmissionLayout& layout = FLayout.Layout();
  QString text = ToQString(texts::Incomplete()) + QStringLiteral(" - ") +
                 ToQString(texts::IncompleteLegend());
  // Left-out turbines are held by row number from the layout as it was evaluated, so a row beyond
  // the present layout is skipped. At(WindSpeed) narrows the list to the speed of this column.
  for (const TLeftOutTurbine& turbine : FEvaluation.Result().LeftOut())
    if (turbine.At(WindSpeed) && turbine.Turbine < layout.TurbineCount())
      text += QStringLiteral("\n") + ToQString(layout.Turbine(turbine.Turbine).Name) +
              QStringLiteral(": ") + ToQString(SoundPowerStatusText(turbine.Reason));
  return text;
}

// ---------------------------------------------------------------- entry cell

TEntryCellDelegate::TEntryCellDelegate(const TCatalogueDocument& Catalogue, QObject* Parent)
    : QStyledItemDelegate(Parent), FCatalogue(Catalogue) {}

QWidget* TEntryCellDelegate::createEditor(QWidget* Parent, const QStyleOptionViewItem&,
                                          const QModelIndex&) const {
  auto* combo = new QComboBox(Parent);
  combo->setAccessibleName(ToQString(texts::Entry()));
  if (const TTurbineDatabase* catalogue = FCatalogue.Catalogue())
    for (int i = 0; i < catalogue->Count(); ++i) {
      const TTurbineInfo* entry = catalogue->GetItems(i);
      const TEntryReference reference{entry->Name(), entry->WTTYpe()};
      combo->addItem(EntryText(reference), ReferenceList(reference));
    }
  // A choice is made at once: one click in the open list.
  connect(combo, &QComboBox::activated, this, [this, combo] {
    // createEditor is const but the signals are not, hence the cast. commitData must come before
    // closeEditor, as it makes the view call setModelData while the combo still holds the choice.
    // activated comes from the user alone, so setCurrentIndex in setEditorData commits nothing.
    auto* self = const_cast<TEntryCellDelegate*>(this);
    Q_EMIT self->commitData(combo);
    Q_EMIT self->closeEditor(combo);
  });
  return combo;
}

void TEntryCellDelegate::setEditorData(QWidget* Editor, const QModelIndex& Index) const {
  auto* combo = static_cast<QComboBox*>(Editor);
  const QStringList reference = Index.data(kEntryReferenceRole).toStringList();
  // findData gives -1 for a reference the list lacks, and also when no catalogue is open and the
  // list is empty. With 10 entries listed, the added item gets index 10.
  int current = combo->findData(reference);
  if (current < 0) {
    // An entry the catalogue does not have stays shown, as it is named.
    combo->addItem(Index.data(Qt::DisplayRole).toString(), reference);
    current = combo->count() - 1;
  }
  combo->setCurrentIndex(current);
}

void TEntryCellDelegate::setModelData(QWidget* Editor, QAbstractItemModel* Model,
                                      const QModelIndex& Index) const {
  auto* combo = static_cast<QComboBox*>(Editor);
  // Passes the stored reference and not the shown text, since "A (B)" cannot be split with
  // certainty: a name may hold brackets itself.
  Model->setData(Index, combo->currentData(), kEntryReferenceRole);
}
