// What stays on the screen once a box is gone, on a real desktop without a compositor: the window
// under it must draw itself again there. "Alle" in the import window asks "Bevestiging" and then
// books the statement's lines under a progress window; while the end text is up, the screen
// where the question and the progress window stood shows the import window, not their ghosts.
#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTabBar>
#include <QToolButton>

#include "../ui/import/ImportFormFixture.h"
#include "X11Desktop.h"
#include "X11Frames.h"
#include "engine/core/KZUtilsRekNr.h"
#include "ui/mainwindow/KZDialogHost.h"

namespace kv {
namespace {

// The share of the pixels of `area` (screen coordinates) where the screen differs from what
// `window` draws of itself there, the window standing at `origin` (the top left of its client
// area on the screen, as the X server has it); -1 when the area holds no pixel of the window.
double Ghosted(const QImage& screen, QWidget* window, QPoint origin, const QRegion& area) {
  const QImage own = window->grab().toImage();
  const QRegion inWindow = area & QRect(origin, window->size());
  long total = 0, differing = 0;
  for (const QRect& r : inWindow)
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) {
        const QPoint p = QPoint(x, y) - origin;
        if (!own.rect().contains(p) || !screen.rect().contains(x, y)) continue;
        const QColor a = screen.pixelColor(x, y), b = own.pixelColor(p);
        ++total;
        if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 48)
          ++differing;
      }
  return total == 0 ? -1 : static_cast<double>(differing) / static_cast<double>(total);
}

// Where the X server has `w` once it has settled: framed by the window manager, the size the
// program asked for, and the same place at two looks a moment apart (a window the manager still
// moves, or whose move the program has not heard of yet, is compared nowhere). Empty when it
// did not settle in time.
test::TOnScreen Settled(QWidget* w) {
  test::TOnScreen last;
  const bool settled = test::RunUntil([&] {
    const test::TOnScreen now = test::WhereOnScreen(w);
    const bool same = now.Frame.isValid() && now.Client == last.Client && now.Frame == last.Frame &&
                      now.Client.size() == w->size();
    last = now;
    if (!same) test::TakeEvents(50);
    return same;
  }, test::kPatienceMs);
  return settled ? last : test::TOnScreen{};
}

QImage Screen() { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); }

// Runs `act` once a box whose text holds `part` is the active modal window.
void WhenBoxSays(const QString& part, std::function<void(QMessageBox*)> act, int tries = 6000,
                 unsigned generation = test::WatcherGeneration()) {
  QTimer::singleShot(10, [part, act, tries, generation] {
    if (generation != test::WatcherGeneration()) return;
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box && box->isVisible() && box->text().contains(part))
      act(box);
    else if (tries > 0)
      WhenBoxSays(part, act, tries - 1, generation);
  });
}

class GhostsOnTheDesktop : public ImportForm {};

TEST_F(GhostsOnTheDesktop, AfterAlleTheClosedQuestionAndProgressWindowLeaveNoGhostsBehindTheEndText) {
  auto form = Start({book});
  ASSERT_TRUE(test::OnScreen(form.get()));
  PrepareBook(*form, 57);
  if (HasFailure()) return;
  WBronnen& bankSource = form->run.book.Bronnen[bank];
  bankSource.IBANRekeningnummer = "NL10BUNQ2290325473";
  bankSource.Rekeningnummer = RekNrToNumber("NL10BUNQ2290325473");
  TKZDialogHost desktop;

  // Where the question and the progress window stood, as the window manager framed them.
  QRect question, progress;
  QTimer watch;
  watch.setInterval(5);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (QDialog* p = desktop.ProgressWindow(); p && p->isVisible()) progress = progress.united(p->frameGeometry());
  });
  watch.start();
  // A progress window of a short series may come and go between two looks: where it stood is also
  // taken as it shows, moves and goes.
  struct TProgressSeen : QObject {
    TKZDialogHost& host;
    QRect& seen;
    TProgressSeen(TKZDialogHost& h, QRect& r) : host(h), seen(r) {}
    bool eventFilter(QObject* o, QEvent* e) override {
      const QEvent::Type t = e->type();
      if (QDialog* p = host.ProgressWindow(); p && o == p &&
          (t == QEvent::Show || t == QEvent::Move || t == QEvent::Resize || t == QEvent::Hide))
        seen = seen.united(p->frameGeometry());
      return false;
    }
  } progressSeen(desktop, progress);
  qApp->installEventFilter(&progressSeen);

  std::string endText;
  double questionGhost = -1, progressGhost = -1;
  const auto clickButton = [](QMessageBox* box, const char* caption) {
    for (QAbstractButton* b : box->buttons())
      if (b->text() == caption) return test::ClickOn(b);
    FAIL() << "no " << caption << " on " << box->text().toStdString();
  };
  OpenImport(*form, [&](TGTImpForm* w) {
    ChooseStatement(w, test::DataDir() / "import" / "statements" / "bunq_same_day.sta");
    ASSERT_EQ(w->ctx.ImportRecCount, 6);
    ASSERT_TRUE(test::OnScreen(w));
    auto* alle = w->findChild<QToolButton*>("AlleImporterenButton");
    ASSERT_NE(alle, nullptr);
    // The ribbon page that holds "Alle", by a click on its tab.
    for (int i = 0; i < w->RibPageControl->count(); ++i)
      if (w->RibPageControl->widget(i)->isAncestorOf(alle) && w->RibPageControl->currentIndex() != i) {
        QTabBar* tabs = w->RibPageControl->tabBar();
        test::PointerTo(tabs->mapToGlobal(tabs->tabRect(i).center()));
        test::ClickWherePointerIs();
      }
    if (!alle->visibleRegion().boundingRect().contains(alle->rect().center())) w->RibScroller->ensureWidgetVisible(alle);
    ASSERT_TRUE(test::RunUntil([alle] { return alle->isVisible() && alle->isEnabled(); }, test::kPatienceMs));

    // From here on the program's own boxes stand on the desktop.
    InstallDialogHost(&desktop);
    WhenBoxSays("worden automatisch geïmporteerd!", [&](QMessageBox* ask) {
      ASSERT_TRUE(test::OnScreen(ask));
      question = Settled(ask).Frame;
      ASSERT_FALSE(question.isEmpty()) << "the question did not settle";
      test::SaveShot(ask, "x11_ghost_question");
      // The end text, once the series is over.
      WhenBoxSays("overschrijving(en) automatisch geïmporteerd", [&](QMessageBox* end) {
        endText = end->text().toStdString();
        ASSERT_TRUE(test::OnScreen(end));
        // Compared once the end text and the import window stand still where the X server has
        // them; then until the window under the closed windows has drawn itself there (the
        // window system tells it so a moment after they go).
        const QRect endFrame = Settled(end).Frame;
        const QRect window = Settled(w).Client;
        ASSERT_FALSE(endFrame.isEmpty()) << "the end text did not settle";
        ASSERT_FALSE(window.isEmpty()) << "the import window did not settle";
        const QRegion covered = QRegion(endFrame);
        test::RunUntil([&] {
          const QImage screen = Screen();
          questionGhost = Ghosted(screen, w, window.topLeft(), QRegion(question) - covered);
          progressGhost = Ghosted(screen, w, window.topLeft(), QRegion(progress) - covered);
          return questionGhost >= 0 && questionGhost < 0.02 && progressGhost >= 0 && progressGhost < 0.02;
        }, test::kPatienceMs);
        Screen().save(QString::fromStdString(test::ShotPath("x11_ghost_end_text_screen.png").string()));
        clickButton(end, "OK");
      });
      clickButton(ask, "Ja");
    });
    test::ClickOn(alle);
    ASSERT_TRUE(test::RunUntil([&] { return !endText.empty() && QApplication::activeModalWidget() == w; }, test::kPatienceMs));
  });
  InstallDialogHost(&host);
  EXPECT_NE(endText.find("overschrijving(en) automatisch geïmporteerd"), std::string::npos) << endText;
  ASSERT_FALSE(question.isEmpty());
  ASSERT_FALSE(progress.isEmpty());
  EXPECT_GE(questionGhost, 0) << "the question stood over the import window, beside the end text";
  EXPECT_GE(progressGhost, 0) << "the progress window stood over the import window, beside the end text";
  EXPECT_LT(questionGhost, 0.02) << "the closed question still shows";
  EXPECT_LT(progressGhost, 0.02) << "the closed progress window still shows";
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace
}  // namespace kv
