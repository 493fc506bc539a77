// Digital documents in the running program: the editor from "Nieuw/Wijzigen" on the "Digitale
// documenten" page (Ctrl+W) makes a document through "Nieuw Digitaal Document", links files
// below the book's folder by relative paths, refuses a clash and an end before the start, and
// deletes; the entry window's document button makes the booking's document; the list window's
// "Document bewerken", the recurring editor's document button and the recurring overview's
// "Document bewerken" open the linked document. The editor's source boxes keep the options chosen
// in their menus from one document to the next and their trees list every year's sources; Enter in
// the new-document dialog answers that dialog. The record editors' step buttons take the dark
// style's pictures.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "../../mainwindow/MainListFixture.h"
#include "../../planning/PlanningTestUtil.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/TBronTreeDropDown.h"
#include "ui/components/controls/TDDBTForm.h"
#include "ui/components/controls/TEnterdate.h"
#include "ui/planning/TAutoOsOverzichtForm.h"
#include "ui/investments/TEditBezForm.h"
#include "ui/planning/TAutoOverForm.h"
#include "ui/tools/documents/TEditDigiDocForm.h"
#include "ui/transactions/TOverschrForm2.h"

namespace kv {
using test::MainCommands;

namespace {

// Answers the next "Nieuw Digitaal Document" with the name, leaving the number it proposes.
void AnswerNewDigiDoc(const std::string& naam, std::function<void(TNewDigiDocForm*)> check = {}) {
  test::WhenShown<TNewDigiDocForm>([naam, check](TNewDigiDocForm* n) {
    n->NewItemCB->setEditText(QString::fromStdString(naam));
    if (check) check(n);
    n->OKBut->click();
  });
}

// The item of a source box's right-click menu with that caption.
QAction* DigiDocMenuItem(TBronBox* box, const char* caption) {
  for (QAction* a : box->PopupMenu()->actions())
    if (a->text() == QString::fromUtf8(caption)) return a;
  return nullptr;
}

}  // namespace

TEST_F(MainCommands, TheDocumentEditorKeepsDocumentsWithTheirLinks) {
  auto form = Start({book});
  Book& b = form->run.book;
  const std::string folder = form->run.session.DataFolder;
  std::filesystem::create_directories(folder + "scans/2024");
  test::WriteFileBytes(folder + "polis.pdf", "%PDF");
  test::WriteFileBytes(folder + "scans/2024/polis.pdf", "%PDF");
  EXPECT_EQ(Action(*form, "EditDigiDocs")->shortcut(), QKeySequence("Ctrl+W"));
  const int before = b.DigiDocs.Count();
  int doc = 0;

  ASSERT_TRUE(test::DriveWindow<TEditDigiDocForm>([&] { Run(*form, "EditDigiDocs"); }, [&](TEditDigiDocForm* w) {
    EXPECT_EQ(w->windowTitle().toStdString(), "Digitale Documenten");
    ASSERT_EQ(w->TypeCB->count(), 21);
    EXPECT_EQ(w->TypeCB->itemText(0).toStdString(), "<Geen>");
    EXPECT_EQ(w->TypeCB->itemText(20).toStdString(), "-");
    AnswerNewDigiDoc("Polis beamer", [](TNewDigiDocForm* n) {
      EXPECT_TRUE(n->JMRB->isChecked());
      EXPECT_EQ(n->JaarNrUD->value(), 2024);
    });
    w->NieuwBut->click();
    ASSERT_EQ(b.DigiDocs.Count(), before + 1);
    doc = w->Edit().Current();
    EXPECT_EQ(w->OmschrCombobox->currentText().toStdString(), "Polis beamer - 2024");
    EXPECT_TRUE(w->OKBut->isEnabled());
    EXPECT_EQ(w->StartDate->DateEntered(), EncodeDate(2024, 1, 1));
    EXPECT_EQ(w->StopDate->DateEntered(), EncodeDate(2024, 12, 31));

    // Files chosen for the links: in the book's folder by name, below it by its path there.
    std::vector<std::string> offered;
    std::string pick = folder + "polis.pdf";
    w->ChooseLinkFile = [&](const std::string& start, const std::string& startFolder) {
      offered.push_back(start + "|" + startFolder);
      return pick;
    };
    w->EditLink1->click();
    pick = folder + "scans/2024/polis.pdf";
    w->EditLink2->click();
    EXPECT_EQ(w->Link1Ed->text().toStdString(), "polis.pdf");
    EXPECT_EQ(w->Link2Ed->text().toStdString(), "\\scans\\2024\\polis.pdf");
    // A link field that holds a link starts the dialog on its file.
    w->EditLink2->click();
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered[0], "|" + folder);
    EXPECT_EQ(offered[2], folder + "scans/2024/polis.pdf|" + folder + "scans/2024/");
    // A file whose link is longer than the field holds is refused, not cut to another file's name.
    pick = "/archief/" + std::string(190, 'a') + "/polis.pdf";
    w->EditLink3->click();
    EXPECT_EQ(host.LastBox().message,
              "Document link 3 is 209 tekens lang; er passen er 200 in. Kies een bestand met een kortere naam of in een "
              "map dichter bij de boekhouding.");
    EXPECT_TRUE(w->Link3Ed->text().isEmpty());
    w->BedragEd->setText("125,50");
    w->TypeCB->setCurrentIndex(w->TypeCB->findText("Contract"));
    w->OpmEd->setText("Inboedel en opstal");
    test::SaveShot(w, "document_editor");
    w->OKBut->click();
  }));
  ASSERT_TRUE(b.DigiDocs.Valid(doc));
  const WDigiDoc& d = b.DigiDocs[doc];
  EXPECT_EQ(DigiDocDisplayText(d), "Polis beamer - 2024");
  EXPECT_DOUBLE_EQ(d.Bedrag, 125.5);
  EXPECT_EQ(d.Link1, "polis.pdf");
  EXPECT_EQ(d.Link2, "\\scans\\2024\\polis.pdf");
  EXPECT_EQ(d.DocumentType, 3);
  EXPECT_EQ(d.Opmerking, "Inboedel en opstal");

  // Opened again: "polis" of 2024 clashes and the dialog shows again; an end before the start is
  // refused and the window stays; the document is deleted.
  ASSERT_TRUE(test::DriveWindow<TEditDigiDocForm>([&] { Run(*form, "EditDigiDocs"); }, [&](TEditDigiDocForm* w) {
    bool shownAgain = false;
    test::WhenShown<TNewDigiDocForm>([&](TNewDigiDocForm* n) {
      n->NewItemCB->setEditText("polis beamer");
      n->OKBut->click();
      EXPECT_EQ(host.LastBox().message,
                "Er bestaat al een Digitale document met de naam \"polis beamer - 2024\" ! Kies een andere Naam of Volgnummer.");
      shownAgain = n->isVisible();
      n->CancelBut->click();
    });
    w->NieuwBut->click();
    EXPECT_TRUE(shownAgain);
    EXPECT_EQ(b.DigiDocs.Count(), before + 1);

    w->OmschrCombobox->setCurrentIndex(w->OmschrCombobox->findText("Polis beamer - 2024"));
    emit w->OmschrCombobox->activated(w->OmschrCombobox->currentIndex());
    ASSERT_EQ(w->Edit().Current(), doc);
    w->StopDate->SetDateEntered(EncodeDate(2023, 12, 31));
    w->OKBut->click();
    EXPECT_EQ(host.LastBox().message, "De einddatum mag niet voor de startdatum vallen! Wijzigingen niet opgeslagen!");
    EXPECT_TRUE(w->isVisible());
    host.Answer(mrYes);
    w->DelBut->click();
    EXPECT_EQ(b.DigiDocs.Count(), before);
    w->CancelBut->click();
  }));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheEntryAndListWindowsOpenTheBookingsDocument) {
  auto form = Start({book});
  Book& b = form->run.book;
  // From the bank to an expense: the document is named after the source the money goes to. The
  // book starts without documents of that name, so the button makes one.
  const int bank = test::PlanningBron(b, 2024, {1});
  const int naar = test::PlanningBron(b, 2024, {4, 6});
  ASSERT_TRUE(bank && naar);
  const std::string naarNaam = b.Bronnen[naar].Naam;
  for (int i = b.DigiDocs.Count(); i >= 1; --i)
    if (SameText(b.DigiDocs[i].Omschrijving, naarNaam)) DeleteDigiDoc(b, i);
  const int before = b.DigiDocs.Count();
  int id = 0;
  ASSERT_TRUE(test::DriveWindow<TOverschrForm2>([&] { Run(*form, "MaakNieuwOver"); }, [&](TOverschrForm2* entry) {
    ASSERT_TRUE(entry->DigiDocBut->isEnabled());
    EXPECT_EQ(entry->DigiDocBut->text().toStdString(), "Toevoegen");
    entry->VanBronBox->SetBronNrSelected(bank);
    entry->VanBronBox->OnChange();
    entry->NaarBronBox->SetBronNrSelected(naar);
    entry->NaarBronBox->OnChange();
    entry->EnterDate1->SetDateEntered(EncodeDate(2024, 3, 5));
    entry->EditBedrag->setText("80,00");
    entry->OmschrMemo->setPlainText("Premie");
    ASSERT_TRUE(test::DriveWindow<TEditDigiDocForm>([&] { entry->DigiDocBut->click(); }, [&](TEditDigiDocForm* d) {
      EXPECT_EQ(d->OmschrCB->currentText().toStdString(), naarNaam.substr(0, 150));
      EXPECT_EQ(d->JaarNrUD->value(), 2024);
      EXPECT_EQ(d->StopDate->DateEntered(), EncodeDate(2025, 3, 5));
      d->OKBut->click();
    }));
    EXPECT_EQ(b.DigiDocs.Count(), before + 1);
    const int made = FindDigiDocByText(b, naarNaam + " - 2024");
    ASSERT_GT(made, 0);
    id = b.DigiDocs[made].DigiDocNr;
    EXPECT_EQ(entry->DigiDocCB->currentText().toStdString(), naarNaam + " - 2024");
    EXPECT_EQ(entry->DigiDocBut->text(), QString::fromUtf8("Wijz\xC3\xADgen"));
    test::SaveShot(entry, "entry_document");
    entry->OKBut->click();
  }));
  // The booking keeps its document.
  bool linked = false;
  for (WOSPointer p = b.FirstWOS(); p; p = p->Next())
    if (p->DigiDocNr == id && p->Omschrijving == "Premie") linked = true;
  EXPECT_TRUE(linked);

  // The list window: a row without a document is told so; one with it opens it.
  for (WOSPointer p = b.FirstWOS(); p; p = p->Next()) p->DigiDocNr = 0;
  test::InList(*form, "All_OSList", [&](TKZOverlijstForm& list) {
    QAction* edit = test::ListAction(list, "EditDigiDocs");
    ASSERT_TRUE(edit->isEnabled());
    edit->trigger();
    EXPECT_EQ(host.LastBox().message, "Er is geen Digitale document gelinkt aan de geselecteerde overschrijving.");
    for (WOSPointer p = b.FirstWOS(); p; p = p->Next()) p->DigiDocNr = static_cast<uint16_t>(id);
    bool opened = false;
    ASSERT_TRUE(test::DriveWindow<TEditDigiDocForm>([&] { edit->trigger(); }, [&](TEditDigiDocForm* d) {
      opened = d->OmschrCombobox->currentText().toStdString() == naarNaam + " - 2024";
      d->CancelBut->click();
    }));
    EXPECT_TRUE(opened);
  });
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheRecurringWindowsOpenTheRecordsDocument) {
  auto form = Start({book});
  Book& b = form->run.book;
  const int bank = test::PlanningBron(b, 2024, {1});
  const int huur = test::PlanningBron(b, 2024, {4, 6});
  ASSERT_TRUE(bank && huur);
  const int record = test::PlanningAutoOS(b, 2024, bank, huur, "Tuinhuur", 650);
  form->MainView->ActionsListener().Follow();
  const int before = b.DigiDocs.Count();

  // The editor's document button makes "Tuinhuur - 2024"; the record takes it when stored.
  ASSERT_TRUE(test::DriveWindow<TAutoOverForm>([&] { Run(*form, "AOSEdit"); }, [&](TAutoOverForm* w) {
    w->OmschrCombobox->setCurrentIndex(w->OmschrCombobox->findText("Tuinhuur"));
    emit w->OmschrCombobox->activated(w->OmschrCombobox->currentIndex());
    ASSERT_EQ(w->Edit().Current(), record);
    ASSERT_TRUE(w->DigiDocBut->isEnabled());
    ASSERT_TRUE(test::DriveWindow<TEditDigiDocForm>([&] { w->DigiDocBut->click(); }, [&](TEditDigiDocForm* d) {
      EXPECT_EQ(d->OmschrCombobox->currentText().toStdString(), "Tuinhuur - 2024");
      EXPECT_EQ(d->PeriodCB->currentText().toStdString(), "Maanden");
      d->OKBut->click();
    }));
    EXPECT_EQ(w->DigiDocCB->currentText().toStdString(), "Tuinhuur - 2024");
    EXPECT_EQ(b.AutoWOS[record].DigiDocNr, 0);
    w->OKBut->click();
  }));
  ASSERT_EQ(b.DigiDocs.Count(), before + 1);
  const int id = b.DigiDocs[before + 1].DigiDocNr;
  EXPECT_EQ(b.AutoWOS[record].DigiDocNr, id);

  // The overview's "Document bewerken" on the record's row.
  ASSERT_TRUE(test::DriveWindow<TAutoOsOverzichtForm>([&] { Run(*form, "AOSOverzicht"); }, [&](TAutoOsOverzichtForm* w) {
    ASSERT_TRUE(w->AOS_DigiDocEdit->isEnabled());
    bool opened = false;
    // Every row of the list links the document, so whichever row is current opens it.
    for (AutoOverschrijvingen& a : b.AutoWOS)
      if (a.Jaar == 2024) a.DigiDocNr = static_cast<uint16_t>(id);
    ASSERT_TRUE(test::DriveWindow<TEditDigiDocForm>([&] { w->AOS_DigiDocEdit->trigger(); }, [&](TEditDigiDocForm* d) {
      opened = d->Edit().Current() == before + 1;
      d->CancelBut->click();
    }));
    EXPECT_TRUE(opened);
    w->reject();
  }));
  form->run.SaveOnClose = false;
  form->close();
}

// A sort or kind chosen in a source box's menu stays while the user steps to the next document (the
// kinds are also kept as every source box's options); a source chosen in a tree from any year goes
// into its box; Enter moves on in the editor's fields, and Enter in "Nieuw Digitaal Document" is
// that dialog's, not the editor's.
TEST_F(MainCommands, TheDocumentEditorsSourceBoxesKeepTheirOptionsAndItsTreesEveryYear) {
  auto form = Start({book});
  Book& b = form->run.book;
  Session& s = form->run.session;
  b.Opties.BronListSortMode = 0;
  b.Opties.BronlistBelfBron = false;
  // A source of another year when the book has one, else any.
  int other = 0;
  for (int i = 1; i <= b.Bronnen.Count() && other == 0; ++i)
    if (!b.Bronnen[i].ActiveIn(s.CurBoekjaar)) other = i;
  if (other == 0) other = b.Bronnen.Count();
  ASSERT_GT(other, 0);
  const int before = b.DigiDocs.Count();
  ASSERT_TRUE(test::DriveWindow<TEditDigiDocForm>([&] { Run(*form, "EditDigiDocs"); }, [&](TEditDigiDocForm* w) {
    AnswerNewDigiDoc("Sleutels kluis");
    w->NieuwBut->click();
    ASSERT_EQ(b.DigiDocs.Count(), before + 1);
    // Enter in the dialog's name answers it.
    test::WhenShown<TNewDigiDocForm>([](TNewDigiDocForm* n) {
      n->NewItemCB->setEditText("Sleutels schuur");
      n->NewItemCB->setFocus();
      QTest::keyClick(n->NewItemCB, Qt::Key_Return);
      if (n->isVisible()) {
        ADD_FAILURE() << "Enter did not answer the dialog";
        n->CancelBut->click();
      }
    });
    w->NieuwBut->click();
    ASSERT_TRUE(test::RunUntil([&]() { return QApplication::activeModalWidget() == w; }, test::kPatienceMs));
    EXPECT_EQ(b.DigiDocs.Count(), before + 2);

    // Enter in the amount, the dates and the links moves on and leaves the window open.
    w->activateWindow();
    ASSERT_TRUE(test::RunUntil([&]() { return w->isActiveWindow(); }, test::kPatienceMs));
    for (QWidget* field : std::initializer_list<QWidget*>{w->BedragEd, w->StartDate, w->Link1Ed}) {
      SCOPED_TRACE(field->objectName().toStdString());
      field->setFocus();
      ASSERT_EQ(w->focusWidget(), field);
      QTest::keyClick(field, Qt::Key_Return);
      EXPECT_TRUE(w->isVisible());
      EXPECT_NE(w->focusWidget(), field);
    }

    // By balance, with the funds' own sources: kept for the next document.
    QAction* byBalance = DigiDocMenuItem(w->VanBronBox, "Sorteer op saldo");
    QAction* funds = DigiDocMenuItem(w->VanBronBox, "Beleggingsfondsbronnen");
    ASSERT_TRUE(byBalance && funds);
    byBalance->trigger();
    funds->trigger();
    EXPECT_EQ(w->VanBronBox->Model().SortMode(), 3);
    EXPECT_TRUE(b.Opties.BronlistBelfBron) << "the kinds are every source box's";
    const int at = w->OmschrCombobox->currentIndex();
    (at > 0 ? w->PrevBut : w->NextBut)->click();
    ASSERT_NE(w->OmschrCombobox->currentIndex(), at);
    EXPECT_EQ(w->VanBronBox->Model().SortMode(), 3);
    EXPECT_TRUE(byBalance->isChecked());
    EXPECT_TRUE(funds->isChecked());

    // The tree lists the sources of every year; its choice goes into the box.
    bool listed = false;
    test::WhenShown<TDDBTForm>([&](TDDBTForm* d) {
      d->KVBronTree1->SelectBron(other, true);
      listed = d->KVBronTree1->FirstCheckedBron() == other;
      d->OKBut->click();
    });
    w->VanBronTree->click();
    EXPECT_TRUE(listed);
    EXPECT_EQ(w->VanBronBox->BronNrSelected(), other);
    w->CancelBut->click();
  }));
  form->run.SaveOnClose = false;
  form->close();
}

// The step buttons of the recurring, possession and document editors show "<" and ">" in the light
// style and an amber arrow on a dark tile in the dark one.
TEST_F(MainCommands, TheRecordEditorsStepButtonsTakeTheDarkStylesPictures) {
  auto form = Start({book});
  const auto check = [&]<class W>(const char* command) {
    for (bool dark : {false, true}) {
      SCOPED_TRACE(std::string(command) + (dark ? " dark" : " light"));
      form->run.session.Regional.DarkMode = dark ? 1 : 0;
      ASSERT_TRUE(test::DriveWindow<W>([&] { Run(*form, command); }, [&](W* w) {
        for (QPushButton* step : {w->PrevBut, w->NextBut}) {
          if (dark) {
            EXPECT_TRUE(step->text().isEmpty());
            EXPECT_GT(test::AmberPixels(step->icon().pixmap(16, 16).toImage()), 20);
          } else {
            EXPECT_EQ(step->text(), step == w->PrevBut ? "<" : ">");
            EXPECT_TRUE(step->icon().isNull());
          }
        }
        if (dark) test::SaveShot(w, QString("dark_steps_") + command);
        w->CancelBut->click();
      }));
    }
  };
  check.template operator()<TAutoOverForm>("AOSEdit");
  check.template operator()<TEditBezForm>("BewerkBezittingen");
  check.template operator()<TEditDigiDocForm>("EditDigiDocs");
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
