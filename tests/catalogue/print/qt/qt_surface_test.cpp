#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "catalogue/print/qt/qt_painter_surface.h"
#include "catalogue/print/qt/qt_picture_replay.h"
#include "catalogue/print/recorded_picture.h"

namespace {

// Dark pixels of a region: something was drawn there.
int DarkPixels(const QImage& AImage, const QRect& ARect) {
  int count = 0;
  for (int y = ARect.top(); y <= ARect.bottom(); ++y) {
    for (int x = ARect.left(); x <= ARect.right(); ++x) {
      if (qGray(AImage.pixel(x, y)) < 128) ++count;
    }
  }
  return count;
}

QImage WhiteImage(int AWidth, int AHeight) {
  QImage image(AWidth, AHeight, QImage::Format_ARGB32);
  image.fill(Qt::white);
  return image;
}

TEST(QtSurfaceTest, ArialAndCourierNewResolveToMetricCompatibleFaces) {
  TPrintFont arial;
  arial.Name = u"Arial";
  EXPECT_EQ("Liberation Sans", QFontInfo(ToQFont(arial)).family().toStdString());
  TPrintFont courier;  // "Courier New" by default
  EXPECT_EQ("Liberation Mono", QFontInfo(ToQFont(courier)).family().toStdString());
}

TEST(QtSurfaceTest, PointSizesBecomePixelsOfTheFontsResolution) {
  QImage image = WhiteImage(100, 100);
  QPainter painter(&image);
  TQtPainterSurface surface(image, painter);
  surface.Font().Name = u"Courier New";
  surface.Font().Size = 12;
  surface.Font().PixelsPerInch = 600;  // 12 pt = 100 pixels
  const TTextMetrics metrics = surface.TextMetrics();
  EXPECT_NEAR(113, metrics.Height, 3);  // Liberation Mono: 1.133 em
  // A fixed-pitch face: every character 0.6 em.
  EXPECT_EQ(surface.TextExtent(u"iiii", 4), surface.TextExtent(u"WWWW", 4));
  EXPECT_NEAR(240, surface.TextExtent(u"WWWW", 4), 2);
  EXPECT_EQ(surface.TextExtent(u"WWWW", 2), surface.TextWidth(u"WW"));
}

TEST(QtSurfaceTest, DrawsChineseTextThroughTheFallbackFace) {
  QImage image = WhiteImage(200, 60);
  QPainter painter(&image);
  TQtPainterSurface surface(image, painter);
  surface.Font().Name = u"Arial";
  surface.Font().Size = 24;
  surface.Font().PixelsPerInch = 96;
  surface.TextOut(5, 40, u"风力发电机");
  painter.end();
  EXPECT_GT(DarkPixels(image, QRect(0, 0, 200, 60)), 100);
}

TEST(QtSurfaceTest, RecordedPicturesReplayScaledAndClipped) {
  QImage reference = WhiteImage(400, 400);
  QPainter referencePainter(&reference);
  TQtPainterSurface referenceSurface(reference, referencePainter);
  TRecordingSurface recorder(referenceSurface, 400, 400);
  recorder.Pen().Width = 4;
  recorder.MoveTo(0, 100);
  recorder.LineTo(400, 100);  // a rule across at y 100
  recorder.SaveState();
  recorder.IntersectClip({0, 0, 200, 400});
  recorder.MoveTo(0, 300);
  recorder.LineTo(400, 300);  // clipped to the left half
  recorder.RestoreState();
  const auto picture = recorder.TakePicture();
  referencePainter.end();

  QImage image = WhiteImage(200, 200);
  QPainter painter(&image);
  DrawRecordedPicture(painter, *picture, QRectF(0, 0, 200, 200));  // half size
  painter.end();
  EXPECT_GT(DarkPixels(image, QRect(0, 49, 200, 2)), 300);
  EXPECT_GT(DarkPixels(image, QRect(0, 149, 100, 2)), 150);
  EXPECT_EQ(0, DarkPixels(image, QRect(101, 140, 99, 20)));
  EXPECT_EQ(0, DarkPixels(image, QRect(0, 0, 200, 40)));
}

TEST(QtSurfaceTest, PicturesConvertToImagesAndBack) {
  TPicture picture(3, 2, 0xFF102030);
  picture.SetPixel(2, 1, 0xFFFF0000);
  const QImage image = ToQImage(picture);
  EXPECT_EQ(QColor(0x10, 0x20, 0x30), image.pixelColor(0, 0));
  EXPECT_EQ(QColor(Qt::red), image.pixelColor(2, 1));
  EXPECT_EQ(picture, ToPicture(image));
}

}  // namespace

int main(int argc, char** argv) {
  // No display is needed (nor wanted, also when tests are listed).
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Fonts as on a desktop whose fontconfig prefers the Japanese CJK face,
  // so that the report's text test shows whether the report names its
  // Chinese face itself.
  qputenv("FONTCONFIG_FILE", TEST_FONTS_DIR "/japanese-cjk-first.conf");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
