// Reads a manufacturer's table (velmora-cli import-csv, the window's table
// import) from arbitrary bytes, through the decoding of its encoding. Beyond
// "no crash, no hang, no huge allocation": a refusal says why, and a table
// that is read gives an entry with the table's modes and values in range.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "catalogue/model/model_constants.h"
#include "catalogue/model/product_table_reader.h"
#include "common/qt_text/table_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  TProductTableOptions options;
  options.SpectrumSize = Data[0] % 2 == 0 ? kOctaveBandCount : kThirdOctaveBandCount;
  options.InputType = (Data[0] >> 1) % 2;
  options.Name = u"fuzz";
  const QByteArray bytes(reinterpret_cast<const char*>(Data + 1), static_cast<qsizetype>(Size - 1));
  const TProductTableResult result = ReadProductTable(DecodeTableText(bytes), options);
  if (!result.Entry) {
    if (result.Error.empty() || result.Error.find('\0') != std::string::npos) __builtin_trap();
    return 0;
  }
  const int modes = result.Entry->NrOfModes();
  if (modes < 1 || modes > kMaxModes || !result.Error.empty()) __builtin_trap();
  for (int m = 0; m < modes; ++m)
    for (const double lw : result.Entry->ModeInformationList()[m].Lw().Values())
      if (lw != kNoValue && (lw < 0.0 || lw > kMaxEnteredLw)) __builtin_trap();
  return 0;
}
