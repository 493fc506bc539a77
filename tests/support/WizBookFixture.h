// A program around the new-book wizard for its tests: the book with its run-time state, the
// folders below a scratch data folder with the shipped wizard files in its settings folder, and
// a measure of buttons that follows their texts.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>

#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/platform/KVClock.h"
#include "engine/storage/KVOpenBook.h"
#include "engine/storage/KVWizUnit.h"

namespace kv::test {

struct WizBookFixture {
  TempDir dir;
  TFixedClock clock{EncodeDate(2025, 3, 14) + 0.5};
  Session session{clock};
  Book book;
  TBookTables& tables = book.Tables;
  TBookFileState state;
  TKVRunSettings run;
  TBookFileContext file{book, session, state, run};
  TKVFolders folders;
  TRecentFiles recent;
  TOpenBookState open;
  TOpenBookContext ctx{file, folders, recent, open};
  ScriptedDialogHost host;
  TWizGroepTabel groepen;
  TWizRekeningen rekeningen;
  TWizKeuzes keuzes;

  WizBookFixture() {
    session.BankFormats.SetCount(65);
    session.SelBoekjaar = 2025;
    folders.ShareFolder = ShareDir().string() + "/";
    SetDataFolders(folders, (dir / "data").string());
    std::filesystem::create_directories(folders.GrafOptFolder);
    for (const char* name : {"WZDAT1.DAT", "WZDAT2.DAT", "WZDAT3.DAT", "KVStandaardIL.txt", "KVStandaardIL2.txt",
                             "KVStandaardIL3.txt"})
      std::filesystem::copy_file(ShareDir() / name, folders.GrafOptFolder + name);
    ClearWizRekeningen(rekeningen);
    keuzes.Boekjaar = 2025;
    keuzes.StandaardLabels = false;
    ApplyWizKleurenschema(keuzes.Uiterlijk, 1);
  }

  // A button is 100 pixels plus 6 per character of its longest text wide, and 30 pixels plus 14
  // per member line high; a picture adds 40 to the width.
  static TSize Measure(const TWizButtonInhoud& b) {
    std::size_t longest = b.Naam.size();
    for (const std::string& r : b.Regels) longest = std::max(longest, r.size());
    return TSize{100 + 6 * static_cast<int>(longest) + (b.Plaatje.empty() ? 0 : 40),
                 30 + 14 * static_cast<int>(b.Regels.size())};
  }

  TWizCloseResult Close() { return WizardMaakBoekhouding(ctx, groepen, rekeningen, keuzes, &WizBookFixture::Measure); }

  // Adds a group to the wizard's table with sources "name,type" all ticked.
  int Groep(const std::string& naam, uint8_t type, bool ticked, std::initializer_list<const char*> bronnen,
            const std::string& plaatje = "") {
    TWizGroep& g = groepen.Groepen[static_cast<std::size_t>(++groepen.Count)];
    g = TWizGroep{};
    g.Naam = naam;
    g.Groeptype = type;
    g.Aangevinkt = ticked;
    g.Plaatje = plaatje;
    for (const char* b : bronnen) {
      const std::size_t k = static_cast<std::size_t>(g.BronCount++);
      g.BronNamen[k] = b;
      g.Brontype[k] = type == 1 ? 5 : 6;
      g.BronAangevinkt[k] = true;
    }
    if (type != 2 && groepen.InkomstenCount == groepen.Count - 1) groepen.InkomstenCount = groepen.Count;
    return groepen.Count;
  }
  void Rekening(int nr, const std::string& naam, double saldo, bool lening = false, int64_t nummer = 0,
                const std::string& tekst = "") {
    rekeningen[static_cast<std::size_t>(nr)] = TWizRekening{true, naam, saldo, nummer, tekst, lening};
  }

  // The index of the source or group with this name; 0 when none.
  int BronNr(const std::string& naam) const {
    for (int s = 1; s <= book.Bronnen.Count(); ++s)
      if (book.Bronnen[s].Naam == naam) return s;
    return 0;
  }
  int GroepNr(const std::string& naam) const {
    for (int g = 1; g <= book.Groepen.Count(); ++g)
      if (book.Groepen[g].Naam == naam) return g;
    return 0;
  }
  const WGroepen& G(const std::string& naam) const { return book.Groepen[GroepNr(naam)]; }
  std::size_t Slot() const { return static_cast<std::size_t>(YearSlot(keuzes.Boekjaar)); }
};

}  // namespace kv::test
