/*
 * Checks a line edit's text when the focus leaves it and shows the result as colours and a tool
 * tip. Leaving runs ExitField, which asks the virtual IsValid and then either restores the look
 * saved by BackUpColors or shows the error. UpdateColors picks the colours from the read-only,
 * multi-edit and differing flags. Key presses set FKey around the call of the base class, because
 * textChanged arrives during that call and TextChanged has to tell an undo from typing.
 */
#include "controls/validate_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPalette>

#include "controls/component_validator.h"
#include "controls/component_visualizer.h"
#include "controls/vesk_grid.h"

namespace {

// Characters of the keys with a meaning of their own.
constexpr char16_t kCtrlZ = 26;
constexpr char16_t kEnter = 13;
constexpr char16_t kFirstPrintable = 32;
constexpr char16_t kDeleteChar = 127;

}  // namespace

TValidateEdit::TValidateEdit(QWidget* AOwner) : QLineEdit(AOwner) {
  connect(this, &QLineEdit::textChanged, this, &TValidateEdit::TextChanged);
  connect(this, &QLineEdit::textEdited, this, &TValidateEdit::TextEdited);
  BackUpColors();
}

TValidateEdit::~TValidateEdit() {
  // From here on UpdateColors returns at once and no longer touches the palette or the visualizer.
  FDestroying = true;
}

// Reads the palette as it is now, so call it only while the field has its normal look: called in
// the error colour, it would save that colour as the normal one.
void TValidateEdit::BackUpColors() {
  FNormalColor = palette().color(QPalette::Active, QPalette::Base);
  FNormalFontColor = palette().color(QPalette::Active, QPalette::Text);
  FNormalHintText = FHint;
  FNormalShowHint = FShowHint;
}

void TValidateEdit::ShowError() {
  // The error replaces the hint itself, not just the tool tip; RestoreNormalLook later puts back
  // the hint saved by BackUpColors.
  FHint = FErrorstring;
  FShowHint = true;
  ApplyHint();
  SetFieldColors(ComponentVisualizer().ErrorColor(),
                 palette().color(QPalette::Active, QPalette::Text));
}

// Clears the result of the previous validation, so an old reason does not stay behind in a field
// that is valid now.
bool TValidateEdit::IsValid() {
  FErrorCode = 0;
  FErrorstring.clear();
  return true;
}

bool TValidateEdit::IsValid(const QString&) {
  return true;
}

void TValidateEdit::SetReadOnly(bool Value) {
  FReadOnly = Value;
  setReadOnly(Value);
  // Out of the tab order while read-only; a click still focuses, so that
  // the text can be selected and copied.
  setFocusPolicy(Value ? Qt::ClickFocus : Qt::StrongFocus);
  UpdateColors();
}

void TValidateEdit::SetDifferentValues(bool Value) {
  FDifferentValues = Value;
  UpdateColors();
}

void TValidateEdit::SetHint(const QString& Value) {
  FHint = Value;
  ApplyHint();
}

void TValidateEdit::SetShowHint(bool Value) {
  FShowHint = Value;
  ApplyHint();
}

void TValidateEdit::ApplyHint() {
  // An empty tool tip shows nothing, while FHint keeps its text for the next time the hint is
  // switched on.
  setToolTip(FShowHint ? FHint : QString());
}

// Read-only goes before multi-edit, and multi-edit before the normal look. A differing text is
// hidden by painting it in its own background colour; text() still returns it.
void TValidateEdit::UpdateColors() {
  if (FDestroying) return;
  const TComponentVisualizer& Visualizer = ComponentVisualizer();
  const bool Hidden = FUseDifferentValues && FDifferentValues;
  if (FReadOnly) {
    SetFieldColors(Visualizer.ReadOnlyColor(),
                   Hidden ? Visualizer.ReadOnlyColor() : Visualizer.ReadOnlyFontColor());
  } else if (FUseDifferentValues) {
    SetFieldColors(Visualizer.DifferenceColor(),
                   Hidden ? Visualizer.DifferenceColor() : Visualizer.DifferenceFontColor());
  } else {
    SetFieldColors(FNormalColor, FNormalFontColor);
  }
}

void TValidateEdit::RestoreNormalLook() {
  FHint = FNormalHintText;
  FShowHint = FNormalShowHint;
  ApplyHint();
  // Not simply the normal colours: a read-only or multi-edit field has to get the colours of its
  // state.
  UpdateColors();
}

QWidget* TValidateEdit::GetTopParent() const {
  return window();
}

void TValidateEdit::SetFieldColors(const QColor& Background, const QColor& Text) {
  QPalette Palette = palette();
  for (const QPalette::ColorGroup Group : {QPalette::Active, QPalette::Inactive}) {
    Palette.setColor(Group, QPalette::Base, Background);
    Palette.setColor(Group, QPalette::Text, Text);
  }
  setPalette(Palette);
}

void TValidateEdit::SetTextKeepingModified(const QString& Value) {
  // setText clears the modified flag, so the flag is saved first. A changed text still emits
  // textChanged, which ends the differing state.
  const bool WasModified = isModified();
  setText(Value);
  setModified(WasModified);
}

bool TValidateEdit::InsideGrid() const {
  // Walks all the way up, because a cell editor is a child of the grid's viewport and not of the
  // grid itself.
  for (const QWidget* Parent = parentWidget(); Parent != nullptr; Parent = Parent->parentWidget()) {
    if (qobject_cast<const TveskGrid*>(Parent) != nullptr) return true;
  }
  return false;
}

void TValidateEdit::ExitField() {
  // IsValid comes first because it sets the error text that ShowError displays.
  if (IsValid()) {
    RestoreNormalLook();
    AfterValidExit();
    return;
  }
  ShowError();
  // A cell editor is left alone: the grid holds its selection itself.
  if (ComponentValidator().ErrorKeepsFocus() && !InsideGrid()) {
    ComponentValidator().RequestFocusBack(this);
  }
}

void TValidateEdit::TextChanged() {
  // The text that Ctrl+Z brings back keeps the differing state it restored.
  if (FKey == kCtrlZ) return;
  // Runs for texts set by the program too, so set the text first and call SetDifferentValues(true)
  // after it; in the other order a changed text clears the flag again.
  FDifferentValues = false;
  UpdateColors();
}

void TValidateEdit::TextEdited() {
  // The text that Ctrl+Z brings back is the user's change too: the object
  // edited must follow the field back, or it would keep (and save) typing
  // the field no longer shows.
  Q_EMIT Change();
}

bool TValidateEdit::AcceptsInsertion(const QString&) {
  return true;
}

QString TValidateEdit::TranslateKeyText(const QKeyEvent& Event) const {
  return Event.text();
}

// With "125" in the field and the "2" selected, typing "7" gives "175"; with nothing selected and
// the cursor after the "1" it gives "1725".
QString TValidateEdit::TextAfterInsertion(const QString& Inserted) const {
  QString Result = text();
  if (hasSelectedText()) {
    Result.replace(selectionStart(), selectedText().size(), Inserted);
  } else {
    Result.insert(cursorPosition(), Inserted);
  }
  return Result;
}

void TValidateEdit::focusInEvent(QFocusEvent* Event) {
  QLineEdit::focusInEvent(Event);
  // While the field is being edited a differing text is readable in the normal colours; an invalid
  // text keeps the error colour.
  if (!FReadOnly && IsValid()) SetFieldColors(FNormalColor, FNormalFontColor);
}

void TValidateEdit::focusOutEvent(QFocusEvent* Event) {
  // Done before the base class emits editingFinished, so its receivers find the field already
  // validated.
  if (IsLeavingFocusReason(Event->reason())) ExitField();
  QLineEdit::focusOutEvent(Event);
}

void TValidateEdit::keyPressEvent(QKeyEvent* Event) {
  const bool Control = Event->modifiers() & Qt::ControlModifier;
  if (Event->key() == Qt::Key_Z && Control && !(Event->modifiers() & Qt::ShiftModifier)) {
    // Ctrl+Z undoes the typing and brings back the differing state.
    FKey = kCtrlZ;
    // Flipped before the undo; TextChanged leaves the flag alone because FKey is kCtrlZ.
    if (!FReadOnly) FDifferentValues = !FDifferentValues;
    QLineEdit::keyPressEvent(Event);
    setModified(false);
    FKey = 0;
    return;
  }
  if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
    // Enter accepts the shown value for all objects.
    FKey = kEnter;
    if (FDifferentValues && !FReadOnly) {
      // The text stays the same, so no textChanged clears the flag; both flags are set by hand.
      FDifferentValues = false;
      setModified(true);
    }
    QLineEdit::keyPressEvent(Event);
    FKey = 0;
    return;
  }
  const QString Typed = Event->text();
  // Backspace, Delete and Ctrl shortcuts go straight to the base class, without AcceptsInsertion.
  const bool Printable = !Typed.isEmpty() && Typed[0].unicode() >= kFirstPrintable &&
                         Typed[0].unicode() != kDeleteChar && !Control;
  if (!Printable || FReadOnly) {
    QLineEdit::keyPressEvent(Event);
    return;
  }
  FKey = Typed[0].unicode();
  const QString Inserted = TranslateKeyText(*Event);
  if (!AcceptsInsertion(Inserted)) {
    // A refused key counts as handled, so it does not travel on to the parent widget.
    Event->accept();
    FKey = 0;
    return;
  }
  if (Inserted == Typed) {
    QLineEdit::keyPressEvent(Event);
  } else {
    // The base class types the text carried by the event, so a translated key needs an event of
    // its own.
    QKeyEvent Replaced(Event->type(), Event->key(), Event->modifiers(), Inserted,
                       Event->isAutoRepeat(), static_cast<quint16>(Event->count()));
    QLineEdit::keyPressEvent(&Replaced);
  }
  setModified(true);
  FKey = 0;
}
