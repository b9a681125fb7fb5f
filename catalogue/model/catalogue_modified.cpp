/*
 * Keeps the flag in one file-local variable reached through two functions.
 */
#include "catalogue/model/catalogue_modified.h"

namespace {
bool gCatalogueModified = false;
}  // namespace

bool CatalogueModified() {
  return gCatalogueModified;
}

void SetCatalogueModified(bool Value) {
  gCatalogueModified = Value;
}
