/*
 * Draws the layout as a map in metres: markers for turbines and receivers, distance rings around
 * the selected turbine and, if given, a noise map beneath them. ShowLayout rebuilds the whole
 * scene and keeps the selection by row number. Dragging moves only the graphics item; on release
 * the new position goes out through the callbacks, and the owner is expected to answer with
 * another ShowLayout. The scene owns the items, so the lists here must be emptied whenever it is
 * cleared. FShowing mutes selection handling during a rebuild.
 */
#include "catalogue/ui/layout_plan.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsPathItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QMouseEvent>
#include <QShowEvent>
#include <QWheelEvent>
#include <cmath>

#include "catalogue/print/qt/noise_map_picture.h"
#include "catalogue/ui/noise_map_job.h"
#include "common/qt_text/qt_text.h"

namespace {

constexpr int kRowKey = 0;       // item data: the row of the turbine or receiver
constexpr int kPlacedKey = 1;    // item data: where the plan put it
constexpr double kMarker = 7.0;  // half the size of a marker, px
const QColor kTurbineColor(30, 80, 180);
const QColor kReceiverColor(190, 40, 40);
const QColor kRingColor(120, 120, 120);

// Scene coordinates are metres with y pointing down: north is up.
QPointF ScenePoint(double X, double Y) {
  return {X, -Y};
}

QGraphicsItem* NewMarker(QGraphicsScene& Scene, bool Turbine, const QString& Name, double X,
                         double Y, int Row) {
  QAbstractGraphicsShapeItem* marker;
  if (Turbine) {
    QPolygonF triangle;
    triangle << QPointF(0, -kMarker) << QPointF(kMarker, kMarker) << QPointF(-kMarker, kMarker);
    marker = new QGraphicsPolygonItem(triangle);
  } else {
    marker = new QGraphicsRectItem(-kMarker * 0.8, -kMarker * 0.8, kMarker * 1.6, kMarker * 1.6);
  }
  const QColor colour = Turbine ? kTurbineColor : kReceiverColor;
  marker->setBrush(colour);
  marker->setPen(QPen(colour.darker(), 1.0));
  // The markers keep their size in pixels whatever the zoom.
  marker->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable |
                   QGraphicsItem::ItemIgnoresTransformations);
  marker->setPos(ScenePoint(X, Y));
  marker->setData(kRowKey, Row);
  // Kept to tell a drag from a click when the mouse is released.
  marker->setData(kPlacedKey, marker->pos());
  marker->setToolTip(Name);
  // A child of the marker, so it moves along and also keeps its pixel size; its offset is in
  // pixels too.
  auto* label = new QGraphicsSimpleTextItem(Name, marker);
  label->setPos(kMarker + 2.0, -kMarker - 4.0);
  Scene.addItem(marker);
  return marker;
}

}  // namespace

TLayoutPlan::TLayoutPlan(QWidget* Parent) : QGraphicsView(Parent) {
  setObjectName(QStringLiteral("LayoutPlan"));
  setScene(new QGraphicsScene(this));
  setRenderHint(QPainter::Antialiasing);
  setDragMode(QGraphicsView::ScrollHandDrag);
  setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
  // The legend is drawn in the viewport's corner: scrolled parts are drawn anew.
  setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
  connect(scene(), &QGraphicsScene::selectionChanged, this, [this] { SelectionChanged(); });
}

// The scene, a child, goes after this part of the view: its items' last
// selection change must not reach the rings it has already freed.
TLayoutPlan::~TLayoutPlan() {
  disconnect(scene(), nullptr, this, nullptr);
}

const std::vector<double>& TLayoutPlan::RingRadii() {
  static const std::vector<double> radii{250.0, 500.0, 1000.0, 1500.0, 2000.0};
  return radii;
}

void TLayoutPlan::ShowLayout(const TImmissionLayout& Layout) {
  // Clearing the scene and selecting again both emit selectionChanged. Handling it here would lose
  // the remembered row and delete rings the scene has already freed.
  FShowing = true;
  // Read before the lists are cleared. Only a plan that had no markers is fitted, so later edits
  // keep the user's zoom and position.
  const bool first = FTurbineItems.isEmpty() && FReceiverItems.isEmpty();
  scene()->clear();
  // clear has deleted the items; these lists now hold dangling pointers and must be emptied before
  // ShowRings deletes what FRings lists.
  FTurbineItems.clear();
  FReceiverItems.clear();
  FRings.clear();
  FNoiseMapItems.clear();
  AddNoiseMapItems();
  for (int row = 0; row < Layout.TurbineCount(); ++row) {
    const TLayoutTurbine& turbine = Layout.Turbine(row);
    FTurbineItems << NewMarker(*scene(), true, ToQString(turbine.Name), turbine.X, turbine.Y, row);
  }
  for (int row = 0; row < Layout.ReceiverCount(); ++row) {
    const TLayoutReceiver& receiver = Layout.Receiver(row);
    FReceiverItems << NewMarker(*scene(), false, ToQString(receiver.Name), receiver.X, receiver.Y,
                                row);
  }
  // The selection is remembered as a row, so after a removal it may point past the end.
  if (FSelectedTurbine >= FTurbineItems.size()) FSelectedTurbine = -1;
  if (FSelectedTurbine >= 0) FTurbineItems[FSelectedTurbine]->setSelected(true);
  // Called directly, since the selection signal is ignored while FShowing is set.
  ShowRings();
  // Room for dragging around the layout.
  const double margin = RingRadii().back();
  setSceneRect(scene()->itemsBoundingRect().adjusted(-margin, -margin, margin, margin));
  FShowing = false;
  if (first) FitLayout();
}

void TLayoutPlan::ShowNoiseMap(std::shared_ptr<const TNoiseMap> Map) {
  // Deleting an item also takes it out of the scene. A null map just removes the old one.
  for (QGraphicsItem* item : FNoiseMapItems) delete item;
  FNoiseMapItems.clear();
  FNoiseMap = std::move(Map);
  AddNoiseMapItems();
  // The legend is not a scene item, so the viewport is repainted to show or remove it.
  viewport()->update();
}

void TLayoutPlan::AddNoiseMapItems() {
  if (!FNoiseMap) return;
  const TGridFrame& frame = FNoiseMap->Grid.Frame();
  // A pixel per node, stretched over the nodes' cells (metres).
  auto* bands = new QGraphicsPixmapItem(QPixmap::fromImage(NoiseBandImage(FNoiseMap->Grid, 0)));
  bands->setPos(ScenePoint(frame.OriginX(), frame.OriginY()));
  // Metres per image pixel: 200 columns at 10 m over an image 200 pixels wide give a scale of 10.
  bands->setTransform(QTransform::fromScale(frame.Spacing * frame.Columns / bands->pixmap().width(),
                                            frame.Spacing * frame.Rows / bands->pixmap().height()));
  bands->setOpacity(0.6);
  // The stack from below is bands -3, contours -2, rings -1, markers 0.
  bands->setZValue(-3.0);
  QPainterPath contours;
  for (const TContourLine& line : FNoiseMap->Lines) {
    if (line.Points.size() < 2) continue;
    contours.moveTo(ScenePoint(line.Points.front().X, line.Points.front().Y));
    for (size_t i = 1; i < line.Points.size(); ++i)
      contours.lineTo(ScenePoint(line.Points[i].X, line.Points[i].Y));
  }
  auto* lines = new QGraphicsPathItem(contours);
  lines->setPen(QPen(QColor(40, 40, 40), 0.0));  // cosmetic: one pixel at any zoom
  lines->setZValue(-2.0);
  for (QGraphicsItem* item : {static_cast<QGraphicsItem*>(bands), static_cast<QGraphicsItem*>(lines)}) {
    // Lets mouse presses pass through to the hand drag of the view.
    item->setAcceptedMouseButtons(Qt::NoButton);
    scene()->addItem(item);
    FNoiseMapItems << item;
  }
}

void TLayoutPlan::drawForeground(QPainter* Painter, const QRectF& Rect) {
  QGraphicsView::drawForeground(Painter, Rect);
  if (!FNoiseMap) return;
  // The legend keeps its place in the view's top right corner.
  Painter->save();
  // The painter arrives in scene coordinates; after the reset it works in viewport pixels, so zoom
  // and scrolling do not move the legend.
  Painter->resetTransform();
  const QSizeF size = NoiseLegendSize();
  DrawNoiseLegend(*Painter, QPointF(viewport()->width() - size.width() - 8.0, 8.0),
                  FNoiseMap->Speed);
  Painter->restore();
}

void TLayoutPlan::FitLayout() {
  QRectF bounds;
  // Each position counts as a 1 m square, because an empty rectangle would not enlarge the bounds.
  // A single turbine thus gives 401 m by 401 m with the border below.
  for (const QList<QGraphicsItem*>* items : {&FTurbineItems, &FReceiverItems})
    for (const QGraphicsItem* item : *items) bounds |= QRectF(item->pos(), QSizeF(1.0, 1.0));
  if (bounds.isEmpty()) return;
  fitInView(bounds.adjusted(-200.0, -200.0, 200.0, 200.0), Qt::KeepAspectRatio);
}

void TLayoutPlan::SelectTurbine(int Row) {
  // Both calls reach SelectionChanged through the scene's signal, which redraws the rings. A row
  // out of range only clears the selection.
  scene()->clearSelection();
  if (Row >= 0 && Row < FTurbineItems.size()) FTurbineItems[Row]->setSelected(true);
}

void TLayoutPlan::SelectionChanged() {
  if (FShowing) return;
  // With several turbines selected the last row wins; with only receivers selected the rings
  // disappear.
  FSelectedTurbine = -1;
  for (int row = 0; row < FTurbineItems.size(); ++row)
    if (FTurbineItems[row]->isSelected()) FSelectedTurbine = row;
  ShowRings();
}

void TLayoutPlan::ShowRings() {
  for (QGraphicsItem* ring : FRings) delete ring;
  FRings.clear();
  if (FSelectedTurbine < 0) return;
  // Taken from the marker when the rings are drawn; they do not follow it during a drag.
  const QPointF centre = FTurbineItems[FSelectedTurbine]->pos();
  const QPen pen(kRingColor, 0.0, Qt::DashLine);  // cosmetic: one pixel at any zoom
  for (double radius : RingRadii()) {
    // For radius 500 around (100, -200) the box starts at (-400, -700) with sides of 1000, and the
    // label sits at (600, -200), the ring's eastern point.
    auto* ring = scene()->addEllipse(centre.x() - radius, centre.y() - radius, 2.0 * radius,
                                     2.0 * radius, pen);
    ring->setZValue(-1.0);
    auto* label = scene()->addSimpleText(QStringLiteral("%1 m").arg(radius));
    label->setFlag(QGraphicsItem::ItemIgnoresTransformations);
    label->setBrush(kRingColor);
    label->setPos(centre.x() + radius, centre.y());
    FRings << ring << label;
  }
}

QPoint TLayoutPlan::ItemPoint(const QList<QGraphicsItem*>& Items, int Row) const {
  // The result is in viewport pixels and changes with zoom and scrolling. Row must exist, as at()
  // does not accept other indices.
  return mapFromScene(Items.at(Row)->pos());
}

QPoint TLayoutPlan::TurbinePoint(int Row) const {
  return ItemPoint(FTurbineItems, Row);
}
QPoint TLayoutPlan::ReceiverPoint(int Row) const {
  return ItemPoint(FReceiverItems, Row);
}

void TLayoutPlan::mouseReleaseEvent(QMouseEvent* Event) {
  QGraphicsView::mouseReleaseEvent(Event);
  // A dropped item reports where it lies now; the layout's change then
  // redraws the plan (or, refused, puts the item back).
  struct TMoved {
    bool Turbine;
    int Row;
    QPointF Pos;
  };
  // Values are collected first because a callback may lead to ShowLayout, which deletes the items;
  // no item pointer is used after the first callback.
  QList<TMoved> moved;
  for (QGraphicsItem* item : scene()->selectedItems()) {
    const bool turbine = FTurbineItems.contains(item);
    if (!turbine && !FReceiverItems.contains(item)) continue;
    if (item->pos() == item->data(kPlacedKey).toPointF()) continue;  // a click
    moved << TMoved{turbine, item->data(kRowKey).toInt(), item->pos()};
  }
  for (const TMoved& m : moved) {
    // The call below turns y back to north-up and rounds to 0.1 m: a drop at (1234.56, -789.04)
    // reports 1234.6 and 789.0.
    const auto& callback = m.Turbine ? OnTurbineMoved : OnReceiverMoved;
    if (callback)
      callback(m.Row, std::round(m.Pos.x() * 10.0) / 10.0, std::round(-m.Pos.y() * 10.0) / 10.0);
  }
}

void TLayoutPlan::showEvent(QShowEvent* Event) {
  QGraphicsView::showEvent(Event);
  // Fitted before the plan had its size: fit again at the size it shows in.
  if (!FShown) FitLayout();
  // Only the first showing fits the plan; hiding and showing it again keeps the zoom.
  FShown = true;
}

void TLayoutPlan::wheelEvent(QWheelEvent* Event) {
  // One usual wheel notch of 120 gives a factor of about 1.2, and -120 its inverse, so equal turns
  // back and forth cancel out. The base class is not called, so the wheel does not scroll.
  const double factor = std::pow(1.0015, Event->angleDelta().y());
  scale(factor, factor);
}
