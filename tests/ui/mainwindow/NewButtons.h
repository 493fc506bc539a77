// A new source, fund or formula made in its editor as the user makes it (the name typed, the
// editor's buttons clicked), whose worksheet button then waits for its place; and what the tests
// of placing look at: the button of each, and the buttons another one covers.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "../investments/InvestmentsTestUtil.h"
#include "MainCommandsFixture.h"
#include "engine/core/KZAppState.h"
#include "ui/investments/TEditBelfForm.h"
#include "ui/transactions/TEditBronForm.h"
#include "ui/tools/formulas/TEditFormulesForm.h"

namespace kv::test {

enum class TNewKind { Source, Fund, Formula };

inline const char* NewKindName(TNewKind kind) {
  switch (kind) {
    case TNewKind::Source: return "source";
    case TNewKind::Fund: return "fund";
    case TNewKind::Formula: return "formula";
  }
  return "";
}

// The state in which a new button of `kind` waits for its place.
inline uint8_t PlacingState(TNewKind kind) {
  switch (kind) {
    case TNewKind::Source: return asPlaatsBronnen;
    case TNewKind::Fund: return asPlaatsBelfondsen;
    case TNewKind::Formula: return asPlaatsFormules;
  }
  return 0;
}

// Answers the next name question: the name typed, then "Nieuw".
inline void TypeNewItemName(const std::string& name) {
  WhenShown<TNewItemForm>([name](TNewItemForm* f) {
    f->NewItemCB->setFocus();
    QTest::keyClicks(f->NewItemCB, QString::fromStdString(name));
    QTest::mouseClick(f->NieuwBut, Qt::LeftButton);
  });
}

// Makes a new item of `kind` named `name` in its editor, opened from the ribbon, and returns its
// record (the source's, the fund's or the formula's number). The editor's closing may still ask
// the user to place its button (a box); that is for the caller to answer.
inline int MakeNewItem(TKasvoloMainForm& form, TNewKind kind, const std::string& name) {
  Book& b = form.run.book;
  // The editor may open after this returns: what it tells goes here.
  auto record = std::make_shared<int>(0);
  switch (kind) {
    case TNewKind::Source: {
      const int count = b.Bronnen.Count();
      TypeNewItemName(name);
      WhenShown<TEditBronForm>([record, count](TEditBronForm* f) {
        if (f->Model().Bron != count + 1) return;
        QTest::mouseClick(f->findChild<QRadioButton*>("BrType6"), Qt::LeftButton);  // "Variabele uitgaven"
        *record = f->Model().Bron;
        QTest::mouseClick(f->OkBut, Qt::LeftButton);
      });
      QAction* a = MainAction(&form, "BronNieuw");
      EXPECT_TRUE(a && a->isEnabled());
      if (a) a->trigger();
      break;
    }
    case TNewKind::Fund:
      // "Nieuw/Wijzigen" of the funds: "Nieuw", the name typed, a price typed, then "OK".
      WhenShown<TEditBelfForm>([record, name](TEditBelfForm* w) {
        TypeNewItemName(name);
        QTest::mouseClick(w->NieuwBut, Qt::LeftButton);
        *record = w->Fonds();
        w->PPAEd->setFocus();
        w->PPAEd->selectAll();
        QTest::keyClicks(w->PPAEd, "20");
        QTest::mouseClick(w->OKBut, Qt::LeftButton);
      });
      if (QAction* a = MainAction(&form, "BewerkBelf")) a->trigger();
      break;
    case TNewKind::Formula:
      // "Nieuw", the name typed, one line "250", then "OK".
      WhenShown<TEditFormulesForm>([record, name](TEditFormulesForm* w) {
        TypeNewItemName(name);
        QTest::mouseClick(w->NieuwBut, Qt::LeftButton);
        *record = w->FormulaIndex;
        QTest::mouseClick(w->Button7, Qt::LeftButton);
        QTest::mouseClick(w->ConstRB, Qt::LeftButton);
        w->ConstEd->setFocus();
        QTest::keyClicks(w->ConstEd, "250");
        // "*": the last line's operation becomes "=" when stored.
        w->TTypeCB->setCurrentIndex(2);
        emit w->TTypeCB->activated(2);
        QTest::mouseClick(w->OKBut, Qt::LeftButton);
      });
      if (QAction* a = MainAction(&form, "BewerkFormules")) a->trigger();
      break;
  }
  EXPECT_TRUE(RunUntil([record] { return *record > 0; }, kPatienceMs)) << "the editor made nothing";
  return *record;
}

// The visible worksheet button of the source, fund or formula `record`; null when none.
inline TKasvoloButton* ButtonOf(TKasvoloMainForm& form, TNewKind kind, int record) {
  TWerkblad& w = *form.Werkblad;
  for (int i = 1; i <= w.ButtonCount(); ++i) {
    TKasvoloButton* b = w.Button(i);
    if (!b->isVisible()) continue;
    if ((kind == TNewKind::Source && b->Kind == bkBron && b->Index == record) ||
        (kind == TNewKind::Fund && b->Kind == bkBelfonds && b->BelfondsNr == record) ||
        (kind == TNewKind::Formula && b->Kind == bkFormule && b->Index == record))
      return b;
  }
  return nullptr;
}

// The other visible buttons of the worksheet that `button` lies over or under, by their names
// and places.
inline std::vector<std::string> Covered(TKasvoloMainForm& form, const TKasvoloButton* button) {
  std::vector<std::string> covered;
  TWerkblad& w = *form.Werkblad;
  for (int i = 1; i <= w.ButtonCount(); ++i) {
    TKasvoloButton* b = w.Button(i);
    if (b != button && b->isVisible() && b->geometry().intersects(button->geometry()))
      covered.push_back(b->Line1() + " at " + std::to_string(b->x()) + "," + std::to_string(b->y()));
  }
  return covered;
}

// Every pair of visible worksheet buttons that lie over each other, by their names.
inline std::vector<std::string> Overlaps(TKasvoloMainForm& form) {
  std::vector<std::string> pairs;
  TWerkblad& w = *form.Werkblad;
  for (int i = 1; i <= w.ButtonCount(); ++i)
    for (int j = i + 1; j <= w.ButtonCount(); ++j) {
      TKasvoloButton* a = w.Button(i);
      TKasvoloButton* b = w.Button(j);
      if (a->isVisible() && b->isVisible() && a->geometry().intersects(b->geometry()))
        pairs.push_back(a->Line1() + " / " + b->Line1());
    }
  return pairs;
}

}  // namespace kv::test
