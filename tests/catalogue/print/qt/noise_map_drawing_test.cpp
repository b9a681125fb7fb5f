// The drawing of a noise map: each node's cell in the colour of its 5 dB
// band, north up, and the scale bar's round lengths.
#include "catalogue/print/qt/noise_map_drawing.h"

#include <gtest/gtest.h>

#include <set>

#include "catalogue/print/qt/noise_map_picture.h"

namespace {

// A grid of 4 × 2 nodes 10 m apart drawn at 10 px per m: each node's cell
// is 100 px wide, its centre far from the north arrow and the scale bar.
TEST(NoiseMapDrawing, EachCellHasTheColourOfItsBand) {
  struct TCase {
    float Level;
    int Band;  // -1: no colour (the white ground shows)
  };
  const TCase Cases[] = {{29.99f, -1}, {30.0f, 0},  {34.99f, 0},  {35.0f, 1},
                         {47.5f, 3},   {64.99f, 6}, {65.0f, 7},   {kGridNoData, -1}};
  TGridFrame frame;
  frame.Spacing = 10.0;
  frame.TopRow = 1;
  frame.Columns = 4;
  frame.Rows = 2;
  TNoiseGrid grid(frame, {8});
  for (size_t i = 0; i < std::size(Cases); ++i) grid.Plane(0)[i] = Cases[i].Level;

  const QImage image = NoiseMapImage({&grid, 0, {}, nullptr, {}}, QSize(1000, 208));
  std::set<QRgb> bandColours;
  for (int band = 0; band < 8; ++band) bandColours.insert(NoiseBandColour(32.5f + 5.0f * band));
  EXPECT_EQ(bandColours.size(), 8u);  // every band its own colour
  for (size_t i = 0; i < std::size(Cases); ++i) {
    const int row = static_cast<int>(i) / 4;  // row 0 is the northern one, at the top
    const int column = static_cast<int>(i) % 4;
    const QRgb shown = image.pixel(4 + 50 + 100 * column, 4 + 50 + 100 * row);
    const QRgb expected =
        Cases[i].Band < 0 ? qRgb(255, 255, 255) : NoiseBandColour(32.5f + 5.0f * Cases[i].Band);
    EXPECT_EQ(shown, expected) << "level " << Cases[i].Level;
  }
}

TEST(NoiseMapDrawing, TheScaleBarHasARoundLength) {
  const double Cases[][2] = {{1.0, 1.0},     {1.9, 1.0},       {2.0, 2.0},
                             {4.99, 2.0},    {730.0, 500.0},   {1999.0, 1000.0},
                             {2400.0, 2000.0}, {0.37, 0.2}};
  for (const auto& c : Cases) EXPECT_DOUBLE_EQ(ScaleBarLength(c[0]), c[1]) << c[0];
}

}  // namespace
