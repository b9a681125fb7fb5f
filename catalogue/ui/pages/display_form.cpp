/*
 * Gives one enabled state to a page's direct children; deeper widgets follow their parents.
 */
#include "catalogue/ui/pages/display_form.h"

#include <QWidget>

void SetDirectChildrenEnabled(QWidget& Page, bool Enabled) {
  for (QWidget* control : Page.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    control->setEnabled(Enabled);
}
