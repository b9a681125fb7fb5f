#pragma once

#include <QGraphicsView>
#include <functional>
#include <memory>

#include "catalogue/calc/immission_layout.h"

class QGraphicsItem;
struct TNoiseMap;

// The plan of a layout: turbines (triangles) and receivers (squares) at
// their coordinates to scale, with their names, north up. A turbine or
// receiver can be dragged; the drop is reported, the plan itself never
// changes the layout. Distance rings surround the selected turbine. A noise
// map, when given, lies under them: its bands coloured, its contour lines,
// and the legend of the bands in the view's top right corner.
class TLayoutPlan : public QGraphicsView {
  Q_OBJECT

 public:
  explicit TLayoutPlan(QWidget* Parent = nullptr);
  ~TLayoutPlan() override;

  // Shows Layout (after any change of it); keeps the selection by row.
  void ShowLayout(const TImmissionLayout& Layout);
  // Shows Map under the layout (null: no map) until the next call.
  void ShowNoiseMap(std::shared_ptr<const TNoiseMap> Map);
  const TNoiseMap* NoiseMap() const { return FNoiseMap.get(); }
  // Scales the view so that the whole layout is seen.
  void FitLayout();
  // The selected turbine, -1 when none is.
  int SelectedTurbine() const { return FSelectedTurbine; }
  void SelectTurbine(int Row);
  // Where the item of a turbine or receiver is shown, in the viewport.
  QPoint TurbinePoint(int Row) const;
  QPoint ReceiverPoint(int Row) const;
  // The radii of the distance rings, m.
  static const std::vector<double>& RingRadii();

  // A dragged turbine or receiver was dropped at X, Y (m).
  std::function<void(int Row, double X, double Y)> OnTurbineMoved;
  std::function<void(int Row, double X, double Y)> OnReceiverMoved;

 protected:
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void wheelEvent(QWheelEvent* Event) override;
  void showEvent(QShowEvent* Event) override;
  void drawForeground(QPainter* Painter, const QRectF& Rect) override;

 private:
  void SelectionChanged();
  void ShowRings();
  void AddNoiseMapItems();
  QPoint ItemPoint(const QList<QGraphicsItem*>& Items, int Row) const;

  QList<QGraphicsItem*> FTurbineItems;
  QList<QGraphicsItem*> FReceiverItems;
  QList<QGraphicsItem*> FRings;
  std::shared_ptr<const TNoiseMap> FNoiseMap;
  QList<QGraphicsItem*> FNoiseMapItems;  // owned by the scene
  int FSelectedTurbine = -1;
  bool FShown = false;    // shown once
  bool FShowing = false;  // the plan fills its scene: no selection changes
};
