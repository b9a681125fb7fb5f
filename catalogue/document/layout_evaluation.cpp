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
  if (FProblems.isEmpty() && catalogue) {
    FSources = LayoutSoundPowers(layout, *catalogue);
    FResult = EvaluateImmission(layout, FSources);
    for (int t = 0; t < layout.TurbineCount(); ++t)
      if (FSources[t].Status != TSoundPowerStatus::spOk)
        FProblems << ToQString(layout.Turbine(t).Name) + QStringLiteral(": ") +
                         ToQString(SoundPowerStatusText(FSources[t].Status));
  } else {
    FSources.clear();
    FResult = TImmissionResult(layout.ReceiverCount(), layout.TurbineCount());
    for (int r = 0; r < layout.ReceiverCount(); ++r)
      std::fill_n(FResult.LevelsOf(r), kWindSpeedCount, kNoValue);
    if (!catalogue) FProblems << ToQString(texts::CannotEvaluate());
  }
  Q_EMIT Evaluated();
}
