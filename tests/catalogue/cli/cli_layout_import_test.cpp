// The layout-import command: turbines and receivers from GIS files.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <cstdio>
#include <filesystem>
#include <cmath>

#include "catalogue/immission/layout_file.h"
#include "cli_test_support.h"

namespace {

// Checks layout-import and layout-export by running them on files in a scratch folder and reading
// the result by another route: imports through ReadLayoutFile, exports through ogrinfo. The import
// steps share one farm.wtl and depend on their order, since the turbines and then the receiver
// "Hof" are added to it before the two refused runs are compared with its bytes. The export cases
// take their expected levels from predict --json on the same layout, so no level is written down
// here.
TEST(CliLayoutImport, AppendsReprojectedTurbinesAndReceiversAndRefusesAMissingField) {
  TScratchDir Dir;
  TImmissionLayout Layout;
  Layout.SetGeoreference({"EPSG:25832", ""});
  const QString File = QString::fromStdString(Dir.File("farm.wtl"));
  WriteLayoutFile(Layout, File);
  // The second point has no third coordinate, so elevation=Z finds a value for WEA 1 alone.
  WriteBytes(Dir.File("wea.geojson"), R"({"type": "FeatureCollection", "features": [
    {"type": "Feature", "properties": {"id": "WEA 1", "nh": 120, "typ": "NW136/3600"},
     "geometry": {"type": "Point", "coordinates": [9.0, 48.7, 410.5]}},
    {"type": "Feature", "properties": {"id": "WEA 2", "nh": 135, "typ": "NW136/3600"},
     "geometry": {"type": "Point", "coordinates": [9.01, 48.7]}}]})");
  // A --field pair is the layout's field, then the source's; --entry-name instead gives one fixed
  // name to both turbines.
  const TCliRun Turbines =
      RunCli({"layout-import", Dir.File("farm.wtl"), Dir.File("wea.geojson"), "--turbines",
              "--field", "name=id", "--field", "hubHeight=nh", "--field", "entryType=typ",
              "--field", "elevation=Z", "--entry-name", "NW 3.6-136"});
  ASSERT_EQ(Turbines.Status, kExitOk) << Turbines.Err;
  // A CSV carries no coordinate system, so --source-crs has to name it. It equals the layout's, so
  // the coordinates pass through unchanged and can be compared exactly.
  WriteBytes(Dir.File("houses.csv"), "haus;ost;nord;grenze\nHof;500100;5400200;40\n");
  const TCliRun Receivers =
      RunCli({"layout-import", Dir.File("farm.wtl"), Dir.File("houses.csv"), "--receivers", "--x",
              "ost", "--y", "nord", "--source-crs", "EPSG:25832", "--field", "name=haus", "--field",
              "limit=grenze"});
  ASSERT_EQ(Receivers.Status, kExitOk) << Receivers.Err;

  const TImmissionLayout Read = ReadLayoutFile(File);
  ASSERT_EQ(Read.TurbineCount(), 2);
  EXPECT_EQ(Read.Turbine(0).Name, u"WEA 1");
  // Longitude 9 is the central meridian of UTM zone 32, where the easting is the false easting of
  // 500000 m. At latitude 48.7 another 0.01 degree is about 736 m, hence the bound of 500700 for
  // the second turbine.
  EXPECT_NEAR(Read.Turbine(0).X, 500000.0, 1e-3);
  EXPECT_GT(Read.Turbine(1).X, 500700.0);
  EXPECT_EQ(Read.Turbine(0).HubHeight, 120.0);
  EXPECT_EQ(Read.Turbine(1).Entry.Name, u"NW 3.6-136");
  EXPECT_EQ(Read.Turbine(1).Entry.Type, u"NW136/3600");
  EXPECT_EQ(Read.Turbine(0).Elevation, 410.5);
  EXPECT_FALSE(Read.Turbine(1).Elevation);  // no Z: from the terrain
  ASSERT_EQ(Read.ReceiverCount(), 1);
  EXPECT_EQ(Read.Receiver(0).Name, u"Hof");
  EXPECT_EQ(Read.Receiver(0).Y, 5400200.0);
  EXPECT_EQ(Read.Receiver(0).Limit, 40.0);

  // Taken after both imports have succeeded; the one comparison after the two refused runs covers
  // both of them.
  const std::string Before = ReadBytes(Dir.File("farm.wtl"));
  const TCliRun Refused =
      RunCli({"layout-import", Dir.File("farm.wtl"), Dir.File("houses.csv"), "--receivers", "--x",
              "ost", "--y", "nord", "--source-crs", "EPSG:25832", "--field", "name=hausname"});
  EXPECT_EQ(Refused.Status, kExitCannotRead);
  EXPECT_NE(Refused.Err.find("hausname"), std::string::npos) << Refused.Err;
  // The same names again are refused by the layout, and the file stays.
  const TCliRun Twice = RunCli({"layout-import", Dir.File("farm.wtl"), Dir.File("houses.csv"),
                                "--receivers", "--x", "ost", "--y", "nord", "--source-crs",
                                "EPSG:25832", "--field", "name=haus"});
  EXPECT_EQ(Twice.Status, kExitCannotRead);
  EXPECT_EQ(ReadBytes(Dir.File("farm.wtl")), Before);
  // Neither --turbines nor --receivers is given, which is wrong usage rather than unreadable
  // input, hence the other exit status.
  EXPECT_EQ(RunCli({"layout-import", Dir.File("farm.wtl"), Dir.File("houses.csv")}).Status,
            kExitUsage);
}

// The demo layout's turbines and receivers with their results, read back
// with ogrinfo: the levels are predict's. The demo layout names no system:
// its GeoPackage says "undefined Cartesian", and GeoJSON, whose readers take
// such coordinates as WGS 84 degrees, needs the copy that names one.
TEST(CliLayoutExport, WritesTheTurbinesAndReceiversWithTheirResults) {
  TScratchDir Dir;
  TImmissionLayout Geo = ReadLayoutFile(QStringLiteral(DEMO_LAYOUT));
  TLayoutGeoreference System = Geo.Georeference();
  // Changed on a copy of the demo's own georeference, so its other fields stay as they were.
  System.CoordinateSystem = "EPSG:25832";
  Geo.SetGeoreference(System);
  WriteLayoutFile(Geo, QString::fromStdString(Dir.File("geo.wtl")));

  const TCliRun Refused = RunCli({"layout-export", DEMO_LAYOUT, Dir.File("local.geojson")});
  EXPECT_EQ(Refused.Status, kExitCannotRead);
  EXPECT_NE(Refused.Err.find("这种格式需要布局的坐标系"), std::string::npos) << Refused.Err;
  EXPECT_FALSE(std::filesystem::exists(Dir.File("local.geojson")));

  const struct {
    std::string Layout;
    const char* Name;
    const char* System;  // what ogrinfo names as the layer's system
  } Cases[] = {
      {DEMO_LAYOUT, "out.gpkg", "Undefined Cartesian SRS"},
      {Dir.File("geo.wtl"), "geo.gpkg", "ETRS89 / UTM zone 32N"},
      {Dir.File("geo.wtl"), "geo.geojson", "ETRS89 / UTM zone 32N"},
  };
  for (const auto& Case : Cases) {
    const std::string Name = Case.Name;
    const TCliRun Export = RunCli({"layout-export", Case.Layout, Dir.File(Name)});
    ASSERT_EQ(Export.Status, kExitOk) << Export.Err;
    QProcess Info;
    Info.start(OGRINFO_PROGRAM, {"-ro", "-al", QString::fromStdString(Dir.File(Name))});
    ASSERT_TRUE(Info.waitForFinished(60000));
    const std::string Text = Info.readAllStandardOutput().toStdString();
    EXPECT_NE(Text.find(Case.System), std::string::npos) << Name << "\n" << Text.substr(0, 1500);
    // GeoPackage also knows an undefined geographic system, and a fall back to degrees would show
    // here too.
    EXPECT_EQ(Text.find("geographic"), std::string::npos) << Name;
    const TCliRun Predict = RunCli({"predict", Case.Layout, "--json"});
    ASSERT_EQ(Predict.Status, kExitOk);
    const QJsonArray Receivers = QJsonDocument::fromJson(QByteArray::fromStdString(Predict.Out))
                                     .object()
                                     .value("receivers")
                                     .toArray();
    ASSERT_EQ(Receivers.size(), 3);
    for (const QJsonValue& R : Receivers) {
      const std::string Receiver = R.toObject().value("name").toString().toStdString();
      EXPECT_NE(Text.find("name (String) = " + Receiver), std::string::npos) << Receiver;
      char Level[64];
      // The levels start at wind speed 1, so index 9 is level_10. The last digit is cut off before
      // the search because rounding may change it: 41.2345678 becomes "41.234568", and "41.23456"
      // is found in the longer number ogrinfo prints.
      std::snprintf(Level, sizeof Level, "level_10 (Real) = %.6f",
                    R.toObject().value("levels")[9].toDouble());
      // ogrinfo prints 15 significant digits; the first six decimals agree.
      EXPECT_NE(Text.find(std::string(Level).substr(0, std::string(Level).size() - 1)),
                std::string::npos)
          << Receiver << " " << Level;
    }
    EXPECT_NE(Text.find("entry_type (String) = NW136/3600"), std::string::npos) << Name;
  }
}

}  // namespace
