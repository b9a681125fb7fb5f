#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>

#include "controls/number_text.h"
#include "controls/validate_edit.h"

class QWidget;
class TveskGrid;
class TVeskIntegerEdit;
class TVeskDoubleEdit;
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

 protected:
  // The multi-edit state of the grid's current cell goes into the edit.
  void TakeOverDifference();
  virtual void MarkEditDifferent() = 0;

  TveskGrid* FGrid;
  QPointer<TValidateEdit> FEdit;
};

// Integer cells with a range and an empty value.
class TveskGridIntegerEdit : public TveskGridEditLink {
  Q_OBJECT

 public:
  explicit TveskGridIntegerEdit(TveskGrid* AGrid) : TveskGridEditLink(AGrid) {}

  int32_t MinValue() const { return FRange.MinValue; }
  void SetMinValue(int32_t Value) { FRange.MinValue = Value; }
  int32_t MaxValue() const { return FRange.MaxValue; }
  void SetMaxValue(int32_t Value) { FRange.MaxValue = Value; }
  int32_t EmptyValue() const { return FRange.EmptyValue; }
  void SetEmptyValue(int32_t Value) { FRange.EmptyValue = Value; }
  QString EmptyString() const { return FRange.EmptyString; }
  void SetEmptyString(const QString& Value) { FRange.EmptyString = Value; }
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value) { FAlignment = Value; }

  QWidget* CreateEditor(QWidget* aParent) override;
  void SetProperties() override;
  void SetEditorValue(const QString& s) override;
  bool IsValid(const QString& Value) const override { return FRange.IsValid(Value); }
  QString EmptyText() const override { return FRange.EmptyString; }
  int32_t StringToInteger(const QString& Value) const { return FRange.StringToInteger(Value); }
  QString IntegerToString(int32_t Value) const { return FRange.IntegerToString(Value); }
  QString ReformatString(const QString& Value) const { return FRange.ReformatString(Value); }

 protected:
  void MarkEditDifferent() override;

 private:
  TVeskIntegerEdit* Edit() const;

  TIntegerRange FRange;
  TAlignment FAlignment = taRightJustify;
};

// Real-number cells with a range, an empty value and a number of decimals.
class TveskGridDoubleEdit : public TveskGridEditLink {
  Q_OBJECT

 public:
  explicit TveskGridDoubleEdit(TveskGrid* AGrid) : TveskGridEditLink(AGrid) {}

  double MinValue() const { return FRange.MinValue; }
  void SetMinValue(double Value) { FRange.MinValue = Value; }
  double MaxValue() const { return FRange.MaxValue; }
  void SetMaxValue(double Value) { FRange.MaxValue = Value; }
  double EmptyValue() const { return FRange.EmptyValue; }
  void SetEmptyValue(double Value) { FRange.EmptyValue = Value; }
  QString EmptyString() const { return FRange.EmptyString; }
  void SetEmptyString(const QString& Value) { FRange.EmptyString = Value; }
  int32_t NumberOfDecimals() const { return FRange.NumberOfDecimals; }
  void SetNumberOfDecimals(int32_t Value) { FRange.NumberOfDecimals = Value; }
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value) { FAlignment = Value; }

  QWidget* CreateEditor(QWidget* aParent) override;
  void SetProperties() override;
  void SetEditorValue(const QString& s) override;
  bool IsValid(const QString& Value) const override { return FRange.IsValid(Value); }
  QString EmptyText() const override { return FRange.EmptyString; }
  double StringToDouble(const QString& Value) const { return FRange.StringToDouble(Value); }
  QString DoubleToString(double Value) const { return FRange.DoubleToString(Value); }
  QString ReformatString(const QString& Value) const { return FRange.ReformatString(Value); }

 protected:
  void MarkEditDifferent() override;

 private:
  TVeskDoubleEdit* Edit() const;

  TDoubleRange FRange;
  TAlignment FAlignment = taRightJustify;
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
