#include "catalogue/model/turbine_product_information_version11.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "catalogue/model/catalogue_texts.h"
#include "catalogue/model/model_constants.h"
#include "lib/text.h"

namespace {

// A power value of the old layout as an Integer, halves to even. False when
// it has no Integer value (NaN, infinite or out of range).
bool RoundPower(double Value, int32_t& Result) {
  if (!std::isfinite(Value)) return false;
  const double rounded = std::nearbyint(Value);  // the default mode rounds halves to even
  if (rounded < std::numeric_limits<int32_t>::min() ||
      rounded > std::numeric_limits<int32_t>::max())
    return false;
  Result = static_cast<int32_t>(rounded);
  return true;
}

// Bytes of one mode of the old layout: 25 x (Lw Double, power Double).
constexpr int64_t kOldModeRecordBytes = 25 * 16;

}  // namespace

bool TTurbineProductInformationVersion11::LoadFromStream(TBinaryStreamer& FS, TStream& AStream) {
  SetLoadResult(lsOk);
  auto refuse = [this]() {
    SetLoadResult(lsRefused, Translate("CatalogueTexts", kTextOpenDocumentError));
    return false;
  };

  // 1. Names, hub height, cut-in and cut-out, roughness, number of modes.
  SetName(FS.StreamString());
  SetManufacturer(FS.StreamString());
  SetWTTYpe(FS.StreamString());
  SetHubHeight(FS.StreamDouble());
  SetCutInSpeed(FS.StreamInteger());
  SetCutOutSpeed(FS.StreamInteger());
  SetRoughness(FS.StreamDouble());
  StoreNrOfModes(FS.StreamInteger());
  // 2. The spectrum kind decides the spectrum size.
  const int32_t kind = FS.StreamInteger();
  if (FS.ErrorEncountered()) return FinishLoad(FS);
  SetSpectrumSize(kind != 0 ? kThirdOctaveBandCount : kOctaveBandCount);
  // 3. Spectrum, picture flag, and the date as 8 bytes taken straight from the
  // stream.
  FS.StreamDoubles(Spectrum());
  const bool withPicture = FS.StreamBoolean();
  if (FS.ErrorEncountered()) return FinishLoad(FS);
  TDateTime modified = 0.0;
  const int32_t got = AStream.Read(&modified, sizeof modified);
  if (got != sizeof modified) {
    // A file cut short here is damaged like one cut anywhere else.
    SetLoadResult(lsDamaged, Format("Expected %d bytes but %d are read.",
                                    static_cast<int>(sizeof modified), std::max(got, 0)));
    return false;
  }
  SetModified(modified);
  // 4. Notes, at most kMaxNoteLines.
  const int32_t lines = FS.StreamInteger();
  if (FS.ErrorEncountered()) return FinishLoad(FS);
  if (lines > kMaxNoteLines) return refuse();
  for (int32_t i = 0; i < lines; ++i) {
    std::u16string line = FS.StreamString();
    if (FS.ErrorEncountered()) return FinishLoad(FS);
    Notes().push_back(std::move(line));
  }
  // 5. Modes, at most kMaxModes.
  const int32_t modes = FS.StreamInteger();
  if (FS.ErrorEncountered()) return FinishLoad(FS);
  if (modes > kMaxModes) return refuse();
  if (!CountFits(AStream, modes, kOldModeRecordBytes)) return false;
  ModeInformationList().Resize(modes);
  for (auto& mode : ModeInformationList()) {
    for (int v = kMinWindSpeed; v <= kMaxWindSpeed; ++v) {
      mode.Lw()[v] = FS.StreamDouble();
      const double power = FS.StreamDouble();
      if (FS.ErrorEncountered()) return FinishLoad(FS);
      if (!RoundPower(power, mode.Power()[v])) return refuse();
    }
  }
  // 6. The picture; an unreadable one refuses the entry as well.
  if (withPicture && !LoadPicture(AStream)) return refuse();
  return FinishLoad(FS);
}
