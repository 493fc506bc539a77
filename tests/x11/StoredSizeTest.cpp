// Window sizes a book kept from an earlier version of the program, on a real desktop: the book's
// window table holds the size every window got at its first opening then (three quarters of the
// screen), a size smaller than a dialog's content, one larger than the screen and one the user
// chose. Each window opens at least the size of what it holds and never beyond the screen, as the
// window manager shows it; only the size the user chose comes back as it was.
#include <QTest>
#include <filesystem>

#include "../ui/mainwindow/MainCommandsFixture.h"
#include "GasMeter.h"
#include "BookFileTestUtil.h"
#include "X11Frames.h"
#include "engine/components/controls/KZFormData.h"
#include "engine/platform/KVBinary.h"
#include "engine/storage/KVReadBookFile.h"
#include "engine/storage/KVStoreFiles.h"
#include "ui/consumption/TGLWDialogs.h"
#include "ui/transactions/TSearchAndReplaceForm.h"

namespace kv {
namespace {

using test::MainCommands;

// What the window's size must be.
enum TSizeRule {
  srContent,  // the size of what it holds: the stored size was the program's, not the user's
  srHolds,    // at least the size of what it holds
  srStored    // the stored size: the user's choice, which holds the content and fits the screen
};

struct TStoredSizeCase {
  const char* name;
  int tag;
  TFormRect stored;     // the entry's normal position, in work-area coordinates
  const char* command;  // the ribbon command that opens it; null: made as its window makes it
  TSizeRule rule;
};

// The book at `path` as an earlier version left it: the placements of `cases` in its table.
void StorePlacements(const std::string& path, const std::vector<TStoredSizeCase>& cases) {
  test::TBookFiles f;
  const std::filesystem::path p(path);
  f.session.DataFolder = p.parent_path().string() + "/";
  f.session.DataFileName = p.filename().string();
  ASSERT_TRUE(ReadBookFile(f.session.DataFolder, f.session.DataFileName, f.ctx));
  for (const TStoredSizeCase& c : cases) {
    TFormDataEntry& e = FormDataEntry(f.book.Tables.FormDataTable, c.tag);
    PutInt32(&e[kFdLeft], c.stored.Left);
    PutInt32(&e[kFdTop], c.stored.Top);
    PutInt32(&e[kFdWidth], c.stored.Width);
    PutInt32(&e[kFdHeight], c.stored.Height);
    e[kFdMaximized] = 0;
    e[kFdInUse] = 1;
  }
  // Written as at a close: the book is not marked open.
  ASSERT_TRUE(KVStoreFiles2(f.ctx, true));
}

// The size of what `w` holds.
QSize Content(const QWidget* w) {
  return w->sizeHint().expandedTo(w->minimumSizeHint()).expandedTo(w->minimumSize()).boundedTo(w->maximumSize());
}

void ExpectFits(QWidget* w, const TStoredSizeCase& c) {
  ASSERT_TRUE(test::OnScreen(w)) << c.name;
  const test::TOnScreen real = test::SettledOnScreen(w);
  test::SaveScreenShot(QString("x11_stored_size_%1").arg(c.name));
  ASSERT_TRUE(real.Frame.isValid()) << c.name << ": not framed";
  const QSize content = Content(w);
  const QSize size = real.Client.size();
  const QRect screen = w->screen()->availableGeometry();
  SCOPED_TRACE(::testing::Message() << c.name << ": " << size.width() << " x " << size.height() << " at "
                                    << real.Frame.x() << "," << real.Frame.y() << ", content " << content.width()
                                    << " x " << content.height());
  EXPECT_TRUE(screen.contains(real.Frame)) << "frame " << real.Frame.width() << " x " << real.Frame.height();
  switch (c.rule) {
    case srContent:
      EXPECT_EQ(size, content);
      break;
    case srHolds:
      EXPECT_GE(size.width(), content.width());
      EXPECT_GE(size.height(), content.height());
      break;
    case srStored:
      ASSERT_TRUE(content.width() <= c.stored.Width && content.height() <= c.stored.Height);
      EXPECT_EQ(size, QSize(c.stored.Width, c.stored.Height));
      break;
  }
}

TEST_F(MainCommands, WindowSizesAnEarlierVersionStoredHoldTheContentAndStayOnTheScreen) {
  const std::vector<TStoredSizeCase> cases = {
      // 1260 x 880: three quarters of a 1280 x 900 screen fell below 1024 x 768, so the screen less
      // 20, centred: what an earlier version gave every window it opened for the first time.
      {"relaties_at_an_earlier_versions_share", 43, {10, 10, 1260, 880}, "BewerkRelaties", srContent},
      {"recurring_editor_smaller_than_its_content", 2, {120, 100, 369, 293}, "AOSEdit", srHolds},
      {"verbruik_smaller_than_its_content", 31, {200, 150, 369, 293}, nullptr, srHolds},
      {"search_and_replace_as_the_user_left_it", 34, {300, 200, 760, 420}, nullptr, srStored},
      {"year_overview_larger_than_the_screen", 20, {0, 0, 2000, 1400}, "BronGroupJaarOver", srHolds},
  };
  StorePlacements(book, cases);
  auto form = Start({book});
  form->showMaximized();
  ASSERT_TRUE(test::OnScreen(form.get()));
  Book& b = form->run.book;
  Session& s = form->run.session;
  WGLWType verbruik = test::GasMeter();

  for (const TStoredSizeCase& c : cases) {
    if (c.command) {
      bool shown = false;
      test::WhenModalShows([&](QWidget* w) {
        shown = true;
        ExpectFits(w, c);
        static_cast<QDialog*>(w)->reject();
      });
      Run(*form, c.command);
      ASSERT_TRUE(test::RunUntil([&] { return shown && !QApplication::activeModalWidget(); }, test::kPatienceMs))
          << c.name;
    } else {
      std::unique_ptr<QDialog> dialog;
      if (c.tag == kEditGLWTypeTag) dialog = std::make_unique<TEditGLWTForm>(form.get(), b, s, verbruik, true);
      else dialog = std::make_unique<TSearchAndReplaceForm>(form.get());
      dialog->open();
      ExpectFits(dialog.get(), c);
      dialog->reject();
    }
    test::TakeEvents(100);
  }
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace
}  // namespace kv
