#pragma once

#include <QString>
#include <functional>

#include "catalogue/model/picture.h"

class QWidget;
class TTurbineInfo;

// Every editor page: fills its controls from an entry and edits it through
// the document, as undoable commands.
class IDisplayForm {
 public:
  virtual ~IDisplayForm() = default;
  // Remembers Item (not owned; the catalogue owns it) and fills all controls
  // from it. Filling never writes into the entry.
  virtual void DisplayItem(TTurbineInfo* Item) = 0;
  virtual void CleanForm() = 0;
  // Sets the enabled state of the page's controls.
  virtual void SetReadonlyMode(bool Mode) = 0;
};

// SetReadonlyMode of most pages: every control placed directly on Page
// gets the enabled state Enabled.
void SetDirectChildrenEnabled(QWidget& Page, bool Enabled);

// The last page of each page set: the source of the chart picture and its
// caption that a printed report carries.
class IResultsPage {
 public:
  virtual ~IResultsPage() = default;
  // The chart for the printed report, at the chart's size on screen, its
  // modes numbered as the report numbers them: a picture that carries the
  // chart as a drawing (ResultsChartPicture), painted as vectors on the
  // page, so that the printed page stays sharp when zoomed.
  virtual TPicture CurrentGraph() = 0;
  // The caption of what the chart shows (the selected view or band), as
  // the page names it.
  virtual QString CurrentTxt() const = 0;
  // The same caption for the printed report, whose modes count from 1 as
  // its tables and the chart's legend on paper do.
  virtual QString PrintedTxt() const { return CurrentTxt(); }
};
