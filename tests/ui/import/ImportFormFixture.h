// The import window's tests share one road in: the main window on the sample book, the window
// opened with its ribbon command, statement files of the shared samples chosen with "Zoeken"
// and read in place.
#pragma once

#include <QAbstractItemView>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <functional>

#include "../mainwindow/MainCommandsFixture.h"
#include "ui/components/controls/TBronBox.h"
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
  // Clicks the tab `name` of the window's pages on its tab bar.
  static void ClickTab(TGTImpForm* w, const char* name) {
    QTabWidget* tabs = w->ImpPageControl;
    const int tab = tabs->indexOf(w->findChild<QWidget*>(name));
    ASSERT_GE(tab, 0) << name;
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tab).center());
    ASSERT_EQ(tabs->currentIndex(), tab);
  }

  // Chooses the source named `naam` in the box as the user does: the list opened with a click on
  // its arrow, the keys down (or up) to it, Enter.
  static void ChooseBron(TBronBox* box, const std::string& naam) {
    const int target = box->findText(QString::fromStdString(naam));
    ASSERT_GE(target, 0) << naam;
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 6, box->height() / 2));
    ASSERT_TRUE(test::RunUntil([box] { return box->view()->isVisible(); }));
    const int from = box->view()->currentIndex().row();
    for (int k = from; k < target; ++k) QTest::keyClick(box->view(), Qt::Key_Down);
    for (int k = from; k > target; --k) QTest::keyClick(box->view(), Qt::Key_Up);
    QTest::keyClick(box->view(), Qt::Key_Return);
    ASSERT_TRUE(test::RunUntil([box] { return !box->view()->isVisible(); }));
    ASSERT_EQ(box->currentText().toStdString(), naam);
  }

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
