/*
 * Gives a table printer its view of the job: the free space, the surface and a way to place
 * finished parts.
 */
#include "catalogue/print/print_canvas.h"

#include "catalogue/print/print_job.h"

void TPrintCanvas::Measure() {
  const TPrintPoint area = FPrintJob.FreeArea();
  FPrintWidth = area.x;
  FPrintHeight = area.y;
  // Fetched again with each measurement, since a job that records pages replaces its surface at a
  // page break.
  FHandle = FPrintJob.FCanvas;
}

void TPrintCanvas::StartPrint() {
  FPrintJob.StartBlock();
  Measure();
}

void TPrintCanvas::NextPage() {
  FPrintJob.NewPage();
  Measure();
}

void TPrintCanvas::PrintTablePart(const TRecordedPicture& AImage, double AWidth, double AHeight) {
  int pixelWidth = 0;
  int pixelHeight = 0;
  TDrawSurface& surface =
      FPrintJob.StartGraphics(AWidth, AHeight, TPrintAlignment::paLeft, pixelWidth, pixelHeight);
  surface.DrawPicture(0, 0, AImage);
  FPrintJob.EndGraphics();
}
