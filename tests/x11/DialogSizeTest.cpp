// The dialogs of a book that has no placement of them yet, on a real desktop over the maximized
// main window: each opens at the size of what it holds, not at a share of the screen with most of
// it empty, and stands centred on the main window. The recurring editor and the counterparties'
// editor come from the ribbon; "Budget wijzigen", "Zoeken en Vervangen", "Locaties" and
// "Verbruik" are made as their windows make them.
#include <QTest>

#include "../ui/mainwindow/MainCommandsFixture.h"
#include "GasMeter.h"
#include "X11Desktop.h"
#include "engine/components/controls/KZFormData.h"
#include "ui/consumption/TGLWDialogs.h"
#include "ui/planning/TAutoOverForm.h"
#include "ui/planning/TWijzigBudgetForm.h"
#include "ui/transactions/TEditRelForm.h"
#include "ui/transactions/TSearchAndReplaceForm.h"

namespace kv {
namespace {

using test::MainCommands;

// What the user sees of `dialog` over `owner`: the size of its content and its middle on the
// owner's middle.
void ExpectContentSizedOverOwner(QDialog* dialog, const QWidget* owner, const char* name) {
  ASSERT_TRUE(test::OnScreen(dialog)) << name;
  test::TakeEvents(300);
  const QSize content = dialog->sizeHint().expandedTo(dialog->minimumSizeHint()).expandedTo(dialog->minimumSize());
  test::SaveShot(dialog->window(), QString("x11_dialog_%1").arg(name));
  // What it holds fills it: a little room to spare (a layout settles once shown), no more.
  EXPECT_LE(dialog->width(), content.width() * 6 / 5 + 16) << name << ": " << dialog->width() << " wide";
  EXPECT_LE(dialog->height(), content.height() * 6 / 5 + 16) << name << ": " << dialog->height() << " high";
  EXPECT_GE(dialog->width(), dialog->minimumSizeHint().width()) << name;
  EXPECT_GE(dialog->height(), dialog->minimumSizeHint().height()) << name;
  // The window manager frames and places the window a moment after it shows. (Measured on the
  // windows' own areas: until the window manager has told the frame's extents, Qt's frame of a
  // new window can read 1x1.)
  const auto offCentre = [&] { return dialog->geometry().center() - owner->geometry().center(); };
  test::RunUntil([&] { return std::abs(offCentre().x()) <= 30 && std::abs(offCentre().y()) <= 30; }, test::kPatienceMs);
  const QPoint off = offCentre();
  EXPECT_LE(std::abs(off.x()), 30) << name << ": " << off.x() << " beside the middle";
  EXPECT_LE(std::abs(off.y()), 30) << name << ": " << off.y() << " above or below the middle";
}

TEST_F(MainCommands, DialogsOpenAtTheSizeOfTheirContentCentredOnTheMainWindow) {
  auto form = Start({book});
  form->showMaximized();
  ASSERT_TRUE(test::OnScreen(form.get()));
  test::TakeEvents(500);
  Book& b = form->run.book;
  Session& s = form->run.session;
  // A book whose windows were never placed.
  ClearAllFormPlacements(b.Tables.FormDataTable);

  // From the ribbon.
  for (const auto& [command, name] : {std::pair{"AOSEdit", "recurring_editor"}, std::pair{"BewerkRelaties", "relaties"}}) {
    bool shown = false;
    test::WhenModalShows([&](QWidget* w) {
      shown = true;
      ExpectContentSizedOverOwner(static_cast<QDialog*>(w), form.get(), name);
      static_cast<QDialog*>(w)->reject();
    });
    Run(*form, command);
    ASSERT_TRUE(test::RunUntil([&] { return shown && !QApplication::activeModalWidget(); }, test::kPatienceMs))
        << command;
  }

  // Made as their windows make them, over the main window.
  int bron = 0;
  for (int i = 1; i <= b.Bronnen.Count() && !bron; ++i)
    if (b.Bronnen[i].ActiveIn(s.CurBoekjaar)) bron = i;
  ASSERT_GT(bron, 0);
  WGLWType verbruik = test::GasMeter();
  const std::vector<std::pair<std::function<QDialog*()>, const char*>> made = {
      {[&]() -> QDialog* { return new TWijzigBudgetForm(form.get(), b, s, bron, s.CurBoekjaar); }, "budget"},
      {[&]() -> QDialog* { return new TSearchAndReplaceForm(form.get()); }, "search_and_replace"},
      {[&]() -> QDialog* { return new TEditWoningForm(form.get(), b, s, 0); }, "locaties"},
      {[&]() -> QDialog* { return new TEditGLWTForm(form.get(), b, s, verbruik, true); }, "verbruik"},
  };
  for (const auto& [make, name] : made) {
    std::unique_ptr<QDialog> dialog(make());
    dialog->open();
    ExpectContentSizedOverOwner(dialog.get(), form.get(), name);
    dialog->reject();
    test::TakeEvents(100);
  }
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace
}  // namespace kv
