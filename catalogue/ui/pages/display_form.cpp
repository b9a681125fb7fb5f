#include "catalogue/ui/pages/display_form.h"

#include <QWidget>

#include "catalogue/model/turbine_database.h"

namespace {
bool gDisplayReady = false;  // main thread only
}  // namespace

bool DisplayReady() {
  return gDisplayReady;
}
void SetDisplayReady(bool Value) {
  gDisplayReady = Value;
}

bool EditsAllowed(const ICatalogueState& State) {
  const TTurbineDatabase* catalogue = State.Catalogue();
  return catalogue != nullptr && catalogue->Count() > 0 && DisplayReady();
}

void SetDirectChildrenEnabled(QWidget& Page, bool Enabled) {
  for (QWidget* control : Page.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    control->setEnabled(Enabled);
}
