#pragma once

#include "controls/number_edit.h"

// Integer field with a range and an empty value. Keys that cannot lead to a
// valid text are refused; the value is shown right-aligned by default. A
// text the user has emptied reads as the empty value.
class TVeskCustomIntegerEdit : public TNumberEdit<TIntegerRange> {
  Q_OBJECT

 public:
  explicit TVeskCustomIntegerEdit(QWidget* AOwner = nullptr);

  int32_t StringToInteger(const QString& Value) const { return FRange.StringToInteger(Value); }
  QString IntegerToString(int32_t Value) const { return FRange.IntegerToString(Value); }

 protected:
  QString ErrorText(TNumberError Error, const QString& Limit) const override;
};

// The integer field with its settings as Qt properties.
class TVeskIntegerEdit : public TVeskCustomIntegerEdit {
  Q_OBJECT
  Q_PROPERTY(int MinValue READ MinValue WRITE SetMinValue)
  Q_PROPERTY(int MaxValue READ MaxValue WRITE SetMaxValue)
  Q_PROPERTY(int EmptyValue READ EmptyValue WRITE SetEmptyValue)
  Q_PROPERTY(QString EmptyString READ EmptyString WRITE SetEmptyString)
  Q_PROPERTY(bool MinExclusive READ MinExclusive WRITE SetMinExclusive)
  Q_PROPERTY(bool EmptyAlwaysValid READ EmptyAlwaysValid WRITE SetEmptyAlwaysValid)
  Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)

 public:
  using TVeskCustomIntegerEdit::TVeskCustomIntegerEdit;
};
