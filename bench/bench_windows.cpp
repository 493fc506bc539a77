// Whole windows as the user waits for them, offscreen (QT_QPA_PLATFORM=offscreen unless another
// platform is set), on the synthetic book of 300 sources and 20 years (KVBenchMachine.h),
// 200,000 transactions unless KV_BENCH_TRANSACTIONS says otherwise, or with KV_BENCH_TRANSACTIONS=0 on
// the sample book.
//
// BM_StartUntilButtonsPainted: each iteration starts two processes of their own (this program
//   again, with --kv-once), one after the other:
//     start  the program's start as its main block runs it (the heap prepared, the application
//            with its names and Qt's Dutch texts, the program's dialog and form hosts, the main
//            window with the book on the command line, the four other long-lived windows, shown,
//            the message loop), until every worksheet button that can be seen has been painted
//            after the opening ended (the book read, its balances in the buttons, no modal
//            window left): the clock stops in the first event after the paint of the last of
//            them;
//     open   the opening alone in the same program (the book file read and all year balances,
//            no application), until it is done.
//   Both clocks run from the moment this process starts the other. start_ms and open_ms are
//   those; extra_ms = start - open, what the user waits beyond the opening itself. Inside the
//   start: main_ms when its main block begins (the program loaded and linked), shown_ms the
//   program's own stopwatch from there to the shown main window choosing its first book,
//   book_open_ms the opening (the program's own stopwatch, from its test of the file to its
//   backup, the worksheet built), first_paint_ms the first paint of a button after the opening;
//   buttons the buttons that were waited for.
// BM_AlleUntilGridPainted/0: in a program started once in this process, "Alle" (the ribbon's
//   command of the all-transactions list of the book year, as its button runs it) until the
//   list's grid has been painted holding its rows: the clock runs from the command and stops in
//   the first event after that paint; the list is then closed. rows are the grid's rows.
// BM_AlleUntilGridPainted/1: in that list, "Vanaf Start Boekhouding" (every transaction of the
//   book) until the grid has been painted with the rows it now holds, measured the same way.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "KVBenchMachine.h"
#include "KVBenchProgram.h"
#include "KVBenchSpawn.h"
#include "engine/core/KZSaldos.h"
#include "engine/mainwindow/KVRun.h"
#include "engine/storage/KVReadBookFile.h"
#include "ui/components/controls/TKasvoloButton.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/mainwindow/KVProgramMain.h"
#include "ui/mainwindow/KZDialogHost.h"
#include "ui/mainwindow/KZFormHost.h"
#include "ui/mainwindow/TKasvoloMainForm.h"
#include "ui/mainwindow/TWerkblad.h"
#include "ui/transactions/TKZOverlijstForm.h"

namespace {

using namespace kv;

int BenchTransactions() {
  const char* n = std::getenv("KV_BENCH_TRANSACTIONS");
  return n && *n ? std::max(std::atoi(n), 0) : 200000;
}

// --- The start in a process of its own ------------------------------------------------------------

// Watches the paints of the worksheet's buttons; once every button that can be seen was painted
// after the opening ended, the moment after that paint is noted and the message loop ends.
class TButtonsPaintWatch : public QObject {
public:
  TKasvoloMainForm* form = nullptr;
  int64_t doneNs = 0;
  int64_t firstPaintNs = 0;
  int buttons = 0;

  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint && form && doneNs == 0)
      if (auto* b = qobject_cast<TKasvoloButton*>(o); b && Opened()) {
        if (firstPaintNs == 0) firstPaintNs = BenchNowNs();
        painted_.insert(b);
        if (!checkQueued_) {
          checkQueued_ = true;
          QTimer::singleShot(0, this, [this]() { Check(); });
        }
      }
    return false;
  }

private:
  bool Opened() const {
    return form->run.session.BookLoaded == 1 && !form->run.OpenState.LoadingBook && form->run.book.WOS.Count() > 0 &&
           !QApplication::activeModalWidget();
  }
  void Check() {
    checkQueued_ = false;
    if (doneNs != 0 || !Opened()) return;
    int shown = 0;
    for (TKasvoloButton* b : form->Werkblad->findChildren<TKasvoloButton*>()) {
      if (!b->isVisible() || b->visibleRegion().isEmpty()) continue;
      if (!painted_.count(b)) return;
      ++shown;
    }
    if (shown == 0) return;
    doneNs = BenchNowNs();
    buttons = shown;
    QCoreApplication::exit(0);
  }

  std::set<const QObject*> painted_;
  bool checkQueued_ = false;
};

int StartOnce(int argc, char** argv, const std::string& book, const std::string& root) {
  const int64_t mainNs = BenchNowNs();
  PrepareProgramMemory();
  TStartArguments args;
  StartLoadTimer(args.LoadTimer);
  QApplication app(argc, argv);
  SetUpProgramApplication(app);
  TKZDialogHost host;
  InstallDialogHost(&host);
  InstallProgramFormHost();
  TFixedClock clock{BenchMachineNow()};
  SetBenchStartArguments(args, book, root, clock);
  TButtonsPaintWatch watch;
  app.installEventFilter(&watch);
  // A start that hangs (a question nobody answers) fails instead of waiting for ever.
  QTimer::singleShot(120000, &app, []() { QCoreApplication::exit(3); });
  int rc = 2;
  {
    TKasvoloMainForm mainForm(args);
    if (!mainForm.Terminated()) {
      watch.form = &mainForm;
      CreateProgramWindows(mainForm);
      mainForm.show();
      rc = QApplication::exec();
      watch.form = nullptr;
      std::printf("done_ns=%lld\nfirst_paint_ns=%lld\nmain_ns=%lld\nbuttons=%d\nbook_open_ms=%lld\nshown_ms=%lld\n",
                  static_cast<long long>(watch.doneNs), static_cast<long long>(watch.firstPaintNs),
                  static_cast<long long>(mainNs), watch.buttons,
                  static_cast<long long>(mainForm.run.OpenState.BookOpenMs),
                  static_cast<long long>(mainForm.ProgramStartMs));
      std::fflush(stdout);
      // The book left unsaved, its open marker cleared, so the next start finds it as this one.
      mainForm.run.SaveOnClose = false;
      mainForm.close();
    }
  }
  std::_Exit(rc == 0 && watch.doneNs != 0 ? 0 : 2);
}

int OpenOnce(const std::string& path) {
  // Not taken down: the process ends without it.
  auto* b = new TBenchBook;
  if (!b->Open(path)) std::_Exit(2);
  std::printf("done_ns=%lld\n", static_cast<long long>(BenchNowNs()));
  std::fflush(stdout);
  std::_Exit(0);
}

// Starts this program with --kv-once=<mode>; the values it printed (first_paint_ms and main_ms
// from the start), and its time from the start to the moment it noted as done in ms.
TBenchProcess SpawnWindowsOnce(const std::string& mode, const TBenchMachine& m) {
  return TimedBenchRun({"bench_windows", "--kv-once=" + mode, m.book, m.root});
}

TBenchMachine& WindowsMachine() {
  static TBenchMachine machine(BenchTransactions());
  return machine;
}

void BM_StartUntilButtonsPainted(benchmark::State& state) {
  const TBenchMachine& m = WindowsMachine();
  std::map<std::string, double> sum;
  for (auto _ : state) {
    for (const char* mode : {"start", "open"}) {
      const TBenchProcess r = SpawnWindowsOnce(mode, m);
      if (!r.ok) {
        state.SkipWithError((std::string(mode) + " failed").c_str());
        return;
      }
      sum[std::string(mode) + "_ms"] += r.ms;
      for (const auto& [k, v] : r.values) sum[k] += v;
    }
  }
  const double n = static_cast<double>(state.iterations());
  for (const auto& [k, v] : sum) state.counters[k] = v / n;
  state.counters["extra_ms"] = (sum["start_ms"] - sum["open_ms"]) / n;
}

// --- "Alle" in a program started in this process -----------------------------------------------

// Made by the first measurement that needs it, taken down before the application goes.
std::unique_ptr<TStartedProgram>& StartedProgramSlot() {
  static std::unique_ptr<TStartedProgram> p;
  return p;
}

TStartedProgram& StartedProgram() {
  if (!StartedProgramSlot()) {
    const TBenchMachine& m = WindowsMachine();
    StartedProgramSlot() = std::make_unique<TStartedProgram>(m.book, m.root);
  }
  return *StartedProgramSlot();
}

// Notes the list window when it shows and the first paint of its grid while the grid holds more
// than its header; one step of a measurement is then run in the next event.
class TListPaintWatch : public QObject {
public:
  QPointer<TKZOverlijstForm> list;
  std::function<void()> afterPaint;  // run once, in the event after the grid's paint

  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show && !list)
      if (auto* l = qobject_cast<TKZOverlijstForm*>(o)) list = l;
    if (e->type() == QEvent::Paint && list && afterPaint && list->DataGrid1) {
      auto* w = qobject_cast<QWidget*>(o);
      const TKVGridModel& m = list->DataGrid1->Model();
      if (w && (w == list->DataGrid1 || list->DataGrid1->isAncestorOf(w)) && m.GetRows() > m.FixedRows()) {
        QTimer::singleShot(0, this, [f = std::move(afterPaint)]() { f(); });
        afterPaint = nullptr;
      }
    }
    return false;
  }
};

void BM_AlleUntilGridPainted(benchmark::State& state) {
  TStartedProgram& p = StartedProgram();
  if (!p.ok) {
    state.SkipWithError("program not started");
    return;
  }
  const bool wholeBook = state.range(0) == 1;
  QAction* alle = p.form->findChild<QAction*>("All_OSList");
  if (!alle || !alle->isEnabled()) {
    state.SkipWithError("no \"Alle\"");
    return;
  }
  TListPaintWatch watch;
  qApp->installEventFilter(&watch);
  double total = 0, rows = 0;
  bool failed = false;
  for (auto _ : state) {
    watch.list = nullptr;
    int64_t t0 = 0, t1 = 0;
    auto close = [&watch]() {
      if (watch.list) watch.list->reject();
    };
    auto stop = [&t1, &rows, &watch, close]() {
      t1 = BenchNowNs();
      const TKVGridModel& m = watch.list->DataGrid1->Model();
      rows += m.GetRows() - m.FixedRows();
      close();
    };
    if (wholeBook) {
      // Once the year's list is painted, "Vanaf Start Boekhouding" in it.
      watch.afterPaint = [&t0, &watch, &failed, stop, close]() {
        QAction* all = watch.list->findChild<QAction*>("VanafStartBoekhouding");
        if (!all || !all->isEnabled()) {
          failed = true;
          close();
          return;
        }
        // The list is filled anew inside the command; the next paint of its grid shows it.
        watch.afterPaint = stop;
        t0 = BenchNowNs();
        all->trigger();
      };
    } else {
      watch.afterPaint = stop;
      t0 = BenchNowNs();
    }
    // A list that never paints is closed after a minute, and the run fails.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&failed, close]() {
      failed = true;
      close();
    });
    guard.start(60000);
    alle->trigger();
    guard.stop();
    if (failed || t1 == 0) {
      state.SkipWithError("the list's grid was not painted");
      break;
    }
    total += static_cast<double>(t1 - t0) / 1e6;
    QApplication::processEvents();
  }
  qApp->removeEventFilter(&watch);
  const double n = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  state.counters["road_ms"] = total / n;
  state.counters["rows"] = rows / n;
}

}  // namespace

int main(int argc, char** argv) {
  // Without a platform chosen the windows are drawn offscreen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc >= 4 && std::strcmp(argv[1], "--kv-once=start") == 0) return StartOnce(argc, argv, argv[2], argv[3]);
  if (argc >= 4 && std::strcmp(argv[1], "--kv-once=open") == 0) return OpenOnce(argv[2]);
  QApplication app(argc, argv);
  InstallProgramFormHost();
  benchmark::RegisterBenchmark("BM_StartUntilButtonsPainted", BM_StartUntilButtonsPainted)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(5);
  benchmark::RegisterBenchmark("BM_AlleUntilGridPainted", BM_AlleUntilGridPainted)
      ->Arg(0)
      ->Arg(1)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(5);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  StartedProgramSlot().reset();
  return 0;
}
