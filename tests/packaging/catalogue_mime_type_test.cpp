// The MIME type of catalogue files, read by Qt's MIME database from the
// shipped MIME package alone: files are known by the leading bytes of every
// version the catalogue reads (the version Double, taken from the
// catalogue's own constants) and by their "*.wt" name.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <cstring>

#include "catalogue/model/turbine_database.h"

namespace {

const QString kType = QStringLiteral("application/x-velmora-catalogue");

QByteArray FileStartingWith(double Version) {
  QByteArray bytes(sizeof Version, '\0');
  std::memcpy(bytes.data(), &Version, sizeof Version);  // little-endian, as the file
  return bytes + QByteArray(20, '\0');
}

class CatalogueMimeTypeTest : public testing::Test {
 protected:
  // Qt's MIME database is read once per process, from the data directories
  // set before its first use: here only the shipped package.
  static void SetUpTestSuite() {
    Dir = new QTemporaryDir;
    ASSERT_TRUE(QDir().mkpath(Dir->filePath("mime/packages")));
    ASSERT_TRUE(QFile::copy(VELMORA_MIME_PACKAGE, Dir->filePath("mime/packages/velmora.xml")));
    ::setenv("XDG_DATA_DIRS", Dir->path().toLocal8Bit().constData(), 1);
    ::setenv("XDG_DATA_HOME", Dir->filePath("home").toLocal8Bit().constData(), 1);
  }
  static void TearDownTestSuite() { delete Dir; }
  static QTemporaryDir* Dir;
};
QTemporaryDir* CatalogueMimeTypeTest::Dir = nullptr;

TEST_F(CatalogueMimeTypeTest, EveryReadVersionIsKnownByItsLeadingBytes) {
  const QMimeDatabase db;
  for (const double version : {TTurbineDatabase::kFileVersion, TTurbineDatabase::kVersion12,
                               TTurbineDatabase::kVersion11, TTurbineDatabase::kVersion10}) {
    EXPECT_EQ(db.mimeTypeForData(FileStartingWith(version)).name(), kType) << version;
  }
  // A version that is not read, and text, are something else.
  EXPECT_NE(db.mimeTypeForData(FileStartingWith(1.3)).name(), kType);
  EXPECT_NE(db.mimeTypeForData(QByteArray("1.4 is not a Double")).name(), kType);
}

TEST_F(CatalogueMimeTypeTest, CatalogueFilesAreKnownByNameAndByContents) {
  const QMimeDatabase db;
  EXPECT_EQ(
      db.mimeTypeForFile(QStringLiteral("Wind park.wt"), QMimeDatabase::MatchExtension).name(),
      kType);
  // A saved catalogue, renamed: its contents still tell.
  const QString renamed = Dir->filePath("catalogue.bin");
  TTurbineDatabase().SaveToFile(renamed.toStdString());
  EXPECT_EQ(db.mimeTypeForFile(renamed, QMimeDatabase::MatchContent).name(), kType);
}

}  // namespace
