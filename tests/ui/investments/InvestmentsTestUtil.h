// What the window tests of funds, prices and future transactions share in the running program:
// the worksheet's buttons of a fund and of a bank account, a click on a button, and the answer to
// the name question of a new item.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <string>

#include "../mainwindow/MainCommandsFixture.h"
#include "engine/investments/KVEditBelf.h"
#include "ui/tools/choosers/TNewItemForm.h"

namespace kv::test {

// The visible worksheet button of fund `fonds`; null when there is none.
inline TKasvoloButton* FundButton(TKasvoloMainForm& form, int fonds) {
  for (int i = 1; i <= form.Werkblad->ButtonCount(); ++i)
    if (TKasvoloButton* b = form.Werkblad->Button(i); b->Kind == bkBelfonds && b->BelfondsNr == fonds && b->isVisible())
      return b;
  return nullptr;
}

// The first visible button of a bank account (source type 1); null when there is none.
inline TKasvoloButton* BankButton(TKasvoloMainForm& form) {
  for (int i = 1; i <= form.Werkblad->ButtonCount(); ++i) {
    TKasvoloButton* b = form.Werkblad->Button(i);
    if (b->Kind == bkBron && b->isVisible() && form.run.book.Bronnen.Valid(b->Index) &&
        form.run.book.Bronnen[b->Index].Brontype == 1)
      return b;
  }
  return nullptr;
}

// A left click on a worksheet button's first line (a fund's lines below it are its sources).
inline void ClickButton(QWidget* b) { Click(b, QPoint(b->width() / 2, 6)); }

// Answers the next name question with `name`.
inline void AnswerItemName(const std::string& name) {
  WhenShown<TNewItemForm>([name](TNewItemForm* f) {
    f->NewItemCB->setEditText(QString::fromStdString(name));
    f->NieuwBut->click();
  });
}

// A new fund `naam` of the current book year whose button stands at (x, y) of the worksheet,
// made as the editor makes it; the worksheet and the commands have followed when it returns.
inline int PlacedFund(TKasvoloMainForm& form, const std::string& naam, int x, int y) {
  Book& b = form.run.book;
  const int fonds = NewBelfonds(b, form.run.session, naam);
  WBronnen& own = b.Bronnen[b.Belfondsen[fonds].BronNr];
  own.ButtonX[YearSlot(form.run.session.CurBoekjaar)] = static_cast<int16_t>(x);
  own.ButtonY[YearSlot(form.run.session.CurBoekjaar)] = static_cast<int16_t>(y);
  EXPECT_TRUE(RunUntil([&]() { return FundButton(form, fonds) != nullptr; }, kPatienceMs));
  form.MainView->ActionsListener().Follow();
  return fonds;
}

inline bool NoModalWindowLeft() { return QApplication::activeModalWidget() == nullptr; }

}  // namespace kv::test
