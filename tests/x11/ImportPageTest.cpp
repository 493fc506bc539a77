// The import window on a real desktop, worked as a user does: opened from the ribbon, it shows
// the statement files' page ("Importbestand"); "Zoeken" clicked, the statement's name typed in the
// file dialog and Return pressed; once the statement's lines are read the ribbon shows the
// booking commands ("Importeren"), whichever page the window was closed on last time.
#include <QFileDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

#include "../ui/import/ImportFormFixture.h"
#include "MainWindowClicks.h"
#include "X11Desktop.h"
#include "X11Frames.h"

namespace kv {
namespace {

struct TPageCase {
  const char* name;
  uint8_t closedOn;  // the ribbon page the window was closed on last time
};
void PrintTo(const TPageCase& c, std::ostream* os) { *os << c.name; }

class ImportPageOnTheDesktop : public ImportForm, public ::testing::WithParamInterface<TPageCase> {};

TEST_P(ImportPageOnTheDesktop, AStatementReadWithClicksTurnsTheRibbonToTheBookingCommands) {
  const TPageCase c = GetParam();
  auto form = Start({book});
  ASSERT_TRUE(test::OnScreen(form.get()));
  form->run.SaveOnClose = false;
  PrepareBook(*form, 21);
  if (HasFailure()) return;
  form->run.book.Opties.GirotelImpRibbonTabSel = c.closedOn;
  const std::string statement =
      (test::DataDir() / "import" / "21" / "NL91ABNA0417164300_01-03-2024_05-03-2024.csv").string();
  QString opensOn, afterReading;
  int lines = -1;
  ASSERT_TRUE(test::DriveWindow<TGTImpForm>([&] { test::ClickRibbonCommand(*form, "IBStartImport"); },
                                            [&](TGTImpForm* w) {
    ASSERT_TRUE(test::OnScreen(w));
    ASSERT_TRUE(test::RunUntil([w] { return w->SwitchedOnce; }, test::kPatienceMs));
    const auto page = [w] { return w->RibPageControl->tabText(w->RibPageControl->currentIndex()); };
    opensOn = page();
    QToolButton* zoek = nullptr;
    for (QToolButton* b : w->findChildren<QToolButton*>())
      if (b->defaultAction() == w->File->ZoekAction) zoek = b;
    ASSERT_NE(zoek, nullptr);
    test::WhenShown<QFileDialog>([&](QFileDialog* d) {
      ASSERT_TRUE(test::OnScreen(d));
      auto* name = d->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(name, nullptr);
      test::ClickOn(name);
      ASSERT_TRUE(test::Xdo({"key", "ctrl+a"}));
      ASSERT_TRUE(test::Xdo({"type", "--delay", "5", QString::fromStdString(statement)}));
      ASSERT_TRUE(test::RunUntil([&] { return name->text().toStdString() == statement; }, 30000));
      ASSERT_TRUE(test::Xdo({"key", "Return"}));
    });
    // The button's own part, left of its drop-down arrow.
    test::PointerTo(zoek->mapToGlobal(QPoint(zoek->width() / 3, zoek->height() / 2)));
    test::ClickWherePointerIs();
    ASSERT_TRUE(test::RunUntil([w] { return w->ctx.ImportRecCount >= 0; }, test::kPatienceMs));
    test::TakeEvents(300);
    lines = w->ctx.ImportRecCount + 1;
    afterReading = page();
    test::SaveScreenShot(QString("x11_import_page_%1").arg(c.name));
    w->reject();
  }));
  ASSERT_TRUE(test::RunUntil([] { return !QApplication::activeModalWidget(); }, test::kPatienceMs));
  EXPECT_EQ(opensOn.toStdString(), "Importbestand");
  EXPECT_GT(lines, 0);
  EXPECT_EQ(afterReading.toStdString(), "Importeren");
  form->close();
}

INSTANTIATE_TEST_SUITE_P(Desktop, ImportPageOnTheDesktop,
                         ::testing::Values(TPageCase{"closed_on_the_statement_files", 0},
                                           TPageCase{"closed_on_the_booking_commands", 1}),
                         [](const ::testing::TestParamInfo<TPageCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv
