#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// A question box whose buttons carry the program's own texts (not the
// platform's Yes and No): returns the index of the button chosen, or -1
// when the box was closed without one. The first button is the default,
// the last one is taken by Escape.
int ChooseInBox(QWidget* Parent, const QString& Title, const QString& Text,
                const QStringList& Buttons);
