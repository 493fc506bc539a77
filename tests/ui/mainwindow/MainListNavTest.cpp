// The transaction list window in the running program, opened from the ribbon's list commands:
// its period kinds and steps, the month jump on a sorted grid, the count and sum lines, the
// detail panel, the find dialog, the printout of a source list and the small dialogs that the
// list's changes ask their values with.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "MainCommandsFixture.h"
#include "MainListFixture.h"
#include "PdfTools.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/transactions/KZOverLijstNav.h"
#include "ui/components/controls/TEnterdate.h"
#include "engine/mainwindow/KZHelp.h"
#include "ui/components/grid/TKVDGOptiesForm.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/print/TPrintOptionsForm.h"
#include "ui/transactions/TChangeCodeForm.h"
#include "ui/transactions/TChangeRelForm.h"
#include "ui/transactions/TEdBedragForm.h"
#include "ui/transactions/TKZOverlijstForm.h"
#include "ui/transactions/TOverlijstZoek.h"
#include "ui/transactions/TSearchAndReplaceForm.h"
#include "ui/transactions/TSelectDateForm.h"
#include "ui/transactions/TOverlijstInfo.h"
#include "ui/transactions/TOverlijstPeriod.h"

namespace kv {
using test::InList;
using test::ListAction;
using test::MainCommands;

namespace {

std::string Title(const TKZOverlijstForm& list) { return list.windowTitle().toStdString(); }
std::string MainListNavText(const QLabel* l) { return l->text().toStdString(); }
bool MainListNavContains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// Delivers the press and its release straight to the widget with sendEvent, so the key has been
// fully handled when this returns and callers can check its effect on the next line. sendEvent
// does not take ownership, which is why both events can live on the stack.
void SendKey(QWidget* w, int key, Qt::KeyboardModifiers mods) {
  QKeyEvent press(QEvent::KeyPress, key, mods);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods);
  QApplication::sendEvent(w, &release);
}

}  // namespace

// Walks the period from the book year to this month, one step back and to the book year again,
// comparing caption, checked action and count line after the changes. Ending on the kind it began
// with shows that the step in between left the book year itself unmoved.
TEST_F(MainCommands, TheListsPeriodKindsAndStepsRefillItUnderTheirCaption) {
  auto form = Start({book});
  const Session& s = form->run.session;
  const int y = OverLijstPeriodYear(s);
  InList(*form, "All_OSList", [&](TKZOverlijstForm& list) {
    EXPECT_EQ(Title(list), "Alle Overschrijvingen Lijst, Boekjaar: " + std::to_string(y));
    // Compared whole rather than by its start, so a ", Geselecteerd: " part would fail it: with no
    // row marked the line holds the total alone.
    EXPECT_EQ(MainListNavText(list.Info->NrsLabel), "Aantallen: Totaal: " + std::to_string(list.List.RowCount()));
    EXPECT_TRUE(MainListNavContains(MainListNavText(list.Info->SaldoInfoLabel), "Totaal: Inkomsten: "))
        << MainListNavText(list.Info->SaldoInfoLabel);
    EXPECT_FALSE(list.Info->SaldosPanel->isVisible()) << "no totals panel in a selection list";

    ListAction(list, "DezeMaand")->trigger();
    const TFormatSettings fs = DutchFormatSettings();
    const Book& bk = form->run.book;
    // The period runs no further than today, and no further than 31 December of the last book year
    // when today lies beyond it.
    const TDateTime end = std::min(s.Today(), EncodeDate(bk.LastBoekjaar, 12, 31));
    // The start is written as 1 June of the period year instead of being derived from Today, so
    // this expectation leans on the session's date. The inner min keeps the start from passing the
    // end: were the end 20-05, both dates would read 20-05.
    EXPECT_EQ(Title(list), "Alle Overschrijvingen Lijst, Deze maand: " +
                               FormatDateTime("dd-mm-yyyy", std::min(EncodeDate(y, 6, 1), end), fs) + " t/m " +
                               FormatDateTime("dd-mm-yyyy", end, fs));
    EXPECT_TRUE(ListAction(list, "DezeMaand")->isChecked());
    EXPECT_FALSE(list.Period->DitBoekjaar->isChecked());
    EXPECT_EQ(MainListNavText(list.Period->StartDatumPanel).substr(0, 7), "Start: ");

    // A step back makes the moved period the user's own, which the caption names by its dates.
    ListAction(list, "PrevMonth")->trigger();
    EXPECT_EQ(list.List.PeriodeSoort, psVariabel);
    EXPECT_TRUE(ListAction(list, "Variabel")->isChecked());
    EXPECT_FALSE(MainListNavContains(Title(list), "Deze maand")) << Title(list);
    // The count line must follow the refill: RowCount is read anew here, after the step changed
    // which bookings are listed.
    EXPECT_EQ(MainListNavText(list.Info->NrsLabel), "Aantallen: Totaal: " + std::to_string(list.List.RowCount()));

    ListAction(list, "DitBoekjaar")->trigger();
    EXPECT_EQ(Title(list), "Alle Overschrijvingen Lijst, Boekjaar: " + std::to_string(y));
    test::SaveShot(&list, "list_periods");
  });
  form->run.SaveOnClose = false;
  form->close();
}

// Tries the jump twice on a sorted grid, by key with the answer No and by action with the answer
// Yes. The jump looks for a month boundary in the list's own order, which the rows of a sorted
// grid no longer follow.
TEST_F(MainCommands, AMonthJumpInTheListAsksToCancelASortOnAnotherColumnFirst) {
  auto form = Start({book});
  InList(*form, "All_OSList", [&](TKZOverlijstForm& list) {
    ListAction(list, "VanafStartBoekhouding")->trigger();
    TKVGridModel& m = list.DataGrid1->Model();
    // A failing ASSERT in this lambda leaves just the lambda: InList still closes the list, and
    // the test runs on to its own close().
    ASSERT_GT(list.List.RowCount(), 3);
    m.SetSortColumn(5);
    m.SetSortMode(1);
    m.Sort(false);
    // Emptied first so that the Count() below counts just the box this key raises. The answer has
    // to be ready beforehand, because the question is put and answered inside SendKey.
    host.Clear();
    host.Answer(mrNo);
    list.DataGrid1->setFocus();
    SendKey(list.DataGrid1, Qt::Key_PageDown, Qt::ShiftModifier);
    ASSERT_EQ(host.Count(), 1u);
    EXPECT_EQ(host.LastBox().message,
              "Deze funktie werkt alleen op ongesorteerde tabellen! Wilt u de sortering annuleren?");
    EXPECT_EQ(m.SortMode(), 1) << "No keeps the sorting";

    host.Answer(mrYes);
    // The jump starts from the current row, so it is put on the first booking to match the row 1
    // given to FindMonthRow below.
    m.SetCurrentRow(1);
    ListAction(list, "MonthForward")->trigger();
    EXPECT_EQ(m.SortMode(), 0);
    // The expected row is worked out after the jump, when the sorting is gone. The second check is
    // needed because two equal results of 1 would also pass if nothing had moved.
    const int row = m.Row;
    EXPECT_EQ(row, FindMonthRow(form->run.book, true, 1));
    EXPECT_GT(row, 1);

    ListAction(list, "GoToLast")->trigger();
    // Row 0 is the header and bookings take rows 1 to RowCount, so the last row equals the count
    // without a correction.
    EXPECT_EQ(m.Row, list.List.RowCount());
    ListAction(list, "GoToFirst")->trigger();
    EXPECT_EQ(m.Row, 1);
  });
  form->run.SaveOnClose = false;
  form->close();
}

// Turns the last listed booking into a guilder one in memory and then moves to it, which makes the
// panel fill itself from the changed record.
TEST_F(MainCommands, TheDetailPanelShowsTheOriginalAmountOfAGuilderTransaction) {
  auto form = Start({book});
  Book& bk = form->run.book;
  InList(*form, "All_OSList", [&](TKZOverlijstForm& list) {
    ASSERT_GT(bk.ListWOSCount, 0);
    WOSPointer w = ListWOSAt(bk, bk.ListWOSCount);
    ASSERT_NE(w, nullptr);
    w->Valuta = 0;  // entered in guilders
    // Bedrag stays in euros while OrigineelBedrag holds the guilders at the fixed rate of 2.20371
    // per euro: a booking of 10,00 gets 22.0371 and shows as "(fl 22,04)" behind the euro amount.
    w->OrigineelBedrag = w->Bedrag * 2.20371;
    ListAction(list, "GoToLast")->trigger();
    auto* caption = list.Info->DetailPanel->findChild<QLabel*>("Label15");
    auto* amount = list.Info->DetailPanel->findChild<QLabel*>("BedrLab");
    // Both labels are looked up by object name and would be null after a renaming, so this stops
    // before they are dereferenced.
    ASSERT_TRUE(caption && amount);
    EXPECT_TRUE(list.Info->DetailPanel->isVisible());
    EXPECT_EQ(MainListNavText(caption), "Bedrag (Origineel)");
    EXPECT_EQ(MainListNavText(amount), FormatBedragValuta(form->run.session, w->Bedrag) + " (fl " +
                                FormatFloat("#,##0.00", w->OrigineelBedrag, DutchFormatSettings()) + ")");
    EXPECT_EQ(MainListNavText(list.Info->DetailPanel->findChild<QLabel*>("ToekOsLabel")), "Nee");

    // Ctrl+D's action hides the panel.
    ListAction(list, "Details")->trigger();
    // The action toggles: the panel was found visible above, so one trigger hides it.
    EXPECT_FALSE(list.Info->DetailPanel->isVisible());
  });
  form->run.SaveOnClose = false;
  form->close();
}

// Opens the dialog twice: once confirmed, to compare the marks with a count made here, and once
// cancelled, to see what it kept from the first time.
TEST_F(MainCommands, TheFindDialogOfTheListMarksTheRowsWithHitsAndRemembersItsChoice) {
  auto form = Start({book});
  InList(*form, "All_OSList", [&](TKZOverlijstForm& list) {
    ListAction(list, "VanafStartBoekhouding")->trigger();
    const WOSPointer first = ListWOSAt(form->run.book, 1);
    ASSERT_NE(first, nullptr);
    // The first word of the first booking, so at least one row must match. Without a space find
    // gives npos and substr takes the whole description.
    const std::string word = first->Omschrijving.substr(0, first->Omschrijving.find(' '));
    ASSERT_FALSE(word.empty());
    // Counted independently of the dialog: upper case on both sides makes it ignore case, and a
    // match anywhere in the description counts, also inside a longer word.
    int expected = 0;
    for (int r = 1; r <= list.List.RowCount(); ++r)
      if (AnsiUpperCase(ListWOSAt(form->run.book, r)->Omschrijving).find(AnsiUpperCase(word)) != std::string::npos)
        ++expected;

    std::string title;
    // Registered before the trigger below, because that call does not return until the dialog has
    // closed; a handler set afterwards would come too late.
    test::WhenShown<TOverlijstZoek>([&](TOverlijstZoek* d) {
      title = d->windowTitle().toStdString();
      d->Edit1->setText(QString::fromStdString(word));
      d->SelectHitsCB->setChecked(true);
      d->OKBut->click();
    });
    ListAction(list, "SearchOS")->trigger();
    EXPECT_EQ(title, "Zoek omschrijving");
    EXPECT_EQ(form->run.book.Opties.SearchStr, word);
    EXPECT_EQ(list.DataGrid1->Model().MarkedRowCount, expected);
    EXPECT_TRUE(
        MainListNavContains(MainListNavText(list.Info->NrsLabel), ", Geselecteerd: " + std::to_string(expected)))
        << MainListNavText(list.Info->NrsLabel);
    // The same label that starts with "Totaal: " in a list without marks switches to the sums of
    // the marked rows.
    EXPECT_EQ(MainListNavText(list.Info->SaldoInfoLabel).substr(0, 10), "Selectie: ");

    // The next opening has the box ticked again and the text filled in; Escape finds nothing.
    bool ticked = false;
    std::string shown;
    test::WhenShown<TOverlijstZoek>([&](TOverlijstZoek* d) {
      ticked = d->SelectHitsCB->isChecked();
      shown = d->Edit1->text().toStdString();
      d->reject();
    });
    // Called directly instead of through the action because the return value is wanted: a rejected
    // dialog must give false.
    EXPECT_FALSE(list.ZoekOmschrijving(false));
    EXPECT_TRUE(ticked);
    EXPECT_EQ(shown, word);
  });
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheFindDialogsHelpLinkOpensItsHelpPage) {
  auto form = Start({book});
  // One line per page, the number and the page name split by a tab. The dialog has to pick the
  // 9023 line and not simply the first, which would give Hoofdscherm.html.
  test::WriteFileBytes(form->run.Folders.GrafOptFolder + "HelpIDs.txt", "3110\tHoofdscherm\r\n9023\tZoeken\r\n");
  InList(*form, "All_OSList", [&](TKZOverlijstForm& list) {
    test::WhenShown<TOverlijstZoek>([&](TOverlijstZoek* d) {
      // Emits the label's signal in place of a mouse click on the link text. The "#" names no
      // page, so the page expected below has to come from the table.
      emit d->Label3->linkActivated("#");
      d->reject();
    });
    list.ZoekOmschrijving(false);
  });
  ASSERT_EQ(helpPages.size(), 1u);
  EXPECT_EQ(helpPages[0], form->run.session.HelpBaseAddress() + "Zoeken.html");
  form->run.SaveOnClose = false;
  form->close();
}

// "Tabel Hulp" of a table's options opens the program's page on tables.
TEST_F(MainCommands, TheTableOptionsHelpButtonOpensThePageOnTables) {
  auto form = Start({book});
  // The help table the installation leaves in the settings folder.
  fs::copy_file(test::ShareDir() / "HelpIDs.txt", form->run.Folders.GrafOptFolder + "HelpIDs.txt",
                fs::copy_options::overwrite_existing);
  // Set inside the window's handler and checked after the list has closed, so the test cannot pass
  // without the options window having appeared.
  bool shown = false;
  InList(*form, "All_OSList", [&](TKZOverlijstForm& list) {
    ASSERT_TRUE(test::DriveWindow<TKVDGOptiesForm>(
        [&]() {
          QKeyEvent f8(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
          QApplication::sendEvent(list.DataGrid1, &f8);
        },
        [&](TKVDGOptiesForm* options) {
          shown = true;
          // click() does nothing on a disabled button, so without this check a disabled button
          // would surface later as a missing help page.
          ASSERT_TRUE(options->HelpButton->isEnabled());
          options->HelpButton->click();
          options->reject();
        }));
  });
  ASSERT_TRUE(shown);
  ASSERT_EQ(helpPages.size(), 1u);
  // A file URL in the shipped help folder, unlike the find dialog's page, which is looked for
  // under the session's HelpBaseAddress.
  EXPECT_EQ(helpPages[0], FileURL(form->run.Folders.ShippedHelpFolder() + "TabelOpties.html"));
  form->run.SaveOnClose = false;
  form->close();
}

// Prints the list of one source to a PDF and reads the text back, comparing it with what the
// window showed while it was open.
TEST_F(MainCommands, TheSourceListPrintsItsBalanceTableAboveTheGrid) {
  auto form = Start({book});
  const std::filesystem::path pdf = test::ShotPath("list_source_print.pdf");
  test::PrinterToPdf toPdf(pdf);
  // Declared outside the lambda because the labels they are copied from belong to the list window,
  // which is closed before the PDF text is searched.
  std::string endBalance, startBalance, subtitle, period;
  InList(*form, "Bron_OSList", [&](TKZOverlijstForm& list) {
    EXPECT_TRUE(list.Info->SaldosPanel->isVisible());
    endBalance = MainListNavText(list.Info->HSaldoStr);
    startBalance = MainListNavText(list.Info->StartSaldoStr);
    subtitle = "Bron: " + form->run.book.Bronnen[list.List.BronNr].Naam;
    const TFormatSettings fs = DutchFormatSettings();
    period = "Saldo's in de periode " + FormatDateTime("dd-mm-yyyy", list.List.StartDatum, fs) + " t/m " +
             FormatDateTime("dd-mm-yyyy", list.List.EindDatum, fs);
    // Has to be waiting before print->trigger(), which brings up the options window and continues
    // once its print button is clicked.
    test::WhenShown<TPrintOptionsForm>([](TPrintOptionsForm* d) { d->PrintBut->click(); });
    QAction* print = ListAction(list, "PrintTable");
    ASSERT_TRUE(print->isEnabled());
    print->trigger();
    // Checked while the list is still open, since it compares the PDF with the grid's model; an
    // empty result means everything looked for was printed.
    const QStringList missing = test::MissingFromPrint(pdf, {&list.DataGrid1->Model()},
                                                       {list.windowTitle(), QString::fromStdString(subtitle)});
    EXPECT_TRUE(missing.isEmpty()) << missing.join(" | ").toStdString();
  });
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string text =
      test::RunTool("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"}).toStdString();
  EXPECT_TRUE(MainListNavContains(text, subtitle)) << text;
  EXPECT_TRUE(MainListNavContains(text, period)) << period << "\n" << text;
  // The blank after "Totaal" matters: it keeps a text such as "Totaal: " from passing for the
  // label of the balance table.
  for (const char* label : {"Startsaldo", "Totaal ", "Eindsaldo"}) EXPECT_TRUE(MainListNavContains(text, label)) << label;
  EXPECT_TRUE(MainListNavContains(text, endBalance)) << endBalance;
  EXPECT_TRUE(MainListNavContains(text, startBalance)) << startBalance;
  form->run.SaveOnClose = false;
  form->close();
}

// Builds each dialog directly, with the list as parent, rather than through the list's commands.
// Each stands in a scope of its own, so it is destroyed before the next one opens and before its
// parent goes.
TEST_F(MainCommands, TheListsSmallDialogsShowTheirValuesAndRefuseWhatTheyMust) {
  auto form = Start({book});
  Session& s = form->run.session;
  const Book& bk = form->run.book;
  InList(*form, "All_OSList", [&](TKZOverlijstForm& list) {
    // "Bedrag wijzigen" in guilder input.
    s.InputEuro = 0;
    {
      // 10 euros at 2.20371 make 22.0371 guilders, shown with two decimals as 22,04. Converting
      // that rounded text back gives about 10.0013, hence the tolerance of 0.005 on the result.
      TEdBedragForm d(&list, s, {.Bedrag = 10});
      std::string shown;
      test::WhenShown<TEdBedragForm>([&](TEdBedragForm* w) {
        shown = w->EdBedrag->text().toStdString();
        EXPECT_EQ(w->EuroFlBut->text().toStdString(), "fl");
        w->OKBut->click();
      });
      EXPECT_EQ(d.exec(), QDialog::Accepted);
      EXPECT_EQ(shown, "22,04");
      EXPECT_NEAR(d.Bedrag, 10, 0.005);
    }
    {
      // With four decimals the same amount shows unrounded as 22,0371.
      TEdBedragForm d(&list, s, {.Bedrag = 10, .Decimals = 4});
      std::string shown;
      test::WhenShown<TEdBedragForm>([&](TEdBedragForm* w) {
        shown = w->EdBedrag->text().toStdString();
        // The switch goes into the session at once and outlasts the Cancel that follows, so the
        // remaining dialogs run with euro input again.
        w->EuroFlBut->click();  // back to euro, for the whole program
        w->reject();
      });
      d.exec();
      EXPECT_EQ(shown, "22,0371");
      EXPECT_EQ(s.InputEuro, 1);
    }

    // "Relatie Wijzigen" on no counterparty: nothing chosen, OK refused until a choice.
    {
      TChangeRelForm d(&list, bk, 0);
      // A value no selection size can have, so the check for 0 fails if the handler did not run.
      int chosenAtStart = -2;
      std::string refusal;
      test::WhenShown<TChangeRelForm>([&](TChangeRelForm* w) {
        chosenAtStart = static_cast<int>(w->RelList->selectedItems().size());
        host.Clear();
        w->Button1->click();
        // LastBox() is read only when a box was recorded; an empty text then fails the comparison
        // instead of reading a box that is not there.
        refusal = host.Count() ? host.LastBox().message : "";
        EXPECT_TRUE(w->isVisible());
        w->RelList->setCurrentRow(0);
        w->Button1->click();
      });
      EXPECT_EQ(d.exec(), QDialog::Accepted);
      EXPECT_EQ(chosenAtStart, 0) << "nothing is chosen for no counterparty";
      EXPECT_EQ(refusal, "Geen relatie geselecteerd!");
      // Row 0 hands back 0, the same number the dialog was opened with. What OK refuses is
      // therefore a missing selection and not the value 0.
      EXPECT_EQ(d.RelatieNr, 0);
    }
    // Relaties counts from 1, so element 1 exists only in a book with at least one counterparty;
    // otherwise this part is skipped. The dialog takes the Nummer, not the index, and must open
    // with that row current so OK works at once.
    if (bk.Relaties.Count() > 0) {
      TChangeRelForm d(&list, bk, bk.Relaties[1].Nummer);
      std::string chosen;
      test::WhenShown<TChangeRelForm>([&](TChangeRelForm* w) {
        chosen = w->RelList->currentItem() ? w->RelList->currentItem()->text().toStdString() : "";
        w->Button1->click();
      });
      EXPECT_EQ(d.exec(), QDialog::Accepted);
      EXPECT_EQ(chosen, GetRelatieName(bk, bk.Relaties[1].Nummer));
      EXPECT_EQ(d.RelatieNr, bk.Relaties[1].Nummer);
    }

    // The code dialog for references.
    {
      TChangeCodeForm d(&list, bk, 6, "REF");
      std::string caption, question;
      test::WhenShown<TChangeCodeForm>([&](TChangeCodeForm* w) {
        caption = w->windowTitle().toStdString();
        question = w->Label1->text().toStdString();
        // Fills the combo box's edit field without picking an entry, so free text is accepted too.
        // The result is read from the box after exec(), while the dialog object still exists.
        w->CodeCB->setEditText("REF-2024-1");
        w->BitBtn1->click();
      });
      EXPECT_EQ(d.exec(), QDialog::Accepted);
      EXPECT_EQ(caption, "Kenmerken wijzigen");
      EXPECT_EQ(question, "Verander de kenmerken van alle geselecteerde overschrijvingen in:");
      EXPECT_EQ(d.CodeCB->currentText().toStdString(), "REF-2024-1");
    }

    // "Wijzig Datum" shows the date it is given and hands back the one typed.
    {
      TSelectDateForm d(&list, form->KalenderContext(), {.Datum = EncodeDate(2024, 3, 5)});
      std::string shown;
      test::WhenShown<TSelectDateForm>([&](TSelectDateForm* w) {
        shown = w->EnterDate1->text().toStdString();
        w->EnterDate1->SetDateEntered(EncodeDate(2024, 4, 1));
        w->OKBut->click();
      });
      EXPECT_EQ(d.exec(), QDialog::Accepted);
      // Searched for rather than compared, so the field may show more than the bare date. With day
      // 5 and month 3, swapped parts would read 03-05-2024 and fail.
      EXPECT_NE(shown.find("05-03-2024"), std::string::npos) << shown;
      EXPECT_EQ(d.Datum, EncodeDate(2024, 4, 1));
    }

    // "Zoeken en Vervangen" from the list: no confirmation box; the texts survive a Cancel.
    for (int round = 0; round < 2; ++round) {
      // A fresh dialog each round, so texts found in the second round must have been kept outside
      // the dialog object, even though the first was cancelled.
      TSearchAndReplaceForm d(&list);
      // Starts as true so that the check for false below fails if the handler never ran.
      bool confirmShown = true;
      std::string label, van, naar;
      test::WhenShown<TSearchAndReplaceForm>([&](TSearchAndReplaceForm* w) {
        confirmShown = w->ConfirmCB->isVisible();
        label = w->Label1->text().toStdString();
        van = w->VanEd->text().toStdString();
        naar = w->NaarEd->text().toStdString();
        if (round == 0) {
          w->VanEd->setText("Albert");
          w->NaarEd->setText("AH");
        }
        w->CancelBut->click();
      });
      EXPECT_EQ(d.exec(), QDialog::Rejected);
      EXPECT_FALSE(confirmShown);
      EXPECT_EQ(label, "Zoeken in omschrijving");
      // Checked in the second round alone; what the fields hold in the first is not laid down
      // here.
      if (round == 1) {
        EXPECT_EQ(van, "Albert");
        EXPECT_EQ(naar, "AH");
      }
    }
  });
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
