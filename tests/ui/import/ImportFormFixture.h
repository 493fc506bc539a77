// The import window's tests share one road in: the main window on the sample book, the window
// opened with its ribbon command, statement files of the shared samples chosen with "Zoeken"
// and read in place.
#pragma once

#include <QLabel>
#include <QTest>
#include <filesystem>
#include <functional>

#include "../mainwindow/MainCommandsFixture.h"
#include "ui/import/TGTImpForm.h"
#include "ui/import/TImpBooking.h"
#include "ui/import/TImpFilePanel.h"
#include "ui/import/TImpFolderPanel.h"
#include "ui/import/TImpLabelPanel.h"
#include "ui/import/TImpLinePanel.h"
#include "ui/import/TImpRecognitionPanel.h"

namespace kv {
namespace {

#ifdef KV_IMPORT_SAMPLES  // the shared statement samples, where the test program knows them
inline std::filesystem::path Sample(const char* folder, const char* name) {
  return std::filesystem::path(KV_IMPORT_SAMPLES) / folder / name;
}
#endif

// A key as the user presses it: to the control that has the focus, else to the window.
inline void Key(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QWidget* target = QApplication::focusWidget();
  if (!target || target->window() != w) target = w;
  QTest::keyClick(target, key, mods);
}

inline QColor Fill(const QLabel* shape) { return shape->palette().color(QPalette::Window); }

inline int Count(const ScriptedDialogHost& host, const std::string& part) {
  int n = 0;
  for (const std::string& m : host.Messages()) n += m.find(part) != std::string::npos ? 1 : 0;
  return n;
}

class ImportForm : public test::MainCommands {
protected:
  // (The user's machine holds the format table as the installation leaves it.)
  // Opens the import window from the ribbon and runs `act` on it once its format is chosen;
  // `act` leaves the window open, this closes it.
  void OpenImport(TKasvoloMainForm& form, std::function<void(TGTImpForm*)> act) {
    bool ran = false;
    test::WhenShown<TGTImpForm>([&](TGTImpForm* w) {
      EXPECT_TRUE(test::RunUntil([w]() { return w->SwitchedOnce; }, test::kPatienceMs));
      act(w);
      ran = true;
      w->reject();
    });
    Run(form, "IBStartImport");
    EXPECT_TRUE(ran);
  }
  // Chooses `file` in the window's file dialog ("Zoeken").
  void ChooseStatement(TGTImpForm* w, const std::filesystem::path& file) {
    ChooseFile(file.string());
    w->File->ZoekAction->trigger();
  }
#ifdef KV_IMPORT_SAMPLES
  bool HaveSamples() const { return std::filesystem::is_directory(KV_IMPORT_SAMPLES); }
#endif
  // The statement's account is the book's first bank account of the current year, the standard
  // source of format `slot`; a line goes to or comes from the first income and expense sources
  // when nothing else is recognised.
  void PrepareBook(TKasvoloMainForm& form, int slot) {
    Book& b = form.run.book;
    const int year = form.run.session.CurBoekjaar;
    for (int i = 1; i <= b.Bronnen.Count(); ++i) {
      const WBronnen& s = b.Bronnen[i];
      if (!s.ActiveIn(year)) continue;
      if (s.Brontype == 1 && bank == 0) bank = i;
      if (s.Brontype == 3 && income == 0) income = i;
      if (s.Brontype == 6 && expense == 0) expense = i;
    }
    ASSERT_TRUE(bank && income && expense);
    b.Bronnen[bank].StandaardImportBron = static_cast<uint8_t>(slot);
    b.Opties.DefaultVanBronImportBron = income;
    b.Opties.DefaultNaarBronImportBron = expense;
  }
  // The bank source carries the account the statement chosen in `w` is of, as a user's source
  // does once set up: its lines are then booked on it without the other-account question.
  // An account that reads as no number ("LT000000000000000000") is carried as its text.
  void GiveBankTheStatementsAccount(TKasvoloMainForm& form, const TGTImpForm* w) {
    ASSERT_GE(w->ctx.ImportRecCount, 0);
    const ImportRec& first = w->ctx.ImportRecs[0];
    if (first.EigenRekNr == 0 && first.EigenRekening.empty()) return;  // names no account: never asked about
    WBronnen& s = form.run.book.Bronnen[bank];
    s.Rekeningnummer = first.EigenRekNr;
    s.IBANRekeningnummer = first.EigenRekening;
  }
  int bank = 0, income = 0, expense = 0;
};

}  // namespace
}  // namespace kv
