#pragma once

// What a screen reader is told about the fields of a window.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>
#include <string>

inline bool IsField(const QWidget* Widget) {
  return qobject_cast<const QLineEdit*>(Widget) != nullptr ||
         qobject_cast<const QAbstractSpinBox*>(Widget) != nullptr ||
         qobject_cast<const QComboBox*>(Widget) != nullptr ||
         qobject_cast<const QPlainTextEdit*>(Widget) != nullptr ||
         qobject_cast<const QAbstractItemView*>(Widget) != nullptr ||
         qobject_cast<const QAbstractButton*>(Widget) != nullptr;
}

// The fields under Root without an accessible name, by object name. Parts
// of another field (a spin box's line edit, a grid's cell editor) speak
// through that field.
inline std::string Unnamed(QWidget& Root) {
  QStringList unnamed;
  for (QWidget* widget : Root.findChildren<QWidget*>()) {
    // Popups (a combo box's list) are windows of their own; Qt's own
    // overflow buttons of menu and tool bars ("qt_...") are Qt's business.
    if (!IsField(widget) || widget->window() != Root.window() ||
        widget->objectName().startsWith(QLatin1String("qt_")))
      continue;
    if (qobject_cast<QAbstractSpinBox*>(widget->parentWidget()) != nullptr ||
        qobject_cast<QComboBox*>(widget->parentWidget()) != nullptr)
      continue;
    bool insideView = false;
    for (QWidget* p = widget->parentWidget(); p != nullptr && p != &Root; p = p->parentWidget())
      if (qobject_cast<QAbstractItemView*>(p) != nullptr) insideView = true;
    if (insideView) continue;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    if (accessible == nullptr || accessible->text(QAccessible::Name).trimmed().isEmpty())
      unnamed << widget->metaObject()->className() + QStringLiteral(" ") + widget->objectName();
  }
  return unnamed.join(QStringLiteral(", ")).toStdString();
}
