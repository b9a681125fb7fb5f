#pragma once

#include "catalogue/model/mode_info.h"
#include "catalogue/model/turbine_product_information.h"
#include "catalogue/model/wind_speeds.h"

// Sound power of a product entry at the whole hub-height wind speeds.

// The hub-height wind speed at which the Lw entered at each speed 1..25
// applies: the speed itself for levels entered against hub-height speed
// (InputType other than 0), otherwise the speed carried from 10 m to hub
// height by the logarithmic wind profile. Where the profile is undefined - no
// hub height, a roughness length of 0 or less, or of 10 m and more - the
// speeds are taken as they are, as for a roughness of 0.
TWindSpeeds HubHeightSpeeds(const TTurbineProductInformation& Entry);
// The same for another hub height (m) than the entry's own.
TWindSpeeds HubHeightSpeeds(const TTurbineProductInformation& Entry, double HubHeight);

// The sound power of Mode (one of Entry's modes) at the whole hub-height
// speeds 1..25 m/s for a turbine of HubHeight (m), as RecalcLw computes it,
// without changing the entry: what a turbine of another hub height than the
// entry's radiates.
TWindSpeeds ModeLwAtHubHeight(const TTurbineProductInformation& Entry, const TModeInfo& Mode,
                              double HubHeight);

// Recomputes LwHubHeight of every mode when the hub height is above 0: the
// entered levels above 0 are placed at their hub-height speeds and
// interpolated linearly at 1..25 m/s (the first and last level held beyond
// the ends, 0 for a mode without levels); -200 below cut-in and above
// cut-out. Lw and Power stay as entered. Marking the catalogue modified and
// showing the results is the caller's part.
void RecalcLw(TTurbineProductInformation& Entry);
