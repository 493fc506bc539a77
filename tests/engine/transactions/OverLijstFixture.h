// The transaction list's tests share one book: four sources (two accounts, an income and an
// expense source) with 2020 the current and 2021 the selected year, a list grid with its
// companion grid, booking through the store, and a list opened on the grids.
#pragma once

#include <memory>
#include <string>

#include "BalanceFixture.h"
#include "engine/components/grid/KVGridModel.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/transactions/KZOverLijst.h"

namespace kv {

class OverLijstFixture : public BalanceFixture {
protected:
  explicit OverLijstFixture(int lastYear)
      : BalanceFixture(D(2021, 6, 15), 2019, lastYear), grid(DutchFormatSettings()), toGrid(DutchFormatSettings()) {
    session.CurBoekjaar = 2020;
    session.SelBoekjaar = 2021;
    for (TKVGridModel* g : {&grid, &toGrid}) {
      g->SetSelectedColumn(0);
      g->SortingAllowed = true;
      g->MarkRows = true;
    }
    bank = build.Bron("Bank", 1);
    spaar = build.Bron("Spaar", 1);
    loon = build.Bron("Loon", 3);
    winkel = build.Bron("Winkel", 6);
  }

  // Books through the store and returns the booked block.
  WOSPointer Boek(int van, int naar, TDateTime date, double bedrag, const std::string& oms = "") {
    Overschrijvingen t = BookBuilder::Tx(van, naar, date, bedrag, oms);
    EXPECT_TRUE(InsertWOS(book, session, t));
    for (WOSPointer w = book.LastWOS(); w; w = w->Prev())
      if (w->Datum == date && w->Bedrag == bedrag && w->VanBron == van && w->NaarBron == naar) return w;
    return nullptr;
  }

  // The list of `mode` on the grids, for the source, group, selection or relation `item`.
  std::unique_ptr<TOverLijst> Open(uint8_t mode, int item = 0) {
    auto l = std::make_unique<TOverLijst>(book, session, mode);
    if (mode == 6) l->BronNr = item;
    if (mode == 9) l->GroepNr = item;
    if (mode == 8) l->SelectieNr = item;
    if (mode == 26) l->RelatieNr = item;
    l->Init(grid, &toGrid);
    return l;
  }

  TKVGridModel grid, toGrid;
  int bank = 0, spaar = 0, loon = 0, winkel = 0;
};

}  // namespace kv
