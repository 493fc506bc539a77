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
#include "engine/core/KZUtilsRekNr.h"
#include "ui/mainwindow/KZDialogHost.h"

namespace kv {
namespace {

// The share of the pixels of `area` (screen coordinates) where the screen differs from what
// `window` draws of itself there; -1 when the area holds no pixel of the window.
double Ghosted(const QImage& screen, QWidget* window, const QRegion& area) {
  const QImage own = window->grab().toImage();
  const QRegion inWindow = area & QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
  long total = 0, differing = 0;
  for (const QRect& r : inWindow)
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) {
        const QPoint p = window->mapFromGlobal(QPoint(x, y));
        if (!own.rect().contains(p) || !screen.rect().contains(x, y)) continue;
        const QColor a = screen.pixelColor(x, y), b = own.pixelColor(p);
        ++total;
        if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 48)
          ++differing;
      }
  return total == 0 ? -1 : static_cast<double>(differing) / static_cast<double>(total);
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
      test::RunUntil([&] { return ask->frameGeometry().width() > ask->width(); }, 2000);  // framed
      question = ask->frameGeometry();
      test::SaveShot(ask, "x11_ghost_question");
      // The end text, once the series is over.
      WhenBoxSays("overschrijving(en) automatisch geïmporteerd", [&](QMessageBox* end) {
        endText = end->text().toStdString();
        ASSERT_TRUE(test::OnScreen(end));
        // Wait until the window under the closed windows has drawn itself there (the window
        // system tells it so a moment after they go).
        const QRegion covered = QRegion(end->frameGeometry());
        test::RunUntil([&] {
          const QImage screen = Screen();
          questionGhost = Ghosted(screen, w, QRegion(question) - covered);
          progressGhost = Ghosted(screen, w, QRegion(progress) - covered);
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
