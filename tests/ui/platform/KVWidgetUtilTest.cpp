// The toolbox's helpers for controls: a property given to every control of a window with a tag,
// and the width of a combo box's drop-down list.
#include "ui/platform/KVWidgetUtil.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {
namespace {

struct TTaggedWindow {
  TTaggedWindow() {
    auto* layout = new QVBoxLayout(&form);
    group = new QGroupBox("Groep", &form);
    layout->addWidget(group);
    auto* inner = new QVBoxLayout(group);
    button = new QPushButton("Knop", group);  // inside a group: owned by the window all the same
    button->setCheckable(true);
    inner->addWidget(button);
    label = new QLabel("Label", &form);
    layout->addWidget(label);
    other = new QPushButton("Ander", &form);
    layout->addWidget(other);
    action = new QAction("Actie", &form);
    for (QObject* o : std::initializer_list<QObject*>{group, button, label, action}) o->setProperty("Tag", 1);
    other->setProperty("Tag", 2);
  }
  QDialog form;
  QGroupBox* group;
  QPushButton* button;
  QLabel* label;
  QPushButton* other;
  QAction* action;
};

TEST(WidgetUtil, APropertyByTagReachesEveryTaggedControlThatHasItAndNoOther) {
  TTaggedWindow w;
  SetOrdPropByTag(&w.form, 1, "Enabled", 0);
  EXPECT_FALSE(w.group->isEnabled());
  EXPECT_FALSE(w.label->isEnabled());
  EXPECT_FALSE(w.action->isEnabled());
  EXPECT_TRUE(w.other->isEnabled());
  // "Checked": the button and the action have it, the label has not and is passed over.
  w.action->setCheckable(true);
  SetOrdPropByTag(&w.form, 1, "checked", 1);
  EXPECT_TRUE(w.button->isChecked());
  EXPECT_TRUE(w.action->isChecked());
  EXPECT_FALSE(w.other->isChecked());
  // A caption is a control's text and a group's title; a hint its screen tip.
  SetStrPropByTag(&w.form, 1, "Caption", "€ bedrag");
  EXPECT_EQ(w.button->text().toStdString(), "€ bedrag");
  EXPECT_EQ(w.label->text().toStdString(), "€ bedrag");
  EXPECT_EQ(w.group->title().toStdString(), "€ bedrag");
  EXPECT_EQ(w.action->text().toStdString(), "€ bedrag");
  EXPECT_EQ(w.other->text().toStdString(), "Ander");
  SetStrPropByTag(&w.form, 2, "HINT", "Uitleg");
  EXPECT_EQ(w.other->toolTip().toStdString(), "Uitleg");
  EXPECT_TRUE(w.label->toolTip().isEmpty());
  // A tag nobody carries and a property nobody has change nothing.
  SetOrdPropByTag(&w.form, 3, "Enabled", 0);
  SetOrdPropByTag(&w.form, 2, "Bestaatniet", 0);
  EXPECT_TRUE(w.other->isEnabled());
  SetOrdPropByTag(&w.form, 1, "Visible", 0);
  w.form.show();
  EXPECT_FALSE(w.label->isVisible());
  EXPECT_TRUE(w.other->isVisible());
}

TEST(WidgetUtil, AComboBoxsDropDownListIsAsWideAsAsked) {
  QDialog form;
  auto* combo = new QComboBox(&form);
  combo->addItems({"ABN AMRO", "ING", "Rabobank"});
  combo->setFixedWidth(100);
  SetComboDropDownWidth(combo, 300);
  form.show();
  combo->showPopup();
  QWidget* popup = combo->view()->window();
  EXPECT_TRUE(popup->isVisible());
  EXPECT_GE(popup->width(), 300);
  combo->hidePopup();
  // Never narrower than the box itself.
  SetComboDropDownWidth(combo, 50);
  combo->showPopup();
  EXPECT_GE(combo->view()->window()->width(), 100);
  combo->hidePopup();
}

}  // namespace
}  // namespace kv
