#pragma once

#include "catalogue/print/recorded_picture.h"

// What a preview job needs of the preview window, which the user interface
// provides. The window shows pages it does not own.
class IPreviewWindow {
 public:
  virtual ~IPreviewWindow() = default;
  // Page size in pixels, used for the page's proportions.
  virtual void SetWidth(int AValue) = 0;
  virtual void SetHeight(int AValue) = 0;
  // Enables or disables the window's print command.
  virtual void SetBtPrint(bool AValue) = 0;
  // Appends a page; it must stay valid while the window runs.
  virtual void AddPage(const TRecordedPicture& APage) = 0;
  // Runs the window modally; true when the user chose to print. Returns false
  // at once without pages.
  virtual bool Execute() = 0;
};
