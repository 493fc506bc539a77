/*
 * Brings a logout request and SIGTERM together in one callback, which learns the kind of ending.
 * The signal travels through a socket pair, so the callback runs in the event loop and not inside
 * the signal handler.
 */
#include "ui/mainwindow/KZSessionEnd.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace kv {

namespace {

// The signal handler may only write to a pipe; the event loop reads it.
int signalPipe[2] = {-1, -1};

void OnSigterm(int) {
  const char c = 1;
  [[maybe_unused]] const ssize_t n = ::write(signalPipe[0], &c, 1);
}

}  // namespace

TKZSessionEnd::TKZSessionEnd(std::function<void(TSessionEndKind)> endSession, QObject* parent)
    : QObject(parent), endSession_(std::move(endSession)) {
  // Direct, because the session manager must be answered before the signal returns.
  connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &TKZSessionEnd::CommitData, Qt::DirectConnection);
  // The pair is shared by the whole process and made once; a later object reuses it. If making it
  // fails, no SIGTERM handler is installed.
  if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return;
  notifier_ = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this]() {
    char c = 0;
    [[maybe_unused]] const ssize_t n = ::read(signalPipe[1], &c, 1);
    Terminate();
  });
  struct sigaction action {};
  action.sa_handler = OnSigterm;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
}

TKZSessionEnd::~TKZSessionEnd() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  ::sigaction(SIGTERM, &action, nullptr);
}

void TKZSessionEnd::Terminate() {
  if (ended_) return;
  // Set before the callback, so a request arriving while it runs is ignored.
  ended_ = true;
  endSession_(TSessionEndKind::Terminate);
}

void TKZSessionEnd::CommitData(QSessionManager& manager) {
  if (ended_) return;
  const bool interactive = manager.allowsInteraction();
  endSession_(interactive ? TSessionEndKind::Interactive : TSessionEndKind::Silent);
  if (interactive) manager.release();
}

}  // namespace kv
