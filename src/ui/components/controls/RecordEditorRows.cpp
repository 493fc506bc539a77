/*
 * Makes the shared rows of the record editors and wires their controls together. The row makers
 * hand the new controls back through reference parameters and return a layout without a parent,
 * which the caller must still place in its window. Behaviour is added separately:
 * ConnectRecordSteps sends both step buttons through StepRecordList, and PairBronBoxWithTree links
 * a box and a tree by callbacks. The callbacks hold plain pointers or a reference to the settings,
 * so those objects must live as long as the callbacks can run.
 */
#include "ui/components/controls/RecordEditorRows.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>

#include "engine/core/records/KVOpties.h"
#include "ui/components/controls/DialogButtonRow.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/TBronTreeDropDown.h"

namespace kv {

namespace {

QPushButton* RecordRowButton(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  return b;
}

}  // namespace

QImage DarkStepPicture(bool next, int size) {
  QImage img(size, size, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The dark style's colours of the program's pictures: amber on a dark slate tile.
  const QColor amber(0xFF, 0xC8, 0x50);
  // All measures are sixteenths of the picture, so the drawing scales with `size`. At 16, m is 1:
  // the tile runs from 1 to 15 and the arrow from x 5 to 11 and y 4 to 12, with its point at y 8.
  const qreal m = size / 16.0;
  p.setPen(QPen(amber, m));
  p.setBrush(QColor(0x2A, 0x33, 0x3D));
  // The pen is m wide and centred on the edge, so the inset of m keeps the whole outline inside
  // the image.
  p.drawRoundedRect(QRectF(m, m, size - 2 * m, size - 2 * m), 3 * m, 3 * m);
  QPainterPath arrow;
  const qreal l = 5 * m, r = 11 * m, t = 4 * m, b = 12 * m, mid = size / 2.0;
  if (next) {
    arrow.moveTo(l, t);
    arrow.lineTo(r, mid);
    arrow.lineTo(l, b);
  } else {
    arrow.moveTo(r, t);
    arrow.lineTo(l, mid);
    arrow.lineTo(r, b);
  }
  arrow.closeSubpath();
  // Without a pen the arrow is filled exactly to its path; the amber outline pen would make it
  // thicker.
  p.setPen(Qt::NoPen);
  p.setBrush(amber);
  p.drawPath(arrow);
  return img;
}

QGridLayout* NewRecordGrid() {
  auto* grid = new QGridLayout();
  grid->setContentsMargins(10, 8, 10, 4);
  grid->setHorizontalSpacing(8);
  return grid;
}

QLabel* RecordCaption(QWidget* parent, const char* text) { return new QLabel(QString::fromUtf8(text), parent); }

QHBoxLayout* NewRecordStepRow(QWidget* parent, const char* listName, bool dark, QComboBox*& list,
                              QPushButton*& prevBut, QPushButton*& nextBut) {
  list = new QComboBox(parent);
  list->setObjectName(listName);
  list->setMaxVisibleItems(20);
  prevBut = RecordRowButton(parent, "PrevBut", "<");
  nextBut = RecordRowButton(parent, "NextBut", ">");
  if (dark) {
    for (QPushButton* b : {prevBut, nextBut}) {
      const bool next = b == nextBut;
      b->setIcon(QIcon(QPixmap::fromImage(DarkStepPicture(next))));
      b->setIconSize(QSize(16, 16));
      // The text goes once the icon is set, so that the two don't stand side by side; the tooltip
      // still carries the character.
      b->setText(QString());
      b->setToolTip(next ? QStringLiteral(">") : QStringLiteral("<"));
    }
  }
  auto* row = new QHBoxLayout();
  // The stretch of 1 gives the spare width to the list, and the buttons keep their own size.
  row->addWidget(list, 1);
  row->addWidget(prevBut);
  row->addWidget(nextBut);
  return row;
}

// The bounds test also covers a list without a selection, where currentIndex is -1: a step of 1
// then selects entry 0 if there is one, and a step of -1 gives -2 and is refused. In an empty list
// 0 is not below the count of 0, so nothing happens.
bool StepRecordList(QComboBox* list, int delta, const std::function<void()>& chosen) {
  const int at = list->currentIndex() + delta;
  if (at < 0 || at >= list->count()) return false;
  list->setCurrentIndex(at);
  // setCurrentIndex does not emit the combo box's `activated` signal, which is for choices by the
  // user, so the follow-up has to be called here, after the index has moved.
  if (chosen) chosen();
  return true;
}

void ConnectRecordSteps(QComboBox* list, QPushButton* prevBut, QPushButton* nextBut, QWidget* context,
                        const std::function<void()>& chosen) {
  // `chosen` is copied into both lambdas, so the caller's function object may go out of scope.
  // `context` ends the connections when it is destroyed, but `list` is a bare pointer and must not
  // be deleted before the buttons and `context`.
  QObject::connect(prevBut, &QPushButton::clicked, context, [list, chosen]() { StepRecordList(list, -1, chosen); });
  QObject::connect(nextBut, &QPushButton::clicked, context, [list, chosen]() { StepRecordList(list, 1, chosen); });
}

QHBoxLayout* NewRecordStepRowAround(QWidget* parent, const char* listName, const char* prevName, const char* nextName,
                                    QComboBox*& list, QPushButton*& prevBut, QPushButton*& nextBut) {
  list = new QComboBox(parent);
  list->setObjectName(listName);
  prevBut = RecordRowButton(parent, prevName, "<");
  nextBut = RecordRowButton(parent, nextName, ">");
  auto* row = new QHBoxLayout();
  row->addWidget(prevBut);
  row->addWidget(list, 1);
  row->addWidget(nextBut);
  return row;
}

QHBoxLayout* NewRecordButtonRow(QWidget* parent, QPushButton*& nieuwBut, QPushButton*& delBut, QPushButton*& okBut,
                                QPushButton*& cancelBut, bool framed) {
  nieuwBut = RecordRowButton(parent, "NieuwBut", "&Nieuw");
  delBut = RecordRowButton(parent, "DelBut", "&Verwijderen");
  okBut = RecordRowButton(parent, "OKBut", "&OK");
  cancelBut = RecordRowButton(parent, "CancelBut", "&Annuleren");
  auto* row = new QHBoxLayout();
  if (framed)
    row->setContentsMargins(10, 4, 10, 8);
  else
    okBut->setDefault(true);
  row->addWidget(nieuwBut);
  row->addWidget(delBut);
  // The stretch between the two pairs pushes OK and Cancel to the right edge.
  row->addStretch();
  row->addWidget(okBut);
  row->addWidget(cancelBut);
  return row;
}

QHBoxLayout* NewOKCancelRow(QWidget* parent, const char* okName, const char* cancelName, QPushButton*& okBut,
                            QPushButton*& cancelBut) {
  auto* row = new QHBoxLayout();
  row->setContentsMargins(10, 4, 10, 8);
  TOkCancelNames names;
  names.ok = okName;
  names.cancel = cancelName;
  AddOkCancelButtons(parent, row, okBut, cancelBut, names);
  return row;
}

// The box writes its source number into the tree, and the tree reports a choice back to the box.
// Pairing copies nothing by itself: BronSelected is first set here when the box's OnChange runs.
// The tree's OnSelectionChanged is replaced too, so a handler of the window's own must be set
// after this call and do this work as well.
void PairBronBoxWithTree(TBronBox* box, TBronTreeDropDown* tree) {
  box->OnChange = [box, tree]() { tree->BronSelected = box->BronNrSelected(); };
  tree->OnSelectionChanged = [box](int bron) { box->SetBronNrSelected(bron); };
}

void NewBronBoxesWithTrees(Book& book, QWidget* parent, TBronBox*& vanBox, TBronTreeDropDown*& vanTree,
                           TBronBox*& naarBox, TBronTreeDropDown*& naarTree) {
  vanBox = new TBronBox(parent);
  vanBox->setObjectName("VanBronBox");
  naarBox = new TBronBox(parent);
  naarBox->setObjectName("NaarBronBox");
  vanTree = new TBronTreeDropDown(book, parent);
  vanTree->setObjectName("VanBronTree");
  naarTree = new TBronTreeDropDown(book, parent);
  naarTree->setObjectName("NaarBronTree");
  PairBronBoxWithTree(vanBox, vanTree);
  PairBronBoxWithTree(naarBox, naarTree);
}

void AddBronRows(QGridLayout* grid, int& row, const std::function<QWidget*(const char*)>& caption, TBronBox* vanBox,
                 TBronTreeDropDown* vanTree, TBronBox* naarBox, TBronTreeDropDown* naarTree, int boxColumns,
                 const std::function<QWidget*(QWidget*)>& place) {
  // An empty std::function throws when called, so without a `place` the control is passed on
  // unchanged.
  const auto placed = [&place](QWidget* w) { return place ? place(w) : w; };
  const std::pair<const char*, std::pair<TBronBox*, TBronTreeDropDown*>> rows[] = {{"VanBron", {vanBox, vanTree}},
                                                                                  {"NaarBron", {naarBox, naarTree}}};
  for (const auto& [text, controls] : rows) {
    grid->addWidget(placed(caption(text)), row, 0);
    grid->addWidget(placed(controls.first), row, 1, 1, boxColumns);
    // `row` moves on only with the last control of a line, so all three share one row. From row 3
    // with boxColumns 2, the first box covers columns 1 and 2 and its tree stands in column 3;
    // `row` ends at 5.
    grid->addWidget(placed(controls.second), row++, 1 + boxColumns);
  }
}

// Each box's handler is replaced by one that writes all four flags together. `settings` is
// captured by reference, so the record must outlive the boxes.
void StoreBronBoxKinds(TOpties& settings, std::initializer_list<TBronBox*> boxes) {
  for (TBronBox* box : boxes)
    box->OnShowBFBronnenChanged = [&settings](bool div, bool koers, bool bf, bool kost) {
      settings.BronListDivBron = div;
      settings.BronListKoersBron = koers;
      settings.BronlistBelfBron = bf;
      settings.BronListKostBron = kost;
    };
}

}  // namespace kv
