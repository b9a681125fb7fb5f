/*
 * Keeps an immission result in step with a layout and a catalogue by computing it anew whenever
 * either signals a change. Evaluate rebuilds the problems, the sources and the result together and
 * emits Evaluated last, so a listener reads three members that match. The constructor evaluates
 * once after connecting, so the getters have a result before the first signal arrives.
 */
#include "catalogue/document/layout_evaluation.h"

#include <QTimer>
#include <algorithm>

#include "catalogue/calc/immission_texts.h"
#include "catalogue/document/catalogue_document.h"
#include "catalogue/document/layout_document.h"
#include "catalogue/model/turbine_database.h"
#include "common/qt_text/qt_text.h"

TLayoutEvaluation::TLayoutEvaluation(const TLayoutDocument& Layout,
                                     const TCatalogueDocument& Catalogue, QObject* Parent)
    : QObject(Parent), FLayout(Layout), FCatalogue(Catalogue) {
  // The signals' arguments are dropped, because whatever changed, everything is evaluated again.
  // Passing this as context ends the connections with this object.
  connect(&Layout, &TLayoutDocument::Changed, this, [this] { Evaluate(); });
  connect(&Catalogue, &TCatalogueDocument::EntryChanged, this, [this] { Evaluate(); });
  connect(&Catalogue, &TCatalogueDocument::EntryAdded, this, [this] { Evaluate(); });
  connect(&Catalogue, &TCatalogueDocument::CatalogueReplaced, this, [this] { Evaluate(); });
  // Signalled before the entry leaves: evaluated once it has.
  connect(&Catalogue, &TCatalogueDocument::EntryRemoving, this,
          [this] { QTimer::singleShot(0, this, [this] { Evaluate(); }); });
  Evaluate();
}

int TLayoutEvaluation::TurbineCount() const {
  return FLayout.Layout().TurbineCount();
}

void TLayoutEvaluation::Evaluate() {
  namespace texts = immission_texts;
  const TImmissionLayout& layout = FLayout.Layout();
  FProblems.clear();
  for (const TLayoutProblem& problem : LayoutProblems(layout))
    FProblems << ToQString(LayoutProblemText(problem.Kind));
  const TTurbineDatabase* catalogue = FCatalogue.Catalogue();
  // A single layout problem prevents the evaluation. At this point FProblems holds only those, as
  // the left-out turbines are added further down.
  if (FProblems.isEmpty() && catalogue) {
    FSources = LayoutSoundPowers(layout, *catalogue);
    FResult = EvaluateImmission(layout, FSources);
    // The turbines the levels lack, why and at which speeds (m/s).
    for (const TLeftOutTurbine& left : FResult.LeftOut())
      FProblems << ToQString(texts::Incomplete()) + QStringLiteral(": ") +
                       ToQString(layout.Turbine(left.Turbine).Name) + QStringLiteral(" - ") +
                       ToQString(SoundPowerStatusText(left.Reason)) + QStringLiteral(" (") +
                       ToQString(texts::LeftOutAtSpeeds()) + QStringLiteral(" ") +
                       ToQString(texts::SpeedRangesText(left.Speeds)) + u')';
  } else {
    FSources.clear();
    // Sized to the present layout, so that a view can still read a row for each receiver and finds
    // kNoValue there.
    FResult = TImmissionResult(layout.ReceiverCount(), layout.TurbineCount());
    for (int r = 0; r < layout.ReceiverCount(); ++r)
      std::fill_n(FResult.LevelsOf(r), kWindSpeedCount, kNoValue);
    if (!catalogue) FProblems << ToQString(texts::CannotEvaluate());
  }
  Q_EMIT Evaluated();
}
