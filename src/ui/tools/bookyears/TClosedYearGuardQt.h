// The closed-year guard of the running program: asks through the closed-year window whether a
// change in a closed year may go ahead, with the open book's settings and the session's answers.
#pragma once

#include "engine/core/KVBookEvents.h"

namespace kv {

class Book;
class Session;

class TQtClosedYearGuard : public TClosedYearGuard {
public:
  // Book and session must outlive the guard.
  TQtClosedYearGuard(const Book& book, Session& session) : book_(book), session_(session) {}
  bool CheckLocked(bool showCancelAll, const std::string& what, TDateTime date) override;

private:
  const Book& book_;
  Session& session_;
};

}  // namespace kv
