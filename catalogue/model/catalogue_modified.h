#pragma once

// The program-wide flag of unsaved catalogue changes. Cleared by creating a
// catalogue and by saving it; set by adding, deleting and removing entries
// and by the recalculation of a product entry. One thread only.
bool CatalogueModified();
void SetCatalogueModified(bool Value);
