/*
 * Writes small point files with GDAL, feeds them to the import dialog without showing it, and
 * checks what reaches the layout document. The fixture's layout uses EPSG:25832 and already holds
 * one receiver, while the files are in longitude and latitude, so an import has to transform the
 * points and add them to what is there. Each test sets the file, then the kind, then the field
 * mapping, and reads the point count and error text before or after accept. An accepted import is
 * one command on the document; a refused one leaves it unchanged.
 */
#include "catalogue/ui/layout_import_dialog.h"

#include <gdal.h>
#include <gtest/gtest.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <QTemporaryDir>

#include "catalogue/document/layout_document.h"
#include "catalogue/gis/coordinate_system.h"

namespace {

struct TPlace {
  const char* Name;
  double Lon, Lat;
  const char* Height;  // a text field: a number, or a word that is none
};
// The order matters: a count of 2 writes only heights that are numbers, a count of 3 adds the one
// that is not. WriteReceivers indexes this table, so its count must not exceed 3.
const TPlace kPlaces[] = {
    {"Haus A", 9.0, 48.70, "5"},
    {"Haus B", 9.01, 48.705, "7.5"},
    {"Haus C", 8.995, 48.69, "hoch"},
};

// Receivers in WGS 84, written with OGR: name, "hoehe" as text ("hoch" for
// the last one), "grenze" as a number.
void WriteReceivers(const std::string& File, int Count) {
  // Drivers have to be registered before one can be fetched by name; repeating the call is
  // harmless.
  GDALAllRegister();
  GDALDatasetH D = GDALCreate(GDALGetDriverByName("GeoJSON"), File.c_str(), 0, 0, 0,
                              GDT_Unknown, nullptr);
  ASSERT_NE(D, nullptr);
  OGRSpatialReferenceH S = OSRNewSpatialReference(nullptr);
  OSRSetFromUserInput(S, "EPSG:4326");
  // EPSG:4326 puts latitude first by definition. This strategy makes x the longitude, which is the
  // order the points are set in below.
  OSRSetAxisMappingStrategy(S, OAMS_TRADITIONAL_GIS_ORDER);
  OGRLayerH L = GDALDatasetCreateLayer(D, "houses", S, wkbPoint, nullptr);
  // The order of creation gives the field indexes used below: "bez" 0, "hoehe" 1, "grenze" 2. The
  // layer copies each definition, so it can be destroyed at once.
  for (const char* Name : {"bez", "hoehe"}) {
    OGRFieldDefnH F = OGR_Fld_Create(Name, OFTString);
    OGR_L_CreateField(L, F, TRUE);
    OGR_Fld_Destroy(F);
  }
  OGRFieldDefnH F = OGR_Fld_Create("grenze", OFTReal);
  OGR_L_CreateField(L, F, TRUE);
  OGR_Fld_Destroy(F);
  for (int I = 0; I < Count; ++I) {
    const TPlace& P = kPlaces[I];
    OGRFeatureH Feature = OGR_F_Create(OGR_L_GetLayerDefn(L));
    OGR_F_SetFieldString(Feature, 0, P.Name);
    OGR_F_SetFieldString(Feature, 1, P.Height);
    OGR_F_SetFieldDouble(Feature, 2, 40 + I);
    OGRGeometryH G = OGR_G_CreateGeometry(wkbPoint);
    OGR_G_SetPoint_2D(G, 0, P.Lon, P.Lat);
    // The feature takes ownership of the geometry, so only the feature is destroyed afterwards.
    OGR_F_SetGeometryDirectly(Feature, G);
    ASSERT_EQ(OGR_L_CreateFeature(L, Feature), OGRERR_NONE);
    OGR_F_Destroy(Feature);
  }
  OSRRelease(S);
  // Closing writes out what is still buffered; the dialog can rely on the file only after this.
  GDALClose(D);
}

class LayoutImportDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    TImmissionLayout Layout;
    TLayoutGeoreference Georeference;
    Georeference.CoordinateSystem = "EPSG:25832";
    Layout.SetGeoreference(Georeference);
    TLayoutReceiver Existing;
    Existing.Name = u"R1";
    Layout.InsertReceiver(0, Existing);
    // Restoring sets the starting state without leaving anything to undo, which the refusal test
    // relies on when it checks CanUndo.
    Document.Restore(Layout, QString());
  }
  std::string File(const char* Name) const { return Dir.filePath(QString::fromLatin1(Name)).toStdString(); }

  QTemporaryDir Dir;
  TLayoutDocument Document;
};

TEST_F(LayoutImportDialogTest, AcceptAddsThePointsInTheLayoutsSystemAsOneUndoableCommand) {
  const std::string Source = File("houses.geojson");
  WriteReceivers(Source, 2);
  TLayoutImportDialog Dialog(Document);
  Dialog.SetFile(QString::fromStdString(Source));
  Dialog.SetKind(TImportKind::ikReceivers);
  ASSERT_TRUE(Dialog.SetField("name", "bez"));
  ASSERT_TRUE(Dialog.SetField("height", "hoehe"));
  ASSERT_TRUE(Dialog.SetField("limit", "grenze"));
  Dialog.SetFixedValue("elevation", "312.5");
  Dialog.SetFixedValue("limit", "99");  // the field "grenze" wins
  // A refused field name leaves the earlier mapping in force: the heights below still come from
  // "hoehe".
  EXPECT_FALSE(Dialog.SetField("height", "no_such_field"));
  EXPECT_EQ(Dialog.ErrorText(), QString());
  ASSERT_EQ(Dialog.PointCount(), 2);
  const int Commands = Document.CommandCount();
  Dialog.accept();

  const TImmissionLayout& Layout = Document.Layout();
  ASSERT_EQ(Layout.ReceiverCount(), 3);
  const TCoordinateTransform ToLayout(TCoordinateSystem::Wgs84(),
                                      TCoordinateSystem::FromDefinition("EPSG:25832"));
  for (int I = 0; I < 2; ++I) {
    std::vector<double> X = {kPlaces[I].Lon}, Y = {kPlaces[I].Lat};
    ToLayout.Transform(X, Y);
    // The existing "R1" keeps index 0, so the imported points start at 1.
    const TLayoutReceiver& R = Layout.Receiver(I + 1);
    EXPECT_EQ(R.Name, QString::fromLatin1(kPlaces[I].Name).toStdU16String());
    EXPECT_NEAR(R.X, X[0], 1e-6);
    EXPECT_NEAR(R.Y, Y[0], 1e-6);
    // The expected values come from the program's own transform, so this separate bound catches
    // one that does nothing: 9 degrees east is the zone's central meridian, with an easting of
    // 500000.
    EXPECT_GT(R.X, 400000);  // metres of the zone, not degrees
    EXPECT_DOUBLE_EQ(R.Height, std::stod(kPlaces[I].Height));
    ASSERT_TRUE(R.Limit.has_value());
    // 40 and 41 from the file, not the fixed 99.
    EXPECT_DOUBLE_EQ(*R.Limit, 40 + I);
    EXPECT_EQ(R.Elevation, 312.5);
  }
  // Both receivers share one command, so a single Undo goes from 3 back to 1.
  EXPECT_EQ(Document.CommandCount(), Commands + 1);
  Document.Undo();
  ASSERT_EQ(Document.Layout().ReceiverCount(), 1);
  EXPECT_EQ(Document.Layout().Receiver(0).Name, u"R1");
  Document.Redo();
  EXPECT_EQ(Document.Layout().ReceiverCount(), 3);
}

TEST_F(LayoutImportDialogTest, ARefusedMappingNamesTheFieldAndAddsNothing) {
  const std::string Source = File("houses.geojson");
  WriteReceivers(Source, 3);
  TLayoutImportDialog Dialog(Document);
  Dialog.SetFile(QString::fromStdString(Source));
  Dialog.SetKind(TImportKind::ikReceivers);
  ASSERT_TRUE(Dialog.SetField("name", "bez"));
  ASSERT_TRUE(Dialog.SetField("height", "hoehe"));  // "hoch" is no number
  // One unusable height refuses the whole file, not just "Haus C".
  EXPECT_EQ(Dialog.PointCount(), 0);
  EXPECT_TRUE(Dialog.ErrorText().contains(QLatin1String("hoehe"))) << Dialog.ErrorText().toStdString();
  Dialog.accept();
  EXPECT_EQ(Document.Layout().ReceiverCount(), 1);
  EXPECT_FALSE(Document.CanUndo());

  // Turbines need their catalogue entry: refused until it is given.
  Dialog.SetKind(TImportKind::ikTurbines);
  EXPECT_EQ(Dialog.PointCount(), 0);
  EXPECT_TRUE(Dialog.ErrorText().contains(QLatin1String("entryName")))
      << Dialog.ErrorText().toStdString();
  Dialog.SetFixedValue("entryName", "Sorrento E-92");
  Dialog.SetFixedValue("entryType", "SE92 2.0 MW");
  EXPECT_EQ(Dialog.ErrorText(), QString());
  // All three points count although "hoch" is still in the file: the height mapping made for
  // receivers does not hold up turbines.
  EXPECT_EQ(Dialog.PointCount(), 3);
  Dialog.SetFixedValue("hubHeight", "hoch");
  EXPECT_EQ(Dialog.PointCount(), 0);
  EXPECT_TRUE(Dialog.ErrorText().contains(QLatin1String("hubHeight")))
      << Dialog.ErrorText().toStdString();
  Dialog.SetFixedValue("hubHeight", "");

  // Back to receivers without the height: all three, or refused when a
  // name is taken already.
  Dialog.SetKind(TImportKind::ikReceivers);
  ASSERT_TRUE(Dialog.SetField("name", "bez"));
  // With no height mapped, "hoch" is not read and the third point is accepted.
  EXPECT_EQ(Dialog.PointCount(), 3) << Dialog.ErrorText().toStdString();
  TLayoutReceiver Taken;
  Taken.Name = u"Haus B";
  Document.InsertReceiver(1, Taken, QStringLiteral("add"));
  // The document changed after the mapping was set, so the name field is cleared and set again to
  // have the names checked against the new receiver.
  ASSERT_TRUE(Dialog.SetField("name", ""));
  ASSERT_TRUE(Dialog.SetField("name", "bez"));
  // One name already taken refuses all three points, "Haus A" and "Haus C" included.
  EXPECT_EQ(Dialog.PointCount(), 0);
  EXPECT_TRUE(Dialog.ErrorText().contains(QLatin1String("Haus B")));
}

}  // namespace
