#pragma once

#include <QImage>
#include <QString>
#include <functional>

#include "catalogue/model/result_type.h"

class QWidget;
class TTurbineInfo;
class TTurbineDatabase;

// Callbacks from the editor pages to the main window (empty when not wired).
using TOnUpdate = std::function<void()>;                  // list row texts changed
using TOnRecalc = std::function<void()>;                  // derived values must be recalculated
using TOnUpdateStyle = std::function<void(TResultType)>;  // the result type changed
using TOnPointInfoChanged = std::function<void()>;        // LAeq sample data changed

// Every editor page: fills its controls from an entry and edits it in place.
class IDisplayForm {
 public:
  virtual ~IDisplayForm() = default;
  // Remembers Item (not owned; the catalogue owns it) and fills all controls
  // from it. Filling never counts as an edit.
  virtual void DisplayItem(TTurbineInfo* Item) = 0;
  virtual void CleanForm() = 0;
  // Sets the enabled state of the page's controls.
  virtual void SetReadonlyMode(bool Mode) = 0;
};

// What the pages know of the main window: the open catalogue and its
// current entry. A page reads the current entry while it is created.
class ICatalogueState {
 public:
  virtual ~ICatalogueState() = default;
  virtual TTurbineDatabase* Catalogue() const = 0;  // null when no catalogue is open
  virtual TTurbineInfo* CurrentEntry() const = 0;   // null when there is none
};

// False while the main window switches to another entry (building pages,
// displaying, recalculating): the pages' change handlers then ignore control
// changes, so that filling the controls never writes back into the entry.
bool DisplayReady();
void SetDisplayReady(bool Value);

// The guard of most change handlers: a catalogue is open, it has at least
// one entry, and DisplayReady is true.
bool EditsAllowed(const ICatalogueState& State);

// SetReadonlyMode of most pages: every control placed directly on Page
// gets the enabled state Enabled.
void SetDirectChildrenEnabled(QWidget& Page, bool Enabled);

// The last page of each page set: the source of the chart picture and its
// caption that a printed report carries.
class IResultsPage {
 public:
  virtual ~IResultsPage() = default;
  // A new 24-bit picture of the chart, at the chart's size on screen.
  virtual QImage CurrentGraph() = 0;
  // The caption of what the chart shows (the selected view or band).
  virtual QString CurrentTxt() const = 0;
};
