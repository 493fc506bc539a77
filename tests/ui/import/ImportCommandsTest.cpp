// The import window's commands in the running program, offscreen: opened with "Importeren"
// (Ctrl+I) on the main window's ribbon (the shared ImportForm fixture); the label dialog from the source editor (Ctrl+B); the
// label tab, the score list, the website and standard file, the creditor and mandate IDs, the
// history's actions, and the small settings, each driven the way a user drives it.
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <sys/stat.h>

#include "ImportFormFixture.h"
#include "../planning/PlanningTestUtil.h"
#include "ui/investments/TEditBezForm.h"
#include "ui/planning/TAutoOverForm.h"
#include "engine/import/KVImpFormCommands.h"
#include "engine/import/KVImportHistory.h"
#include "engine/import/KVImportLabels.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/import/TChangeImpLabelsForm.h"
#include "ui/consumption/TAutoDialogs.h"
#include "ui/components/controls/TEnterdate.h"
#include "ui/import/TGTImpForm.h"
#include "ui/import/TImpLabelGrid.h"
#include "ui/tools/choosers/TSelSelForm.h"
#include "ui/transactions/TEditBronForm.h"
#include "ui/transactions/TKZOverlijstForm.h"

namespace kv {
namespace {

void ImportCommandsClick(QWidget* w, Qt::MouseButton b = Qt::LeftButton) {
  ASSERT_NE(w, nullptr);
  QTest::mouseClick(w, b);
}

bool NoModalWindow() { return QApplication::activeModalWidget() == nullptr; }

class ImportCommands : public ImportForm {
protected:
  // Chooses the bank box's entry `index` as the user does.
  static void ChooseFormat(TGTImpForm* w, int index) {
    w->File->BankCB2b->setCurrentIndex(index);
    emit w->File->BankCB2b->activated(index);
  }
  int Labels(const Book& b, int bron) const {
    int first = 0, last = 0;
    FindBronImportLabels(b, bron, first, last);
    return first == 0 ? 0 : last - first + 1;
  }
};

TEST_F(ImportCommands, TheLabelDialogOfTheSourceEditorKeepsTheRowsOfTwoCharactersOrMore) {
  auto form = Start({book});
  Book& b = form->run.book;
  int bron = 0;
  bool shown = false;
  test::WhenShown<TEditBronForm>([&](TEditBronForm* f) {
    bron = f->Model().Bron;
    QPushButton* labels = f->findChild<QPushButton*>("Button6");
    ASSERT_NE(labels, nullptr);
    EXPECT_TRUE(labels->isEnabled());
    test::WhenShown<TChangeImpLabelsForm>([&](TChangeImpLabelsForm* d) {
      shown = true;
      EXPECT_EQ(d->windowTitle(), "Wijzig Importeerlabels");
      EXPECT_EQ(d->Tag(), 73);
      EXPECT_TRUE(d->VasteBron);
      EXPECT_FALSE(d->BronPanel->isVisible());  // the source is fixed by the editor
      EXPECT_TRUE(d->TipsCB->isChecked());       // no saved data yet
      TImpLabelGrid* g = d->ImpGrid;
      EXPECT_EQ(g->Model().GetRows(), 201);
      EXPECT_EQ(g->Model().CellData(1, 0).AsString(), "Importeerlabel          ");
      // Typed as a user types: 21 characters into row 1 leave 20, with the beep and red panel.
      g->setFocus();
      g->Model().SetCurrentCell(1, 1);
      QTest::keyClicks(g, "ABCDEFGHIJKLMNOPQRSTU");
      EXPECT_TRUE(d->TooLongPanel->isVisible());
      EXPECT_EQ(d->TooLongPanel->text(), "Importeerlabels mogen maximaal 20 karakters lang zijn");
      QTest::keyClick(g->InplaceEditor(), Qt::Key_Return);
      EXPECT_EQ(g->LabelAt(1), "ABCDEFGHIJKLMNOPQRST");
      ImportCommandsClick(g->viewport());
      EXPECT_FALSE(d->TooLongPanel->isVisible());
      // "AB", "", "X", "CD": X is refused when its row is left with Down, and not stored.
      g->SetLabelAt(1, "AB");
      g->Model().SetCurrentCell(1, 3);
      QTest::keyClicks(g, "X");
      QTest::keyClick(g->InplaceEditor(), Qt::Key_Return);
      g->SetLabelAt(4, "CD");
      d->OKBut->click();
    });
    labels->click();
    f->CancelBut->click();
  });
  host.Clear();
  Run(*form, "Bewerkbronnen");
  ASSERT_TRUE(test::RunUntil([&]() { return shown && NoModalWindow(); }, test::kPatienceMs));
  EXPECT_EQ(Count(host, kImpLabelTooShort), 1);
  ASSERT_EQ(Labels(b, bron), 2);
  int first = 0, last = 0;
  FindBronImportLabels(b, bron, first, last);
  EXPECT_EQ(b.ImportLabels[first].Importeerlabel, "AB");
  EXPECT_EQ(b.ImportLabels[first].Positie, 1);
  EXPECT_EQ(b.ImportLabels[last].Importeerlabel, "CD");
  EXPECT_EQ(b.ImportLabels[last].Positie, 2);
}

TEST_F(ImportCommands, TheLabelTabMakesASelectionIntoLabelsAndStoresThem) {
  auto form = Start({book});
  Book& b = form->run.book;
  OpenImport(*form, [&](TGTImpForm* w) {
    QTabWidget* tabs = w->ImpPageControl;
    const int tab = tabs->indexOf(w->findChild<QWidget*>("ImportLabelsTab"));
    ASSERT_GE(tab, 0);
    EXPECT_EQ(tabs->tabText(tab), "Importeerlabels");
    tabs->setCurrentIndex(tab);
    ASSERT_GT(w->Labels->LabelBronBox->count(), 1);
    w->Labels->LabelBronBox->setCurrentIndex(1);
    emit w->Labels->LabelBronBox->activated(1);
    const int bron = w->Labels->LabelBron;
    ASSERT_GT(bron, 0);
    EXPECT_EQ(w->Labels->GridLabelBron, bron);
    // 25 characters selected in the description: the first 20, then "+" and the other 5.
    w->Line->OmschrMemo->setPlainText("BETALING ABCDEFGHIJKLMNOPQRSTUVWXY EINDE");
    QTextCursor c = w->Line->OmschrMemo->textCursor();
    c.setPosition(9);
    c.setPosition(34, QTextCursor::KeepAnchor);
    w->Line->OmschrMemo->setTextCursor(c);
    ImportCommandsClick(w->Labels->SelToImportlabelBut);
    EXPECT_EQ(w->Labels->ImpLabelGrid->LabelAt(1), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(w->Labels->ImpLabelGrid->LabelAt(2), "+UVWXY");
    // 40 characters: the long warning, and nothing more.
    host.Clear();
    w->Line->NaamEd->setText(QString(40, 'Q'));
    w->Line->NaamEd->selectAll();
    ImportCommandsClick(w->Labels->SelToImportlabelBut);
    ASSERT_EQ(host.Count(), 1u);
    EXPECT_EQ(host.Messages()[0].rfind("Te lange tekst geselecteerd!", 0), 0u);
    EXPECT_TRUE(w->Labels->ImpLabelGrid->LabelAt(3).empty());
    ImportCommandsClick(w->Labels->StoreLabelsBut);
  });
  const std::vector<std::string> rows = ImpLabelRows(b, b.ImportLabels[b.ImportLabels.Count()].BronNummer);
  EXPECT_EQ(rows[1], "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(rows[2], "+UVWXY");
}

TEST_F(ImportCommands, ZoekenStartsInTheStandardFilesFolderWithItsFilter) {
  auto form = Start({book});
  Book& b = form->run.book;
  const std::filesystem::path bank = dir / "bankexport";
  std::filesystem::create_directories(bank);
  OpenImport(*form, [&](TGTImpForm* w) {
    ChooseFormat(w, 1);
    ASSERT_FALSE(w->Opties.AutoFormaat);
    const int slot = w->FormaatSlot;
    struct Case {
      std::string standard;
      std::string folder;
      const char* filter;
    } cases[] = {
        {"D:\\Mijn documenten\\Kasvolo\\*.CSV", w->ctx.Folders.StdData, "CSV bestanden (*.csv)"},
        {(bank / "*.sta").string(), bank.string(), "MT 940 bestanden (*.sta)"},
        {(bank / "export.QIF").string(), bank.string(), "QIF bestanden (*.qif)"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.standard);
      b.IBImportFiles2[static_cast<std::size_t>(slot)] = c.standard;
      std::string folder, filter;
      test::WhenModalShows([&](QWidget* m) {
        auto* dlg = qobject_cast<QFileDialog*>(m);
        ASSERT_NE(dlg, nullptr);
        folder = dlg->directory().absolutePath().toStdString();
        filter = dlg->selectedNameFilter().toStdString();
        dlg->reject();
      });
      w->File->ZoekAction->trigger();
      std::string expected = c.folder;
      if (!expected.empty() && expected.back() == '/') expected.pop_back();
      EXPECT_EQ(folder, expected);
      EXPECT_EQ(filter, c.filter);
    }
  });
}

TEST_F(ImportCommands, AWebAddressGoesToTheBrowserAndOtherTextOnlyAsAPlainDocument) {
  auto form = Start({book});
  Book& b = form->run.book;
  const std::string doc = (dir / "bank.html").string();
  const std::string prog = (dir / "bank.sh").string();
  test::WriteFileBytes(doc, "<html/>");
  test::WriteFileBytes(prog, "#!/bin/sh\n");
  chmod(prog.c_str(), 0755);
  OpenImport(*form, [&](TGTImpForm* w) {
    ChooseFormat(w, 1);
    const std::size_t slot = static_cast<std::size_t>(w->FormaatSlot);
    std::vector<std::string> urls, docs;
    w->File->WebsiteOpeners.OpenURL = [&](const std::string& u) { urls.push_back(u); };
    w->File->WebsiteOpeners.OpenDocument = [&](const std::string& p) {
      docs.push_back(p);
      return true;
    };
    // Empty: the command asks for the address first.
    b.IBImportFiles[slot].clear();
    host.AnswerInput("www.mijnbank.nl", true);
    w->File->Website->trigger();
    EXPECT_EQ(b.IBImportFiles[slot], "www.mijnbank.nl");
    w->File->Website->trigger();
    EXPECT_EQ(urls, std::vector<std::string>{"www.mijnbank.nl"});
    // The label "Website:" on the file information: a left click opens.
    b.IBImportFiles[slot] = doc;
    ImportCommandsClick(w->findChild<QLabel*>("WebsiteLabel"));
    EXPECT_EQ(docs, std::vector<std::string>{doc});
    // A program is refused, reported under LoadWebsite, and never started.
    host.Clear();
    host.ExpectErrorReports(1);
    b.IBImportFiles[slot] = prog;
    w->File->Website->trigger();
    EXPECT_EQ(docs.size(), 1u);
    ASSERT_EQ(host.Count(), 1u);
    EXPECT_NE(host.Messages()[0].find("LoadWebsite"), std::string::npos);
  });
}

TEST_F(ImportCommands, ACreditorIdOnGeenAsksAndEndsNotFoundAndAMandateIdGoesToTheChosenName) {
  auto form = Start({book});
  Book& b = form->run.book;
  const int year = form->run.session.CurBoekjaar;
  const auto aos = [&](const std::string& naam) {
    AutoOverschrijvingen a;
    a.Jaar = static_cast<uint16_t>(year);
    a.Omschrijving = naam;
    return b.AutoWOS.Add(a);
  };
  const int huur1 = aos("Huur kantoor");
  const int huur2 = aos("HUUR KANTOOR");
  const int ander = aos("Gas");
  OpenImport(*form, [&](TGTImpForm* w) {
    w->Line->SepaPanel->show();
    // The counterparty box on "<Geen>".
    ASSERT_EQ(w->Line->RelatieBox->itemText(0), "<Geen>");
    w->Line->RelatieBox->setCurrentIndex(0);
    w->Line->IncassantEd->setText("NL98ZZZ999999990000");
    host.Clear();
    host.Answer(6);
    ImportCommandsClick(w->findChild<QLabel*>("IncassantLabel"));
    const std::vector<std::string> m = host.Messages();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0], "Wilt u de incassant ID \"NL98ZZZ999999990000\" toekennen aan de relatie \"<Geen>\"?");
    EXPECT_EQ(m[1], "Relatie \"<Geen> niet gevonden!");

    // The mandate: the chooser "Selecteer een Selectie" lists the year's recurring transactions.
    w->ctx.CurImportRec.BoekDatum = EncodeDate(year, 3, 1);
    w->Line->MachtigingEd->setText("MANDAAT-7");
    bool chosen = false;
    test::WhenShown<TSelSelForm>([&](TSelSelForm* s) {
      EXPECT_EQ(s->Mode, ssAutoOS);
      const auto items = s->ListBox1->findItems("Huur kantoor", Qt::MatchExactly);
      ASSERT_EQ(items.size(), 1);
      s->ListBox1->setCurrentItem(items[0]);
      chosen = true;
      s->OKBut->click();
    });
    ImportCommandsClick(w->findChild<QLabel*>("MachtigingLabel"));
    EXPECT_TRUE(chosen);
  });
  EXPECT_EQ(b.AutoWOS[huur1].MandaatID, "MANDAAT-7");
  EXPECT_EQ(b.AutoWOS[huur2].MandaatID, "MANDAAT-7");
  EXPECT_EQ(b.AutoWOS[ander].MandaatID, "");
}

TEST_F(ImportCommands, TheSettingsOfDoublesQifDatesAndTheDescriptionOrder) {
  auto form = Start({book});
  Book& b = form->run.book;
  b.Opties.DubbeleNietImporteren = 3;
  b.Opties.QuickenDateFormat = "MDY";
  OpenImport(*form, [&](TGTImpForm* w) {
    EXPECT_EQ(w->ctx.DubbeleDagen, 3);
    ASSERT_TRUE(w->DubbeleNietAction->isChecked());
    w->DubbeleNietAction->trigger();  // off: nothing asked
    EXPECT_EQ(host.Count(), host.CountHolding(kClockBehindBook));
    for (const char* wrong : {"7", "abc"}) {
      host.Clear();
      host.AnswerInput(wrong, true);
      w->DubbeleNietAction->trigger();  // on
      ASSERT_EQ(host.Count(), 2u) << wrong;
      EXPECT_EQ(host.Boxes()[0].caption, "Dubbele overschrijving dagen");
      EXPECT_EQ(host.Boxes()[1].message, "Getal tussen 0 en 4 verwacht!");
      w->DubbeleNietAction->trigger();  // off again
    }
    host.AnswerInput("0", true);
    w->DubbeleNietAction->trigger();
    EXPECT_EQ(w->ctx.DubbeleDagen, 0);

    host.Clear();
    host.AnswerInput("dm", true);
    w->QIFDatumFormaatWijzigen->trigger();
    EXPECT_EQ(host.Messages().back(), "Een string van 3 karakters verwacht!");
    host.AnswerInput("ymd", true);
    w->QIFDatumFormaatWijzigen->trigger();

    // The six orders, their captions verbatim.
    auto* menu = w->findChild<QMenu*>("OmschrijvingVolgordeMenu");
    ASSERT_NE(menu, nullptr);
    const QStringList captions = {"Omschrijving-Relatie-Tegenrekeningnummer", "Omschrijving-Tegenrekeningnummer-Relatie",
                                  "Tegenrekeningnummer-Omschrijving-Relatie", "Tegenrekeningnummer-Relatie-Omschrijving1",
                                  "Relatie-Omschrijving-Tegenrekeningnummer", "Relatie-Tegenrekeningnummer-Omschrijving"};
    ASSERT_EQ(menu->actions().size(), 6);
    for (int i = 0; i < 6; ++i) {
      QAction* a = menu->actions()[i];
      EXPECT_EQ(a->text(), captions[i]);
      EXPECT_EQ(a->data().toInt(), 2001 + i);
      a->trigger();
      EXPECT_EQ(w->Opties.OmschrijvingVolgorde, i + 1);
    }
    menu->actions()[3]->trigger();
  });
  EXPECT_EQ(b.Opties.DubbeleNietImporteren, 0);
  EXPECT_EQ(b.Opties.QuickenDateFormat, "YMD");
  OpenImport(*form, [&](TGTImpForm* w) { EXPECT_EQ(w->Opties.OmschrijvingVolgorde, 4); });
}

TEST_F(ImportCommands, TheScoreListShowsItsSourcesTheirDetailsAndTheWeights) {
  if (!HaveSamples()) GTEST_SKIP() << "no statement samples";
  auto form = Start({book});
  Book& b = form->run.book;
  OpenImport(*form, [&](TGTImpForm* w) {
    ChooseStatement(w, Sample("camt053", "kedder__simple.xml"));
    ASSERT_GE(w->ctx.ImportRecCount, 0);
    ASSERT_TRUE(w->ScoreModeAction->isChecked());
    // Two sources with a label on the line's counterparty name; the second also has a "NOT "
    // label on it: its total is negated, it is listed last and its texts with "NOT " are red.
    const std::string naam = UpperCase(w->ctx.CurImportRec.Naam);
    ASSERT_GE(naam.size(), 3u);
    const std::string word = naam.substr(0, std::min<std::size_t>(naam.size(), 10));
    std::vector<int> active;
    for (int i = 1; i <= b.Bronnen.Count() && active.size() < 2; ++i)
      if (b.Bronnen[i].ActiveIn(form->run.session.CurBoekjaar) && b.Bronnen[i].Brontype != 1) active.push_back(i);
    ASSERT_EQ(active.size(), 2u);
    StoreImpLabels(b, active[0], {"", word});
    StoreImpLabels(b, active[1], {"", word, "NOT " + word});
    w->UpdateFields(TGTImpForm::mvStay, false, true);
    TKVGridModel& m = w->Recognition->ScoreGrid->Model();
    ASSERT_FALSE(w->Recognition->ScoreGrid->isHidden());
    EXPECT_EQ(m.CellData(0, 0).AsString(), "Bron");
    EXPECT_EQ(m.CellData(1, 0).AsString(), "Score");
    ASSERT_GE(m.GetRows(), 3);
    const int lastRow = m.GetRows() - 1;
    EXPECT_EQ(m.CellData(0, 1).AsString(), b.Bronnen[active[0]].Naam);
    EXPECT_EQ(m.CellData(0, lastRow).AsString(), b.Bronnen[active[1]].Naam);
    EXPECT_LT(m.CellData(1, lastRow).AsInteger(), 0);
    const QString side = w->ctx.CurImportRec.Bij ? "VanBron" : "NaarBron";
    EXPECT_EQ(w->Recognition->SetAsBronBut->text(), "Als nieuwe " + side + " selecteren");
    const QColor normal = w->Recognition->BronUitleg[4]->palette().color(QPalette::WindowText);
    EXPECT_NE(normal, QColor(Qt::red));
    w->Recognition->ShowScoreDetails(lastRow);
    EXPECT_EQ(w->Recognition->BronUitleg[4]->palette().color(QPalette::WindowText), QColor(Qt::red));
    w->Recognition->ShowScoreDetails(1);
    EXPECT_NE(w->Recognition->BronUitleg[4]->palette().color(QPalette::WindowText), QColor(Qt::red));
    // The button takes row 1's source into the guessed side's box.
    m.SetCurrentCell(0, 1);
    ImportCommandsClick(w->Recognition->SetAsBronBut);
    TBronBox* box = w->ctx.CurImportRec.Bij ? w->Line->VanBronBox : w->Line->NaarBronBox;
    EXPECT_EQ(box->BronNrSelected(), active[0]);
    // "Scores" shows the ten weights.
    w->ImpPageControl->setCurrentIndex(1);
    w->Recognition->ScoreButton->click();
    EXPECT_FALSE(w->Recognition->ScoreEditsPanel->isHidden());
    // Each edit beside its explanation line: line 1 the counter account, 2 the mandate, 3 the
    // creditor, 4 the counterparty, ..., 10 the standard source (read-only, "1").
    const int kinds[11] = {0, 1, 8, 9, 2, 3, 4, 5, 6, 7, 10};
    EXPECT_EQ(w->Recognition->SEdit[1]->text(), "100");
    EXPECT_EQ(w->Recognition->SEdit[4]->text(), "35");
    EXPECT_EQ(w->Recognition->SEdit[5]->text(), "20");
    EXPECT_EQ(w->Recognition->SEdit[10]->text(), "1");
    EXPECT_TRUE(w->Recognition->SEdit[10]->isReadOnly());
    for (int i = 1; i <= 9; ++i)
      EXPECT_EQ(w->Recognition->SEdit[static_cast<std::size_t>(i)]->text().toInt(), w->Opties.Gewichten[static_cast<std::size_t>(kinds[i])]) << i;
    test::SaveShot(w, "import_scores");
    // A weight outside 0..255 is refused; 30 is taken.
    host.Clear();
    w->Recognition->SEdit[7]->setText("300");
    emit w->Recognition->SEdit[7]->editingFinished();
    EXPECT_EQ(host.Messages(), std::vector<std::string>{"Getal tussen 0 en 255 verwacht!"});
    w->Recognition->SEdit[7]->setText("30");
    emit w->Recognition->SEdit[7]->editingFinished();
    EXPECT_EQ(w->Opties.Gewichten[skLabel], 30);
    // Score mode off hides the list, the button and "Scores".
    w->ScoreModeAction->trigger();
    EXPECT_TRUE(w->Recognition->ScoreGrid->isHidden());
    EXPECT_TRUE(w->Recognition->SetAsBronBut->isHidden());
  });
}

TEST_F(ImportCommands, TheHistorysActionsMarkWipeAndListTheImportedTransactions) {
  if (!HaveSamples()) GTEST_SKIP() << "no statement samples";
  auto form = Start({book});
  Book& b = form->run.book;
  OpenImport(*form, [&](TGTImpForm* w) {
    ChooseStatement(w, Sample("camt053", "kedder__simple.xml"));
    ASSERT_EQ(w->ctx.ImportRecCount, 3);
    const int before = b.ImportedRecs.Count();
    w->MarkAsImported->trigger();
    // Four marks, each with the two records of its line's fingerprint.
    EXPECT_EQ(b.ImportedRecs.Count(), before + 4 * 3);
    const ImportRec first = w->ctx.ImportRecs[0];
    EXPECT_NE(IsRecImported(b, form->run.session, first.EigenRekNr, first.ImportCode, first.Formaat), -1);
    w->MarkAsImported->trigger();  // nothing new to mark
    EXPECT_EQ(b.ImportedRecs.Count(), before + 4 * 3);
    host.Clear();
    host.Answer(7);  // this bank only: blanked, so the lines are new again
    w->WipeImportedMarker->trigger();
    ASSERT_EQ(host.Count(), 2u);
    EXPECT_EQ(host.Messages()[0].rfind("Vanaf versie 2.5.0", 0), 0u);
    EXPECT_EQ(IsRecImported(b, form->run.session, first.EigenRekNr, first.ImportCode, first.Formaat), -1);
    // The list of imported transactions (one came from an earlier statement) opens; nothing
    // changed there, so nothing is asked.
    b.FirstWOS()->Geimporteerd = 2;
    bool listed = false;
    test::WhenShown<TKZOverlijstForm>([&](TKZOverlijstForm* l) {
      listed = true;
      l->close();
    });
    host.Clear();
    w->LijstGeimporteerd->trigger();
    EXPECT_TRUE(listed);
    EXPECT_EQ(Count(host, "Er zijn waarschijnlijk overschrijvingen gewijzigd"), 0);
  });
}

TEST_F(ImportCommands, ReopensOnTheBankUsedLastAfterARestart) {
  int chosen = 0;
  std::string name;
  {
    auto form = Start({book});
    OpenImport(*form, [&](TGTImpForm* w) {
      ChooseFormat(w, 3);
      chosen = w->FormaatSlot;
      name = w->File->BankCB2b->currentText().toStdString();
      EXPECT_FALSE(w->Opties.AutoFormaat);
    });
    ASSERT_GT(chosen, 0);
    EXPECT_EQ(form->run.book.Opties.LastBankNr, chosen);
    form->close();
  }
  auto form = Start({book});
  EXPECT_EQ(form->run.book.Opties.LastBankNr, chosen) << "kept with the book";
  OpenImport(*form, [&](TGTImpForm* w) {
    EXPECT_EQ(w->FormaatSlot, chosen);
    EXPECT_FALSE(w->Opties.AutoFormaat);
    EXPECT_EQ(w->File->BankCB2b->currentText().toStdString(), name);
    // Back to automatic detection: the next opening detects again, and names the format the
    // window was on.
    ChooseFormat(w, 0);
  });
  EXPECT_EQ(form->run.book.Opties.LastBankNr, chosen);
  OpenImport(*form, [&](TGTImpForm* w) { EXPECT_TRUE(w->Opties.AutoFormaat); });
  form->run.SaveOnClose = false;
  form->close();
}

// A statement read with automatic detection: the next import of the session opens on the format
// the detection found (its name in the title and the file information), still detecting; also
// after a restart. Two statements of different banks: the last one counts.
TEST_F(ImportCommands, ReopensOnTheFormatTheDetectionFoundLast) {
  if (!HaveSamples()) GTEST_SKIP() << "no statement samples";
  const auto readAutomatically = [&](TKasvoloMainForm& form, const std::filesystem::path& file) {
    int found = 0;
    OpenImport(form, [&](TGTImpForm* w) {
      ASSERT_TRUE(w->Opties.AutoFormaat);
      ChooseStatement(w, file);
      ASSERT_TRUE(w->BestandGeladen) << file;
      found = w->FormaatSlot;
    });
    return found;
  };
  const auto expectOpensOn = [&](TKasvoloMainForm& form, int slot) {
    OpenImport(form, [&](TGTImpForm* w) {
      EXPECT_EQ(w->FormaatSlot, slot);
      EXPECT_TRUE(w->Opties.AutoFormaat) << "the user's choice of detection stays";
      EXPECT_EQ(w->File->BankCB2b->currentText(), "Automatisch");
      const std::string name = form.run.session.BankFormats[slot].KorteNaam;
      EXPECT_EQ(w->windowTitle().toStdString().rfind("Importeren -\"" + name + "\"", 0), 0u)
          << w->windowTitle().toStdString();
      EXPECT_EQ(w->File->BankLab->text().toStdString(), form.run.session.BankFormats[slot].Weergavenaam);
    });
  };
  int second = 0;
  {
    auto form = Start({book});
    const int first = readAutomatically(*form, Sample("csv", "ofxstatement-dutch__ing_ok.csv"));
    ASSERT_GT(first, 1);
    expectOpensOn(*form, first);
    second = readAutomatically(*form, Sample("camt053", "kedder__simple.xml"));
    ASSERT_GT(second, 1);
    ASSERT_NE(second, first);
    expectOpensOn(*form, second);
    form->close();
  }
  auto form = Start({book});
  expectOpensOn(*form, second);
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(ImportCommands, TheLinkBesideASourceBoxListsThatSourcesTransactions) {
  auto form = Start({book});
  const int bron = 1;
  OpenImport(*form, [&](TGTImpForm* w) {
    w->Line->VanBronBox->SelectBron(bron);
    ASSERT_EQ(w->Line->VanBronBox->BronNrSelected(), bron);
    int listed = 0;
    uint8_t mode = 0;
    test::WhenShown<TKZOverlijstForm>([&](TKZOverlijstForm* l) {
      listed = l->List.BronNr;
      mode = l->List.Mode;
      l->close();
    });
    auto* link = w->findChild<QLabel*>("VanBronLijst");
    ASSERT_NE(link, nullptr);
    emit link->linkActivated("#");
    EXPECT_EQ(listed, bron);
    EXPECT_EQ(mode, asOverzichtLijst);
    EXPECT_EQ(QApplication::activeModalWidget(), w) << "back in the import window";
  });
  form->run.SaveOnClose = false;
  form->close();
}

// Opened by the program, the window offers every command whose window the program backs, and
// the comparison's minimum only while the comparison is used.
TEST_F(ImportCommands, OpenedByTheProgramEveryBackedCommandIsEnabled) {
  auto form = Start({book});
  OpenImport(*form, [&](TGTImpForm* w) {
    for (QAction* a : {w->Brandstofverbruik, w->EditBelfonds, w->File->Website, w->LijstGeimporteerd, w->MarkAsImported, w->WipeImportedMarker,
                       w->QIFDatumFormaatWijzigen, w->HelpAction, w->BronMakenWijzigen, w->RelatieWijzigen,
                       w->KleurenImporteerBalkWijzigen, w->KruisPostBronSelecteren, w->EditAOS})
      EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    // "%Omschrijving-vergelijking" only while the comparison is used.
    EXPECT_EQ(w->MinimaleOvereenkomst->isEnabled(), w->VergelijkingAction->isChecked());
    w->VergelijkingAction->trigger();
    EXPECT_EQ(w->MinimaleOvereenkomst->isEnabled(), w->VergelijkingAction->isChecked());
  });
}

// "Bezitting toevoegen" opens the possessions editor over the import window on a new possession
// with the line's amount in euro and its booking date.
TEST_F(ImportCommands, AddingAPossessionProposesTheLinesAmountAndDate) {
  auto form = Start({book});
  Book& b = form->run.book;
  const int before = b.Bezittingen.Count();
  OpenImport(*form, [&](TGTImpForm* w) {
    ASSERT_TRUE(w->Brandstofverbruik->isEnabled());
    EXPECT_EQ(w->Brandstofverbruik->text().toStdString(), "Bezitting toevoegen");
    w->ctx.CurImportRec.Bedrag = 220.371;  // guilders
    w->ctx.CurImportRec.Euro = false;
    w->ctx.CurImportRec.BoekDatum = EncodeDate(2024, 5, 3);
    host.AnswerInput("Fiets", true);
    bool shown = false;
    test::WhenShown<TEditBezForm>([&](TEditBezForm* editor) {
      shown = test::RunUntil([&] { return b.Bezittingen.Count() == before + 1; }, test::kPatienceMs);
      editor->OKBut->click();
    });
    w->Brandstofverbruik->trigger();
    EXPECT_TRUE(shown);
    EXPECT_EQ(QApplication::activeModalWidget(), w) << "back in the import window";
  });
  ASSERT_EQ(b.Bezittingen.Count(), before + 1);
  EXPECT_EQ(b.Bezittingen[before + 1].Omschrijving, "Fiets");
  EXPECT_DOUBLE_EQ(b.Bezittingen[before + 1].Aanschafwaarde, 100);
  EXPECT_EQ(b.Bezittingen[before + 1].Datum, EncodeDate(2024, 5, 3));
  form->run.SaveOnClose = false;
  form->close();
}

// With a car's fuel source as the to-source the command records a refuelling: the refuel dialog
// over the import window for that car, with the line's amount in euro as the total and its
// booking date; the quantity and unit price complete each other there.
TEST_F(ImportCommands, AFuelLineRecordsARefuellingOfTheCarWhoseFuelItPays) {
  auto form = Start({book});
  Book& b = form->run.book;
  int brandstof = 0;
  for (int i = 1; i <= b.Bronnen.Count() && !brandstof; ++i)
    if (b.Bronnen[i].Brontype == 6 && b.Bronnen[i].ActiveIn(2024)) brandstof = i;
  ASSERT_GT(brandstof, 0);
  WAuto car;
  car.Naam = "Golf";
  car.Autonummer = 7;
  car.BrandstofverbruikBron = brandstof;
  b.Autos.Add(car);
  OpenImport(*form, [&](TGTImpForm* w) {
    w->ctx.CurImportRec.Bedrag = 132.2226;  // guilders: 60 euro
    w->ctx.CurImportRec.Euro = false;
    w->ctx.CurImportRec.BoekDatum = EncodeDate(2024, 5, 3);
    const int item = w->Line->NaarBronBox->findText(QString::fromStdString(b.Bronnen[brandstof].Naam), Qt::MatchStartsWith);
    ASSERT_GE(item, 0);
    w->Line->NaarBronBox->setCurrentIndex(item);
    ASSERT_TRUE(w->Brandstofverbruik->isEnabled());
    EXPECT_EQ(w->Brandstofverbruik->text().toStdString(), "Brandstofverbruik");
    bool shown = false;
    test::WhenShown<TAddWAVForm>([&](TAddWAVForm* d) {
      shown = true;
      EXPECT_EQ(d->AutoCB->currentText(), "Golf");
      EXPECT_EQ(d->EnterDate1->DateEntered(), EncodeDate(2024, 5, 3));
      EXPECT_EQ(d->TPEd->text(), "60,00");
      d->KMGRB->setChecked(true);
      d->KmEd->setText("500");
      d->LtrEd->setText("30");
      // Leaving the quantity completes the unit price. The event is sent, not caused by moving the
      // focus: a dialog that is not yet the active window gets no focus events.
      QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
      QApplication::sendEvent(d->LtrEd, &left);
      EXPECT_EQ(d->PPLEd->text(), "2,000");
      d->Button1->click();
    });
    w->Brandstofverbruik->trigger();
    EXPECT_TRUE(shown);
    EXPECT_EQ(QApplication::activeModalWidget(), w) << "back in the import window";
  });
  ASSERT_EQ(b.AutoVerbruiken.Count(), 1);
  EXPECT_EQ(b.AutoVerbruiken[1].Autonummer, 7);
  EXPECT_NEAR(b.AutoVerbruiken[1].Bedrag, 60, 0.005);
  EXPECT_NEAR(b.AutoVerbruiken[1].PrijsPerLiter, 2, 1e-9);
  EXPECT_EQ(b.AutoVerbruiken[1].Datum, EncodeDate(2024, 5, 3));
  form->run.SaveOnClose = false;
  form->close();
}

// "Automatische overschrijvingen" opens the recurring transactions editor over the import
// window, without a recognised one on the first of the line's year.
TEST_F(ImportCommands, RecurringTransactionsOpensTheEditorOnTheFirstOfTheLinesYear) {
  auto form = Start({book});
  Book& b = form->run.book;
  const int bank = test::PlanningBron(b, 2024, {1});
  const int uitgave = test::PlanningBron(b, 2024, {4, 6});
  ASSERT_TRUE(bank && uitgave);
  test::PlanningAutoOS(b, 2023, bank, uitgave, "Verzekering", 30);
  const int huur = test::PlanningAutoOS(b, 2024, bank, uitgave, "Huur", 650);
  OpenImport(*form, [&](TGTImpForm* w) {
    ASSERT_TRUE(w->EditAOS->isEnabled());
    int shown = -1;
    test::WhenShown<TAutoOverForm>([&](TAutoOverForm* editor) {
      shown = editor->Edit().Current();
      editor->CancelBut->click();
    });
    w->EditAOS->trigger();
    EXPECT_EQ(shown, huur);
    EXPECT_EQ(QApplication::activeModalWidget(), w) << "back in the import window";
  });
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace
}  // namespace kv
