/*
 * Checks which definitions CalculationCoordinateSystem takes for calculating and what its refusals
 * say, then that TCoordinateTransform converts coordinates both ways. A transform overwrites the
 * parallel x and y vectors it is given, so the way back runs on the results of the way there. Two
 * equal systems have to give a transform that reports itself as the identity.
 */
#include "catalogue/gis/coordinate_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "catalogue/gis/gis_error.h"
#include "tests/catalogue/gis/gis_test_support.h"

namespace {

TEST(CalculationCoordinateSystem, TakesProjectedMetresAndNamesWhyNot) {
  struct TCase {
    const char* Definition;
    const char* Refusal;  // part of the message; null when taken
  };
  // EPSG:2263 stands twice because a row checks one part of the message: that the unit is not the
  // metre, and which unit it is.
  const TCase Cases[] = {
      {"EPSG:25832", nullptr},
      {"EPSG:3857", nullptr},
      {"EPSG:4326", "不是投影坐标系"},
      {"EPSG:2263", "不是米"},
      {"EPSG:2263", "foot"},
      {"EPSG:999999", "未知的坐标系: EPSG:999999"},
      {"no such system", "未知的坐标系"},
  };
  for (const TCase& C : Cases) {
    if (!C.Refusal) {
      const TCoordinateSystem S = CalculationCoordinateSystem(C.Definition);
      EXPECT_TRUE(S.IsProjected()) << C.Definition;
      EXPECT_EQ(S.Definition(), C.Definition);
      continue;
    }
    try {
      CalculationCoordinateSystem(C.Definition);
      ADD_FAILURE() << C.Definition << " taken";
    } catch (const EGisError& E) {
      EXPECT_TRUE(Contains(E.what(), C.Refusal)) << E.what();
      EXPECT_TRUE(Contains(E.what(), C.Definition)) << E.what();
    }
  }
}

// Longitude first whatever EPSG's order of the system: 9° E, 48° N lies on
// zone 32's central meridian, x = 500 km.
TEST(CoordinateTransform, UsesTheTraditionalAxisOrder) {
  const TCoordinateTransform T(TCoordinateSystem::Wgs84(),
                               TCoordinateSystem::FromDefinition("EPSG:25832"));
  std::vector<double> X = {9.0, 9.0}, Y = {48.0, 54.0};
  T.Transform(X, Y);
  EXPECT_NEAR(X[0], 500000.0, 1e-3);
  EXPECT_NEAR(X[1], 500000.0, 1e-3);
  EXPECT_GT(Y[0], 5.31e6);
  EXPECT_LT(Y[0], 5.32e6);
  // Six degrees of latitude are about 667 km, so the second northing is near 5.98e6 while the
  // first is near 5.32e6.
  EXPECT_GT(Y[1], 5.98e6);
  const TCoordinateTransform Back(TCoordinateSystem::FromDefinition("EPSG:25832"),
                                  TCoordinateSystem::Wgs84());
  Back.Transform(X, Y);
  EXPECT_NEAR(X[0], 9.0, 1e-9);
  EXPECT_NEAR(Y[0], 48.0, 1e-9);
  EXPECT_TRUE(TCoordinateTransform(TCoordinateSystem::FromDefinition("EPSG:25832"),
                                   TCoordinateSystem::FromDefinition("EPSG:25832"))
                  .Identity());
}

}  // namespace
