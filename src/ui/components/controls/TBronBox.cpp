/*
 * Shows the lines of a TBronBoxModel in a combo box. The model holds the order, the selection and
 * the menu ticks, and the widget is brought back in step with it after a change: Sync rebuilds the
 * lines and the menu, SyncMenu the menu alone. A line picked in the list and a short-cut digit
 * both reach OnChange through Change, while selections made by code run with signals blocked and
 * stay silent. Filling List() shows nothing by itself; Init does that.
 */
#include "ui/components/controls/TBronBox.h"

#include <QAbstractItemView>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalBlocker>

#include "ui/platform/KVQtText.h"

namespace kv {

namespace {

// A digit 1..9 of the main keyboard; 0 for any other key.
int MainDigit(const QKeyEvent* event) {
  // Qt gives keypad digits the same key codes as the main row, so the modifier has to tell them
  // apart.
  if (event->modifiers() & Qt::KeypadModifier) return 0;
  // Key 0 is left out because 0 is the answer for no digit; for the 7 key the subtraction below
  // gives 7.
  if (event->key() < Qt::Key_1 || event->key() > Qt::Key_9) return 0;
  return event->key() - Qt::Key_0;
}

}  // namespace

TBronBox::TBronBox(QWidget* parent) : QComboBox(parent), menu_(new QMenu(this)) {
  setMaxVisibleItems(20);
  setToolTip("Klik met de rechter muistoets voor sorteer- en weergave opties");
  auto* group = new QActionGroup(this);
  const char* sortCaptions[4] = {"Sorteer op naam", "Sorteer op sneltoets-naam", "Sorteer op aantal keren gebruikt",
                                 "Sorteer op saldo"};
  for (int m = 0; m < 4; ++m) {
    sortActions_[m] = menu_->addAction(sortCaptions[m]);
    sortActions_[m]->setCheckable(true);
    // An action group is exclusive by default, so ticking one sort order unticks the previous one.
    group->addAction(sortActions_[m]);
    // The triggered signal follows a user's choice and not setChecked, so SyncMenu can set the
    // ticks without coming back here.
    connect(sortActions_[m], &QAction::triggered, this, [this, m]() {
      model_.ChooseSortMode(m);
      MenuChosen();
    });
  }
  menu_->addSeparator();
  const std::pair<TBronBoxModel::TKindItem, const char*> kinds[4] = {
      {TBronBoxModel::kiBelfonds, "Beleggingsfondsbronnen"},
      {TBronBoxModel::kiDiv, "Beleggingsfonds Dividendsbronnen"},
      {TBronBoxModel::kiKoers, "Beleggingsfonds Koersbronnen"},
      {TBronBoxModel::kiKost, "Beleggingsfonds Kostbronnen"}};
  for (const auto& [kind, caption] : kinds) {
    QAction* a = menu_->addAction(caption);
    a->setCheckable(true);
    // Stored by enum value and not by place in the menu, because SyncMenu casts the same index
    // back to a kind.
    kindActions_[kind] = a;
    connect(a, &QAction::triggered, this, [this, kind = kind]() {
      model_.ToggleKind(kind);
      MenuChosen();
    });
  }
  // Code that rebuilds the lines or moves the selection must block this signal, or its change is
  // taken for the user's choice and reaches OnChange.
  connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
    model_.LineSelected(index);
    Change();
  });
  SyncMenu();
}

void TBronBox::Change() {
  if (OnChange) OnChange();
}

void TBronBox::Sync() {
  const bool open = view()->isVisible();
  if (open) hidePopup();
  {
    const QSignalBlocker block(this);
    clear();
    int widest = 0;
    const QFontMetrics fm(view()->font());
    for (std::size_t i = 0; i < model_.Lines().size(); ++i) {
      const QString line = QStr(model_.Lines()[i]);
      addItem(line);
      // The special line is not measured.
      if (!(model_.ShowSpecialItem() && i == 0)) widest = std::max(widest, fm.horizontalAdvance(line));
    }
    setCurrentIndex(model_.ItemIndex());
    // With a widest line of 180 pixels the list gets at least 200; in a box 250 wide it gets at
    // least 250, so it does not open narrower than the box.
    view()->setMinimumWidth(std::max(widest + 20, width()));
  }
  SyncMenu();
  if (open) showPopup();
}

void TBronBox::SyncMenu() {
  for (int m = 0; m < 4; ++m) sortActions_[m]->setChecked(model_.SortMode() == m);
  // Must follow the order of the TKindItem values, since the loop below uses one index for the
  // kind, its action and this array.
  const bool allowed[4] = {model_.AllowBelfondsBronnen(), model_.AllowDivBronnen(), model_.AllowKoersBronnen(),
                           model_.AllowKostBronnen()};
  for (int k = 0; k < 4; ++k) {
    kindActions_[k]->setChecked(model_.MenuTick(static_cast<TBronBoxModel::TKindItem>(k)));
    kindActions_[k]->setEnabled(allowed[k]);
  }
}

void TBronBox::MenuChosen() {
  // Called before ApplyMenu, with the ticks as they stand in the menu, and after a choice of sort
  // order as well.
  if (OnShowBFBronnenChanged)
    OnShowBFBronnenChanged(model_.MenuTick(TBronBoxModel::kiDiv), model_.MenuTick(TBronBoxModel::kiKoers),
                           model_.MenuTick(TBronBoxModel::kiBelfonds), model_.MenuTick(TBronBoxModel::kiKost));
  model_.ApplyMenu();
  Sync();
}

void TBronBox::Init(int selected, int sortMode, bool showBelfonds, bool showDiv, bool showKoers, bool showKost) {
  model_.Init(selected, sortMode, showBelfonds, showDiv, showKoers, showKost);
  Sync();
}

void TBronBox::InitWithSettings(int selected, TOpties& o) {
  Init(selected, o.BronListSortMode, o.BronlistBelfBron != 0, o.BronListDivBron != 0, o.BronListKoersBron != 0,
       o.BronListKostBron != 0);
  // The callback keeps a reference to the settings, so they must live as long as it can be called.
  // It replaces a callback set earlier and writes back the four kinds, not the sort mode.
  OnShowBFBronnenChanged = [&o](bool div, bool koers, bool bf, bool kost) {
    o.BronListDivBron = div;
    o.BronListKoersBron = koers;
    o.BronlistBelfBron = bf;
    o.BronListKostBron = kost;
  };
}

void TBronBox::SetBronNrSelected(int nr) {
  // Asking for the number already selected does nothing here, whereas SelectBron hands it to the
  // model regardless.
  if (nr == model_.BronNrSelected()) return;
  SelectBron(nr);
}

void TBronBox::SelectBron(int nr) {
  model_.SelectBron(nr);
  const QSignalBlocker block(this);
  setCurrentIndex(model_.ItemIndex());
}

void TBronBox::AddItem(const TBronListItem& item) {
  model_.AddItem(item);
  Sync();
}

void TBronBox::UpdateItem(const TBronListItem& item) {
  model_.UpdateItem(item);
  Sync();
}

void TBronBox::RemoveItem(int nr) {
  model_.RemoveItem(nr);
  Sync();
}

void TBronBox::SetShowSpecialItem(bool on) {
  if (on == model_.ShowSpecialItem()) return;
  model_.SetShowSpecialItem(on);
  Sync();
}

QString TBronBox::SpecialItem() const { return QStr(model_.SpecialItem()); }

void TBronBox::SetSpecialItem(const QString& text) {
  if (StdStr(text) == model_.SpecialItem()) return;
  model_.SetSpecialItem(StdStr(text));
  Sync();
}

// Calls the model setter passed as a member pointer and refreshes the menu alone; the lines in the
// list stay as they are until the next Sync.
void TBronBox::SetMenuSwitch(void (TBronBoxModel::*set)(bool), bool on) {
  (model_.*set)(on);
  SyncMenu();
}

void TBronBox::SetAllowDivBronnen(bool on) { SetMenuSwitch(&TBronBoxModel::SetAllowDivBronnen, on); }
void TBronBox::SetAllowKoersBronnen(bool on) { SetMenuSwitch(&TBronBoxModel::SetAllowKoersBronnen, on); }
void TBronBox::SetAllowBelfondsBronnen(bool on) { SetMenuSwitch(&TBronBoxModel::SetAllowBelfondsBronnen, on); }
void TBronBox::SetAllowKostBronnen(bool on) { SetMenuSwitch(&TBronBoxModel::SetAllowKostBronnen, on); }
void TBronBox::SetShowDivBronnen(bool on) { SetMenuSwitch(&TBronBoxModel::SetShowDivBronnen, on); }
void TBronBox::SetShowKoersBronnen(bool on) { SetMenuSwitch(&TBronBoxModel::SetShowKoersBronnen, on); }
void TBronBox::SetShowBelfondsBronnen(bool on) { SetMenuSwitch(&TBronBoxModel::SetShowBelfondsBronnen, on); }
void TBronBox::SetShowKostBronnen(bool on) { SetMenuSwitch(&TBronBoxModel::SetShowKostBronnen, on); }

void TBronBox::keyPressEvent(QKeyEvent* event) {
  // A short-cut digit acts when it is released; it does not search the lines.
  if (MainDigit(event) != 0 && event->modifiers() == Qt::NoModifier) {
    event->accept();
    return;
  }
  QComboBox::keyPressEvent(event);
}

void TBronBox::keyReleaseEvent(QKeyEvent* event) {
  const int digit = MainDigit(event);
  // A key held down sends repeated releases, which are skipped so that one press chooses once. A
  // digit the model does not accept goes on to the combo box.
  if (digit != 0 && !event->isAutoRepeat() && model_.ShortcutDigit(digit)) {
    {
      // The model has already made the choice, so the index change stays silent and the call to
      // Change below reports it once.
      const QSignalBlocker block(this);
      setCurrentIndex(model_.ItemIndex());
    }
    Change();
    // Posted and not sent, so that Enter arrives after this release has been handled; the event
    // queue takes ownership of the new event.
    if (JumpToNext)
      QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
    event->accept();
    return;
  }
  QComboBox::keyReleaseEvent(event);
}

void TBronBox::contextMenuEvent(QContextMenuEvent* event) {
  SyncMenu();
  menu_->exec(event->globalPos());
}

}  // namespace kv
