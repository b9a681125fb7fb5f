/*
 * Finds the catalogue entries that a layout's turbines name and hashes their saved bytes in
 * catalogue order, so the order of the turbines does not affect the digest.
 */
#include "catalogue/calc/used_entries_digest.h"

#include <set>

#include "catalogue/calc/immission_sound_power.h"
#include "lib/binary_streamer.h"
#include "lib/memory_stream.h"
#include "lib/sha256.h"

std::vector<const TTurbineInfo*> UsedEntries(const TImmissionLayout& Layout,
                                             const TTurbineDatabase& Catalogue) {
  std::set<const TTurbineInfo*> Named;
  for (const TLayoutTurbine& Turbine : Layout.Turbines())
    if (const TTurbineInfo* Entry = FindEntry(Catalogue, Turbine.Entry)) Named.insert(Entry);
  std::vector<const TTurbineInfo*> Result;
  // The set is ordered by address, which can differ between runs, so it only answers membership.
  for (const auto& Entry : Catalogue)
    if (Named.contains(Entry.get())) Result.push_back(Entry.get());
  return Result;
}

std::string UsedEntriesDigest(const TImmissionLayout& Layout, const TTurbineDatabase& Catalogue) {
  const std::vector<const TTurbineInfo*> Entries = UsedEntries(Layout, Catalogue);
  // Hashing no bytes would still give a valid-looking digest.
  if (Entries.empty()) return {};
  TSha256 Sha;
  for (const TTurbineInfo* Entry : Entries) {
    TMemoryStream Bytes;
    TBinaryStreamer Streamer(&Bytes);
    Entry->SaveToStream(Streamer, Bytes);
    Sha.Add(Bytes.Memory(), static_cast<size_t>(Bytes.Size()));
  }
  return TSha256::Hex(Sha.Finish(), kEntriesDigestDigits);
}
