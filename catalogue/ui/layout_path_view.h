#pragma once

#include <QWidget>
#include <vector>

#include "catalogue/calc/immission_evaluation.h"
#include "catalogue/calc/immission_layout.h"

class QComboBox;
class QLabel;
class QSpinBox;
class QTableWidget;

// The breakdown of one path turbine -> receiver at one wind speed, chosen
// by the user: per octave band α, Adiv, Aatm, Agr (As, Am, Ar), the sound
// power (A-weighted and linear) and the level the band brings.
class TLayoutPathView : public QWidget {
  Q_OBJECT

 public:
  explicit TLayoutPathView(QWidget* Parent = nullptr);

  // Shows the chosen path of Layout with the turbines' sound powers
  // (Sources empty: the layout cannot be evaluated). Both outlive the next
  // call.
  void ShowLayout(const TImmissionLayout& Layout, const std::vector<TTurbineSoundPower>& Sources);
  void ChoosePath(int Turbine, int Receiver, int WindSpeed);
  QTableWidget* Table() const { return FTable; }

 private:
  void ShowPath();

  const TImmissionLayout* FLayout = nullptr;
  const std::vector<TTurbineSoundPower>* FSources = nullptr;
  QComboBox* FTurbine;
  QComboBox* FReceiver;
  QSpinBox* FSpeed;
  QLabel* FSummary;
  QTableWidget* FTable;
};
