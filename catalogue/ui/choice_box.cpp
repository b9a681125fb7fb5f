/*
 * Builds a modal question box from the caller's labels and turns the clicked button back into its
 * position in that list.
 */
#include "catalogue/ui/choice_box.h"

#include <QMessageBox>
#include <QPushButton>
#include <vector>

int ChooseInBox(QWidget* Parent, const QString& Title, const QString& Text,
                const QStringList& Buttons) {
  QMessageBox box(QMessageBox::Question, Title, Text, QMessageBox::NoButton, Parent);
  std::vector<QPushButton*> buttons;
  for (const QString& label : Buttons)
    buttons.push_back(box.addButton(label, QMessageBox::ActionRole));
  // Guards front() and back() below, which are undefined on an empty vector.
  if (buttons.empty()) return -1;
  box.setDefaultButton(buttons.front());
  box.setEscapeButton(buttons.back());
  box.exec();
  for (size_t i = 0; i < buttons.size(); ++i)
    if (box.clickedButton() == buttons[i]) return static_cast<int>(i);
  return -1;
}
