#pragma once

#include <cstdint>
#include <string>

// Small value types shared by the print job engine, the table printer and
// the drawing surfaces. All positions are device pixels of the printer
// unless a name says otherwise.

struct TPrintPoint {
  int x = 0;
  int y = 0;
  bool operator==(const TPrintPoint&) const = default;
};

// Right and bottom are exclusive, as on the drawing surfaces.
struct TPrintRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool operator==(const TPrintRect&) const = default;
};

// Units of world rectangles: centimetres, millimetres, tenths of a millimetre.
enum class TWorldUnits { wuCM, wuMM, wuTenthMM };

// Placement of a graphics area or of text in a table column. The order
// (and thus the values 0, 1, 2) is part of the table data's contract.
enum class TPrintAlignment { paRight, paCenter, paLeft };

// Whether a block height includes the font's ascent.
enum class THeadFootAdjust { hfaNone, hfaAscent };

// How the lines of a header or footer block are printed.
enum class TBlockMode { bmNormal, bmTabbed };

enum class TPrinterOrientation { poPortrait, poLandscape };

// Font style bits.
enum TFontStyle : unsigned {
  fsNone = 0,
  fsBold = 1,
  fsItalic = 2,
  fsUnderline = 4,
  fsStrikeOut = 8,
};

enum class TFontPitch { fpDefault, fpFixed, fpVariable };

// A font as the print code sees it: a face name, a size in points and the
// resolution that turns points into pixels (pixels = Size * PixelsPerInch / 72).
struct TPrintFont {
  std::u16string Name = u"Courier New";
  double Size = 11.0;       // points
  unsigned Style = fsNone;  // TFontStyle bits
  int PixelsPerInch = 96;
  TFontPitch Pitch = TFontPitch::fpDefault;
  bool operator==(const TPrintFont&) const = default;

  bool Bold() const { return (Style & fsBold) != 0; }
  // Height of the em square in pixels, rounded as the platform rounds.
  int PixelHeight() const;
};

enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };

// Colours are 0xRRGGBB.
constexpr std::uint32_t kColorBlack = 0x000000;

struct TPrintPen {
  TPenStyle Style = TPenStyle::psSolid;
  std::uint32_t Color = kColorBlack;
  int Width = 1;  // pixels
  bool operator==(const TPrintPen&) const = default;
};

// Text metrics of a font on a surface, in pixels.
struct TTextMetrics {
  int Height = 0;  // line height (ascent + descent)
  int Ascent = 0;
  int AveCharWidth = 0;
};
