#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// A drawing a picture may carry besides its pixels (a chart): a surface that
// draws vectors (the Qt painter surface, and so every PDF) paints it at the
// size it is given, so that the page stays sharp when zoomed; other
// surfaces copy the pixels. What it is and how it paints is the drawing
// surface's matter; here it is only held.
class TPictureArt {
 public:
  virtual ~TPictureArt() = default;
};

// The picture of an entry: a plain 32-bit bitmap. Pixels are 0xAARRGGBB, row
// by row from the top, Width * Height of them (the same layout as the print
// code's TPrintBitmap). Pictures read from a file have alpha 0xFF; the alpha
// byte is not stored in a file. An empty picture has no pixels.
class TPicture {
 public:
  TPicture() = default;
  // Negative sizes count as 0.
  TPicture(int AWidth, int AHeight, uint32_t AFill = 0xFFFFFFFF);

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  // True when the picture has no pixels; an entry stores its picture only
  // when it is not empty (height and width both above 0).
  bool Empty() const { return FWidth <= 0 || FHeight <= 0; }

  // Resizes to AWidth x AHeight with every pixel AFill.
  void SetSize(int AWidth, int AHeight, uint32_t AFill = 0xFFFFFFFF);
  // No pixels and no resolution.
  void Clear() {
    SetSize(0, 0);
    SetResolution(0, 0);
  }

  // Resolution of the bitmap the picture was read from, pixels per metre
  // horizontally and vertically (0: not known). Kept so that a picture that
  // was not changed is written back with the header it was read with.
  int32_t XPelsPerMeter() const { return FXPelsPerMeter; }
  int32_t YPelsPerMeter() const { return FYPelsPerMeter; }
  void SetResolution(int32_t XPelsPerMeter, int32_t YPelsPerMeter) {
    FXPelsPerMeter = XPelsPerMeter;
    FYPelsPerMeter = YPelsPerMeter;
  }

  // X in 0..Width-1, Y in 0..Height-1 (0 = top row).
  uint32_t Pixel(int X, int Y) const { return FPixels[Index(X, Y)]; }
  void SetPixel(int X, int Y, uint32_t Color) { FPixels[Index(X, Y)] = Color; }

  std::vector<uint32_t>& Pixels() { return FPixels; }
  const std::vector<uint32_t>& Pixels() const { return FPixels; }

  // The drawing this picture stands for, shared by its copies; null for a
  // plain bitmap (every picture read from a file).
  const std::shared_ptr<const TPictureArt>& Art() const { return FArt; }
  void SetArt(std::shared_ptr<const TPictureArt> AArt) { FArt = std::move(AArt); }

  bool operator==(const TPicture&) const = default;

 private:
  size_t Index(int X, int Y) const {
    return static_cast<size_t>(Y) * static_cast<size_t>(FWidth) + static_cast<size_t>(X);
  }

  int FWidth = 0;
  int FHeight = 0;
  std::vector<uint32_t> FPixels;
  int32_t FXPelsPerMeter = 0;
  int32_t FYPelsPerMeter = 0;
  std::shared_ptr<const TPictureArt> FArt;
};
