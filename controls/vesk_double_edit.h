#pragma once

#include "controls/number_edit.h"

// Real-number field with a range, an empty value and a number of decimals.
// Numbers are typed and shown with the locale's decimal separator; the
// keypad's decimal key always types that separator. A text the user has
// emptied is no number when the empty text is not empty.
class TVeskCustomDoubleEdit : public TNumberEdit<TDoubleRange> {
  Q_OBJECT

 public:
  explicit TVeskCustomDoubleEdit(QWidget* AOwner = nullptr);

  int NumberOfDecimals() const { return FRange.NumberOfDecimals; }
  void SetNumberOfDecimals(int Value);

  double StringToDouble(const QString& Value) const { return FRange.StringToDouble(Value); }
  QString DoubleToString(double Value) const { return FRange.DoubleToString(Value); }

 protected:
  QString ErrorText(TNumberError Error, const QString& Limit) const override;
  QString TranslateKeyText(const QKeyEvent& Event) const override;
};

// The real-number field with its settings as Qt properties.
class TVeskDoubleEdit : public TVeskCustomDoubleEdit {
  Q_OBJECT
  Q_PROPERTY(double MinValue READ MinValue WRITE SetMinValue)
  Q_PROPERTY(double MaxValue READ MaxValue WRITE SetMaxValue)
  Q_PROPERTY(double EmptyValue READ EmptyValue WRITE SetEmptyValue)
  Q_PROPERTY(QString EmptyString READ EmptyString WRITE SetEmptyString)
  Q_PROPERTY(int NumberOfDecimals READ NumberOfDecimals WRITE SetNumberOfDecimals)
  Q_PROPERTY(bool MinExclusive READ MinExclusive WRITE SetMinExclusive)
  Q_PROPERTY(bool EmptyAlwaysValid READ EmptyAlwaysValid WRITE SetEmptyAlwaysValid)
  Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)

 public:
  using TVeskCustomDoubleEdit::TVeskCustomDoubleEdit;
};
