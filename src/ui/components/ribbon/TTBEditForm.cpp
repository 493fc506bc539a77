/*
 * Lets the user edit the quick-access toolbar on a copy, so that Cancel leaves the toolbar as it
 * was. FillList records the toolbar's actions by position and makes a list item for each button;
 * the edit buttons change that list and ShowList redraws it. OKClick turns the list back into
 * positions, empties the toolbar and adds the buttons anew from the recorded actions. The list's
 * Selected and the list box's current row are kept equal in both directions.
 */
#include "ui/components/ribbon/TTBEditForm.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/components/controls/RibActions.h"
#include "ui/components/ribbon/RibButton.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibToolbar.h"
#include "ui/platform/KVQtText.h"

namespace kv {

TTBEditForm::TTBEditForm(TRibPageControl* ribbon, QWidget* owner) : QDialog(owner), ribbon_(ribbon) {
  setObjectName("TBEditForm");
  setWindowTitle("Werkbalk bewerken");
  auto* text = new QLabel(
      "Klik met de rechter muistoets op een button in de Ribbon om hem aan de snelle toegang werkbalk toe te voegen of "
      "te verwijderen.",
      this);
  text->setWordWrap(true);
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  if (ribbon_ && ribbon_->RibbonImages())
    ListBox1->setIconSize(QSize(ribbon_->RibbonImages()->Width(), ribbon_->RibbonImages()->Height()));
  auto button = [this](const char* name, const char* caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    // Push buttons in a QDialog are auto-default, so without this Enter could press one of them.
    b->setAutoDefault(false);
    return b;
  };
  OKButton = button("OKButton", "OK");
  UpButton = button("UpButton", "Omhoog/Naar links");
  DownButton = button("DownButton", "Omlaag/Naar rechts");
  DeleteButton = button("DeleteButton", "Verwijderen");
  SeparatorButton = button("SeparatorButton", "Scheiding toevoegen");
  CancelButton = button("CancelButton", "Annuleren");

  auto* buttons = new QVBoxLayout();
  for (QPushButton* b : {UpButton, DownButton, DeleteButton, SeparatorButton}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(OKButton);
  buttons->addWidget(CancelButton);
  auto* middle = new QHBoxLayout();
  middle->addWidget(ListBox1, 1);
  middle->addLayout(buttons);
  auto* all = new QVBoxLayout(this);
  all->addWidget(text);
  all->addLayout(middle, 1);
  resize(440, 360);

  // Carries the user's choice of row into the list; the form's own changes of row do not come
  // through here, because ShowList and Select block the signals.
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) { list_.Selected = row; });
  connect(UpButton, &QPushButton::clicked, this, [this] {
    list_.MoveUp();
    ShowList();
  });
  connect(DownButton, &QPushButton::clicked, this, [this] {
    list_.MoveDown();
    ShowList();
  });
  connect(DeleteButton, &QPushButton::clicked, this, [this] {
    // A refused deletion beeps, where the ribbon has a Beep, and skips the redraw.
    if (!list_.Delete()) {
      if (ribbon_ && ribbon_->Beep) ribbon_->Beep();
      return;
    }
    ShowList();
  });
  connect(SeparatorButton, &QPushButton::clicked, this, [this] {
    list_.AddSeparator();
    ShowList();
  });
  connect(OKButton, &QPushButton::clicked, this, [this] {
    // The toolbar is rebuilt before the dialog reports that it was accepted.
    OKClick();
    accept();
  });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  FillList();
}

TTBEditForm::~TTBEditForm() = default;

void TTBEditForm::FillList() {
  list_ = TTBEditList();
  buttonActions_.clear();
  if (!ribbon_) return;
  const std::vector<TRibToolButton*>& buttons = ribbon_->Toolbar()->Buttons();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    QAction* a = buttons[i]->IsSeparator() ? nullptr : buttons[i]->Action();
    buttonActions_.push_back(a);
    TTBEditItem item;
    // The index into buttonActions_, by which OKClick finds the action again after items have been
    // moved.
    item.Position = static_cast<int>(i);
    if (a) {
      item.Caption = ToolbarEditCaption(StdStr(a->text()));
      item.ImageIndex = ActionImageIndex(a);
    } else {
      item.Caption = TTBEditList::kSeparatorCaption;
    }
    list_.Items.push_back(item);
  }
  ShowList();
}

void TTBEditForm::ShowList() {
  // Clearing the box changes its current row; unblocked, that signal would overwrite
  // list_.Selected, which is needed below to restore the selection.
  const QSignalBlocker block(ListBox1);
  ListBox1->clear();
  const TPNGImageList_GrayDisable* images = ribbon_ ? ribbon_->RibbonImages() : nullptr;
  for (const TTBEditItem& item : list_.Items) {
    auto* row = new QListWidgetItem(QStr(item.Caption), ListBox1);
    // An index outside the picture list leaves the row with its caption alone.
    if (images && item.ImageIndex >= 0 && item.ImageIndex < images->Count())
      row->setIcon(QIcon(QPixmap::fromImage(images->Image(item.ImageIndex))));
  }
  Select(list_.Selected);
}

void TTBEditForm::Select(int row) {
  const QSignalBlocker block(ListBox1);
  ListBox1->setCurrentRow(row);
  // Row -1 means no selection, and there is then no item to scroll to.
  if (row >= 0) ListBox1->scrollToItem(ListBox1->item(row));
}

void TTBEditForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Picks the first row just when nothing is selected, so showing the dialog again keeps the
  // user's row.
  if (!list_.Items.empty() && list_.Selected < 0) {
    list_.Selected = 0;
    Select(0);
  }
}

void TTBEditForm::OKClick() {
  if (!ribbon_) return;
  const std::vector<QAction*> actions = buttonActions_;
  // The test answers whether a position has an action: false for a separator's null and for
  // positions out of range.
  const std::vector<int> result = list_.Result([&](int position) {
    return position >= 0 && position < static_cast<int>(actions.size()) && actions[static_cast<std::size_t>(position)];
  });
  TRibToolbar* toolbar = ribbon_->Toolbar();
  // The old buttons go here, which is why FillList recorded their actions beforehand.
  toolbar->FreeButtons();
  for (int position : result) {
    // A negative entry adds a button without an action. With recorded actions A, null, B, the
    // result 2, -1, 0 gives B, a separator, A.
    if (position >= 0)
      ribbon_->AddToolbarAction(actions[static_cast<std::size_t>(position)]);
    else
      AddButtonToToolbar(toolbar, nullptr, false, true, true);
  }
}

}  // namespace kv
