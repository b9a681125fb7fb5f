#pragma once

// Whether a benchmark run ended without a figure (an error, or skipped).
// Google Benchmark 1.8 replaced Run::error_occurred (Debian 12 ships 1.7)
// by Run::skipped (Debian 13 ships 1.9); this reads whichever the installed
// version has.
template <typename TRun>
bool RunFailed(const TRun& R) {
  if constexpr (requires { R.error_occurred; }) {
    return R.error_occurred;
  } else {
    return static_cast<bool>(R.skipped);
  }
}
