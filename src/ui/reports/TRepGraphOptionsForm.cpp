/*
 * Edits the data ranges, names and kind of a report chart in one window that is reused for every
 * chart. Edit takes a copy of the record, ShowSerie fills the controls from it for one series, and
 * StoreSerie reads them back. The range boxes and the name can be ahead of the record until
 * StoreSerie runs, which happens when another series is picked and on OK; OnDone then receives the
 * copy. showing_ is raised while the code fills the controls, so that the spin box handler ignores
 * those changes. Series numbers start at 1 and index the arrays of the record directly.
 */
#include "ui/reports/TRepGraphOptionsForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <utility>

#include "engine/platform/ODialog.h"
#include "engine/reports/KVReportSheet.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/platform/KVQtText.h"

namespace kv {

namespace {

// Column 1 gives A and column 3 gives C; a single letter suffices up to column 26, which is Z.
QString SerieEditorColumn(int c) { return QString(QChar('A' + c - 1)); }

}  // namespace

TRepGraphOptionsForm::TRepGraphOptionsForm(QWidget* owner, TLinks links) : QDialog(owner), links_(std::move(links)) {
  setProperty("HelpContext", 7260);
  setObjectName("RepGraphOptionsForm");
  setWindowTitle("Grafiek gegevens");
  setModal(false);
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
  auto* grid = new QGridLayout(this);
  XYBut = Named<QRadioButton>(this, "XYBut", "XY");
  XYBut->setToolTip("Grafiek met getallen als X-waarden");
  LijnBut = Named<QRadioButton>(this, "LijnBut", "Lijn");
  LijnBut->setToolTip("Grafiek met tekstlabels als X-waarden");
  grid->addWidget(XYBut, 0, 0);
  grid->addWidget(LijnBut, 0, 1);
  grid->addWidget(new QLabel("Serie", this), 1, 0);
  SerieBox = NamedSpin(this, "SerieBox", 1, 20);
  grid->addWidget(SerieBox, 1, 1);
  grid->addWidget(new QLabel("Naam", this), 2, 0);
  NameEdit = NamedEdit(this, "NameEdit", 60);
  NameEdit->setToolTip("Geef een verwijzing naar een cel (v.b \"=B2\") of geef de naam van de serie als tekst");
  grid->addWidget(NameEdit, 2, 1, 1, 2);
  NameSelectBut = Named<QPushButton>(this, "NameSelectBut", "Selecteer");
  grid->addWidget(NameSelectBut, 2, 3);
  grid->addWidget(new QLabel("Gegevens in", this), 3, 0);
  DataInCB = Named<QComboBox>(this, "DataInCB");
  DataInCB->addItems({"Kolom", "Rij"});
  grid->addWidget(DataInCB, 3, 1);
  // Builds one range block. The widgets go straight into the members passed by reference, and the
  // captions stay empty here because their text depends on the direction of the series, which
  // ShowSerie looks up.
  const auto row = [this, grid](int at, const char* prefix, QComboBox*& line, QComboBox*& first, QComboBox*& last,
                                QLabel** captions, QPushButton*& select) {
    QComboBox** boxes[3] = {&line, &first, &last};
    for (int k = 0; k < 3; ++k) {
      captions[k] = new QLabel(this);
      *boxes[k] = new QComboBox(this);
      (*boxes[k])->setObjectName(QString(prefix) + (k == 0 ? "Line" : k == 1 ? "First" : "Last"));
      grid->addWidget(captions[k], at, k);
      grid->addWidget(*boxes[k], at + 1, k);
    }
    select = new QPushButton("Selecteer", this);
    select->setObjectName(QString(prefix) + "SelectBut");
    grid->addWidget(select, at + 1, 3);
  };
  grid->addWidget(new QLabel("X-waarden", this), 4, 0);
  row(5, "X", XLine, XFirst, XLast, XCaptions, XSelectBut);
  grid->addWidget(new QLabel("Y-waarden", this), 7, 0);
  row(8, "Y", YLine, YFirst, YLast, YCaptions, YSelectBut);
  OKBut = Named<QPushButton>(this, "OKBut", "&OK");
  ClearBut = Named<QPushButton>(this, "ClearBut", "&Serie wissen");
  grid->addWidget(ClearBut, 10, 2);
  grid->addWidget(OKBut, 10, 3);

  // SerieIndex still names the series being left, so its controls are stored before ShowSerie
  // overwrites them.
  connect(SerieBox, &QSpinBox::valueChanged, this, [this](int s) {
    if (showing_ || s == SerieIndex) return;
    StoreSerie();
    ShowSerie(s);
  });
  connect(DataInCB, &QComboBox::activated, this, [this](int index) {
    Chart.SerieInColumns[static_cast<std::size_t>(SerieIndex)] = index == 0 ? 1 : 0;
    ShowSerie(SerieIndex);
  });
  connect(XYBut, &QRadioButton::clicked, this, [this]() {
    Chart.ChartKind = rckXY;
    SetXEnabled();
  });
  connect(LijnBut, &QRadioButton::clicked, this, [this]() {
    Chart.ChartKind = rckLine;
    SetXEnabled();
  });
  connect(XSelectBut, &QPushButton::clicked, this, [this]() { TakeSelection(true); });
  connect(YSelectBut, &QPushButton::clicked, this, [this]() { TakeSelection(false); });
  connect(NameSelectBut, &QPushButton::clicked, this, [this]() {
    if (!links_.Selection) return;
    const TGridRect s = links_.Selection();
    NameEdit->setText(QStr("=" + CellAddress(s.Left, s.Top)));
  });
  connect(ClearBut, &QPushButton::clicked, this, [this]() {
    Chart.XRange[static_cast<std::size_t>(SerieIndex)] = {};
    Chart.YRange[static_cast<std::size_t>(SerieIndex)] = {};
    ShowSerie(SerieIndex);
  });
  // A warning from StoreSerie does not hold back the result: the record is handed over as stored.
  connect(OKBut, &QPushButton::clicked, this, [this]() {
    StoreSerie();
    hide();
    if (links_.OnDone) links_.OnDone(ChartIndex, NewChart, Chart);
  });
}

void TRepGraphOptionsForm::Edit(int chartIndex, bool newChart, const TReportChart& chart, int rows, int columns,
                                const QPoint& at) {
  ChartIndex = chartIndex;
  NewChart = newChart;
  Chart = chart;
  rows_ = rows;
  columns_ = columns;
  (Chart.ChartKind == rckLine ? LijnBut : XYBut)->setChecked(true);
  // With 0 StoreSerie returns at once, so what the controls still hold of the previous chart
  // cannot end up in the new copy.
  SerieIndex = 0;
  showing_ = true;
  // The spin box sends no signal when it already stands at 1, so the first series is shown by the
  // explicit call below and the signal is suppressed in either case.
  SerieBox->setValue(1);
  showing_ = false;
  ShowSerie(1);
  move(at);
  show();
  raise();
}

void TRepGraphOptionsForm::ShowSerie(int s) {
  showing_ = true;
  const auto k = static_cast<std::size_t>(s);
  const bool cols = Chart.InColumns(s);
  const char* const captions[3] = {cols ? "Kolom" : "Rij", cols ? "Start rij" : "Start kolom",
                                   cols ? "Eind rij" : "Eind kolom"};
  QStringList columnLetters, rowNumbers;
  for (int c = 1; c <= columns_; ++c) columnLetters << SerieEditorColumn(c);
  for (int r = 1; r <= rows_; ++r) rowNumbers << QString::number(r);
  const auto fill = [&](QComboBox* line, QComboBox* first, QComboBox* last, QLabel** labels, const TReportRange& r) {
    QComboBox* boxes[3] = {line, first, last};
    const int values[3] = {r.Line, r.First, r.Last};
    for (int i = 0; i < 3; ++i) {
      labels[i]->setText(captions[i]);
      boxes[i]->clear();
      boxes[i]->addItems(i == 0 ? (cols ? columnLetters : rowNumbers) : (cols ? rowNumbers : columnLetters));
      // Record values count from 1 and box indexes from 0, so a stored 0 becomes -1, an empty
      // choice. This has to follow addItems, because a box that receives its first items selects
      // the first one by itself.
      boxes[i]->setCurrentIndex(values[i] - 1);
    }
  };
  fill(XLine, XFirst, XLast, XCaptions, Chart.XRange[k]);
  fill(YLine, YFirst, YLast, YCaptions, Chart.YRange[k]);
  DataInCB->setCurrentIndex(cols ? 0 : 1);
  NameEdit->setText(QStr(Chart.SerieNames[k]));
  // Set before SetXEnabled, which decides by this number.
  SerieIndex = s;
  SerieBox->setValue(s);
  SetXEnabled();
  showing_ = false;
}

// In a line chart the X boxes are open for series 1 only; in an XY chart each series has its own X
// range.
void TRepGraphOptionsForm::SetXEnabled() {
  const bool on = !(Chart.ChartKind == rckLine && SerieIndex > 1);
  for (QWidget* w : {static_cast<QWidget*>(XLine), static_cast<QWidget*>(XFirst), static_cast<QWidget*>(XLast),
                     static_cast<QWidget*>(XSelectBut), static_cast<QWidget*>(XCaptions[0]),
                     static_cast<QWidget*>(XCaptions[1]), static_cast<QWidget*>(XCaptions[2])})
    w->setEnabled(on);
}

void TRepGraphOptionsForm::StoreSerie() {
  if (SerieIndex < 1) return;
  const auto k = static_cast<std::size_t>(SerieIndex);
  // The reverse of ShowSerie: an empty box has index -1 and is stored as 0.
  const auto at = [](QComboBox* b) { return static_cast<uint16_t>(b->currentIndex() + 1); };
  std::vector<QComboBox*> used = {YLine, YFirst, YLast};
  Chart.YRange[k] = {at(YLine), at(YFirst), at(YLast)};
  // The same condition as in SetXEnabled. For later series of a line chart the X range in the
  // record is left untouched and does not count as incomplete.
  if (Chart.ChartKind == rckXY || SerieIndex == 1) {
    Chart.XRange[k] = {at(XLine), at(XFirst), at(XLast)};
    used.insert(used.end(), {XLine, XFirst, XLast});
  }
  Chart.SerieNames[k] = StdStr(NameEdit->text().left(60));
  int chosen = 0;
  for (QComboBox* b : used) chosen += b->currentIndex() >= 0 ? 1 : 0;
  // A wholly empty series is accepted, as is a full one. In an XY chart with just the three Y
  // boxes filled, 3 of 6 are chosen and the warning appears, after the values were stored.
  if (chosen != 0 && chosen != static_cast<int>(used.size()))
    ShowWarning("X-waarden of Y-waarden reeks niet compleet ingevoerd! Serie " + std::to_string(SerieIndex) +
                " zal niet weergegeven worden in de grafiek!");
}

// Only fills the boxes; the record follows in StoreSerie. One line is taken from the selection:
// B2:D10 gives column B, rows 2 to 10 for a series in columns, and row 2, columns B to D for one
// in rows.
void TRepGraphOptionsForm::TakeSelection(bool x) {
  if (!links_.Selection) return;
  const TGridRect s = links_.Selection();
  const bool cols = Chart.InColumns(SerieIndex);
  QComboBox* line = x ? XLine : YLine;
  QComboBox* first = x ? XFirst : YFirst;
  QComboBox* last = x ? XLast : YLast;
  line->setCurrentIndex((cols ? s.Left : s.Top) - 1);
  first->setCurrentIndex((cols ? s.Top : s.Left) - 1);
  last->setCurrentIndex((cols ? s.Bottom : s.Right) - 1);
}

}  // namespace kv
