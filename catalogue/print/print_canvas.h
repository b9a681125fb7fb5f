#pragma once

#include "catalogue/print/draw_surface.h"
#include "catalogue/print/recorded_picture.h"

class TPrintJob;

// The link between a table printer and its job: the free area below the
// cursor, the job's surface, and placing a finished table part.
class TPrintCanvas {
 public:
  // APrintJob is not owned and must outlive the canvas.
  explicit TPrintCanvas(TPrintJob& APrintJob) : FPrintJob(APrintJob) {}

  // Starts printing if needed, moves to a fresh line and measures the free area.
  void StartPrint();
  // New page on the job, then measures again.
  void NextPage();
  // Places AImage at the cursor in a graphics area of AWidth x AHeight cm.
  void PrintTablePart(const TRecordedPicture& AImage, double AWidth, double AHeight);

  // Free width and height in pixels when last asked.
  int PrintWidth() const { return FPrintWidth; }
  int PrintHeight() const { return FPrintHeight; }
  // The job's drawing surface.
  TDrawSurface& Handle() const { return *FHandle; }

 private:
  void Measure();

  int FPrintWidth = 0;
  int FPrintHeight = 0;
  TPrintJob& FPrintJob;
  TDrawSurface* FHandle = nullptr;
};
