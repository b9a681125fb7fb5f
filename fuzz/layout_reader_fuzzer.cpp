// Reads a layout file (*.wtl) from arbitrary bytes. Beyond "no crash, no
// hang, no huge allocation": a refused layout says why, and a layout that is
// read saves to JSON that reads back to a layout saving to the same bytes.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "catalogue/immission/layout_file.h"

namespace {

const QString kLayoutFile = QStringLiteral("/fuzz/layouts/farm.wtl");

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const QByteArray json(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
  TImmissionLayout layout;
  try {
    layout = LayoutFromJson(json, kLayoutFile);
  } catch (const ELayoutFileError& e) {
    if (e.what()[0] == '\0') __builtin_trap();
    return 0;
  }
  const QByteArray saved = LayoutToJson(layout, kLayoutFile);
  try {
    const TImmissionLayout again = LayoutFromJson(saved, kLayoutFile);
    if (LayoutToJson(again, kLayoutFile) != saved) __builtin_trap();
  } catch (const ELayoutFileError&) {
    __builtin_trap();  // what was written must read back
  }
  return 0;
}
