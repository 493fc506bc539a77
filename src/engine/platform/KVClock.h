// "Now" and "today" for the whole program come from a clock, so that tests can fix the date.
#pragma once

#include "engine/platform/KVDateCore.h"

namespace kv {

class TClock {
public:
  virtual ~TClock() = default;
  virtual TDateTime Now() const = 0;
  TDateTime Today() const;
};

// The local wall clock of the machine.
class TSystemClock final : public TClock {
public:
  TDateTime Now() const override;
};

// A clock that stands still at the moment it is given (tests, reproducible runs).
class TFixedClock final : public TClock {
public:
  explicit TFixedClock(TDateTime now) : now_(now) {}
  TDateTime Now() const override { return now_; }
  void Set(TDateTime now) { now_ = now; }

private:
  TDateTime now_;
};

}  // namespace kv
