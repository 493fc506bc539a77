// A megabyte of Chinese text pasted into a text area, and the field left: the watch over letters
// the book's code page lacks finds what the book keeps, puts it in the field and tells it once,
// in time linear in the text (it once took the text times its distinct letters: 46 seconds for
// a megabyte, and again at every leave after one more key). Offscreen unless QT_QPA_PLATFORM
// says otherwise; no limit is checked here, the numbers are read by hand.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <cstdlib>
#include <string>

#include "KVBenchHost.h"
#include "engine/platform/KVCp1252Nearest.h"
#include "ui/platform/CodePageNotice.h"

namespace {

// About a megabyte of UTF-8: lines of 40 Chinese characters (three bytes each) and a break, or
// (`oneLine`) the same characters as one line without a break.
QString ChineseMegabyte(bool oneLine = false) {
  const QString line = QString::fromUtf8("\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97\xE7\xAC\xA6").repeated(10) +
                       (oneLine ? "" : "\n");
  QString text;
  while (text.toUtf8().size() < (1 << 20)) text += line.repeated(512);
  return text;
}

// A window with the text area and a second field to leave it for.
struct TPasteWindow {
  QDialog dialog;
  QPlainTextEdit* area = new QPlainTextEdit(&dialog);
  QLineEdit* next = new QLineEdit(&dialog);
  TPasteWindow() {
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(area);
    layout->addWidget(next);
    dialog.show();
    dialog.activateWindow();
    QApplication::processEvents();
  }
  // The user pastes the text over what the area holds.
  void Paste(const QString& text) {
    area->setFocus();
    area->selectAll();
    area->insertPlainText(text);
    QApplication::processEvents();
  }
  void Leave() {
    next->setFocus();
    QApplication::processEvents();
  }
};

void BM_KeptSpansOfAChineseMegabyte(benchmark::State& state) {
  const std::string text = ChineseMegabyte().toStdString();
  for (auto _ : state) benchmark::DoNotOptimize(kv::KeptSpans(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_KeptSpansOfAChineseMegabyte)->Unit(benchmark::kMillisecond);

// The first leave after the paste: what the book keeps is found, put in the area and told. Arg 1:
// the megabyte as one line.
void BM_LeaveAfterPastingAChineseMegabyte(benchmark::State& state) {
  const QString text = ChineseMegabyte(state.range(0) == 1);
  TPasteWindow w;
  for (auto _ : state) {
    state.PauseTiming();
    w.Paste(text);
    state.ResumeTiming();
    w.Leave();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.toUtf8().size()));
}
BENCHMARK(BM_LeaveAfterPastingAChineseMegabyte)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every later leave after one more key: nothing left to tell, the text looked at once.
void BM_LeaveAgainAfterOneKey(benchmark::State& state) {
  TPasteWindow w;
  w.Paste(ChineseMegabyte());
  w.Leave();
  for (auto _ : state) {
    state.PauseTiming();
    w.area->setFocus();
    w.area->insertPlainText(QString::fromUtf8("\xE4\xB8\xAD"));
    state.ResumeTiming();
    w.Leave();
  }
}
BENCHMARK(BM_LeaveAgainAfterOneKey)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  kv::TQuietHost host;
  kv::InstallDialogHost(&host);
  kv::InstallCodePageNotice();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  kv::InstallDialogHost(nullptr);
  return 0;
}
