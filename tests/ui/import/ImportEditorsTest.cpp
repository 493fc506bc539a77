// The import window's editors and small settings in the running program, offscreen: the window
// opened with "Importeren" on the main window's ribbon; the source editor from the labels
// "VanBron"/"NaarBron" and "Bron bewerken", the counterparty editor from "Relatie bewerken",
// the label "Relatie" and the imported name's label; the remark and its options; "Kleuren
// importeerbalk" with the program's colour dialog; "Kruispostbron selecteren" with the source
// chooser; and the filter editor's Escape and button bar.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "ImportFormFixture.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/components/controls/HexaColorPicker.h"
#include "ui/components/controls/HexaColorPicker_Dialog.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/THexaColorPicker.h"
#include "ui/import/TChangeImpColForm.h"
#include "ui/import/TEditImpFilterForm.h"
#include "ui/import/TGTImpFormParts.h"
#include "ui/tools/documents/TEditAttachmentForm.h"
#include "ui/tools/choosers/TKiesBronnenForm.h"
#include "ui/tools/choosers/TNewItemForm.h"
#include "ui/investments/TEditBelfForm.h"
#include "ui/transactions/TEditBronForm.h"
#include "ui/transactions/TEditRelForm.h"

namespace kv {
namespace {

// Nothing opened over the import window.
bool NothingOver(const TGTImpForm* w) { return QApplication::activeModalWidget() == w; }

// The window active and the control holding the focus, as after a user's click into it.
void FocusOn(QWidget* window, QWidget* control) {
  window->activateWindow();
  QApplication::setActiveWindow(window);
  control->setFocus();
  QApplication::processEvents();
}

// The first source active in the year that is not a bank account, and one that is.
int SourceOfType(const Book& b, int year, bool bank) {
  for (int i = 1; i <= b.Bronnen.Count(); ++i)
    if (b.Bronnen[i].ActiveIn(year) && (b.Bronnen[i].Brontype == 1) == bank) return i;
  return 0;
}

class ImportEditors : public ImportForm {};

// "Beleggingsfonds bewerken": the fund editor over the import window; a fund made there brings
// its sources into the window's source boxes at once.
TEST_F(ImportEditors, TheFundCommandOpensTheFundEditorAndANewFundsSourcesAreListed) {
  auto form = Start({book});
  Book& b = form->run.book;
  OpenImport(*form, [&](TGTImpForm* w) {
    ASSERT_TRUE(w->EditBelfonds->isEnabled());
    bool made = false;
    test::WhenShown<TEditBelfForm>([&](TEditBelfForm* e) {
      test::WhenShown<TNewItemForm>([](TNewItemForm* n) {
        n->NewItemCB->setEditText("Importfonds");
        n->NieuwBut->click();
      });
      e->NieuwBut->click();
      made = e->Fonds() > 0;
      e->OKBut->click();
    });
    w->EditBelfonds->trigger();
    ASSERT_TRUE(test::RunUntil([&] { return made && NothingOver(w); }, test::kPatienceMs));
    const int fonds = FindBelfondsByName(b, "Importfonds");
    ASSERT_GT(fonds, 0);
    bool listed = false;
    for (const TBronListItem& item : w->Line->VanBronBox->List()) listed = listed || item.BronNr == b.Belfondsen[fonds].BronNr;
    EXPECT_TRUE(listed) << "the new fund's own source is in the from-box";
  });
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(ImportEditors, TheSourceLabelsAndBronBewerkenOpenTheSourceEditorAndTheBoxesFollowIt) {
  auto form = Start({book});
  Book& b = form->run.book;
  const int year = form->run.session.CurBoekjaar;
  const int count = b.Bronnen.Count();
  const int bron = SourceOfType(b, year, false);
  ASSERT_GT(bron, 0);
  OpenImport(*form, [&](TGTImpForm* w) {
    ASSERT_TRUE(w->BronMakenWijzigen->isEnabled());
    // Left on "VanBron": a new source, named first; once stored it stands in the from-box.
    test::WhenShown<TNewItemForm>([](TNewItemForm* n) {
      n->NewItemCB->setEditText("Importbron nieuw");
      n->NieuwBut->click();
    });
    bool stored = false;
    test::WhenShown<TEditBronForm>([&](TEditBronForm* f) {
      EXPECT_EQ(f->Model().Bron, count + 1);
      f->findChild<QRadioButton*>("BrType6")->click();
      f->OkBut->click();
      stored = true;
    });
    QTest::mouseClick(w->Line->VanBronLabel, Qt::LeftButton);
    ASSERT_TRUE(stored);
    ASSERT_EQ(b.Bronnen.Count(), count + 1);
    EXPECT_EQ(detail::BoxBron(w->Line->VanBronBox), count + 1);
    EXPECT_GE(w->Line->VanBronBox->findText("Importbron nieuw", Qt::MatchContains), 0);

    // Right on "NaarBron": the box's source; renamed there, the box lists the new name and keeps it.
    w->Line->NaarBronBox->SelectBron(bron);
    test::WhenShown<TEditBronForm>([&](TEditBronForm* f) {
      EXPECT_EQ(f->Model().Bron, bron);
      f->EdBronNaam->setText("Hernoemde bron");
      f->OkBut->click();
    });
    QTest::mouseClick(w->Line->NaarBronLabel, Qt::RightButton);
    EXPECT_EQ(b.Bronnen[bron].Naam, "Hernoemde bron");
    EXPECT_EQ(detail::BoxBron(w->Line->NaarBronBox), bron);
    EXPECT_GE(w->Line->NaarBronBox->findText("Hernoemde bron", Qt::MatchContains), 0);

    // "Bron bewerken": the label tab's source; cancelled, nothing is listed again.
    w->Labels->LabelBron = bron;
    int opened = 0;
    test::WhenShown<TEditBronForm>([&](TEditBronForm* f) {
      opened = f->Model().Bron;
      f->CancelBut->click();
    });
    w->BronMakenWijzigen->trigger();
    EXPECT_EQ(opened, bron);
  });
}

TEST_F(ImportEditors, TheCounterpartyEditorComesFromTheCommandAndTheRelatieLabel) {
  auto form = Start({book});
  Book& b = form->run.book;
  ASSERT_GE(b.Relaties.Count(), 1);
  OpenImport(*form, [&](TGTImpForm* w) {
    ASSERT_TRUE(w->RelatieWijzigen->isEnabled());
    // "Relatie bewerken" on the box's counterparty; its new name is listed and selected.
    ASSERT_GT(w->Line->RelatieBox->count(), 1);
    w->Line->RelatieBox->setCurrentIndex(1);
    const int place = FindRelatieByDisplayName(b, w->Line->RelatieBox->currentText().toStdString());
    ASSERT_GT(place, 0);
    int opened = -2;
    test::WhenShown<TEditRelForm>([&](TEditRelForm* f) {
      opened = f->RelatieIndex;
      f->NameEd->setText("Aangepaste relatie");
      f->OKBut->click();
    });
    w->RelatieWijzigen->trigger();
    EXPECT_EQ(opened, place);
    EXPECT_EQ(b.Relaties[place].Naam, "Aangepaste relatie");
    EXPECT_EQ(w->Line->RelatieBox->currentText().toStdString(), RelatieDisplayName(b.Relaties[place]));

    // Right on "Relatie" with "<Geen>": nothing opens and nothing changes.
    w->Line->RelatieBox->setCurrentIndex(0);
    const int count = b.Relaties.Count();
    QTest::mouseClick(w->Line->RelatieLabel, Qt::RightButton);
    EXPECT_TRUE(NothingOver(w));
    // Left: a new counterparty, named through the editor's questions, then selected in the box.
    host.AnswerInput("Bakkerij Vers", true);
    host.AnswerInput("", true);
    test::WhenShown<TEditRelForm>([&](TEditRelForm* f) {
      opened = f->RelatieIndex;
      f->OKBut->click();
    });
    QTest::mouseClick(w->Line->RelatieLabel, Qt::LeftButton);
    EXPECT_EQ(opened, -1);
    ASSERT_EQ(b.Relaties.Count(), count + 1);
    EXPECT_EQ(b.Relaties[count + 1].Naam, "Bakkerij Vers");
    EXPECT_EQ(w->Line->RelatieBox->currentText().toStdString(), RelatieDisplayName(b.Relaties[count + 1]));
  });
}

TEST_F(ImportEditors, TheImportedNameMakesItsCounterpartyOnceWhichStaysWhenTheEditorIsCancelled) {
  if (!HaveSamples()) GTEST_SKIP() << "no statement samples";
  auto form = Start({book});
  Book& b = form->run.book;
  OpenImport(*form, [&](TGTImpForm* w) {
    ChooseStatement(w, Sample("camt053", "kedder__simple.xml"));
    ASSERT_TRUE(w->Line->RegelGetoond);
    ASSERT_FALSE(w->Line->NaamEd->isHidden());
    const int count = b.Relaties.Count();
    const int32_t id = b.RelatieIdCounter;
    const ImportRec rec = w->ctx.CurImportRec;
    const auto clickName = [&](const QString& name) {
      w->Line->NaamEd->setText(name);
      int opened = 0;
      test::WhenShown<TEditRelForm>([&](TEditRelForm* f) {
        opened = f->RelatieIndex;
        f->CancelBut->click();
      });
      QTest::mouseClick(w->Line->NaamLabel, Qt::LeftButton);
      return opened;
    };
    EXPECT_EQ(clickName("Winkel Nieuw BV"), count + 1);
    ASSERT_EQ(b.Relaties.Count(), count + 1);
    const KVRelaties& r = b.Relaties[count + 1];
    EXPECT_EQ(r.Naam, "Winkel Nieuw BV");
    EXPECT_EQ(r.Nummer, id + 1);
    EXPECT_EQ(r.IBAN, Trim(rec.TegenRekening).substr(0, 34));
    EXPECT_EQ(r.IncassantID, Trim(rec.IncassantID).substr(0, 35));
    EXPECT_GE(w->Line->RelatieBox->findText(QString::fromStdString(RelatieDisplayName(r))), 0);
    // The same name again finds it; no second one is made.
    EXPECT_EQ(clickName("winkel nieuw bv"), count + 1);
    EXPECT_EQ(b.Relaties.Count(), count + 1);
    // A name longer than the 40 characters a counterparty keeps: made once, found again by
    // what was stored (no new one at every click).
    const QString longName = "Stichting Algemene Belangenbehartiging Noord-Holland";
    ASSERT_GT(longName.size(), 40);
    EXPECT_EQ(clickName(longName), count + 2);
    EXPECT_EQ(clickName(longName), count + 2);
    ASSERT_EQ(b.Relaties.Count(), count + 2);
    EXPECT_EQ(b.Relaties[count + 2].Naam, longName.left(40).toStdString());
    // A right click does nothing; an empty name makes no nameless counterparty.
    QTest::mouseClick(w->Line->NaamLabel, Qt::RightButton);
    w->Line->NaamEd->setText("   ");
    QTest::mouseClick(w->Line->NaamLabel, Qt::LeftButton);
    EXPECT_TRUE(NothingOver(w));
    EXPECT_EQ(b.Relaties.Count(), count + 2);
  });
}

TEST_F(ImportEditors, TheRemarkIsKeptWithItsLineAndThePanelFollowsItsOption) {
  if (!HaveSamples()) GTEST_SKIP() << "no statement samples";
  auto form = Start({book});
  Book& b = form->run.book;
  b.Opties.ImporterenOpmerkingVeld = false;
  b.Opties.AutoToekOs = false;
  OpenImport(*form, [&](TGTImpForm* w) {
    ChooseStatement(w, Sample("camt053", "kedder__simple.xml"));
    ASSERT_TRUE(w->Line->RegelGetoond);
    EXPECT_TRUE(w->Line->OpmPanel->isHidden());
    auto* menu = w->findChild<QMenu*>("ImportOptiesMenu");
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    for (QAction* a : menu->actions()) captions << a->text();
    for (const char* c : {"Carriage Return tekens in omschrijving", "Automatisch toekomstige overschrijving uitvoeren",
                          "Opmerkingpaneel altijd weergeven"})
      EXPECT_TRUE(captions.contains(c)) << c;

    w->OpmerkingPaneelAction->trigger();
    EXPECT_TRUE(b.Opties.ImporterenOpmerkingVeld);
    EXPECT_FALSE(w->Line->OpmPanel->isHidden());
    // The field left: the line keeps its remark, also after moving away and back.
    const int line = w->ctx.CurIndex;
    w->Line->OpmEd->setText("Eerste regel|Tweede regel");
    emit w->Line->OpmEd->editingFinished();
    EXPECT_EQ(w->ctx.ImportRecs[static_cast<std::size_t>(line)].Opmerking, "Eerste regel|Tweede regel");
    EXPECT_EQ(w->Line->OpmEd->toolTip(), "Eerste regel\nTweede regel");
    w->UpdateFields(TGTImpForm::mvStay, false, true);
    EXPECT_EQ(w->Line->OpmEd->text(), "Eerste regel|Tweede regel");
    // Switched off with a remark in the field: the panel stays.
    w->OpmerkingPaneelAction->trigger();
    EXPECT_FALSE(b.Opties.ImporterenOpmerkingVeld);
    EXPECT_FALSE(w->Line->OpmPanel->isHidden());

    // The button beside the description: the remark editor on the field's text.
    ASSERT_TRUE(w->Line->OpmBut->isEnabled());
    std::string edited;
    test::WhenShown<TEditAttachmentForm>([&](TEditAttachmentForm* e) {
      edited = e->OpmMemo->toPlainText().toStdString();
      e->OpmMemo->setPlainText("Nieuw");
      e->Button1->click();
    });
    w->Line->OpmBut->click();
    EXPECT_EQ(edited, "Eerste regel\nTweede regel");
    EXPECT_EQ(w->Line->OpmEd->text(), "Nieuw");
    EXPECT_EQ(w->ctx.ImportRecs[static_cast<std::size_t>(line)].Opmerking, "Nieuw");

    w->AutoToekOsAction->trigger();
    EXPECT_TRUE(b.Opties.AutoToekOs);
  });
  // The options are settings of the book: the next window starts with them.
  OpenImport(*form, [&](TGTImpForm* w) {
    EXPECT_FALSE(w->OpmerkingPaneelAction->isChecked());
    EXPECT_TRUE(w->AutoToekOsAction->isChecked());
  });
}

TEST_F(ImportEditors, TheBarsColoursChangeOnlyOnOkAndAreKeptWithTheWindow) {
  auto form = Start({book});
  const int cell = 40;
  const TColor chosen = HexaCells()[cell].Color;
  TColor before = 0;
  OpenImport(*form, [&](TGTImpForm* w) {
    ASSERT_TRUE(w->KleurenImporteerBalkWijzigen->isEnabled());
    before = w->Opties.KleurNietGeimporteerd;
    ASSERT_NE(before, chosen);
    const auto pickInDialog = [&](bool ok) {
      test::WhenShown<TChangeImpColForm>([&, ok](TChangeImpColForm* d) {
        EXPECT_EQ(d->windowTitle(), "Kleuren importeerbalk wijzigen");
        EXPECT_EQ(d->Label1->text(), "Klik op de rechthoeken om de kleuren te wijzigen");
        EXPECT_EQ(d->Colours[0], w->Opties.KleurNietGeimporteerd);
        test::WhenModalShows([&](QWidget* m) {
          auto* dialog = qobject_cast<TColorDialogForm*>(m);
          ASSERT_NE(dialog, nullptr);
          QTest::mouseClick(dialog->HexaColorPicker1, Qt::LeftButton, Qt::NoModifier,
                            dialog->HexaColorPicker1->CellCentre(cell).toPoint());
          dialog->OKButton->click();
        });
        QTest::mouseClick(d->Shapes[0], Qt::LeftButton);
        EXPECT_EQ(d->Colours[0], chosen);
        EXPECT_EQ(Fill(d->Shapes[0]), detail::Colour(chosen));
        (ok ? d->OKBut : d->CancelBut)->click();
      });
      w->KleurenImporteerBalkWijzigen->trigger();
    };
    pickInDialog(false);  // "&Annuleren": nothing changes
    EXPECT_EQ(w->Opties.KleurNietGeimporteerd, before);
    pickInDialog(true);
    EXPECT_EQ(w->Opties.KleurNietGeimporteerd, chosen);
    EXPECT_EQ(Fill(w->LegendShapes[0]), detail::Colour(chosen));
  });
  OpenImport(*form, [&](TGTImpForm* w) { EXPECT_EQ(w->Opties.KleurNietGeimporteerd, chosen); });
}

TEST_F(ImportEditors, TheCrossPostingSourceIsChosenAndMadeABankAccountWhenTheUserAgrees) {
  auto form = Start({book});
  Book& b = form->run.book;
  const int bron = SourceOfType(b, form->run.session.CurBoekjaar, false);
  ASSERT_GT(bron, 0);
  OpenImport(*form, [&](TGTImpForm* w) {
    ASSERT_TRUE(w->KruisPostBronSelecteren->isEnabled());
    std::string line1;
    test::WhenShown<TKiesBronnenForm>([&](TKiesBronnenForm* k) {
      line1 = k->Line1->text().toStdString();
      k->Selection = {0, bron};
      k->Count = 1;
      k->accept();
    });
    host.Clear();
    host.Answer(6);
    w->KruisPostBronSelecteren->trigger();
    EXPECT_EQ(line1, "Kruispostbron selecteren");
    ASSERT_EQ(host.Count(), 1u);
    EXPECT_EQ(host.Messages()[0], b.Bronnen[bron].Naam +
                                      " is geen Bankrekeningbron! Wilt u het brontype veranderen in \"Bankrekening\"?");
  });
  EXPECT_EQ(b.Opties.KruisPostBron, bron);
  EXPECT_EQ(b.Bronnen[bron].Brontype, 1);
}

TEST_F(ImportEditors, TheFilterEditorAsksBeforeEscapeClosesItAndPaintsItsBarInTheRibbonsGradient) {
  auto form = Start({book});
  Book& b = form->run.book;
  b.Opties.BBarGradients = true;
  OpenImport(*form, [&](TGTImpForm* w) {
    // The setting off: Escape neither asks nor closes.
    b.Opties.EscCloseOverzicht = false;
    bool stillOpen = false, painted = false;
    test::WhenShown<TEditImpFilterForm>([&](TEditImpFilterForm* e) {
      host.Clear();
      FocusOn(e, e->Memo1);
      Key(e, Qt::Key_Escape);
      QApplication::processEvents();
      stillOpen = e->isVisible() && host.Count() == 0;
      e->ButtonBar->repaint();
      painted = e->ButtonBar->Painted;
      test::SaveShot(e, "import_filter_editor_bar");
      e->CancelBut->click();
    });
    w->ImporteerfilterBewerken->trigger();
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(painted);

    // On: "Venster sluiten?"; "Nee" keeps it, "Ja" closes.
    b.Opties.EscCloseOverzicht = true;
    bool keptOnNo = false;
    test::WhenShown<TEditImpFilterForm>([&](TEditImpFilterForm* e) {
      host.Clear();
      host.Answer(7);
      FocusOn(e, e->Memo1);
      Key(e, Qt::Key_Escape);
      keptOnNo = e->isVisible() && host.Messages() == std::vector<std::string>{"Venster sluiten?"};
      host.Answer(6);
      Key(e, Qt::Key_Escape);
    });
    w->ImporteerfilterBewerken->trigger();
    EXPECT_TRUE(keptOnNo);
    EXPECT_EQ(host.Count(), 2u);
  });
}

}  // namespace
}  // namespace kv
