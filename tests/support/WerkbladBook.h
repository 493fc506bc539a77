// A small book for the worksheet tests: in 2024 a fund, a main group "Vaste lasten" with two
// members, a single bank account and a formula, on the named sub-pages "Algemeen" (1) and
// "Wonen" (3); the worksheet built from it, and the buttons' fields as the engine routines
// take them.
#pragma once

#include <vector>

#include "BookBuilder.h"
#include "GroepBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/mainwindow/KZButtons.h"
#include "engine/storage/KZYearButtonStyles.h"
#include "engine/platform/KVClock.h"
#include "engine/storage/KVBookFile.h"
#include "engine/storage/KVOptiesDefaults.h"

namespace kv::test {

class WerkbladBook {
public:
  static constexpr int kYear = 2024;

  WerkbladBook() : clock(EncodeDate(2024, 6, 15)), session(clock) {
    BookBuilder b(book, kYear, kYear);
    fonds = b.Fonds("Aandelenfonds");
    const belegingsfondsen& f = book.Belfondsen[fonds];
    fondsBron = f.BronNr;
    huur = b.Bron("Huur", 4);
    gas = b.Bron("Gas", 4);
    bank = b.Bron("Betaalrekening", 1);
    groep = GroepBuilder(book).Groep("Vaste lasten", kYear, {huur, gas});
    book.Groepen[groep].Hoofdgroep = 1;
    book.Groepen[groep].SubPagina = 1;
    WFormula frm;
    frm.Jaar = kYear;
    frm.Naam = "Vermogen";
    frm.Button = 1;
    frm.SubPagina = 1;
    frm.TermCount = 1;
    frm.Terms[0].Type = 4;  // a number
    frm.Terms[0].SaldoType = 1;
    frm.Terms[0].Constante = 12.5;
    frm.Terms[0].Bewerkingsteken = 5;
    formule = book.Formules.Add(frm);
    auto& names = book.SubPagNames[YearSlot(kYear)];
    names[0] = "Algemeen";
    names[2] = "Wonen";
    session.CurBoekjaar = kYear;
    session.SelBoekjaar = kYear;
    SetDefaultOptions(book.Opties);
    book.Opties.GroupMarkersOn = true;
    book.Opties.MainButStyle = 1;
    FillYearButtonStyles(tables, book.Opties);
    // The look new buttons get: light faces, dark names.
    const std::size_t ys = YearSlot(kYear);
    TFontBytes name{}, line{};
    WriteFontRecord(name.data(), FontRecord{"Arial", 10, 0, 1});
    WriteFontRecord(line.data(), FontRecord{"Arial", 8, 0, 0});
    for (WBronnen& bron : book.Bronnen) {
      bron.AchtergrondKleur[ys] = 0xF0E0D0;
      bron.ButtonFont[ys] = name;
    }
    WGroepen& g = book.Groepen[groep];
    g.ButtonKleur = 0xD0F0E0;
    g.ButtonFont = name;
    g.SubFont = line;
    book.Formules[formule].Achtergrondkleur = 0xE0D0F0;
    book.Formules[formule].ButtonFont = name;
    state.SubPagTabs = FillSubPagTabs(book, kYear, "", session.DefaultSubPagina);
  }

  std::vector<TWerkbladButton>& Build(float ppi = 1) {
    TWerkbladContext ctx{book, session, tables, ppi, 1000000};
    buttons = MaakJaarButtons(ctx, state, kYear);
    return buttons;
  }

  std::vector<const TWerkbladButtonFields*> Fields() const {
    std::vector<const TWerkbladButtonFields*> list(1, nullptr);
    for (std::size_t i = 1; i < buttons.size(); ++i) list.push_back(&buttons[i]);
    return list;
  }

  TFixedClock clock;
  Session session;
  Book book;
  TBookTables& tables = book.Tables;
  TWerkbladState state;
  ScriptedDialogHost host;
  std::vector<TWerkbladButton> buttons;
  int fonds = 0, fondsBron = 0, huur = 0, gas = 0, bank = 0, groep = 0, formule = 0;
};

}  // namespace kv::test
