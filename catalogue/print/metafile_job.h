#pragma once

#include <memory>
#include <vector>

#include "catalogue/print/print_job.h"
#include "catalogue/print/recorded_picture.h"

// A print job that records every page as a picture instead of printing it,
// measuring on the printer so that it lays out exactly like a TPrintJob on
// the same printer. The printer's document is never begun.
class TMetaFileJob : public TPrintJob {
 public:
  explicit TMetaFileJob(TPrinterDevice& APrinter);
  ~TMetaFileJob() override;

  // Prints the last footer and completes the last page; a job that never
  // printed has no pages.
  void EndJob() override;

  // Finished pages; GetMetaFile gives nullptr outside 0..Count-1. The
  // pictures stay owned by the job.
  int Count() const { return static_cast<int>(WmList.size()); }
  const TRecordedPicture* GetMetaFile(int AIndex) const;

  // The job's own orientation: changing it exchanges width and height of the
  // pages recorded afterwards.
  TPrinterOrientation Orientation() const override { return FOrientation; }
  void SetOrientation(TPrinterOrientation AValue) override;
  bool SwapXY() const { return FSwapXY; }

 protected:
  void BeginDocument() override {}
  void EndDocument() override {}
  void PageBreak() override;
  void InitJob() override;
  bool OwnsCanvas() const override { return true; }

 private:
  void NewPagePicture();

  TPrinterOrientation FOrientation = TPrinterOrientation::poPortrait;
  std::unique_ptr<TRecordingSurface> wm;  // the page being recorded
  bool FSwapXY = false;
  std::vector<std::unique_ptr<TRecordedPicture>> WmList;
};
