// The program started in the benchmark's own process on the machine's book, as its main block
// starts it (the main window with the book on the command line and its long-lived windows,
// shown), waited for until the opening is done: the book read, the worksheet's status shown and
// no modal window left. The application must exist; the program's dialog host is installed
// while it lives.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>

#include <memory>
#include <string>

#include "KVBenchMachine.h"
#include "ui/mainwindow/KVProgramMain.h"
#include "ui/mainwindow/KZDialogHost.h"
#include "ui/mainwindow/TKasvoloMainForm.h"

namespace kv {

struct TStartedProgram {
  TFixedClock clock{BenchMachineNow()};
  TKZDialogHost host;
  std::unique_ptr<TKasvoloMainForm> form;
  bool ok = false;

  TStartedProgram(const std::string& book, const std::string& root) {
    InstallDialogHost(&host);
    TStartArguments args;
    SetBenchStartArguments(args, book, root, clock);
    form = std::make_unique<TKasvoloMainForm>(args);
    if (form->Terminated()) return;
    CreateProgramWindows(*form);
    form->show();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 120000 && !Opened()) QApplication::processEvents(QEventLoop::AllEvents, 50);
    QApplication::processEvents();
    ok = Opened() && form->run.book.WOS.Count() > 0;
  }
  ~TStartedProgram() {
    if (form) {
      form->run.SaveOnClose = false;
      form->close();
      form.reset();
    }
    InstallDialogHost(nullptr);
  }
  TStartedProgram(const TStartedProgram&) = delete;
  TStartedProgram& operator=(const TStartedProgram&) = delete;

  bool Opened() const {
    return form->run.session.BookLoaded == 1 && !form->StartupInfo->text().isEmpty() &&
           !QApplication::activeModalWidget();
  }
};

}  // namespace kv
