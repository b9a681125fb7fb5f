#pragma once

#include <string>
#include <vector>

#include "catalogue/calc/immission_layout.h"
#include "catalogue/model/turbine_database.h"
#include "catalogue/model/turbine_info.h"

// Which catalogue an immission check used, told so that its results can be
// reproduced from the files: the file, whether the window's catalogue held
// changes not yet saved, and a digest of the entries the turbines took.

inline constexpr size_t kEntriesDigestDigits = 12;  // hexadecimal digits shown

struct TCatalogueUsed {
  std::string File;      // UTF-8; the catalogue the entries came from
  bool Unsaved = false;  // it had changes that are not in File
  std::string Digest;    // UsedEntriesDigest; empty when no entry is used
  bool operator==(const TCatalogueUsed&) const = default;
};

// The entries of Catalogue that Layout's turbines name (the first with each
// name and type, as the evaluation finds them), each once, in catalogue
// order.
std::vector<const TTurbineInfo*> UsedEntries(const TImmissionLayout& Layout,
                                             const TTurbineDatabase& Catalogue);

// SHA-256 over the bytes the used entries are saved as (the catalogue
// file's form of each entry, one after the other), its first
// kEntriesDigestDigits hexadecimal digits. The same entries give the same
// digest whether they come from the open catalogue or from its saved file;
// an edit of any of them, or another entry chosen, gives another. Empty
// when no entry is used.
std::string UsedEntriesDigest(const TImmissionLayout& Layout, const TTurbineDatabase& Catalogue);
