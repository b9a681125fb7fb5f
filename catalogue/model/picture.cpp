/*
 * Sizes and fills the pixel array, its length kept at width times height.
 */
#include "catalogue/model/picture.h"

TPicture::TPicture(int AWidth, int AHeight, uint32_t AFill) {
  SetSize(AWidth, AHeight, AFill);
}

void TPicture::SetSize(int AWidth, int AHeight, uint32_t AFill) {
  // One non-positive side zeroes both: 5 x 0 becomes 0 x 0.
  FWidth = AWidth > 0 && AHeight > 0 ? AWidth : 0;
  FHeight = AWidth > 0 && AHeight > 0 ? AHeight : 0;
  FPixels.assign(static_cast<size_t>(FWidth) * static_cast<size_t>(FHeight), AFill);
}
