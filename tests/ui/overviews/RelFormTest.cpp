// The list of counterparties and the counterparty import in the running program, opened from
// the "Relaties" page's "Overzicht" and "Importeren": the group choice and its caption, the
// fields, mail and website handed to the desktop (the program's opener replaced by a recorder),
// regrouping through the group dialog, deleting marked rows with the Delete key, the field
// choice kept for the next opening, following a change made elsewhere, the table on paper, and
// an import that shows the list with what it added (with screenshots).
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "../mainwindow/MainCommandsFixture.h"
#include "MouseUtil.h"
#include "PdfTools.h"
#include "TestPaths.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/overviews/KVRelOverzicht.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/print/TPrintOptionsForm.h"
#include "ui/overviews/TChangeRelGroupForm.h"
#include "ui/overviews/TImportRelatiesForm.h"
#include "ui/overviews/TRelForm.h"
#include "ui/tools/choosers/TSelectItemsForm.h"
#include "ui/transactions/TEditRelForm.h"

namespace kv {
using test::MainCommands;

namespace {

int RelFormAdd(Book& b, const char* naam, uint8_t categorie, const char* email = "", const char* website = "") {
  KVRelaties r;
  r.Nummer = ++b.RelatieIdCounter;
  r.Naam = naam;
  r.Voornaam = "Test";
  r.Categorie = categorie;
  r.Email = email;
  r.Website = website;
  return b.Relaties.Add(r);
}

// The shown row of the list whose name column reads `naam`; -1 when none.
int RelFormRow(const TRelForm& w, const std::string& naam) {
  const TKVGridModel& m = w.RelGrid->Model();
  for (int r = 1; r < m.GetRows(); ++r)
    if (VarToStr(m.CellData(1, m.GetDataRow(r)), m.FormatSettings) == naam) return r;
  return -1;
}

// Highlights one shown row, as a click on it does.
void RelFormSelect(TRelForm& w, int shownRow) {
  w.RelGrid->Model().SetCurrentCell(2, shownRow);
  w.RelGrid->Model().CountMarkedRows();
}

// The middle of a cell of the list, in the grid's viewport.
QPoint RelFormCellPoint(const TRelForm& w, int col, int shownRow) {
  TRect r;
  EXPECT_TRUE(w.RelGrid->CellRect(col, shownRow, r)) << col << "," << shownRow;
  return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

// Opens the list from the ribbon's "Overzicht" (or with its key Ctrl+Alt+R), runs `act` in it and
// closes it as the user does.
void InRelForm(TKasvoloMainForm& form, std::function<void(TRelForm&)> act, bool byKey = false) {
  QAction* a = MainAction(&form, "RelOverzicht");
  ASSERT_NE(a, nullptr);
  ASSERT_TRUE(a->isEnabled());
  bool done = false;
  test::WhenShown<TRelForm>([&](TRelForm* w) {
    act(*w);
    done = true;
    if (w->isVisible()) w->reject();
  });
  if (byKey) {
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, 5000));
    QTest::keyClick(&form, Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
  } else {
    a->trigger();
  }
  ASSERT_TRUE(test::RunUntil([&] { return done && !QApplication::activeModalWidget(); }, test::kPatienceMs));
}

}  // namespace

TEST_F(MainCommands, RelOverzichtFromTheRibbonListsMailsRegroupsDeletesAndKeepsItsFields) {
  {
    // The list's command follows the book's counterparties: these are there when it opens.
    auto form = Start({book});
    Book& b = form->run.book;
    RelFormAdd(b, "Aalbers", 0, "aalbers.voorbeeld.nl");
    RelFormAdd(b, "Bosman", 0, "bosman@voorbeeld.nl", "www.bosman.nl");
    RelFormAdd(b, "Claassen", 99);
    RelFormAdd(b, "Dekker", 0);
    b.Relaties[b.Relaties.Count()].Geboortedatum = EncodeDate(1980, 6, 10);
    RelFormAdd(b, "Evers", 0, "evers@voorbeeld.nl?attach=/etc/passwd", "www.evers.nl");
    form->close();  // saves the book
  }
  auto form = Start({book});
  Book& b = form->run.book;
  const int groep0 = [&b]() {
    int n = 0;
    for (const KVRelaties& r : b.Relaties) n += r.Categorie == 0 ? 1 : 0;
    return n;
  }();
  const fs::path pdf = test::ShotPath("relform_print.pdf");
  test::PrinterToPdf toPdf(pdf);

  InRelForm(*form, [&](TRelForm& w) {
    const TKVGridModel& m = w.RelGrid->Model();
    // A book without the list's words: every field, group 0.
    EXPECT_EQ(w.windowTitle().toStdString(), "Relaties: Groep \"" + b.RelatieSoorten[0] + "\"");
    EXPECT_TRUE(w.GroepSelAL[0]->isChecked());
    EXPECT_EQ(m.GetColumns(), 1 + kRelFieldCount);
    EXPECT_EQ(w.RelCount(), groep0);
    EXPECT_EQ(RelFormRow(w, "Claassen"), -1) << "an old counterparty is not in group 0";
    const int dekker = RelFormRow(w, "Dekker");
    ASSERT_GT(dekker, 0);
    const std::string geboren = VarToStr(m.CellData(1 + rfGeboortedatum, m.GetDataRow(dekker)), m.FormatSettings);
    EXPECT_EQ(geboren.substr(0, 10), "10-06-1980");
    EXPECT_EQ(VarToStr(m.CellData(1 + rfGeboortedatum, m.GetDataRow(RelFormRow(w, "Bosman"))), m.FormatSettings),
              "n.v.t.");
    EXPECT_EQ(w.RelGrid->LeftCol(), 0) << "the mark column in sight";
    test::SaveShot(&w, "relform");

    // Enter opens the highlighted counterparty in the editor; what it stores shows in the list.
    RelFormSelect(w, RelFormRow(w, "Dekker"));
    std::string edited;
    test::WhenShown<TEditRelForm>([&edited](TEditRelForm* e) {
      edited = e->NameEd->text().toStdString();
      e->NameEd->setText("Dekkers");
      e->OKBut->click();
    });
    w.RelGrid->setFocus();
    QTest::keyClick(w.RelGrid, Qt::Key_Return);
    EXPECT_EQ(edited, "Dekker");
    EXPECT_EQ(RelFormRow(w, "Dekker"), -1);
    ASSERT_GT(RelFormRow(w, "Dekkers"), 0);
    EXPECT_EQ(w.RelGrid->Model().MarkedRowCount, 0) << "the list was filled again";

    // Mail and website of the highlighted counterparty go to the desktop; an address without
    // "@", or with more than the address behind it, is refused with a warning.
    for (const char* naam : {"Aalbers", "Evers"}) {
      SCOPED_TRACE(naam);
      w.RelGrid->Model().MarkAllRows(false);
      RelFormSelect(w, RelFormRow(w, naam));
      host.Clear();
      w.MailRelatie->trigger();
      EXPECT_EQ(host.Messages(), std::vector<std::string>{"De geselecteerde relatie heeft geen (geldig) e-mailadres!"});
      EXPECT_TRUE(desktop.opened.empty());
    }
    w.RelGrid->Model().MarkAllRows(false);
    RelFormSelect(w, RelFormRow(w, "Bosman"));
    w.MailRelatie->trigger();
    EXPECT_EQ(desktop.opened, std::vector<std::string>{"mailto:bosman@voorbeeld.nl"});
    w.WebsiteRelatie->trigger();
    EXPECT_EQ(desktop.opened, (std::vector<std::string>{"mailto:bosman@voorbeeld.nl", "HTTP://www.bosman.nl"}));

    // Every counterparty, the old ones too, from the dropped-down group list.
    w.GroepSelAL[kRelGroupAllWithOld]->trigger();
    EXPECT_EQ(w.windowTitle().toStdString(), "Relaties: Groep \"Alle relaties incl. oude relaties\"");
    EXPECT_EQ(w.RelCount(), b.Relaties.Count());

    // The old counterparty into group 3 through the group dialog, which starts on the last entry.
    const int claassen = RelFormRow(w, "Claassen");
    ASSERT_GT(claassen, 0);
    RelFormSelect(w, claassen);
    int offered = -1;
    std::string caption;
    test::WhenShown<TChangeRelGroupForm>([&](TChangeRelGroupForm* d) {
      offered = d->CodeCB->currentIndex();
      caption = d->windowTitle().toStdString() + "|" + d->Label1->text().toStdString();
      EXPECT_EQ(d->CodeCB->count(), 13);
      test::SaveShot(d, "changerelgroup");
      d->CodeCB->setCurrentIndex(3);
      d->OKBut->click();
    });
    w.RelatieGroepWijzigen->trigger();
    EXPECT_EQ(offered, 12);
    EXPECT_EQ(caption, "Relatiegroep wijzigen|Verander de groep van alle geselecteerde relaties in");
    EXPECT_EQ(b.Relaties[FindRelatieByDisplayName(b, "Claassen, Test")].Categorie, 3);
    EXPECT_EQ(w.RelGrid->Model().MarkedRowCount, 0) << "the list was filled again";

    // Two marked counterparties deleted with the Delete key; the others stay.
    const int before = b.Relaties.Count();
    TKVGridModel& mm = w.RelGrid->Model();
    mm.MarkRow(mm.GetDataRow(RelFormRow(w, "Aalbers")));
    mm.MarkRow(mm.GetDataRow(RelFormRow(w, "Dekkers")));
    RelFormSelect(w, RelFormRow(w, "Bosman"));
    host.Answer(mrYes);
    w.RelGrid->setFocus();
    QTest::keyClick(w.RelGrid, Qt::Key_Delete);
    EXPECT_EQ(host.LastBox().message, "Alle geselecteerde relaties worden verwijderd! Wilt u doorgaan?");
    EXPECT_EQ(b.Relaties.Count(), before - 2);
    EXPECT_EQ(FindRelatieByDisplayName(b, "Aalbers, Test"), 0);
    EXPECT_EQ(FindRelatieByDisplayName(b, "Dekkers, Test"), 0);
    EXPECT_GT(FindRelatieByDisplayName(b, "Bosman, Test"), 0);
    EXPECT_EQ(w.RelCount(), before - 2);

    // A counterparty made elsewhere shows without a click in the list.
    RelFormAdd(b, "Elders", 5);
    NotifyRecordsChanged(b, TRecordKind::Counterparties);
    ASSERT_TRUE(test::RunUntil([&]() { return RelFormRow(w, "Elders") > 0; }, test::kPatienceMs));

    // "Adres" taken out of the fields.
    test::WhenShown<TSelectItemsForm>([](TSelectItemsForm* d) {
      d->ILB->item(rfAdres)->setCheckState(Qt::Unchecked);
      d->MoveUp->click();
    });
    w.SelecteerVelden->trigger();
    ASSERT_TRUE(test::RunUntil([&]() { return w.RelGrid->Model().GetColumns() == kRelFieldCount; }, test::kPatienceMs));
    EXPECT_EQ(VarToStr(m.CellData(1 + rfAdres, 0), m.FormatSettings), "Postcode");

    // On paper, under the window's caption.
    test::WhenShown<TPrintOptionsForm>([](TPrintOptionsForm* d) { d->PrintBut->click(); });
    EXPECT_TRUE(w.PrintTabelExecute());
    const QStringList missing = test::MissingFromPrint(pdf, {&m}, {w.windowTitle()});
    EXPECT_TRUE(missing.isEmpty()) << missing.join(" | ").toStdString();
  });
  const std::string text = test::RunTool("pdftotext", {QString::fromStdString(pdf.string()), "-"}).toStdString();
  EXPECT_NE(text.find("Alle relaties incl. oude relaties"), std::string::npos) << text;
  EXPECT_NE(text.find("Bosman"), std::string::npos);
  host.Clear();

  // The next opening keeps the group and the fields.
  InRelForm(*form, [&](TRelForm& w) {
    EXPECT_EQ(w.State.GroupSel, kRelGroupAllWithOld);
    EXPECT_FALSE(w.State.Shown[rfAdres]);
    EXPECT_EQ(w.RelGrid->Model().GetColumns(), kRelFieldCount);
  });
  form->run.SaveOnClose = false;
  form->close();
}

// A double click changes the counterparty under it (the marks go first) but sorts on the header;
// rows of equal values in the sorted column share a colour band while the bands are on; the
// group dialog serves the possessions and the documents with their own texts and lists.
TEST_F(MainCommands, RelOverzichtDoubleClicksSortsInBandsAndLendsItsGroupDialog) {
  auto form = Start({book});
  Book& b = form->run.book;
  for (const char* naam : {"Plaatstest1", "Plaatstest2", "Plaatstest3"}) RelFormAdd(b, naam, 7);
  b.Relaties[b.Relaties.Count() - 2].Plaats = "Breda";
  b.Relaties[b.Relaties.Count() - 1].Plaats = "Amersfoort";
  b.Relaties[b.Relaties.Count()].Plaats = "Breda";
  InRelForm(*form, [&](TRelForm& w) {
    w.GroepSelAL[7]->trigger();
    ASSERT_EQ(w.RelCount(), 3);
    TKVGridModel& m = w.RelGrid->Model();
    QWidget* view = w.RelGrid->viewport();

    std::string edited;
    test::WhenShown<TEditRelForm>([&edited](TEditRelForm* e) {
      edited = e->NameEd->text().toStdString();
      e->reject();
    });
    // On the header of "Plaats": sorted, no editor.
    test::SendMouse(view, QEvent::MouseButtonDblClick, RelFormCellPoint(w, 1 + rfPlaats, 0));
    test::SendMouse(view, QEvent::MouseButtonRelease, RelFormCellPoint(w, 1 + rfPlaats, 0));
    QApplication::processEvents();
    ASSERT_EQ(edited, "") << "a double click on the header only sorts";
    EXPECT_EQ(m.SortColumn(), 1 + rfPlaats);
    EXPECT_NE(m.SortMode(), 0);
    const std::string first = VarToStr(m.CellData(1, m.GetDataRow(1)), m.FormatSettings);
    EXPECT_EQ(first, "Plaatstest2") << "Amersfoort before Breda";

    // Bands: the two in Breda share one, Amersfoort has the other.
    w.RelColorSort->trigger();
    const auto banded = [&m](int shownRow) { return (m.CellFlags(2, m.GetDataRow(shownRow)) & cfBackground1) != 0; };
    EXPECT_NE(banded(1), banded(2));
    EXPECT_EQ(banded(2), banded(3));
    w.RelColorSort->trigger();
    for (int r = 1; r <= 3; ++r) EXPECT_FALSE(banded(r)) << r;

    // On a row: the marks go and that row's counterparty is opened.
    m.MarkRow(m.GetDataRow(1));
    test::SendMouse(view, QEvent::MouseButtonDblClick, RelFormCellPoint(w, 2, 3));
    test::SendMouse(view, QEvent::MouseButtonRelease, RelFormCellPoint(w, 2, 3));
    EXPECT_EQ(edited, VarToStr(m.CellData(1, m.GetDataRow(3)), m.FormatSettings));
    EXPECT_NE(edited, "");

    // The group dialog for the other lists.
    const struct {
      TChangeRelGroupKind kind;
      std::string caption, label;
      void (*fill)(const Book&, TStringList&);
    } kinds[] = {
        {TChangeRelGroupKind::Bezittingen, "Bezittingengroep wijzigen", "Verander de groep van alle geselecteerde bezittingen in",
         &FillBezittingSoortList},
        {TChangeRelGroupKind::DigiDocs, "Document type wijzigen", "Verander het documenttype van alle geselecteerde documenten in",
         &FillDigiDocSoortList},
    };
    for (const auto& k : kinds) {
      TStringList names;
      k.fill(b, names);
      TChangeRelGroupForm dialog(&w, b, k.kind, 2);
      std::string seen;
      int count = -1, index = -1;
      test::WhenShown<TChangeRelGroupForm>([&](TChangeRelGroupForm* d) {
        seen = d->windowTitle().toStdString() + "|" + d->Label1->text().toStdString();
        count = d->CodeCB->count();
        index = d->CodeCB->currentIndex();
        d->CancelBut->click();
      });
      EXPECT_EQ(dialog.exec(), QDialog::Rejected);
      EXPECT_EQ(seen, k.caption + "|" + k.label);
      EXPECT_EQ(count, static_cast<int>(names.size()));
      EXPECT_GT(count, 2);
      EXPECT_EQ(index, 2);
    }
  }, true);
  form->run.SaveOnClose = false;
  form->close();
}

// A counterparty's website that is a "file:" address names a file on this computer: "Bezoek
// Website" hands it to the desktop only when it is a document; a program or a desktop entry is
// refused with the documents' warning and nothing starts.
TEST_F(MainCommands, RelOverzichtOpensAFileWebsiteOnlyAsADocument) {
  const fs::path web = dir / "web";
  fs::create_directories(web);
  const std::string started = (dir / "gestart").string();
  const std::string script = (web / "start").string();
  test::WriteFileBytes(script, "#!/bin/sh\ntouch '" + started + "'\n");
  fs::permissions(script, fs::perms(0755));
  const std::string entry = (web / "menu.desktop").string();
  test::WriteFileBytes(entry, "[Desktop Entry]\nType=Application\nExec=touch " + started + "\n");
  test::WriteFileBytes(web / "prijs lijst.pdf", "%PDF-1.4 prijslijst");
  const std::string document = "file://" + web.string() + "/prijs%20lijst.pdf";
  auto form = Start({book});
  Book& b = form->run.book;
  RelFormAdd(b, "Websitetest1", 7, "", ("file://" + script).c_str());
  RelFormAdd(b, "Websitetest2", 7, "", ("FILE://localhost" + entry).c_str());
  RelFormAdd(b, "Websitetest3", 7, "", document.c_str());
  InRelForm(*form, [&](TRelForm& w) {
    w.GroepSelAL[7]->trigger();
    ASSERT_EQ(w.RelCount(), 3);
    auto* website = w.findChild<QWidget*>("WebsiteRelatieButton");
    ASSERT_NE(website, nullptr);
    const auto visit = [&](const std::string& naam) {
      host.Clear();
      desktop.opened.clear();
      const int row = RelFormRow(w, naam);
      ASSERT_GT(row, 0) << naam;
      w.RelGrid->Model().MarkAllRows(false);
      RelFormSelect(w, row);
      QTest::mouseClick(website, Qt::LeftButton);
    };
    visit("Websitetest1");
    EXPECT_EQ(host.Messages(), std::vector<std::string>{"Bestand \"" + script + "\" niet geopend: uitvoerbaar bestand"});
    EXPECT_TRUE(desktop.opened.empty());
    visit("Websitetest2");
    EXPECT_EQ(host.Messages(), std::vector<std::string>{"Bestand \"" + entry + "\" niet geopend: programmabestand"});
    EXPECT_TRUE(desktop.opened.empty());
    visit("Websitetest3");
    EXPECT_TRUE(host.Messages().empty());
    EXPECT_EQ(desktop.opened, std::vector<std::string>{document});
  });
  EXPECT_FALSE(fs::exists(started)) << "nothing was started";
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, ImportRelatiesFromTheRibbonReadsTheFileAndShowsTheList) {
  auto form = Start({book});
  Book& b = form->run.book;
  const fs::path csv = dir / "adresboek.csv";
  // The list of counterparties as this program saves it: the mark column first, a header line.
  test::WriteFileBytes(csv, "\"\",\"Naam\",\"Voornaam\",\"Adres\",\"Postcode\",\"Plaats\"\r\n"
                            "0,\"Importtest\",\"Karel\",\"Laan 1\",\"1234 AB\",\"Zeist\"\r\n"
                            "0,\"Importtest\",\"Karel\",\"Laan 2\",\"1234 AB\",\"Zeist\"\r\n");
  QAction* a = MainAction(form.get(), "Relaties_Importeren");
  ASSERT_NE(a, nullptr);
  ASSERT_TRUE(a->isEnabled());
  int listed = -1;
  bool done = false;
  test::WhenShown<TImportRelatiesForm>([&](TImportRelatiesForm* d) {
    // No file: nothing but the note.
    d->ImpRelBut->click();
    EXPECT_EQ(host.LastBox().message, "Geen import bestand opgegeven!");
    // The program's own layout from its button.
    d->SpeedButtons[4]->click();
    EXPECT_EQ(d->VLE->item(0, 1)->text(), "2");
    EXPECT_EQ(d->VLE->item(13, 1)->text(), "18");
    EXPECT_EQ(d->Edit2->value(), 1);
    test::SaveShot(d, "importrelaties");
    d->Edit1->setText(QString::fromStdString(csv.string()));
    test::WhenShown<TRelForm>([&](TRelForm* list) {
      listed = RelFormRow(*list, "Importtest");
      list->reject();
    });
    d->ImpRelBut->click();
    done = true;
    d->reject();
  });
  a->trigger();
  ASSERT_TRUE(test::RunUntil([&] { return done && !QApplication::activeModalWidget(); }, test::kPatienceMs));
  EXPECT_GT(listed, 0) << "the list shows what came in";
  const int i = FindRelatieByDisplayName(b, "Importtest, Karel");
  ASSERT_GT(i, 0);
  EXPECT_EQ(b.Relaties[i].Adres, "Laan 1") << "the second line of one name was skipped";
  EXPECT_EQ(b.Relaties[i].Postcode, "1234AB");
  EXPECT_TRUE(MainAction(form.get(), "RelOverzicht")->isEnabled());

  // The dialog keeps its columns and start line for the next time.
  bool again = false;
  test::WhenShown<TImportRelatiesForm>([&](TImportRelatiesForm* d) {
    EXPECT_EQ(d->VLE->item(0, 1)->text(), "2");
    EXPECT_EQ(d->Edit2->value(), 1);
    again = true;
    d->reject();
  });
  a->trigger();
  ASSERT_TRUE(test::RunUntil([&] { return again && !QApplication::activeModalWidget(); }, test::kPatienceMs));
  host.Clear();
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
