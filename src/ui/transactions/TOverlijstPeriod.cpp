// The transaction list window's period: the commands of the page "Periode", the date pickers and
// the six date boxes, all over the engine's KZOverLijstNav.
#include "ui/transactions/TOverlijstPeriod.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>

#include "engine/components/ribbon/KV3_RibbonUtils.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/transactions/KZOverLijst.h"
#include "engine/transactions/KZOverLijstNav.h"
#include "ui/components/controls/EnterAsTab.h"
#include "ui/components/controls/KVKalenderQt.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/platform/KVQtText.h"
#include "ui/transactions/TOverlijstRibbon.h"

namespace kv {

namespace {

// Indexed by the kind of period, 2 to 8. The two empty entries keep the index equal to the kind,
// so the loops must start at psDezeMaand. These are the actions' object names.
const char* const kPeriodNames[] = {"", "", "DezeMaand", "HuidigBoekjaar", "VanafVorigeMaand", "DezeWeek",
                                    "VanafVorigeWeek", "VanafStartBoekhouding", "Variabel"};
// The menu texts, in the same order as kPeriodNames; a new kind needs an entry in both, in the
// keys of the constructor and in the size of PeriodActions.
const char* const kPeriodCaptions[] = {"", "", "Deze Maand", "Huidig Boekjaar", "Vanaf Vorige Maand", "Deze Week",
                                       "Vanaf Vorige Week", "Vanaf Start Boekhouding", "Variabel"};

// A QComboBox as the period routines see it; their changes are not the user's.
class TListDateBox : public TRibbonComboBox {
public:
  // Only borrows the box. FillDateBoxes and ReadDateBoxes make these wrappers on the stack for a
  // single call.
  explicit TListDateBox(QComboBox* box) : box_(box) {}
  int Count() const override { return box_->count(); }
  std::string Item(int index) const override { return StdStr(box_->itemText(index)); }
  std::string Text() const override { return StdStr(box_->currentText()); }
  int ItemIndex() const override { return box_->currentIndex(); }
  // The blocker keeps currentIndexChanged from reaching StartDagCBChange, which would take a
  // half-filled set of boxes for the user's choice. It restores the earlier signal state on
  // return.
  void SetItemIndex(int index) override {
    const QSignalBlocker quiet(box_);
    box_->setCurrentIndex(index);
  }
  void Clear() override {
    const QSignalBlocker quiet(box_);
    box_->clear();
  }
  // Blocked as well, because the first item added to an empty QComboBox becomes the current one
  // and so changes the index.
  void Add(const std::string& text) override {
    const QSignalBlocker quiet(box_);
    box_->addItem(QStr(text));
  }
  void SetDropDownCount(int rows) override { box_->setMaxVisibleItems(rows); }
  void Repaint() override { box_->update(); }

private:
  QComboBox* box_;
};

// The width is a number of characters. With this size policy the box keeps its size when its items
// are replaced, so the ribbon does not shift during a refill.
QComboBox* DateBox(const char* name, int width, QWidget* parent) {
  auto* b = new QComboBox(parent);
  b->setObjectName(name);
  b->setMinimumContentsLength(width);
  b->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  return b;
}

}  // namespace

// The ribbon must have its pages and panels already, since the labels and boxes are created inside
// StartPanel and EindPanel. The commands are only created here; this constructor does not place
// them on the ribbon.
TOverlijstPeriod::TOverlijstPeriod(Book& book, Session& session, TOverLijst& list, TKVGrid* grid, TKVGrid* toGrid,
                                   TOverlijstRibbon& ribbon, QWidget* form, std::function<void()> updateView)
    : QObject(form), book_(book), session_(session), list_(list), grid_(grid), toGrid_(toGrid), ribbon_(ribbon),
      form_(form), updateView_(std::move(updateView)) {
  // Command() adds the action to the form, which makes its shortcut work throughout the window,
  // also when another ribbon page is in front.
  auto action = [this](const char* name, const QString& text, const QKeySequence& key = {}) {
    QAction* a = ribbon_.Command(new QAction(text, form_));
    a->setObjectName(name);
    if (!key.isEmpty()) a->setShortcut(key);
    return a;
  };

  // The book year, the kinds, the steps and the two dates.
  DitBoekjaar = action("DitBoekjaar", "Geselecteerd\nBoekjaar", QKeySequence("Ctrl+U"));
  DitBoekjaar->setCheckable(true);
  // The signal triggered comes from a click or shortcut and not from setChecked, so ShowPeriod can
  // set the check marks without starting this again.
  connect(DitBoekjaar, &QAction::triggered, this, [this] {
    OverLijstDitBoekjaar(list_, grid_->Model(), &toGrid_->Model());
    updateView_();
  });
  auto* kinds = new QMenu(form_);
  // Indexed by kind like the names: Ctrl+K is kind 2 (Deze Maand), Ctrl+W kind 5 (Deze Week) and
  // Ctrl+T kind 7 (Vanaf Start Boekhouding). An empty text means no shortcut.
  const char* const keys[] = {"", "", "Ctrl+K", "", "", "Ctrl+W", "", "Ctrl+T", ""};
  for (int kind = psDezeMaand; kind <= psVariabel; ++kind) {
    QAction* a = kinds->addAction(kPeriodCaptions[kind]);
    a->setObjectName(kPeriodNames[kind]);
    a->setCheckable(true);
    if (*keys[kind]) a->setShortcut(QKeySequence(keys[kind]));
    form_->addAction(a);  // the keys work while the menu is closed
    // The kind is captured by value, as the loop variable has changed or gone by the time the
    // action is triggered.
    connect(a, &QAction::triggered, this, [this, kind] { SetPeriodKind(kind); });
    // Entries 0 and 1 stay null, so code that walks this array has to begin at psDezeMaand.
    PeriodActions[static_cast<std::size_t>(kind)] = a;
  }
  SelectPeriod = action("SelectPeriod", "Selecteer Periode");
  SelectPeriod->setCheckable(true);
  SelectPeriod->setMenu(kinds);
  connect(SelectPeriod, &QAction::triggered, this, [this] {
    // Triggering the command itself, without a choice from its menu, applies the list's current
    // kind again. A kind outside 2 to 8 has no menu entry and becomes psVariabel.
    SetPeriodKind(list_.PeriodeSoort >= psDezeMaand && list_.PeriodeSoort <= psVariabel ? list_.PeriodeSoort
                                                                                         : psVariabel);
  });
  PrevYear = action("PrevYear", "Jaar terug", QKeySequence("Ctrl+H"));
  PrevMonth = action("PrevMonth", "Maand terug", QKeySequence("Ctrl+N"));
  NextMonth = action("NextMonth", "Maand vooruit", QKeySequence("Ctrl+M"));
  NextYear = action("NextYear", "Jaar vooruit", QKeySequence("Ctrl+J"));
  // The numbers are the cases of the switch in MovePeriod: 0 and 1 for a month forward and back, 2
  // and 3 for a year forward and back.
  connect(NextMonth, &QAction::triggered, this, [this] { MovePeriod(0); });
  connect(PrevMonth, &QAction::triggered, this, [this] { MovePeriod(1); });
  connect(NextYear, &QAction::triggered, this, [this] { MovePeriod(2); });
  connect(PrevYear, &QAction::triggered, this, [this] { MovePeriod(3); });
  Date1Jan = action("Date1Jan", "1 Jan");
  StartDatumPanel = Named<QLabel>(ribbon_.StartPanel, "StartDatumPanel");
  StartDatum_selecteren = action("StartDatum_selecteren", "...", QKeySequence("Ctrl+Alt+S"));
  Date31Dec = action("Date31Dec", "31 Dec");
  EindDatumPanel = Named<QLabel>(ribbon_.EindPanel, "EindDatumPanel");
  EindDatum_selecteren = action("EindDatum_selecteren", "...", QKeySequence("Ctrl+Alt+E"));
  connect(Date1Jan, &QAction::triggered, this, [this] {
    // Keeps the year of the start date and leaves the end date alone: 15 May 2023 becomes 1
    // January 2023.
    list_.StartDatum = EncodeDate(YearOf(list_.StartDatum), 1, 1);
    ApplyListPeriod();
  });
  connect(Date31Dec, &QAction::triggered, this, [this] {
    // The counterpart for the end date: 15 May 2023 becomes 31 December 2023, with the start date
    // unchanged.
    list_.EindDatum = EncodeDate(YearOf(list_.EindDatum), 12, 31);
    ApplyListPeriod();
  });
  connect(StartDatum_selecteren, &QAction::triggered, this, [this] { PickDate(true); });
  connect(EindDatum_selecteren, &QAction::triggered, this, [this] { PickDate(false); });
  CreateDateBoxes();
}

void TOverlijstPeriod::CreateDateBoxes() {
  // The six date boxes beside the titles "Start: " and "Eind: ".
  auto boxes = [&](TRibPanel* panel, QComboBox*& dag, QComboBox*& maand, QComboBox*& jaar, bool start) {
    // The parameters are references to the member pointers, so these assignments set StartDagCB
    // and the others, which the fill and read routines use later.
    dag = DateBox(start ? "StartDagCB" : "EindDagCB", 2, panel);
    maand = DateBox(start ? "StartMaandCB" : "EindMaandCB", 9, panel);
    jaar = DateBox(start ? "StartJaarCB" : "EindJaarCB", 4, panel);
    // Enter in a date box moves on to the next control, as Tab does.
    InstallEnterAsTab(form_, {dag, maand, jaar});
    for (QComboBox* b : {dag, maand, jaar}) {
      // All six boxes share this one handler, whatever its name suggests. It reads both dates
      // anew, so the index that changed is not needed.
      connect(b, &QComboBox::currentIndexChanged, this, [this](int) { StartDagCBChange(); });
    }
  };
  boxes(ribbon_.StartPanel, StartDagCB, StartMaandCB, StartJaarCB, true);
  boxes(ribbon_.EindPanel, EindDagCB, EindMaandCB, EindJaarCB, false);
}

// The period goes to the list and both grids first; updateView_ then shows the outcome, so the
// order matters.
void TOverlijstPeriod::ApplyListPeriod() {
  ApplyOverLijstPeriod(list_, grid_->Model(), &toGrid_->Model());
  updateView_();
}

void TOverlijstPeriod::PickDate(bool start) {
  TKalenderContext ctx;
  ctx.Opties = &book_.Opties;
  ctx.Clock = &session_.Clock();
  ctx.Fs = session_.Regional.UserFormatSettings;
  TDateTime& d = start ? list_.StartDatum : list_.EindDatum;
  // The picker works on a copy. When the user cancels, the method returns before the copy is
  // written back and the list keeps its date.
  TDateTime picked = d;
  // A fixed place in the form, further right for the end date, turned into screen coordinates for
  // the picker.
  const QPoint at = form_->mapToGlobal(QPoint(start ? 190 : 380, 145));
  // A minimum date above 0 means the list has a range of its own, and both limits come from it.
  // Otherwise the limits run from 1 January of the book's first year to 31 December of its last.
  const bool ranged = list_.RibbonMinDatum > 0;
  if (!FormHost().PickDate(ctx, at, picked, ranged ? list_.RibbonMinDatum : EncodeDate(book_.FirstBoekjaar, 1, 1),
                           ranged ? list_.RibbonMaxDatum : EncodeDate(book_.LastBoekjaar, 12, 31), true, form_))
    return;
  d = picked;
  ApplyListPeriod();
}

void TOverlijstPeriod::SetPeriodKind(int kind) {
  SetOverLijstPeriod(list_, kind, grid_->Model(), &toGrid_->Model());
  updateView_();
}

// The engine's functions work on the list's own start and end dates. Only the two steps back are
// given the book's first year; all four get today's date.
void TOverlijstPeriod::MovePeriod(int step) {
  const TDateTime today = session_.Today();
  switch (step) {
    case 0: PeriodMonthForward(list_.StartDatum, list_.EindDatum, today); break;
    case 1: PeriodMonthBack(list_.StartDatum, list_.EindDatum, book_.FirstBoekjaar, today); break;
    case 2: PeriodYearForward(list_.StartDatum, list_.EindDatum, today); break;
    default: PeriodYearBack(list_.StartDatum, list_.EindDatum, book_.FirstBoekjaar, today); break;
  }
  // Stepped dates take the same way as dates from the boxes, through this function and not through
  // ApplyListPeriod.
  StoreOverLijstPeriodAsVariable(list_, grid_->Model(), &toGrid_->Model());
  updateView_();
}

void TOverlijstPeriod::ShowDates() {
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;
  StartDatumPanel->setText(QStr("Start: " + ShortDateCaption(list_.StartDatum, fs)));
  EindDatumPanel->setText(QStr("Eind: " + ShortDateCaption(list_.EindDatum, fs)));
}

void TOverlijstPeriod::ShowPeriod() {
  ShowDates();
  // VastePeriode means the period can't be changed here. Disabling the panels is not enough,
  // because the actions also belong to the form and their shortcuts would go on working; hence the
  // loops below.
  for (TRibPanel* p : {ribbon_.StartPanel, ribbon_.EindPanel, ribbon_.PeriodePanel}) p->setEnabled(!list_.VastePeriode);
  for (QAction* a : {DitBoekjaar, SelectPeriod, PrevYear, PrevMonth, NextMonth, NextYear, Date1Jan, Date31Dec,
                     StartDatum_selecteren, EindDatum_selecteren})
    a->setEnabled(!list_.VastePeriode);
  for (int kind = psDezeMaand; kind <= psVariabel; ++kind)
    PeriodActions[static_cast<std::size_t>(kind)]->setEnabled(!list_.VastePeriode);
  // A click on a checkable action toggles its mark by itself. Setting the marks from the list
  // makes exactly one of these two checked again.
  DitBoekjaar->setChecked(!list_.SelectPeriod);
  SelectPeriod->setChecked(list_.SelectPeriod);
  // At most one kind is checked, and none while the book year is in use, even though PeriodeSoort
  // may still hold a kind.
  for (int kind = psDezeMaand; kind <= psVariabel; ++kind)
    PeriodActions[static_cast<std::size_t>(kind)]->setChecked(list_.SelectPeriod && list_.PeriodeSoort == kind);
}

// ---- The date boxes -----------------------------------------------------------------------------

void TOverlijstPeriod::FillDateBoxes() {
  // While this is set StartDagCBChange returns at once, so filling the boxes does not count as a
  // choice and can't refill the list.
  fillingBoxes_ = true;
  TRibbonRange range{list_.RibbonMinDatum, list_.RibbonMaxDatum};
  TListDateBox sy(StartJaarCB), ey(EindJaarCB), sm(StartMaandCB), em(EindMaandCB), sd(StartDagCB), ed(EindDagCB);
  // Copies, so the list's own dates stay as they are whatever the routine does with its arguments.
  TDateTime start = list_.StartDatum, end = list_.EindDatum;
  // Without a start to the range the boxes keep their contents; the two date captions are still
  // renewed below.
  if (range.RibbonStartDate > 0)
    FillRibbonDateComboboxes(range, false, start, end, sy, ey, sm, em, sd, ed, session_.Today());
  fillingBoxes_ = false;
  ShowDates();
}

// With fromBoxes the boxes are first read into the list's dates; without it the dates already in
// the list are applied. The boxes are not filled from the list here, FillDateBoxes does that.
void TOverlijstPeriod::ApplyPeriod(bool fromBoxes) {
  if (fromBoxes) ReadDateBoxes();
  ApplyListPeriod();
}

// Runs after the user changes any of the six boxes: the dates go into the list, are stored with it
// and the view is renewed.
void TOverlijstPeriod::StartDagCBChange() {
  if (fillingBoxes_) return;
  ReadDateBoxes();
  StoreOverLijstPeriodAsVariable(list_, grid_->Model(), &toGrid_->Model());
  updateView_();
}

void TOverlijstPeriod::ReadDateBoxes() {
  TRibbonRange range{list_.RibbonMinDatum, list_.RibbonMaxDatum};
  TListDateBox sy(StartJaarCB), ey(EindJaarCB), sm(StartMaandCB), em(EindMaandCB), sd(StartDagCB), ed(EindDagCB);
  fillingBoxes_ = true;
  // Differs from FillDateBoxes in two ways: the flag is true, and the list's own dates are passed
  // instead of copies, so the dates read end up in the list. The boxes are refilled in the same
  // call, which is why fillingBoxes_ is set around it.
  FillRibbonDateComboboxes(range, true, list_.StartDatum, list_.EindDatum, sy, ey, sm, em, sd, ed, session_.Today());
  fillingBoxes_ = false;
}

}  // namespace kv
