#pragma once

#include <functional>
#include <memory>

#include "catalogue/print/metafile_job.h"
#include "catalogue/print/preview_window.h"

using TPreviewWindowFactory = std::function<std::unique_ptr<IPreviewWindow>()>;

// A metafile job whose pages are shown in a preview window.
class TPreviewJob : public TMetaFileJob {
 public:
  // AWindowFactory creates the preview window each time Preview runs.
  TPreviewJob(TPrinterDevice& APrinter, TPreviewWindowFactory AWindowFactory)
      : TMetaFileJob(APrinter), FWindowFactory(std::move(AWindowFactory)) {}

  // Ends the job, shows its pages with the print command enabled or not and
  // returns true when the user chose to print.
  bool Preview(bool APrintEnabled);

 private:
  TPreviewWindowFactory FWindowFactory;
};
