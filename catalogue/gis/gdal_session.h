#pragma once

#include <string>

// GDAL's set-up, done once per process before the first use: the drivers
// registered, the block cache bounded (so that writing a map does not hold
// a second copy of it in memory), errors kept for our messages instead of
// printed.
void EnsureGdal();

// GDAL's block cache limit, bytes.
inline constexpr long long kGdalCacheBytes = 64LL << 20;

// The last error GDAL reported on this thread, or Fallback when it has none.
std::string GdalErrorText(const std::string& Fallback);

// Why GDAL could not write a file, in the interface language where the
// failed write left the system's reason in errno (a full disk, the file-size
// limit, a read-only or failing disk: errors only a write gives, so no stale
// probe), GDAL's own English text following as detail; else GDAL's text.
// The writer clears errno before GDAL starts (WriteStaged does).
std::string GdalWriteFailureReason();
