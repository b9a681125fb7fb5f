#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

class TCatalogueDocument;
class TLayoutDocument;
class TLayoutEvaluation;
struct TLayoutChange;
enum class TLayoutChangeKind;

// The item models of the layout window's tables, over the layout document:
// data() reads the layout, setData() turns the typed value into one edit of
// the document (refused when it is out of range, a duplicate name, or a mode
// the entry does not have), and the document's signals bring the rows and
// cells up to date again, for the user's edits as for undo and redo.
//
// The edit role holds a number as its exact text (every digit the value
// has), the display role as the table shows it (0.1 m, 0.1 dB); a value with
// more digits than shown has its exact text in its tooltip.

enum TTurbineColumn { tcName, tcX, tcY, tcEntry, tcMode, tcHubHeight, tcCount };
enum TReceiverColumn { rcName, rcX, rcY, rcHeight, rcLimit, rcCount };

// The entry cell's edit role: the entry reference as {name, type}.
inline constexpr int kEntryReferenceRole = Qt::UserRole + 1;
// A result cell's level lacks a turbine that runs at its speed (bool).
inline constexpr int kIncompleteRole = Qt::UserRole + 2;

// What the turbine and the receiver table share: the rows follow the
// document's inserted, removed and changed rows of one kind, and a reset.
class TLayoutRowsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  struct TRowKinds {
    TLayoutChangeKind Inserted, Removed, Changed;
  };

  int rowCount(const QModelIndex& Parent = {}) const override;
  int columnCount(const QModelIndex& Parent = {}) const override;

 protected:
  TLayoutRowsModel(TLayoutDocument& Layout, TRowKinds Kinds, int Columns, QObject* Parent);
  // The number of rows of this kind the layout holds.
  virtual int LayoutRows() const = 0;

  TLayoutDocument& FLayout;

 private:
  void AboutToChange(const TLayoutChange& Change);
  void Changed(const TLayoutChange& Change);

  TRowKinds FKinds;
  int FColumns;
};

class TTurbineTableModel : public TLayoutRowsModel {
  Q_OBJECT

 public:
  TTurbineTableModel(TLayoutDocument& Layout, const TCatalogueDocument& Catalogue,
                     QObject* Parent = nullptr);

  QVariant data(const QModelIndex& Index, int Role) const override;
  QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;
  Qt::ItemFlags flags(const QModelIndex& Index) const override;
  // The entry column takes a {name, type} list (kEntryReferenceRole or the
  // edit role), the others the text typed.
  bool setData(const QModelIndex& Index, const QVariant& Value, int Role) override;

 private:
  int LayoutRows() const override;
  void EntriesChanged();

  const TCatalogueDocument& FCatalogue;
};

class TReceiverTableModel : public TLayoutRowsModel {
  Q_OBJECT

 public:
  explicit TReceiverTableModel(TLayoutDocument& Layout, QObject* Parent = nullptr);

  QVariant data(const QModelIndex& Index, int Role) const override;
  QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;
  Qt::ItemFlags flags(const QModelIndex& Index) const override;
  bool setData(const QModelIndex& Index, const QVariant& Value, int Role) override;

 private:
  int LayoutRows() const override;
};

// The levels per receiver (rows) and wind speed (columns) of an evaluation,
// read-only; over-limit cells marked by their background and mark, levels
// that lack a turbine ("不完整") by their mark and colour, with the turbines
// left out and why in the tooltip.
class TLayoutResultModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit TLayoutResultModel(const TLayoutEvaluation& Evaluation, const TLayoutDocument& Layout,
                              QObject* Parent = nullptr);

  int rowCount(const QModelIndex& Parent = {}) const override;
  int columnCount(const QModelIndex& Parent = {}) const override;
  QVariant data(const QModelIndex& Index, int Role) const override;
  QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;

 private:
  // "不完整" and the turbines the levels at WindSpeed lack, with the reasons.
  QString LeftOutText(int WindSpeed) const;

  const TLayoutEvaluation& FEvaluation;
  const TLayoutDocument& FLayout;
};

// The editor of the entry cell: a list of the catalogue's entries as they
// are when the editor opens, each holding its reference, so that the choice
// is the entry the user saw whatever the catalogue did before.
class TEntryCellDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  TEntryCellDelegate(const TCatalogueDocument& Catalogue, QObject* Parent = nullptr);

  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option,
                        const QModelIndex& Index) const override;
  void setEditorData(QWidget* Editor, const QModelIndex& Index) const override;
  void setModelData(QWidget* Editor, QAbstractItemModel* Model,
                    const QModelIndex& Index) const override;

 private:
  const TCatalogueDocument& FCatalogue;
};
