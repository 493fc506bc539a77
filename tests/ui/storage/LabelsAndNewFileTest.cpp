/*
 * Drives the import-label window and the new-file dialog as a user would and checks what they
 * leave behind. The first test is a round trip: one book exports its labels to a text file in a
 * temporary folder, and a second book with its own folder reads that file back. Message boxes are
 * answered by the scripted host, so an answer has to be queued before the click that raises the
 * question. The new-file dialog is modal, so its steps are registered before the call that opens
 * it.
 */
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "GuiTestUtil.h"
#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "ui/platform/KVQtText.h"
#include "ui/storage/TImpExpImportlabelsform.h"
#include "ui/mainwindow/TNewFileDlgForm.h"

namespace kv {
namespace {

// One book with its own temporary folder and scripted host. The export test makes two of these, so
// that nothing but the exported file links the writing book to the reading one.
struct LabelsWindow {
  test::TempDir dir;
  ScriptedDialogHost host;
  Book book;
  // Built from `dir`, so it must stay declared after it: members are initialised in order of
  // declaration.
  std::string folder = dir.Path().string() + "/";
  int Bron(const std::string& naam, std::initializer_list<const char*> labels) {
    WBronnen b;
    b.Naam = naam;
    const int nr = book.Bronnen.Add(b);
    // Positions count from 1 within one source, so {"ALBERT HEIJN", "JUMBO"} become 1 and 2.
    int place = 0;
    for (const char* t : labels) {
      ImportLabel l;
      l.Importeerlabel = t;
      l.BronNummer = nr;
      l.Positie = ++place;
      book.ImportLabels.Add(l);
    }
    return nr;
  }
};

TEST(ImportLabelsWindow, ExportsAndImportsThroughStart) {
  LabelsWindow from;
  from.Bron("Boodschappen", {"ALBERT HEIJN", "JUMBO"});
  TImpExpImportlabelsform out(from.book, from.folder);
  EXPECT_EQ(out.windowTitle().toStdString(), "Importeer labels importeren en exporteren");
  EXPECT_EQ(StdStr(out.FileEd->text()), from.folder + "KVILexport.txt");
  out.show();
  EXPECT_TRUE(out.ImportOptiesGB->isVisible());
  out.ExportRB->setChecked(true);
  EXPECT_FALSE(out.ImportOptiesGB->isVisible());
  out.StartBut->click();
  EXPECT_EQ(from.host.LastBox().message,
            "Importeerlabels en rekeningnummers geëxporteerd naar " + from.folder + "KVILexport.txt");

  LabelsWindow to;
  to.Bron("Boodschappen", {"LIDL"});
  TImpExpImportlabelsform in(to.book, to.folder);
  // "Zoeken" asks for the file to read.
  in.OpenFileDialog = [&from](std::string& name) {
    // Takes the place of the file dialog: it fills in the name and returns true for a choice made.
    // The reading window starts with a path in its own folder, so the path checked below can come
    // only from here.
    name = from.folder + "KVILexport.txt";
    return true;
  };
  in.ZoekBut->click();
  EXPECT_EQ(StdStr(in.FileEd->text()), from.folder + "KVILexport.txt");
  // Overwriting is what makes LIDL disappear; the list below must hold the two imported labels and
  // nothing of the old book.
  in.OverschrijvenRB->setChecked(true);
  to.host.Answer(mrYes);
  in.StartBut->click();
  EXPECT_TRUE(in.Imported);
  std::vector<std::string> labels;
  for (const ImportLabel& l : to.book.ImportLabels) labels.push_back(l.Importeerlabel);
  EXPECT_EQ(labels, (std::vector<std::string>{"ALBERT HEIJN", "JUMBO"}));
  EXPECT_EQ(to.host.LastBox().message,
            from.folder + "KVILexport.txt geïmporteerd. 2 labels en 0 rekeningnummers toegevoegd");
}

TEST(ImportLabelsWindow, AnotherFileLeavesTheLabelsAlone) {
  LabelsWindow w;
  w.Bron("Boodschappen", {"LIDL"});
  // The name is the one the window proposes by itself, so Start reads this file without a choice
  // through "Zoeken".
  test::WriteFileBytes(w.dir / "KVILexport.txt", "Datum;Bedrag\r\n");
  TImpExpImportlabelsform form(w.book, w.folder);
  form.OverschrijvenRB->setChecked(true);
  form.AltijdRB->setChecked(true);
  w.host.Answer(mrYes);
  form.StartBut->click();
  EXPECT_FALSE(form.Imported);
  // Overwrite is chosen and confirmed, yet LIDL is still there: a file that is not recognised must
  // not empty the list first.
  EXPECT_EQ(w.book.ImportLabels.Count(), 1);
  EXPECT_EQ(w.host.LastBox().message,
            "Dit is geen Kasvolo export bestand met Bron en relatie rekeningnummers en importeerlabels!");
}

TEST(NewFileDialog, GivesTheNameOrStartsTheWizardWithIt) {
  ScriptedDialogHost host;
  struct Case {
    const char* button;
    std::string name;
    std::string wizardWith;
  };
  for (const Case& c : {Case{"OKBut", "Huishouden 2025", ""}, Case{"CancelBut", "", ""},
                        Case{"WizardBut", "", "Huishouden 2025"}}) {
    test::WhenModalShows([&c](QWidget* w) {
      auto* dlg = qobject_cast<TNewFileDlgForm*>(w);
      ASSERT_NE(dlg, nullptr);
      EXPECT_EQ(dlg->windowTitle().toStdString(), "Nieuw Kasvolo Bestand");
      EXPECT_EQ(StdStr(dlg->NameEd->text()), "Boekhouding");
      dlg->NameEd->setText("Huishouden 2025");
      dlg->findChild<QPushButton*>(c.button)->click();
    });
    // The starting "x" shows that Cancel and the wizard button really empty the name, instead of
    // leaving it untouched.
    std::string name = "x", wizardWith;
    AskNewFileName(name, [&wizardWith](const std::string& n) { wizardWith = n; });
    EXPECT_EQ(name, c.name) << c.button;
    EXPECT_EQ(wizardWith, c.wizardWith) << c.button;
  }
}

}  // namespace
}  // namespace kv
