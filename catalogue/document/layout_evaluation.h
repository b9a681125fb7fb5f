#pragma once

#include <QObject>
#include <QStringList>
#include <vector>

#include "catalogue/calc/immission_evaluation.h"
#include "catalogue/calc/immission_sound_power.h"

class TCatalogueDocument;
class TLayoutDocument;

// The immission check of a layout document on the open catalogue, kept up
// to date: evaluated again after every change of the layout and of the
// catalogue's entries. The result views (levels, chart, paths) read it and
// follow its Evaluated signal. Both documents outlive it.
class TLayoutEvaluation : public QObject {
  Q_OBJECT

 public:
  TLayoutEvaluation(const TLayoutDocument& Layout, const TCatalogueDocument& Catalogue,
                    QObject* Parent = nullptr);

  // The turbines' sound powers, in turbine order; empty while the layout
  // cannot be evaluated (Problems say why).
  const std::vector<TTurbineSoundPower>& Sources() const { return FSources; }
  // The levels; kNoValue everywhere while the layout cannot be evaluated.
  const TImmissionResult& Result() const { return FResult; }
  // What the user should know about the result, one line each: the values
  // that stand in the way of an evaluation, the turbines that radiate nothing.
  const QStringList& Problems() const { return FProblems; }
  // Every turbine has its sound power (a report can be made).
  bool HasSources() const { return static_cast<int>(FSources.size()) == TurbineCount(); }

  // Evaluates now (the signals call it; an entry's removal after the event
  // loop has run once, when the entry has left the catalogue).
  void Evaluate();

 Q_SIGNALS:
  void Evaluated();

 private:
  int TurbineCount() const;

  const TLayoutDocument& FLayout;
  const TCatalogueDocument& FCatalogue;
  std::vector<TTurbineSoundPower> FSources;
  TImmissionResult FResult;
  QStringList FProblems;
};
