// The end of the desktop session: the session manager's request to save (logout) and the
// SIGTERM signal both close the main window, which saves the book. The save question is asked
// only when the session manager lets the program talk to the user; otherwise, and after a
// SIGTERM, every question gets its careful answer.
#pragma once

#include <QObject>
#include <functional>

class QSessionManager;
class QSocketNotifier;

namespace kv {

// How the program is asked to end.
enum class TSessionEndKind {
  Interactive,  // the desktop session ends and the user may be asked
  Silent,       // the desktop session ends and nobody can answer
  Terminate     // SIGTERM: the program must end, nobody can answer
};

class TKZSessionEnd : public QObject {
  Q_OBJECT
public:
  explicit TKZSessionEnd(std::function<void(TSessionEndKind)> endSession, QObject* parent = nullptr);
  ~TKZSessionEnd() override;

  // What a SIGTERM does, without the signal (tests).
  void Terminate();

private:
  void CommitData(QSessionManager& manager);

  std::function<void(TSessionEndKind)> endSession_;
  QSocketNotifier* notifier_ = nullptr;
  bool ended_ = false;
};

}  // namespace kv
