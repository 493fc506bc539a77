/*
 * Reads local time to the millisecond; the whole part is the day, which Today keeps.
 */
#include "engine/platform/KVClock.h"

#include <cmath>
#include <ctime>
#include <sys/time.h>

namespace kv {

TDateTime TClock::Today() const { return std::floor(Now()); }

TDateTime TSystemClock::Now() const {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  std::tm lt{};
  const time_t secs = tv.tv_sec;
  localtime_r(&secs, &lt);
  // tm counts years from 1900 and months from 0.
  return EncodeDate(lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday) +
         EncodeTime(lt.tm_hour, lt.tm_min, lt.tm_sec, static_cast<int>(tv.tv_usec / 1000));
}

}  // namespace kv
