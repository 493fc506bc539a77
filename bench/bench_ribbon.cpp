// Every window of the main window's ribbon as the user waits for it, offscreen
// (QT_QPA_PLATFORM=offscreen unless another platform is set), on the bench machine's synthetic
// book of 300 sources over 20 years (KVBenchMachine.h), 200,000 transactions unless
// KV_BENCH_TRANSACTIONS says otherwise, or with KV_BENCH_TRANSACTIONS=0 on the sample book.
//
// The program is started once in this process as its main block starts it. Then each command of
// the ribbon, page by page, that opens a window of the program is run as its button runs it: the
// clock starts at the command and stops after the last paint of the windows it opened (windows
// not shown before the command) before they have been quiet for KV_BENCH_QUIET_MS (300 ms): the
// settled paint, after every fill the window does once shown. The windows are then closed
// (a dialog as Escape closes it), and so is a message the command shows on their closing, and
// the next command follows. A command that has shown no window a second after it ran shows none
// on this book (a condition it needs does not hold, say a fund on a book without funds): it is
// named after the table; a window that has not settled in 15 seconds (not painted, or painting
// still) is counted as a fault. Each command is run
// KV_BENCH_REPS times (3); the table gives the first run, the best and the median, with the
// limit (0.2 s on a large book, 0.1 s on the sample book) that the first run and the median are
// held to. Commands that leave or replace the book, start other programs, print, change
// settings or the book without a window, or toggle a mode are named and left out.
//
// Before the table, "first window after opening": for each of a few windows that ask balances,
// a fresh process starts the program on the book and runs that command as soon as the opening
// is done (the book read, the worksheet's status shown), and the time to its settled paint.
// KV_BENCH_ONLY="RenteOverRek,BHOS" measures only those commands; KV_BENCH_TRACE=1 names each
// command on the error output before it runs.
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "KVBenchMachine.h"
#include "KVBenchProgram.h"
#include "KVBenchSpawn.h"
#include "ui/components/ribbon/TRibActionButton.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/mainwindow/KVProgramMain.h"
#include "ui/mainwindow/KZFormHost.h"
#include "ui/mainwindow/ribbon/MainRibbon.h"
#include "ui/mainwindow/TKasvoloMainForm.h"

namespace {

using namespace kv;

int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

int BenchTransactions() { return EnvInt("KV_BENCH_TRANSACTIONS", 200000); }

std::set<std::string> EnvNames(const char* name) {
  std::set<std::string> out;
  const char* v = std::getenv(name);
  if (!v) return out;
  std::stringstream s(v);
  for (std::string item; std::getline(s, item, ',');)
    if (!item.empty()) out.insert(item);
  return out;
}

// Commands of the ribbon that open no window of the program to wait for, with why.
const std::map<std::string, const char*>& LeftOut() {
  static const std::map<std::string, const char*> m = {
      {"BestandOpen", "replaces the book"},
      {"BestandSlaOp", "writes the book"},
      {"SlaBestandOpAls", "writes the book"},
      {"NewFile", "replaces the book"},
      {"Wizard", "replaces the book"},
      {"BackupOpen", "replaces the book"},
      {"BackupMake", "writes a backup"},
      {"ExitKasvolo", "ends the program"},
      {"ExitWithoutSave", "ends the program"},
      {"Tools_SaveAs290comp", "writes the book"},
      {"UitvAutoEnToek", "books transactions"},
      {"Tools_RecalcSaldos", "changes the book"},
      {"Tools_DateSort", "changes the book"},
      {"Tools_BrontypeMode", "changes the book"},
      {"Tools_Directories_Relatief", "changes the book"},
      {"Tools_ZoekEnVervangTekstBijlagen", "changes the book"},
      {"Tools_ResetFormSettings", "changes the settings"},
      {"Tools_ResetGraphs", "changes the settings"},
      {"Tools_RibbonBackup", "changes the settings"},
      {"Tools_ResetRibbonSettings", "changes the settings"},
      {"SwitchBronTypeMode", "a mode"},
      {"EuroToGulden", "a mode"},
      {"RenteBoekDatums", "a mode"},
      {"ShowInfoPanel", "a mode"},
      {"Snap", "a mode"},
      {"SetTabs", "a mode"},
      {"ButtonsBewerken", "a mode"},
      {"StartKladBlok", "another program"},
      {"StartWinExplorer", "another program"},
      {"StartHelp", "another program"},
      {"Tools_Help", "another program"},
      {"BugRapporteren", "another program"},
      {"KasvoloHomePage", "another program"},
      {"Tools_ForceUpdate", "another program"},
      {"Tools_RepairInstall", "another program"},
      {"PrintScreen", "prints"},
      {"ChangePrinterSettings", "prints"},
  };
  return m;
}

bool IsLeftOut(const std::string& name) {
  return LeftOut().count(name) || name.rfind("MultiButton_", 0) == 0 || name.rfind("Action", 0) == 0;
}

std::vector<QWidget*> ShownWindows() {
  std::vector<QWidget*> out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) out.push_back(w);
  return out;
}

// Runs one command and waits for the settled paint of the windows it opens, then closes them.
class TSettleWatch : public QObject {
public:
  struct TResult {
    bool painted = false;
    bool none = false;      // the command showed no window
    bool restless = false;  // its windows still painted after 15 seconds
    double ms = 0;      // from the command to the end of the last paint before the quiet
    bool closed = true;
    std::string title;  // of the first window opened
  };

  TResult Run(QAction* action) {
    before_.clear();
    for (QWidget* w : ShownWindows()) before_.insert(w);
    result_ = {};
    lastPaintEndNs_ = 0;
    paintQueued_ = false;
    done_ = false;
    qApp->installEventFilter(this);
    QTimer check;
    check.setInterval(10);
    QObject::connect(&check, &QTimer::timeout, [this]() { Check(); });
    check.start();
    t0_ = BenchNowNs();
    action->trigger();
    // A modal window was measured and closed inside the command; any other is waited for here.
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&loop, this]() {
      if (done_) loop.quit();
    });
    poll.start();
    if (!done_) loop.exec();
    check.stop();
    qApp->removeEventFilter(this);
    return result_;
  }

  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint && !done_)
      if (auto* w = qobject_cast<QWidget*>(o); w && !before_.count(w->window()) && !paintQueued_) {
        paintQueued_ = true;
        QTimer::singleShot(0, this, [this]() {
          paintQueued_ = false;
          lastPaintEndNs_ = BenchNowNs();
        });
      }
    return false;
  }

private:
  std::vector<QWidget*> Opened() const {
    std::vector<QWidget*> out;
    for (QWidget* w : ShownWindows())
      if (!before_.count(w)) out.push_back(w);
    return out;
  }

  void Check() {
    if (closing_) {
      CloseOne();
      return;
    }
    if (done_) {
      // What the command shows after its measured windows were closed (a message on closing
      // them, while the command is still running) is closed too.
      if (!Opened().empty()) {
        closing_ = true;
        closeTicks_ = 0;
        CloseOne();
      }
      return;
    }
    const int64_t now = BenchNowNs();
    const int64_t quietNs = static_cast<int64_t>(EnvInt("KV_BENCH_QUIET_MS", 300)) * 1000000;
    const bool settled = lastPaintEndNs_ != 0 && !paintQueued_ && now - lastPaintEndNs_ > quietNs;
    // A command that has shown no window a second after it ran opens none here; one whose
    // windows have not settled (never painted, or never quiet) is given up after 15 seconds.
    const bool none = lastPaintEndNs_ == 0 && Opened().empty() && now - t0_ > std::max<int64_t>(quietNs, 1000000000);
    const bool unsettled = now - t0_ > 15000 * int64_t{1000000};
    if (!settled && !none && !unsettled) return;
    result_.painted = settled;
    result_.none = none;
    result_.restless = unsettled && !settled && lastPaintEndNs_ != 0;
    result_.ms = settled ? static_cast<double>(lastPaintEndNs_ - t0_) / 1e6 : 0;
    const std::vector<QWidget*> opened = Opened();
    if (!opened.empty()) result_.title = opened.front()->windowTitle().toStdString();
    closing_ = true;
    closeTicks_ = 0;
    CloseOne();
  }

  // Closes one window of those the command opened, the modal one on top first, and lets the
  // event loop go on before the next (a message shown while a window opens returns first, so
  // the window's own loop has begun when it is closed). Done when none is left, or given up
  // after two seconds.
  void CloseOne() {
    const std::vector<QWidget*> opened = Opened();
    if (opened.empty() || ++closeTicks_ > 200) {
      result_.closed = result_.closed && opened.empty();
      closing_ = false;
      done_ = true;
      return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* w = modal && !before_.count(modal) ? modal : opened.back();
    if (auto* d = qobject_cast<QDialog*>(w))
      d->reject();
    else
      w->close();
  }

  std::set<QWidget*> before_;
  TResult result_;
  int64_t t0_ = 0;
  int64_t lastPaintEndNs_ = 0;
  bool paintQueued_ = false;
  bool done_ = false;
  bool closing_ = false;
  int closeTicks_ = 0;
};

// The commands of the ribbon in the order of its pages, once each, as the user finds them, then
// those of its menus (the overviews' tabs of "Boekhouding Overzichten", the special tools).
std::vector<QAction*> RibbonCommands(TKasvoloMainForm& form) {
  std::vector<QAction*> out;
  std::set<QAction*> seen;
  for (TRibActionButton* b : form.Ribbon->findChildren<TRibActionButton*>()) {
    QAction* a = b->Action();
    if (!a || seen.count(a)) continue;
    seen.insert(a);
    out.push_back(a);
  }
  for (QAction* a : form.findChildren<QAction*>())
    if (IsWiredAction(a) && !seen.count(a)) {
      seen.insert(a);
      out.push_back(a);
    }
  return out;
}

std::string Caption(const QAction* a) {
  std::string s = a->text().toStdString();
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '&') continue;
    if (s[i] == ' ' && !out.empty() && out.back() == ' ') continue;
    out += s[i];
  }
  return out;
}

void QuietApplication() {
  // A blinking caret would paint for ever.
  QApplication::setCursorFlashTime(0);
}

// --- The first window after opening, in a process of its own ------------------------------------

int FirstOnce(int argc, char** argv, const std::string& command, const std::string& book, const std::string& root) {
  QApplication app(argc, argv);
  SetUpProgramApplication(app);
  QuietApplication();
  InstallProgramFormHost();
  TStartedProgram p(book, root);
  if (!p.ok) std::_Exit(2);
  QAction* a = p.form->findChild<QAction*>(QString::fromStdString(command));
  if (!a || !a->isEnabled()) std::_Exit(3);
  TSettleWatch watch;
  const TSettleWatch::TResult r = watch.Run(a);
  std::printf("first_ms=%.3f\npainted=%d\n", r.ms, r.painted ? 1 : 0);
  std::fflush(stdout);
  // Closed, so that the next process finds the book as this one did.
  p.form->run.SaveOnClose = false;
  p.form->close();
  std::_Exit(r.painted ? 0 : 4);
}

struct TStats {
  double first = 0, best = 0, median = 0;
  bool painted = true, closed = true, none = true, restless = false;
  std::string title;
};

TStats StatsOf(const std::vector<TSettleWatch::TResult>& runs) {
  TStats s;
  std::vector<double> t;
  for (const auto& r : runs) {
    s.painted = s.painted && r.painted;
    s.closed = s.closed && r.closed;
    s.none = s.none && r.none;
    s.restless = s.restless || r.restless;
    t.push_back(r.ms);
  }
  if (t.empty()) return s;
  s.first = t.front();
  s.title = runs.front().title;
  std::sort(t.begin(), t.end());
  s.best = t.front();
  s.median = t[t.size() / 2];
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  // Without a platform chosen the windows are drawn offscreen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc >= 5 && std::strncmp(argv[1], "--kv-first=", 11) == 0)
    return FirstOnce(argc, argv, argv[1] + 11, argv[2], argv[3]);

  const int transactions = BenchTransactions();
  const int reps = std::max(1, EnvInt("KV_BENCH_REPS", 3));
  const double limitMs = transactions > 0 ? 200 : 100;
  const std::set<std::string> only = EnvNames("KV_BENCH_ONLY");
  std::printf("building the machine's book (%s)...\n",
              transactions > 0 ? (std::to_string(transactions) + " transactions").c_str() : "the sample book");
  std::fflush(stdout);
  TBenchMachine machine(transactions);

  // The first window after opening, each in a fresh process, twice.
  const std::vector<std::string> firsts = {"BronGroupJaarOver", "RenteOverRek", "Budget_Overzichten", "BHSaldos"};
  std::printf("\n%-28s %10s %10s\n", "first window after opening", "run 1", "run 2");
  for (const std::string& command : firsts) {
    if (!only.empty() && !only.count(command)) continue;
    std::printf("%-28s", command.c_str());
    for (int k = 0; k < 2; ++k) {
      const TBenchProcess r =
          SpawnBenchProcess({"bench_ribbon", "--kv-first=" + command, machine.book, machine.root, "x"});
      if (r.ok)
        std::printf(" %7.1f ms", r.values.at("first_ms"));
      else
        std::printf(" %10s", "failed");
    }
    std::printf("\n");
    std::fflush(stdout);
  }

  QApplication app(argc, argv);
  SetUpProgramApplication(app);
  QuietApplication();
  InstallProgramFormHost();
  int over = 0, failed = 0;
  {
    TStartedProgram p(machine.book, machine.root);
    if (!p.ok) {
      std::printf("the program did not start\n");
      return 1;
    }
    std::printf("\n%-28s %-44s %9s %9s %9s %7s\n", "command (ribbon)", "window", "first", "best", "median",
                "limit");
    std::vector<std::string> leftOut, opensNone;
    for (QAction* a : RibbonCommands(*p.form)) {
      const std::string name = a->objectName().toStdString();
      if (!only.empty() && !only.count(name)) continue;
      if (IsLeftOut(name) || !a->isEnabled() || !IsWiredAction(a)) {
        leftOut.push_back(name);
        continue;
      }
      if (std::getenv("KV_BENCH_TRACE")) std::fprintf(stderr, "running %s\n", name.c_str());
      std::vector<TSettleWatch::TResult> runs;
      for (int k = 0; k < reps; ++k) {
        TSettleWatch watch;
        runs.push_back(watch.Run(a));
        QApplication::processEvents();
      }
      const TStats s = StatsOf(runs);
      const std::string label = name;
      const std::string title = (s.title.empty() ? Caption(a) : s.title).substr(0, 44);
      if (s.none) {
        // On this book the command shows nothing (a condition it needs does not hold).
        opensNone.push_back(name);
        continue;
      }
      if (!s.painted) {
        std::printf("%-28s %-44s %9s\n", label.c_str(), Caption(a).c_str(),
                    s.restless ? "still painting after 15 s" : "not painted");
        ++failed;
        continue;
      }
      const bool ok = s.first <= limitMs && s.median <= limitMs;
      if (!ok) ++over;
      std::printf("%-28s %-44s %6.1f ms %6.1f ms %6.1f ms %4.0f ms  %s%s\n", label.c_str(), title.c_str(), s.first,
                  s.best, s.median, limitMs, ok ? "ok" : "TOO SLOW", s.closed ? "" : " (not closed)");
      std::fflush(stdout);
    }
    std::printf("\nleft out:");
    for (const std::string& n : leftOut)
      std::printf(" %s%s%s", n.c_str(), LeftOut().count(n) ? "=" : "", LeftOut().count(n) ? LeftOut().at(n) : "");
    std::printf("\nno window on this book:");
    for (const std::string& n : opensNone) std::printf(" %s", n.c_str());
    std::printf("\n");
  }
  std::printf("%d windows over the limit, %d windows not settled\n", over, failed);
  return 0;
}
