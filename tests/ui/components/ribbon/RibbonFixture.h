// A small ribbon in a plain window for the ribbon tests: three pages, panels of large, medium
// and small buttons, a split button, a launcher and a panel of a combo box and a check box;
// every action counts how often it ran and every beep is counted.
#pragma once

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

#include "ScriptedDialogHost.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibSpacer.h"
#include "ui/components/ribbon/TRibSpeedButton.h"
#include "ui/components/ribbon/TRibToolbar.h"

namespace kv::test {

// Makes a square of one colour. QColor::fromRgb ignores the alpha bits, so a colour written as
// 0xCC3333u comes out fully opaque rather than transparent.
inline QImage SolidImage(int size, QRgb color) {
  QImage img(size, size, QImage::Format_ARGB32);
  img.fill(QColor::fromRgb(color));
  return img;
}

// The constructor builds, loads and shows the window, but a test still calls Show() before it
// measures or sends keys. Settings that must be in place at the first layout go before that call.
// Widgets and actions are held by raw pointers: they are children of the window and go with it.
class RibbonFixture : public ::testing::Test {
protected:
  RibbonFixture() {
    window.resize(1000, 400);
    large.SetSize(32, 32);
    small.SetSize(16, 16);
    // Both lists get the same three colours in the same order, so an image index means the same
    // colour at either size.
    for (QRgb c : {0xCC3333u, 0x33AA33u, 0x3333CCu}) {
      large.Add(SolidImage(32, c));
      small.Add(SolidImage(16, c));
    }
    ribbon = new TRibPageControl(&window);
    ribbon->SetTag(7);
    ribbon->SetRibbonImages(&large);
    ribbon->SetRibbonToolbarImages(&small);
    // The beep is replaced by a counter, so a refused key shows up as a number a test can compare.
    ribbon->Beep = [this] { ++beeps; };

    // The order of AddPanel gives the numbers the keyboard tests use: p1 answers to 1 and p4 to 4.
    // Pages count from 0, so this one is page 0.
    TRibPage* one = ribbon->AddPage("PageOne", "Een");
    p1 = one->AddPanel("P1_Panel", "Bestand");
    Large(p1, "ActOpen", "&Openen...");
    Large(p1, "ActSave", "Op&slaan");
    Medium(p1, "ActA", "Alfa", 0);
    Medium(p1, "ActB", "Bravo", 1);
    Medium(p1, "ActC", "Charlie", 2);
    p2 = one->AddPanel("P2_Panel", "Backup");
    Large(p2, "ActBackup", "Backup\r\nmaken");
    Large(p2, "ActRestore", "Backup\r\nopenen");
    p3 = one->AddPanel("P3_Panel", "Enkel");
    Large(p3, "ActOnly", "Alleen");
    p4 = one->AddPanel("P4_Panel", "Afdrukken");
    Large(p4, "ActPrint", "Afdrukken");
    Large(p4, "ActPreview", "Voorbeeld");
    p4->SetPanelAction(Action("ActSettings", "Instellingen"));

    TRibPage* two = ribbon->AddPage("PageTwo", "Relaties");
    q1 = two->AddPanel("Q1_Panel", "Lijst");
    split = Large(q1, "ActList", "Lijst");
    split->SetRibPopupActionlist({Action("ActX", "Lijst X"), Action("ActY", "Lijst Y")});
    Large(q1, "ActExport", "Exporteren");

    TRibPage* three = ribbon->AddPage("PageThree", "Drie");
    r1 = three->AddPanel("R1_Panel", "Keuzes");
    combo = new QComboBox(r1);
    combo->setObjectName("Combo1");
    combo->addItems({"a", "b"});
    combo->setGeometry(6, 3, 90, 21);
    check = new QCheckBox(r1);
    check->setObjectName("Check1");
    check->setGeometry(6, 30, 90, 21);
    SetControlAction(check, Action("ActCheck", "Controle"));

    // Comes after the last AddPage, because loading builds the options menu with an item for every
    // tab.
    ribbon->Loaded();
    window.show();
    QApplication::processEvents();
  }

  QAction* Action(const std::string& name, const std::string& caption) {
    auto* a = new QAction(QString::fromUtf8(caption.c_str()), &window);
    a->setObjectName(QString::fromStdString(name));
    // The index is taken before the action enters the map, so it runs 0, 1, 2, 0 and so on:
    // ActOpen gets 0, ActSave 1, ActA 2 and ActB 0 again.
    SetActionImageIndex(a, static_cast<int>(actions.size() % 3));
    QObject::connect(a, &QAction::triggered, [this, name] { ++runs[name]; });
    actions[name] = a;
    return a;
  }

  // Puts the new button 100 to the right of the rightmost one, so buttons stand in the order of
  // the calls: ActOpen at 6, ActSave at 106. The panel's own fold and launcher buttons are
  // skipped, and the scan runs before the new button exists.
  TRibSpeedButton* Large(TRibPanel* panel, const std::string& name, const std::string& caption) {
    int x = 6;
    for (QObject* o : panel->children())
      if (auto* w = qobject_cast<TRibSpeedButton*>(o); w && w != panel->FoldButton() && w != panel->LauncherButton())
        x = std::max(x, w->x() + 100);
    auto* b = new TRibSpeedButton(panel);
    b->setObjectName(QString::fromStdString(name) + "Button");
    b->SetAction(Action(name, caption));
    b->move(x, 3);
    return b;
  }

  TRibSpeedButton* Medium(TRibPanel* panel, const std::string& name, const std::string& caption, int row) {
    auto* b = new TRibSpeedButton(panel);
    b->setObjectName(QString::fromStdString(name) + "Button");
    b->SetAction(Action(name, caption));
    b->SetLayout(TRibSpeedButton::TGlyphLayout::GlyphLeft);
    // The rows start at 3, 29 and 55 with one shared x, which makes them a column. At 300 it lies
    // right of the two large buttons at 6 and 106.
    b->setGeometry(300, 3 + row * 26, 100, 22);
    return b;
  }

  // The ribbon as the window shows it: fonts applied, panels fitted.
  void Show() {
    ribbon->UpdateFonts();
    QApplication::processEvents();
  }

  // Declared first, so it exists before the window is built and is destroyed after it.
  ScriptedDialogHost host;
  QWidget window;
  TPNGImageList_GrayDisable large;
  TPNGImageList_GrayDisable small;
  TRibPageControl* ribbon = nullptr;
  TRibPanel *p1 = nullptr, *p2 = nullptr, *p3 = nullptr, *p4 = nullptr, *q1 = nullptr, *r1 = nullptr;
  TRibSpeedButton* split = nullptr;
  QComboBox* combo = nullptr;
  QCheckBox* check = nullptr;
  std::map<std::string, QAction*> actions;
  // Reading a name that never ran gives 0, as operator[] adds the missing entry.
  std::map<std::string, int> runs;
  int beeps = 0;
};

}  // namespace kv::test
