#pragma once

#include <QColor>
#include <QLineEdit>
#include <cstdint>

// Single-line edit that validates its text when it is left: an invalid text
// turns the field into the error colour with the reason as tool tip and
// keeps the focus there. In multi-edit mode the field stands for several
// objects; while their values differ the text is hidden in the difference
// colour until the user types.
class TValidateEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TValidateEdit(QWidget* AOwner = nullptr);
  ~TValidateEdit() override;

  // Saves the current background, text colour, hint text and hint switch as
  // the normal look. Runs at creation; call it again after changing the
  // palette or the hint of the field.
  void BackUpColors();
  // Hint switched on with Errorstring, background in the error colour.
  void ShowError();
  // Validation of the current text; the base field is always valid.
  virtual bool IsValid();
  // Validation of a text that is not in the field.
  virtual bool IsValid(const QString& Value);

  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);

  // The objects shown differ in this field (multi-edit).
  bool DifferentValues() const { return FDifferentValues; }
  void SetDifferentValues(bool Value);
  // Multi-edit mode: on from the first AddMultiEditValue, never off.
  bool InMultiEditMode() const { return FUseDifferentValues; }

  // 0 unless the last validation could not read the text (a value out of
  // range leaves it 0, so that a value the program sets is still shown).
  int32_t ErrorCode() const { return FErrorCode; }
  // The reason of the last failed validation.
  QString Errorstring() const { return FErrorstring; }

  // The hint of the field, shown as tool tip while ShowHint is on.
  QString Hint() const { return FHint; }
  void SetHint(const QString& Value);
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);

  // The steps of leaving the field: a valid field gets its normal look back
  // (number fields show their value in canonical form), an invalid one shows
  // its error and, outside a grid, asks for the focus back. Runs when the
  // focus leaves; a grid runs it before it takes the text of its cell
  // editor.
  void ExitField();

 Q_SIGNALS:
  // The user changed the text (typing, Delete, cut, paste, the field's own
  // undo and redo); a text the program sets (setText, SetValue) is no
  // change.
  void Change();

 protected:
  // Colours for the state: read-only, multi-edit (differing or not), normal.
  void UpdateColors();
  void RestoreNormalLook();
  QWidget* GetTopParent() const;
  // Whether the typed text Inserted may go into the field (number fields
  // refuse keys that cannot lead to a number).
  virtual bool AcceptsInsertion(const QString& Inserted);
  // Runs after a valid exit (number fields show their value).
  virtual void AfterValidExit() {}
  // Replaces a key's text before it is typed (the decimal key of the
  // keypad); the base keeps it.
  virtual QString TranslateKeyText(const QKeyEvent& Event) const;
  // The text the field would hold after typing Inserted over the selection.
  QString TextAfterInsertion(const QString& Inserted) const;
  // Sets the text without touching the modified flag.
  void SetTextKeepingModified(const QString& Value);
  void SetFieldColors(const QColor& Background, const QColor& Text);

  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;

  int32_t FErrorCode = 0;
  QString FErrorstring;
  QColor FNormalColor;
  QColor FNormalFontColor;
  QString FNormalHintText;
  bool FNormalShowHint = true;
  bool FDifferentValues = false;
  bool FReadOnly = false;
  // The character of the key being typed (26 for Ctrl+Z, 13 for Enter).
  char16_t FKey = 0;
  bool FUseDifferentValues = false;

 private:
  void TextChanged();
  void TextEdited();
  void ApplyHint();
  bool InsideGrid() const;

  QString FHint;
  bool FShowHint = true;
  bool FDestroying = false;
};
