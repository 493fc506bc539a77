// Windows with a detail panel on a real desktop (1280 x 900): a transaction whose every text field
// is as long as the book keeps it, selected as the user selects it, leaves the window within the
// screen, its title bar's buttons and right-hand columns in sight. The panel's values are elided
// where they do not fit; the whole text stays in the value's hint.
#include <QLabel>

#include "../ui/mainwindow/MainListFixture.h"
#include "X11Frames.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/mainwindow/TKasvoloMainView.h"
#include "ui/transactions/TOverlijstInfo.h"

namespace kv {
namespace {

using test::MainCommands;

// A real bank's line, then letters up to `length`.
std::string LongText(const char* start, std::size_t length) {
  std::string s = start;
  for (int n = 1; s.size() < length; ++n) s += " Factuurnr. " + std::to_string(123456 + n);
  return s.substr(0, length);
}

// The latest transaction of the current year on `bron` up to today; null when none.
WOSPointer LatestOf(const Book& b, const Session& s, int bron) {
  WOSPointer found = nullptr;
  for (WOSPointer w = b.FirstWOS(); w; w = w->Next())
    if ((w->VanBron == bron || w->NaarBron == bron) && YearOf(w->Datum) == s.CurBoekjaar && w->Datum <= s.Today())
      found = w;
  return found;
}

// Every text of `w` as long as the book keeps it.
void FillEveryText(Book& b, Overschrijvingen& w) {
  w.Omschrijving = LongText("RC afrekening betalingsverkeer", 255);
  w.Kenmerk = LongText("Kenmerk", 35);
  w.IncassantID = LongText("NL98ZZZ999999999999", 35);
  w.MachtigingID = LongText("MACHTIGING", 35);
  w.Code = LongText("Code", 12);
  w.IBANRekeningnummer = "NL91ABNA0417164300";
  w.IBANTegenrekeningnummer = LongText("GB82WEST12345698765432", 35);
  w.OpmerkingNummer = StoreRemark(b, 0, LongText("Opmerking bij de afrekening", 200));
}

// The window's frame as the window manager shows it, once settled, lies within the screen.
void ExpectOnTheScreen(QWidget* w, const char* shot) {
  const test::TOnScreen real = test::SettledOnScreen(w);
  test::SaveScreenShot(shot);
  ASSERT_TRUE(real.Frame.isValid()) << shot << ": not framed";
  const QRect screen = w->screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(real.Frame))
      << shot << ": frame " << real.Frame.x() << "," << real.Frame.y() << " " << real.Frame.width() << " x "
      << real.Frame.height() << " on a screen of " << screen.width() << " x " << screen.height();
}

// The sample book's first source button with a transaction this year, that transaction with every
// text at its length.
class DetailPanels : public MainCommands {
protected:
  void SetUpBook(TKasvoloMainForm& form) {
    Book& b = form.run.book;
    const Session& s = form.run.session;
    for (int i = 1; i <= form.Werkblad->ButtonCount() && !long_; ++i)
      if (TKasvoloButton* c = form.Werkblad->Button(i); c->Kind == bkBron && c->isVisible())
        if ((long_ = LatestOf(b, s, c->Index))) button_ = c;
    ASSERT_NE(long_, nullptr) << "the sample book has a transaction this year";
    // Every transaction of the source this year, the one the list shows last and the one the
    // worksheet's details show alike.
    for (WOSPointer w = b.FirstWOS(); w; w = w->Next())
      if ((w->VanBron == button_->Index || w->NaarBron == button_->Index) && YearOf(w->Datum) == s.CurBoekjaar)
        FillEveryText(b, *w);
  }
  TKasvoloButton* button_ = nullptr;
  WOSPointer long_ = nullptr;
};

TEST_F(DetailPanels, ARowWithEveryTextAtItsLengthKeepsTheSourceListOnTheScreen) {
  auto form = Start({book});
  ASSERT_TRUE(test::OnScreen(form.get()));
  SetUpBook(*form);
  if (HasFailure()) return;
  const WOSPointer w = long_;

  bool checked = false;
  test::WhenShown<TKZOverlijstForm>([&](TKZOverlijstForm* list) {
    ASSERT_TRUE(test::OnScreen(list));
    ExpectOnTheScreen(list, "x11_detail_list_opened");
    // The row of the transaction, clicked as the user clicks it.
    TKVGrid* grid = list->DataGrid1;
    const TKVGridModel& m = grid->Model();
    int row = 0;
    for (int r = m.FixedRows(); r < m.GetRows() && row == 0; ++r)
      if (const int stored = m.GetDataRow(r); stored >= 1 && list->List.RowWOS(stored) == w) row = r;
    ASSERT_GT(row, 0) << "the transaction is listed";
    test::ClickCell(*grid, 2, row);
    auto* omschr = list->Info->DetailPanel->findChild<QLabel*>("OmschrLab");
    ASSERT_NE(omschr, nullptr);
    ASSERT_TRUE(test::RunUntil([&] { return omschr->text().startsWith("RC afrekening"); }, test::kPatienceMs));
    test::TakeEvents(300);
    ExpectOnTheScreen(list, "x11_detail_list_selected");
    EXPECT_EQ(omschr->toolTip().toStdString(), w->Omschrijving) << "the whole description in its hint";
    checked = true;
    list->reject();
  });
  Run(*form, "st_OverzichtLijst");
  test::ClickOn(button_);
  ASSERT_TRUE(test::RunUntil([&] { return checked && !QApplication::activeModalWidget(); }, test::kPatienceMs));
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(DetailPanels, ASourceWhoseLastTransactionHasEveryTextAtItsLengthKeepsTheMainWindowOnTheScreen) {
  auto form = Start({book});
  ASSERT_TRUE(test::OnScreen(form.get()));
  SetUpBook(*form);
  if (HasFailure()) return;
  // The panel with the details of the button under the pointer, switched on as the user does.
  if (!form->run.book.Opties.ShowInfoPanel) Run(*form, "ShowInfoPanel");
  ASSERT_TRUE(form->run.book.Opties.ShowInfoPanel);
  // (The main window keeps the place and size its start gave it; the details do not change them.)
  const test::TOnScreen before = test::SettledOnScreen(form.get());
  ASSERT_TRUE(before.Frame.isValid());
  test::PointerTo(button_->mapToGlobal(button_->rect().center()));
  auto* omschr = form->MainView->InfoPanel->findChild<QLabel*>("IPOmschrLabel");
  ASSERT_NE(omschr, nullptr);
  ASSERT_TRUE(test::RunUntil([&] { return omschr->text().startsWith("RC afrekening"); }, test::kPatienceMs))
      << omschr->text().toStdString();
  test::TakeEvents(300);
  const test::TOnScreen after = test::SettledOnScreen(form.get());
  test::SaveScreenShot("x11_detail_main_info");
  EXPECT_EQ(after.Frame, before.Frame) << "frame " << after.Frame.width() << " x " << after.Frame.height()
                                       << ", before " << before.Frame.width() << " x " << before.Frame.height();
  EXPECT_LE(after.Frame.right(), form->screen()->availableGeometry().right());
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace
}  // namespace kv
