/*
 * Picks a fixed colour by mode number; modes 5 and 6 share red.
 */
#include "catalogue/model/mode_color.h"

TColor ModeColor(int Mode) {
  switch (Mode) {
    case 1:
      return clBlue;
    case 2:
      return clGreen;
    case 3:
      return clBlack;
    case 4:
      return clPurple;
    default:
      return clRed;
  }
}
