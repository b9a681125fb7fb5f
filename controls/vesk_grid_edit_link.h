#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>

#include "controls/number_text.h"
#include "controls/validate_edit.h"
#include "controls/vesk_double_edit.h"
#include "controls/vesk_integer_edit.h"

class QWidget;
class TveskGrid;
class TveskStringEdit;

// A cell editor of a TveskGrid: it carries the rules of the cells it governs
// and opens a validating edit in the cell being edited. The grid's
// OnGetEditLink chooses the link of a cell; cells without a link are free
// text. A link belongs to its grid (QObject child).
class TveskGridEditLink : public QObject {
  Q_OBJECT

 public:
  explicit TveskGridEditLink(TveskGrid* AGrid);

  TveskGrid* Grid() const { return FGrid; }

  // Creates the in-place edit for one editing session in aParent (the
  // grid's viewport, which owns it; the grid deletes it when editing ends).
  virtual QWidget* CreateEditor(QWidget* aParent) = 0;
  // Copies the link's rules into the edit.
  virtual void SetProperties() = 0;
  // Shows s in the edit; in the grid's multi-edit mode a cell whose objects
  // differ opens with the edit's values differing.
  virtual void SetEditorValue(const QString& s) = 0;
  // The edit's text; in multi-edit mode a user change clears the cell's
  // difference flag (the cell then counts as modified).
  QString GetEditorValue();
  // The edit of the current editing session, or null.
  TValidateEdit* GetEditControl() const { return FEdit; }
  virtual bool IsValid(const QString& Value) const = 0;
  // The text of a cell without a value: the number links' EmptyString, an
  // empty text for the string link. Delete writes it, and a cell editor
  // left empty stores it.
  virtual QString EmptyText() const = 0;
  // Whether Text may be stored in a cell of the link, and its canonical
  // form there (number links); free text is stored as it is.
  virtual bool Reformat(QString& /*Text*/) const { return true; }
  // The texts of the range's limits, for the hint of a refused cell; false
  // for links without a range.
  virtual bool Limits(QString* /*Min*/, QString* /*Max*/) const { return false; }

 protected:
  // The multi-edit state of the grid's current cell goes into the edit.
  void TakeOverDifference();
  virtual void MarkEditDifferent() = 0;

  TveskGrid* FGrid;
  QPointer<TValidateEdit> FEdit;
};

// Number cells: a range with an empty value and an alignment, handed to a
// number field of kind TEdit (TVeskIntegerEdit or TVeskDoubleEdit) for each
// editing session. Not a Qt object of its own (a template cannot be one):
// the two links below are.
template <class TEdit>
class TveskGridNumberEdit : public TveskGridEditLink {
 public:
  using TRange = typename TEdit::TNumberRange;
  using TNumber = typename TRange::TNumber;

  TNumber MinValue() const { return FRange.MinValue; }
  void SetMinValue(TNumber Value) { FRange.MinValue = Value; }
  TNumber MaxValue() const { return FRange.MaxValue; }
  void SetMaxValue(TNumber Value) { FRange.MaxValue = Value; }
  TNumber EmptyValue() const { return FRange.EmptyValue; }
  void SetEmptyValue(TNumber Value) { FRange.EmptyValue = Value; }
  QString EmptyString() const { return FRange.EmptyString; }
  void SetEmptyString(const QString& Value) { FRange.EmptyString = Value; }
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value) { FAlignment = Value; }

  QWidget* CreateEditor(QWidget* aParent) override {
    auto* Editor = new TEdit(aParent);
    Editor->setFrame(false);
    FEdit = Editor;
    return Editor;
  }
  void SetProperties() override {
    if (Edit() == nullptr) return;
    Edit()->SetRange(FRange);
    Edit()->SetAlignment(FAlignment);
  }
  void SetEditorValue(const QString& s) override {
    if (Edit() == nullptr) return;
    Edit()->SetText(s);
    TakeOverDifference();
  }
  bool IsValid(const QString& Value) const override { return FRange.IsValid(Value); }
  QString EmptyText() const override { return FRange.EmptyString; }
  bool Reformat(QString& Text) const override {
    if (!FRange.IsValid(Text)) return false;
    Text = FRange.ReformatString(Text);
    return true;
  }
  bool Limits(QString* Min, QString* Max) const override {
    *Min = FRange.ToString(FRange.MinValue);
    *Max = FRange.ToString(FRange.MaxValue);
    return true;
  }

 protected:
  explicit TveskGridNumberEdit(TveskGrid* AGrid) : TveskGridEditLink(AGrid) {}

  void MarkEditDifferent() override {
    Edit()->AddMultiEditValue(FRange.MinValue);
    Edit()->AddMultiEditValue(FRange.MaxValue);
  }

  TRange FRange;

 private:
  TEdit* Edit() const { return static_cast<TEdit*>(FEdit.data()); }

  TAlignment FAlignment = taRightJustify;
};

// Integer cells with a range and an empty value.
class TveskGridIntegerEdit : public TveskGridNumberEdit<TVeskIntegerEdit> {
  Q_OBJECT

 public:
  explicit TveskGridIntegerEdit(TveskGrid* AGrid) : TveskGridNumberEdit(AGrid) {}

  int32_t StringToInteger(const QString& Value) const { return FRange.StringToInteger(Value); }
  QString IntegerToString(int32_t Value) const { return FRange.IntegerToString(Value); }
};

// Real-number cells with a range, an empty value and a number of decimals.
class TveskGridDoubleEdit : public TveskGridNumberEdit<TVeskDoubleEdit> {
  Q_OBJECT

 public:
  explicit TveskGridDoubleEdit(TveskGrid* AGrid) : TveskGridNumberEdit(AGrid) {}

  int32_t NumberOfDecimals() const { return FRange.NumberOfDecimals; }
  void SetNumberOfDecimals(int32_t Value) { FRange.NumberOfDecimals = Value; }
  double StringToDouble(const QString& Value) const { return FRange.StringToDouble(Value); }
  QString DoubleToString(double Value) const { return FRange.DoubleToString(Value); }
};

// Text cells that may have to be filled.
class TveskGridStringEdit : public TveskGridEditLink {
  Q_OBJECT

 public:
  explicit TveskGridStringEdit(TveskGrid* AGrid) : TveskGridEditLink(AGrid) {}

  bool MustBeFilled() const { return FMustBeFilled; }
  void SetMustBeFilled(bool Value) { FMustBeFilled = Value; }

  QWidget* CreateEditor(QWidget* aParent) override;
  void SetProperties() override;
  void SetEditorValue(const QString& s) override;
  bool IsValid(const QString& Value) const override { return !FMustBeFilled || !Value.isEmpty(); }
  QString EmptyText() const override { return QString(); }

 protected:
  void MarkEditDifferent() override;

 private:
  TveskStringEdit* Edit() const;

  bool FMustBeFilled = false;
};
