#include "catalogue/print/preview_job.h"

bool TPreviewJob::Preview(bool APrintEnabled) {
  EndJob();
  if (!FWindowFactory) return false;
  std::unique_ptr<IPreviewWindow> window = FWindowFactory();
  if (!window) return false;
  // The size of the text area, not of the paper, gives the proportions.
  int width = Finish.x;
  int height = Finish.y;
  if (SwapXY()) std::swap(width, height);
  window->SetWidth(width);
  window->SetHeight(height);
  window->SetBtPrint(APrintEnabled);
  for (int i = 0; i < Count(); ++i) window->AddPage(*GetMetaFile(i));
  return window->Execute();
}
