// The noise-map command: the grid of a layout, its tiles and their mosaic.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <cstdio>
#include <optional>

#include "catalogue/gis/noise_raster.h"
#include "catalogue/immission/layout_file.h"
#include "catalogue/print/qt/noise_map_drawing.h"
#include "cli_test_support.h"
#include "lib/atomic_file.h"
#include "lib/system_reason.h"

namespace {

// Checks the noise-map command by reaching the same numbers another way: predict at a receiver
// placed on a grid node, one process against four tiles put together, a terrain model against
// elevations written out. The constructor saves a catalogue of two entries and builds a layout of
// two turbines in memory. A test changes Layout first and then calls WriteLayout, since the
// command sees just the file. Levels are compared exactly, as the float of predict's double.
class CliNoiseMapTest : public ::testing::Test {
 protected:
  // The catalogue is loaded again from the file, so the names and types put into the layout are
  // the ones a command will look up there. The margin, LA90 and the second turbine's own hub
  // height enter the levels, so a map that left one out would differ from predict.
  CliNoiseMapTest() {
    TTurbineDatabase db;
    db.Add(ProductFixture(9, 2));
    db.Add(MeasurementFixture(27));
    db.SaveToFile(Dir.File("farm.wt"));
    TTurbineDatabase Catalogue;
    Catalogue.LoadFromFile(Dir.File("farm.wt"));
    const TTurbineInfo& product = *Catalogue.GetItems(0);
    const TTurbineInfo& measurement = *Catalogue.GetItems(1);
    Layout.SetCatalogueFile(Dir.File("farm.wt"));
    TLayoutTurbine T1, T2;
    T1.Name = u"T1";
    T1.Entry = {product.Name(), product.WTTYpe()};
    T1.Mode = 2;
    T2.Name = u"T2";
    T2.X = 500;
    T2.Y = 100;
    T2.Entry = {measurement.Name(), measurement.WTTYpe()};
    T2.HubHeight = 110.0;
    Layout.InsertTurbine(0, T1);
    Layout.InsertTurbine(1, T2);
    TImmissionConditions Conditions = Layout.Conditions();
    Conditions.UncertaintyMargin = 2.0;
    Conditions.ReportLA90 = true;
    Layout.SetConditions(Conditions);
  }

  // Writes the current Layout over the same farm.wtl at each call, so a path returned earlier then
  // leads to the new content.
  std::string WriteLayout() {
    WriteLayoutFile(Layout, QString::fromStdString(Dir.File("farm.wtl")));
    return Dir.File("farm.wtl");
  }

  TScratchDir Dir;
  TImmissionLayout Layout;
};

// Receivers on some nodes (the turbine's foot among them): each pixel is the
// float of what predict gives there, margin, LA90 and hub height included.
TEST_F(CliNoiseMapTest, APixelIsTheFloatOfThePredictedLevelThere) {
  // With a margin of 400 around turbines at (0, 0) and (500, 100) the nodes run from -400 to 900
  // in X and from -400 to 500 in Y. The receivers therefore also cover the west and north edges
  // and the south-east corner, and each coordinate is a multiple of the spacing of 25.
  const double Nodes[][2] = {{0, 0}, {-400, 250}, {500, 75}, {900, -400}, {250, 500}};
  for (const auto& N : Nodes) {
    TLayoutReceiver R;
    R.Name = u"R" + std::u16string(1, static_cast<char16_t>(u'a' + Layout.ReceiverCount()));
    R.X = N[0];
    R.Y = N[1];
    // Has to equal the --height given to noise-map below, or the two commands compute for
    // different points.
    R.Height = 5.0;
    Layout.InsertReceiver(Layout.ReceiverCount(), R);
  }
  const std::string File = WriteLayout();
  const TCliRun Map = RunCli({"noise-map", File, "--spacing", "25", "--margin", "400", "--height",
                              "5", "--speed", "6", "--speed", "12", "-o", Dir.File("map.tif"),
                              "--png", Dir.File("map.png"), "--levels", "200"});  // no line over the pixels
  ASSERT_EQ(Map.Status, kExitOk) << Map.Err;
  const TCliRun Predict = RunCli({"predict", File, "--json"});
  ASSERT_EQ(Predict.Status, kExitOk) << Predict.Err;
  const QJsonArray Receivers = QJsonDocument::fromJson(QByteArray::fromStdString(Predict.Out))
                                   .object()
                                   .value("receivers")
                                   .toArray();
  const TNoiseRaster Raster = ReadNoiseRaster(Dir.File("map.tif"));
  const TGridFrame& F = Raster.Grid.Frame();
  // The origin is the outer corner of the first pixel, half a spacing beyond its node: -400 - 12.5
  // and 500 + 12.5.
  EXPECT_EQ(F.OriginX(), -400 - 12.5);
  EXPECT_EQ(F.OriginY(), 500 + 12.5);
  ASSERT_EQ(Raster.Grid.Speeds(), (std::vector<int>{6, 12}));
  // The picture is the map's drawing of the first speed with the layout.
  const QImage Picture(QString::fromStdString(Dir.File("map.png")));
  ASSERT_FALSE(Picture.isNull());
  EXPECT_EQ(Picture.size(), NoiseMapPictureSize(Raster.Grid));
  // Index 0 is speed 6, the first --speed. The picture is converted before the comparison because
  // QImage's equality also takes the format into account.
  const QImage Drawn = NoiseMapImage({&Raster.Grid, 0, {}, &Layout, {}}, Picture.size());
  EXPECT_EQ(Picture.convertToFormat(QImage::Format_ARGB32), Drawn);
  for (size_t R = 0; R < std::size(Nodes); ++R) {
    // Columns count from the west and rows from the north: (500, 75) gives column (500 + 400) / 25
    // = 36 and row (500 - 75) / 25 = 17. The cast truncates, so the asserts below confirm that the
    // pixel's node is exactly the receiver's place.
    const int Column = static_cast<int>((Nodes[R][0] - F.NodeX(0)) / 25);
    const int Row = static_cast<int>((F.NodeY(0) - Nodes[R][1]) / 25);
    ASSERT_TRUE(Column >= 0 && Column < F.Columns && Row >= 0 && Row < F.Rows) << R;
    ASSERT_EQ(F.NodeX(Column), Nodes[R][0]);
    ASSERT_EQ(F.NodeY(Row), Nodes[R][1]);
    for (int S = 0; S < 2; ++S) {
      const int Speed = S == 0 ? 6 : 12;
      // Receivers come in the order of insertion and levels start at speed 1, hence Speed - 1. A
      // missing JSON value would read as 0, which the assert after this stops.
      const double Level =
          Receivers[static_cast<int>(R)].toObject().value("levels")[Speed - 1].toDouble();
      ASSERT_GT(Level, 0.0);
      EXPECT_EQ(Raster.Grid.Level(S, Row, Column), static_cast<float>(Level)) << R << " " << Speed;
    }
  }
}

// Four tiles run by GNU parallel, put together, decode to the same pixels as
// the map of one process.
TEST_F(CliNoiseMapTest, TilesThroughGnuParallelMakeTheOneProcessMap) {
  const std::string File = WriteLayout();
  const QString Cli = VELMORA_CLI_PROGRAM;
  const QStringList Common = {"--spacing", "20", "--margin", "300", "--speed", "7", "--speed", "11"};
  auto Run = [](const QString& Program, const QStringList& Arguments) {
    QProcess P;
    P.start(Program, Arguments);
    EXPECT_TRUE(P.waitForFinished(120000));
    EXPECT_EQ(P.exitCode(), 0) << Program.toStdString() << ": " << P.readAllStandardError().toStdString();
  };
  Run(Cli, QStringList{"noise-map", QString::fromStdString(File)} + Common +
               QStringList{"-o", QString::fromStdString(Dir.File("whole.tif"))});
  // GNU parallel puts each value after ::: in place of {}, so 2 becomes --tile 2/4 and tile2.tif.
  // With now,fail=1 the first failed job ends the others, and the failure reaches Run as the exit
  // code.
  Run(PARALLEL_PROGRAM,
      QStringList{"--will-cite", "--halt", "now,fail=1", Cli, "noise-map",
                  QString::fromStdString(File)} +
          Common +
          QStringList{"--tile", "{}/4", "-o", QString::fromStdString(Dir.File("tile{}.tif")), ":::",
                      "1", "2", "3", "4"});
  // The tiles are named out of order, so the mosaic has to place them by their own position rather
  // than by the order of the arguments.
  QStringList Mosaic = {"noise-map", "--mosaic"};
  for (const char* K : {"3", "1", "4", "2"})
    Mosaic << QString::fromStdString(Dir.File(std::string("tile") + K + ".tif"));
  Run(Cli, Mosaic + QStringList{"-o", QString::fromStdString(Dir.File("mosaic.tif"))});
  // ENVI output is the plain pixel values without compression, so the comparison does not depend
  // on how each TIFF was laid out.
  for (const char* Name : {"whole", "mosaic"})
    Run(GDAL_TRANSLATE_PROGRAM,
        {"-q", "-of", "ENVI", QString::fromStdString(Dir.File(std::string(Name) + ".tif")),
         QString::fromStdString(Dir.File(std::string(Name) + ".raw"))});
  const std::string Whole = ReadBytes(Dir.File("whole.raw"));
  const std::string Mosaicked = ReadBytes(Dir.File("mosaic.raw"));
  const TNoiseRaster Raster = ReadNoiseRaster(Dir.File("whole.tif"));
  // Two speeds make two bands of 4-byte floats; the size check keeps two empty or cut files from
  // passing as equal.
  ASSERT_EQ(Whole.size(), static_cast<size_t>(Raster.Grid.Frame().NodeCount()) * 2 * sizeof(float));
  EXPECT_TRUE(Whole == Mosaicked);
  // A tile's own raster starts at its first row of the whole map.
  const TNoiseRaster Tile = ReadNoiseRaster(Dir.File("tile2.tif"));
  EXPECT_EQ(Tile.Grid.Frame(), GridTile(Raster.Grid.Frame(), 2, 4));
}

// The layout's coordinate system goes into the map and its contours; one
// that is not projected in metres is refused with the reason.
TEST_F(CliNoiseMapTest, TheLayoutsCoordinateSystemGeoreferencesTheMap) {
  Layout.SetGeoreference({"EPSG:25832", ""});
  // Easting 500000 lies on longitude 9 in this system, which is why the contours' KML, written in
  // degrees, is searched for coordinates starting with 9.0.
  for (int T = 0; T < 2; ++T) {
    TLayoutTurbine Turbine = Layout.Turbine(T);
    Turbine.X += 500000;
    Turbine.Y += 5400000;
    Layout.SetTurbine(T, Turbine);
  }
  const std::string File = WriteLayout();
  const TCliRun Map = RunCli({"noise-map", File, "--spacing", "50", "--margin", "600", "--speed",
                              "10", "-o", Dir.File("map.tif"), "--contours", Dir.File("c.kml"),
                              "--levels", "35,40"});
  ASSERT_EQ(Map.Status, kExitOk) << Map.Err;
  const TNoiseRaster Raster = ReadNoiseRaster(Dir.File("map.tif"));
  EXPECT_TRUE(Raster.Crs.SameAs(TCoordinateSystem::FromDefinition("EPSG:25832")));
  EXPECT_EQ(Raster.Grid.Frame().OriginX(), 500000 - 600 - 25);
  const std::string Kml = ReadBytes(Dir.File("c.kml"));
  EXPECT_NE(Kml.find("<coordinates>9.0"), std::string::npos) << Kml.substr(0, 800);
  EXPECT_NE(Kml.find("<SimpleData name=\"level\">40</SimpleData>"), std::string::npos);

  TEnglishMessages English;
  // The first system is in degrees; the second is projected, but in US survey feet, so each breaks
  // a different half of the rule.
  for (const char* Crs : {"EPSG:4326", "EPSG:2263"}) {
    Layout.SetGeoreference({Crs, ""});
    const TCliRun Refused = RunCli({"noise-map", WriteLayout(), "-o", Dir.File("x.tif")});
    EXPECT_EQ(Refused.Status, kExitCannotRead);
    EXPECT_NE(Refused.Err.find(Crs), std::string::npos) << Refused.Err;
    EXPECT_NE(Refused.Err.find("metres"), std::string::npos) << Refused.Err;
  }
}

// A tilted plane as the terrain (an ASCII grid made into a GeoTIFF by
// gdal_translate): a pixel is the float of what predict gives at a
// receiver there with the plane's elevations under the turbines and it.
TEST_F(CliNoiseMapTest, TheTerrainGivesTheGroundOfNodesTurbinesAndReceivers) {
  // Rises 1 m per 8 m eastwards and falls 1 m per 4 m northwards: 100 m at the first turbine,
  // 168.75 m at the receiver. Being linear, it comes back unchanged from interpolation between
  // cells.
  auto Plane = [](double X, double Y) { return 100.0 + (X - 500000) / 8 - (Y - 5400000) / 4; };
  std::string Asc = "ncols 130\nnrows 110\nxllcorner 499000\nyllcorner 5399000\ncellsize 20\n";
  for (int R = 0; R < 110; ++R) {
    for (int C = 0; C < 130; ++C) {
      char V[32];
      // Values are for cell centres, the first row being the northernmost: 499000 + 10 and 5399000
      // + 110 * 20 - 10 = 5401190. They are multiples of 0.25 here, so four decimals lose nothing.
      std::snprintf(V, sizeof V, " %.4f", Plane(499010 + 20.0 * C, 5401190 - 20.0 * R));
      Asc += V;
    }
    Asc += "\n";
  }
  WriteBytes(Dir.File("plane.asc"), Asc);
  QProcess Translate;
  Translate.start(GDAL_TRANSLATE_PROGRAM, {"-q", "-a_srs", "EPSG:25832", QString::fromStdString(Dir.File("plane.asc")),
                                           QString::fromStdString(Dir.File("plane.tif"))});
  ASSERT_TRUE(Translate.waitForFinished(60000));
  ASSERT_EQ(Translate.exitCode(), 0);

  Layout.SetGeoreference({"EPSG:25832", Dir.File("plane.tif")});
  for (int T = 0; T < 2; ++T) {
    TLayoutTurbine Turbine = Layout.Turbine(T);
    Turbine.X += 500000;
    Turbine.Y += 5400000;
    Layout.SetTurbine(T, Turbine);
  }
  // Neither the receiver's height nor --height is given, so the comparison also rests on the two
  // defaults being the same. Its elevation stays unset, to be taken from the terrain.
  TLayoutReceiver Node;
  Node.Name = u"N";
  Node.X = 500150;
  Node.Y = 5399800;
  Layout.InsertReceiver(0, Node);
  const std::string File = WriteLayout();
  const TCliRun Map = RunCli({"noise-map", File, "--spacing", "50", "--margin", "400", "--speed",
                              "9", "-o", Dir.File("map.tif")});
  ASSERT_EQ(Map.Status, kExitOk) << Map.Err;

  // The same layout with the plane's elevations written out, for predict.
  TImmissionLayout Placed = Layout;
  // Removing the terrain leaves the elevations set below as the sole source of the ground, and the
  // separate file keeps farm.wtl as it is for the later runs.
  Placed.SetGeoreference({});
  for (int T = 0; T < 2; ++T) {
    TLayoutTurbine Turbine = Placed.Turbine(T);
    Turbine.Elevation = Plane(Turbine.X, Turbine.Y);
    Placed.SetTurbine(T, Turbine);
  }
  Node.Elevation = Plane(Node.X, Node.Y);
  Placed.SetReceiver(0, Node);
  WriteLayoutFile(Placed, QString::fromStdString(Dir.File("placed.wtl")));
  const TCliRun Predict = RunCli({"predict", Dir.File("placed.wtl"), "--json"});
  ASSERT_EQ(Predict.Status, kExitOk) << Predict.Err;
  // Index 8 is speed 9, the map's single speed, which is index 0 in the raster.
  const double Level = QJsonDocument::fromJson(QByteArray::fromStdString(Predict.Out))
                           .object()
                           .value("receivers")[0]
                           .toObject()
                           .value("levels")[8]
                           .toDouble();
  const TNoiseRaster Raster = ReadNoiseRaster(Dir.File("map.tif"));
  const TGridFrame& F = Raster.Grid.Frame();
  const int Column = static_cast<int>((Node.X - F.NodeX(0)) / 50);
  const int Row = static_cast<int>((F.NodeY(0) - Node.Y) / 50);
  ASSERT_EQ(F.NodeX(Column), Node.X);
  ASSERT_EQ(F.NodeY(Row), Node.Y);
  EXPECT_EQ(Raster.Grid.Level(0, Row, Column), static_cast<float>(Level));
  // predict takes the same terrain for the receiver and the turbines.
  const TCliRun OnTerrain = RunCli({"predict", File, "--json"});
  ASSERT_EQ(OnTerrain.Status, kExitOk) << OnTerrain.Err;
  EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(OnTerrain.Out))
                .object()
                .value("receivers")[0]
                .toObject()
                .value("levels")[8]
                .toDouble(),
            Level);
  // Its report says what the terrain leaves flat.
  ASSERT_EQ(RunCli({"predict", File, "--report", Dir.File("terrain.pdf")}).Status, kExitOk);
  QProcess Text;
  Text.start("pdftotext", {QString::fromStdString(Dir.File("terrain.pdf")), "-"});
  ASSERT_TRUE(Text.waitForFinished(30000));
  EXPECT_TRUE(QString::fromUtf8(Text.readAllStandardOutput()).contains(QString::fromUtf8("平坦地面")));
  // A model that cannot be read is named.
  const TCliRun Flat = RunCli({"noise-map", File, "--spacing", "50", "--margin", "400", "--speed",
                               "9", "--terrain", Dir.File("none.tif"), "-o", Dir.File("flat.tif")});
  // The layout still names the readable plane.tif, so this failure shows that --terrain takes its
  // place and that the command does not fall back.
  EXPECT_EQ(Flat.Status, kExitCannotRead);
  EXPECT_NE(Flat.Err.find("none.tif"), std::string::npos) << Flat.Err;

  // A map reaching beyond the model is refused, naming where.
  const TCliRun Beyond = RunCli({"noise-map", File, "--spacing", "50", "--margin", "2000", "--speed",
                                 "9", "-o", Dir.File("beyond.tif")});
  // From 500000 the margin of 2000 reaches west to 498000, past the model's edge at 499000.
  EXPECT_EQ(Beyond.Status, kExitCannotRead);
  EXPECT_NE(Beyond.Err.find("plane.tif"), std::string::npos) << Beyond.Err;
}

// A map that cannot be written: the file named once, the reason in the
// interface language where the system gave one, GDAL's text only after it.
TEST_F(CliNoiseMapTest, AFailedWriteNamesTheFileOnceAndTheReasonInTheInterfaceLanguage) {
  const std::string File = WriteLayout();
  // Going over RLIMIT_FSIZE raises SIGXFSZ, which ends a process by default; ignored, it leaves
  // the write to fail with EFBIG, the reason expected below.
  IgnoreFileSizeSignal();
  struct TCase {
    const char* Name;  // the file that fails
    std::vector<std::string> Output;
    rlim_t SizeLimit;  // bytes, RLIM_INFINITY: none
    int Reason;        // errno the message names
  };
  const std::string Missing = Dir.File("no/such/folder/");
  const TCase Cases[] = {
      {"m.tif", {"-o", Missing + "m.tif"}, RLIM_INFINITY, ENOENT},
      {"m.asc", {"-o", Missing + "m.asc"}, RLIM_INFINITY, ENOENT},
      {"c.gpkg",
       {"-o", Dir.File("m.tif"), "--contours", Missing + "c.gpkg"},
       RLIM_INFINITY,
       ENOENT},
      {"big.tif", {"-o", Dir.File("big.tif")}, 4096, EFBIG},
      {"big.asc", {"-o", Dir.File("big.asc")}, 4096, EFBIG},
  };
  for (const bool English : {false, true}) {
    // Constructed in the second round alone and gone at its end, so the first round and the export
    // after the loops see Chinese messages.
    std::optional<TEnglishMessages> Messages;
    if (English) Messages.emplace();
    for (const TCase& C : Cases) {
      SCOPED_TRACE(std::string(C.Name) + (English ? " en" : " zh"));
      // The map has 421 by 341 nodes, some 574 kB of floats before compression, against a limit of
      // 4096 bytes.
      std::vector<std::string> Args = {"noise-map", File, "--speed",  "8",
                                       "--spacing", "5",  "--margin", "800"};
      Args.insert(Args.end(), C.Output.begin(), C.Output.end());
      // Lowers the soft limit and leaves the hard one, as an ordinary process could not raise that
      // again. The limit is put back before the checks, since it applies to the whole process and
      // would also hit later writes.
      const rlimit Limit{C.SizeLimit, RLIM_INFINITY};
      ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &Limit), 0);
      const TCliRun Run = RunCli(Args);
      const rlimit None{RLIM_INFINITY, RLIM_INFINITY};
      ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &None), 0);
      EXPECT_EQ(Run.Status, kExitCannotRead) << Run.Err;
      size_t Mentions = 0;
      // A full path holds the file's name once, so a count of two would mean that the message
      // repeated the file.
      for (size_t At = Run.Err.find(C.Name); At != std::string::npos;
           At = Run.Err.find(C.Name, At + 1))
        ++Mentions;
      EXPECT_EQ(Mentions, 1u) << Run.Err;
      const std::string Reason = SystemReason(C.Reason);
      const size_t ReasonAt = Run.Err.find(Reason);
      EXPECT_NE(ReasonAt, std::string::npos) << Run.Err;
      // GDAL's English text, where it comes, follows the reason.
      const size_t Detail = Run.Err.find("GDAL");
      if (Detail != std::string::npos) {
        EXPECT_GT(Detail, ReasonAt) << Run.Err;
      }
      EXPECT_EQ(Run.Err.rfind(English ? "velmora-cli: Cannot write " : "velmora-cli: 无法写入 ", 0),
                0u)
          << Run.Err;
    }
  }
  // The layout's points through the same GIS writers.
  const std::string Points = Missing + "points.gpkg";
  const TCliRun Exported = RunCli({"layout-export", File, Points});
  EXPECT_EQ(Exported.Status, kExitCannotRead);
  EXPECT_EQ(Exported.Err, "velmora-cli: 无法写入 " + Points + ": " + SystemReason(ENOENT) + "\n");
}
TEST_F(CliNoiseMapTest, RefusesWrongUsageAndNamesTheReason) {
  const std::string File = WriteLayout();
  const std::string Out = Dir.File("m.tif");
  struct TCase {
    std::vector<std::string> Args;
    // kExitUsage stands for arguments refused as such, kExitCannotRead for those that parse but
    // name a file the command cannot use.
    int Status;
    const char* Message;
  };
  const TCase Cases[] = {
      {{"noise-map", File, "--speed", "0", "-o", Out}, kExitUsage, "--speed"},
      {{"noise-map", File, "--speed", "5", "--all-speeds", "-o", Out}, kExitUsage, "--all-speeds"},
      {{"noise-map", File, "--margin", "5", "--extent", "0,0,1,1", "-o", Out}, kExitUsage, "--extent"},
      {{"noise-map", File, "--extent", "0,0,1", "-o", Out}, kExitUsage, "--extent"},
      {{"noise-map", File, "--tile", "5/4", "-o", Out}, kExitUsage, "--tile"},
      {{"noise-map", File, "--spacing", "-1", "-o", Out}, kExitUsage, "--spacing"},
      {{"noise-map", File}, kExitUsage, "-o"},
      {{"noise-map", File, "--levels", "40", "-o", Out}, kExitUsage, "--contours"},
      {{"noise-map", File, "--tile", "1/2", "--contours", Dir.File("c.gpkg"), "-o", Out}, kExitUsage, "--mosaic"},
      {{"noise-map", "--mosaic", "-o", Out}, kExitUsage, "--mosaic"},
      {{"noise-map", "--mosaic", Dir.File("none.tif"), "-o", Out}, kExitCannotRead, "none.tif"},
      {{"noise-map", File, "--tile", "1/99999", "-o", Out}, kExitUsage, "tiles"},
      {{"noise-map", File, "--speed", "8", "-o", Dir.File("m.png")}, kExitCannotRead, "m.png"},
      {{"noise-map", File, "-o", Dir.File("m.asc")}, kExitCannotRead, "m.asc"},
  };
  // Needed for the row that looks for the word "tiles"; the other rows look for option or file
  // names.
  TEnglishMessages English;
  for (const TCase& C : Cases) {
    const TCliRun Run = RunCli(C.Args);
    EXPECT_EQ(Run.Status, C.Status) << C.Args.back() << ": " << Run.Err;
    EXPECT_NE(Run.Err.find(C.Message), std::string::npos) << Run.Err;
  }
}

}  // namespace
