/*
 * Builds a window with a page of single fields beside a page of grids, and fills both with fixed
 * sample values. The page builders keep pointers to one integer field and one grid, which
 * ShowErrorStates later drives with out-of-range input. Each focus change in the application runs
 * ShowHintOf, which copies the tooltip of the newly focused widget to the status bar. The check
 * button passes the whole window to the shared validator and then refreshes that hint itself.
 */
#include "controls/gallery/gallery_window.h"

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>

#include "controls/component_validator.h"
#include "controls/vesk_button.h"
#include "controls/vesk_combo_box.h"
#include "controls/vesk_double_edit.h"
#include "controls/vesk_grid.h"
#include "controls/vesk_group_box.h"
#include "controls/vesk_integer_edit.h"
#include "controls/vesk_memo.h"
#include "controls/vesk_radio_group.h"
#include "controls/vesk_string_edit.h"
#include "controls/vesk_tool_bar.h"

namespace {

// The no-value mark of levels, shown as "--".
constexpr double kNoValue = -200.0;
const char* const kNoValueText = "--";

// The labels are UTF-8 literals with Chinese characters, so they need this conversion; fromLatin1
// would turn each byte into a character of its own.
QString Text(const char* Utf8) {
  return QString::fromUtf8(Utf8);
}

// The limits go in before the value because SetValue ignores a number outside the range in force
// at that moment. The field is returned without a parent; adding it to the form layout gives it
// one.
TVeskDoubleEdit* DoubleEdit(double Min, double Max, int Decimals, double Value) {
  auto* Edit = new TVeskDoubleEdit;
  Edit->SetMinValue(Min);
  Edit->SetMaxValue(Max);
  Edit->SetNumberOfDecimals(Decimals);
  Edit->SetValue(Value);
  return Edit;
}

TVeskIntegerEdit* IntegerEdit(int Min, int Max, int Value) {
  auto* Edit = new TVeskIntegerEdit;
  Edit->SetMinValue(Min);
  Edit->SetMaxValue(Max);
  Edit->SetValue(Value);
  return Edit;
}

// Octave centre frequencies of the reference spectrum, Hz.
const char* const kOctaves[] = {"31.5", "63", "125", "250", "500", "1000", "2000", "4000", "8000"};
// A typical relative A-weighted spectrum of a turbine, dB.
const double kSpectrum[] = {-30.5, -20.1, -13.2, -9.0, -6.3, -6.0, -7.9, -12.4, -21.7};
// A typical sound power curve from cut-in on, dB(A), and the power, kW.
const double kLw[] = {kNoValue, kNoValue, 94.1, 96.8, 99.5, 101.9, 103.4, 104.0, 104.2, 104.2};
// Entry i belongs to wind speed i + 1, here and in kLw: kPower[2] = 35 is the power at 3 m/s. Both
// tables need an entry for each of the kSpeeds columns of the grid.
const int kPower[] = {-200, -200, 35, 120, 260, 460, 730, 1080, 1450, 1800};

}  // namespace

TGalleryWindow::TGalleryWindow(QWidget* AOwner) : QMainWindow(AOwner) {
  setWindowTitle(QStringLiteral("Velmora controls"));
  auto* ToolBar = new TveskToolBar(Text("工具"), this);
  ToolBar->addAction(Text("新建"));
  ToolBar->addAction(Text("打开"));
  ToolBar->addAction(Text("保存"));
  ToolBar->addSeparator();
  ToolBar->addAction(Text("打印"));
  addToolBar(ToolBar);

  auto* Central = new QWidget;
  auto* Layout = new QHBoxLayout(Central);
  Layout->addWidget(CreateFieldsPage());
  Layout->addWidget(CreateGridsPage(), 1);
  setCentralWidget(Central);

  // The label must exist before the connection below, since ShowHintOf writes to it without a null
  // check.
  FHintLine = new QLabel;
  statusBar()->addWidget(FHintLine, 1);
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget*, QWidget* Now) { ShowHintOf(Now); });
}

QWidget* TGalleryWindow::CreateFieldsPage() {
  auto* Box = new TveskGroupBox(Text("一般"));
  auto* Form = new QFormLayout(Box);

  auto* Name = new TveskStringEdit;
  Name->SetMustBeFilled(true);
  Name->setText(QStringLiteral("V90 Mode 0"));
  Form->addRow(Text("名称"), Name);
  auto* Manufacturer = new TveskStringEdit;
  Manufacturer->setText(QStringLiteral("Nordwind"));
  Form->addRow(Text("制造商"), Manufacturer);

  Form->addRow(Text("粗糙度系数 [-]"), DoubleEdit(0, 5, 3, 0.05));
  Form->addRow(Text("水平轴的高度 [米]"), DoubleEdit(0, 200, 2, 80));
  Form->addRow(Text("转子直径 [米]"), DoubleEdit(0, 200, 2, 90));
  // Kept as a member because ShowErrorStates types into this field.
  FCutInSpeed = IntegerEdit(0, 50, 4);
  Form->addRow(Text("切入速度 [m/s]"), FCutInSpeed);
  Form->addRow(Text("切出速度 [m/s]"), IntegerEdit(0, 50, 25));

  auto* R0 = DoubleEdit(0, 99999, 2, 125);
  R0->SetEmptyString(Text(kNoValueText));
  // Read-only fields pass IsValid without a range check, so this one cannot fail the validation.
  R0->SetReadOnly(true);
  Form->addRow(Text("R0 [米]"), R0);
  Form->addRow(Text("温度[°K]"), DoubleEdit(0, 500, 2, 288));
  Form->addRow(Text("气压 [kPa]"), DoubleEdit(0, 999, 2, 101.3));

  // Two entries shown at once whose hub heights differ.
  auto* MultiEdit = DoubleEdit(0, 200, 2, 80);
  // The first call switches multi-edit mode on but equals the field's 80, so nothing differs yet.
  // The second, 105, sets the differing state, which later equal values would not clear.
  MultiEdit->AddMultiEditValue(80);
  MultiEdit->AddMultiEditValue(105);
  Form->addRow(Text("水平轴的高度 (2 项)"), MultiEdit);

  auto* DeltaL = DoubleEdit(-99999, 99999, 5, 0);
  DeltaL->SetEmptyString(Text(kNoValueText));
  DeltaL->SetReadOnly(true);
  Form->addRow(Text("ΔL"), DeltaL);

  auto* Modes = new TveskComboBox;
  for (int Mode = 1; Mode <= 6; ++Mode) Modes->addItem(QString::number(Mode));
  Form->addRow(Text("噪音模式"), Modes);

  auto* Memo = new TVeskMemo;
  Memo->setPlainText(Text("测量于 2024 年\n背景噪音低"));
  Memo->setMaximumHeight(60);
  Form->addRow(Memo);

  auto* Buttons = new QHBoxLayout;
  auto* Check = new TVeskButton(Text("检查"));
  connect(Check, &QPushButton::clicked, this, [this] {
    ComponentValidator().ValidateControls(this);
    // Called directly because focusChanged is not emitted when the focus stays on the same widget.
    ShowHintOf(QApplication::focusWidget());
  });
  Buttons->addStretch();
  Buttons->addWidget(Check);
  Buttons->addWidget(new TVeskButton(Text("取消")));
  Form->addRow(Buttons);
  return Box;
}

// Stacks three boxed grids and a radio group. In each grid the edit links and callbacks are set up
// first, then the size, then the cells. Cells are addressed by column first and row second, so
// SetCells(0, 1, ...) writes the label of the second row.
QWidget* TGalleryWindow::CreateGridsPage() {
  auto* Page = new QWidget;
  auto* Layout = new QVBoxLayout(Page);

  // Reference spectrum: -200 to 200 dB, 2 decimals, -200 shown as "--".
  auto* SpectrumBox = new TveskGroupBox(Text("参考频谱"));
  auto* SpectrumLayout = new QVBoxLayout(SpectrumBox);
  FReferenceGrid = new TveskGrid;
  auto* SpectrumLink = new TveskGridDoubleEdit(FReferenceGrid);
  SpectrumLink->SetMinValue(-200);
  SpectrumLink->SetMaxValue(200);
  SpectrumLink->SetEmptyValue(kNoValue);
  SpectrumLink->SetEmptyString(Text(kNoValueText));
  SpectrumLink->SetNumberOfDecimals(2);
  // One link serves the whole grid: the callback ignores the cell and returns the same object each
  // time.
  FReferenceGrid->OnGetEditLink = [SpectrumLink](int, int) { return SpectrumLink; };
  FReferenceGrid->SetEditing(true);
  // One label column plus the nine bands; band 0 (31.5 Hz, -30.5) lands in column 1.
  FReferenceGrid->SetColCount(10);
  FReferenceGrid->SetRowCount(2);
  FReferenceGrid->SetCells(0, 0, Text("频率 Hz"));
  FReferenceGrid->SetCells(0, 1, Text("值 [dB(A)]"));
  FReferenceGrid->SetColWidths(0, 96);
  for (int Band = 0; Band < 9; ++Band) {
    FReferenceGrid->SetCells(Band + 1, 0, QString::fromLatin1(kOctaves[Band]));
    FReferenceGrid->SetFloats(Band + 1, 1, kSpectrum[Band]);
    FReferenceGrid->SetColWidths(Band + 1, 56);
  }
  // The first factor is the number of rows and has to follow SetRowCount; the two grids below use
  // 3 and 4 in the same way.
  FReferenceGrid->setFixedHeight(2 * FReferenceGrid->DefaultRowHeight() + 2 * 2);
  SpectrumLayout->addWidget(FReferenceGrid);
  Layout->addWidget(SpectrumBox);

  // Lw and power per wind speed: Lw 0 to 200 dB(A) with 1 decimal, power
  // 0 to 99999 kW; both -200 as "--". Two entries shown at once differ in
  // the Lw at 5 m/s.
  auto* InputBox = new TveskGroupBox(Text("Lw以及功率"));
  auto* InputLayout = new QVBoxLayout(InputBox);
  auto* LwGrid = new TveskGrid;
  auto* LwLink = new TveskGridDoubleEdit(LwGrid);
  LwLink->SetMaxValue(200);
  LwLink->SetEmptyValue(kNoValue);
  LwLink->SetEmptyString(Text(kNoValueText));
  LwLink->SetNumberOfDecimals(1);
  auto* PowerLink = new TveskGridIntegerEdit(LwGrid);
  PowerLink->SetMaxValue(99999);
  PowerLink->SetEmptyValue(-200);
  PowerLink->SetEmptyString(Text(kNoValueText));
  // The row decides the rules: row 1 holds levels with decimals, the others use the integer link.
  // The cast gives both branches of the conditional one common pointer type.
  LwGrid->OnGetEditLink = [LwLink, PowerLink](int, int ARow) -> TveskGridEditLink* {
    return ARow == 1 ? static_cast<TveskGridEditLink*>(LwLink) : PowerLink;
  };
  LwGrid->SetEditing(true);
  constexpr int kSpeeds = 10;
  LwGrid->SetColCount(kSpeeds + 1);
  LwGrid->SetRowCount(3);
  LwGrid->SetColWidths(0, 150);
  LwGrid->SetCells(0, 0, Text("V10米 [m/s]"));
  LwGrid->SetCells(0, 1, Text("Lw  模式 0 [dB(A)]"));
  LwGrid->SetCells(0, 2, Text("功率 模式 0 kW"));
  for (int Speed = 1; Speed <= kSpeeds; ++Speed) {
    LwGrid->SetCells(Speed, 0, QString::number(Speed));
    LwGrid->SetFloats(Speed, 1, kLw[Speed - 1]);
    LwGrid->SetInts(Speed, 2, kPower[Speed - 1]);
    LwGrid->SetColWidths(Speed, 48);
  }
  // Column 5 was filled with kLw[4] = 99.5 in the loop, so a second value of 99.0 makes this cell
  // a differing one.
  LwGrid->AddMultiEditValue(5, 1, 99.0);
  LwGrid->setFixedHeight(3 * LwGrid->DefaultRowHeight() + 2 * 2);
  InputLayout->addWidget(LwGrid);
  Layout->addWidget(InputBox);

  // Measured points: V10 0 to 50 m/s, band levels 0 to 200 dB, 1 decimal;
  // the total is computed and read-only.
  auto* PointBox = new TveskGroupBox(Text("测量数据"));
  auto* PointLayout = new QVBoxLayout(PointBox);
  auto* PointGrid = new TveskGrid;
  auto* SpeedLink = new TveskGridDoubleEdit(PointGrid);
  SpeedLink->SetMaxValue(50);
  SpeedLink->SetEmptyValue(kNoValue);
  SpeedLink->SetEmptyString(Text(kNoValueText));
  SpeedLink->SetNumberOfDecimals(1);
  auto* LevelLink = new TveskGridDoubleEdit(PointGrid);
  LevelLink->SetMaxValue(200);
  LevelLink->SetEmptyValue(kNoValue);
  LevelLink->SetEmptyString(Text(kNoValueText));
  LevelLink->SetNumberOfDecimals(1);
  constexpr int kBands = 4;
  // Column 0 numbers the points, 1 is the wind speed, 2 to 5 are the bands and 6 is the total,
  // which gives kTotalCol + 1 = 7 columns.
  constexpr int kTotalCol = kBands + 2;
  PointGrid->OnGetEditLink = [SpeedLink, LevelLink](int ACol, int) -> TveskGridEditLink* {
    return ACol == 1 ? SpeedLink : LevelLink;
  };
  // Refuses editing in the total column, although OnGetEditLink would return LevelLink for it too.
  PointGrid->OnCanEditCell = [](int ACol, int) { return ACol != kTotalCol; };
  PointGrid->SetEditing(true);
  PointGrid->SetColCount(kTotalCol + 1);
  PointGrid->SetRowCount(4);
  PointGrid->SetCells(1, 0, Text("V10米 [m/s]"));
  const char* const Bands[kBands] = {"63Hz", "125Hz", "250Hz", "500Hz"};
  for (int Band = 0; Band < kBands; ++Band) {
    PointGrid->SetCells(Band + 2, 0, QString::fromLatin1(Bands[Band]));
  }
  PointGrid->SetCells(kTotalCol, 0, Text("[dB(A)]"));
  // Each row holds the values of columns 1 to kTotalCol in order, hence the index Col - 1 below:
  // column 6 of the first point reads Points[0][5] = 90.8.
  const double Points[3][kBands + 2] = {{4.2, 78.1, 82.4, 85.0, 86.3, 90.8},
                                        {6.0, 80.2, 84.9, 87.1, 88.8, 93.1},
                                        {8.1, 82.0, 86.3, 89.4, 90.1, 94.9}};
  for (int Point = 0; Point < 3; ++Point) {
    PointGrid->SetCells(0, Point + 1, QString::number(Point + 1));
    for (int Col = 1; Col <= kTotalCol; ++Col) {
      PointGrid->SetFloats(Col, Point + 1, Points[Point][Col - 1]);
    }
  }
  PointGrid->setFixedHeight(4 * PointGrid->DefaultRowHeight() + 2 * 2);
  PointLayout->addWidget(PointGrid);
  Layout->addWidget(PointBox);

  auto* View = new TveskRadioGroup(Text("视图"));
  View->SetItems({Text("Lw"), Text("功率"), Text("模式  0")});
  View->SetItemIndex(0);
  Layout->addWidget(View);
  Layout->addStretch();
  return Page;
}

// A null widget, as when the focus leaves the application, keeps the last hint on show. A widget
// without a tooltip clears the line.
void TGalleryWindow::ShowHintOf(QWidget* Widget) {
  if (Widget == nullptr) return;
  FHintLine->setText(Widget->toolTip());
}

// The window should be shown and active by now, because the field has to gain and lose the focus
// for real; main therefore waits 300 ms before this call and grabs the picture at 600 ms. The cell
// comes first so that the focus work on the field is the last step.
void TGalleryWindow::ShowErrorStates() {
  // A spectrum level above 200 dB in the first band, as if typed.
  FReferenceGrid->CommitCellText(1, 1, QStringLiteral("250"));
  // A cut-in speed above 50 m/s typed into its field, which is then left.
  FCutInSpeed->setFocus(Qt::TabFocusReason);
  // With the old text selected, insert replaces it; otherwise the 51 would be added to the 4
  // already there. setText would not do, as it resets the modified flag without which ReadValue
  // leaves the value unchanged.
  FCutInSpeed->selectAll();
  FCutInSpeed->insert(QStringLiteral("51"));
  // Moving on along the tab order is what leaves the field and so has the 51 checked against the
  // limit of 50.
  focusNextChild();
}
