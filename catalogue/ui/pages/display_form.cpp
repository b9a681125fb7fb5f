#include "catalogue/ui/pages/display_form.h"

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
