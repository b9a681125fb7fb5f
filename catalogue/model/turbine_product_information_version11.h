#pragma once

#include "catalogue/model/turbine_product_information.h"

// Reads a product entry of a version 1.0 or 1.1 catalogue (no kind tag;
// strings in the file's string form): Name, Manufacturer, WTTYpe, HubHeight,
// CutInSpeed, CutOutSpeed, Roughness, NrOfModes, Integer spectrum kind
// (0 octave, else one-third octave), the spectrum, Boolean picture present,
// 8 raw bytes of Modified, note count K (at most 254) and K strings, mode
// count M (at most 6) and M x 25 x (Lw Double, power Double), the picture.
// Powers are rounded half to even. Fields the layout lacks keep their
// constructor values. Written back in the current layout.
//
// A broken rule (K >= 255, M > 6, a power that is no Integer, an unreadable
// picture) refuses the entry: LoadFromStream returns false, LoadStatus is
// lsRefused and LoadError "当打开要求的文档时出现错误"; the catalogue then stops
// loading. A record cut short by the end of the data is damage (lsDamaged),
// as in the other layouts. Nothing is shown from here.
class TTurbineProductInformationVersion11 : public TTurbineProductInformation {
 public:
  static constexpr int kMaxNoteLines = 254;

  using TTurbineProductInformation::TTurbineProductInformation;

  bool LoadFromStream(TBinaryStreamer& FS, TStream& AStream) override;
};
