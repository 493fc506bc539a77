// A listener that counts what a book's channel tells it: each call, each source and each kind of
// records, and the ends of operations (ChangesDone). Subscribes while it exists.
#pragma once

#include <map>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVBookEvents.h"

namespace kv::test {

class CountingListener : public TBookListener {
public:
  explicit CountingListener(const Book& book) : events_(book.Events) {
    if (events_) events_->Subscribe(this);
  }
  ~CountingListener() override {
    if (events_) events_->Unsubscribe(this);
  }
  CountingListener(const CountingListener&) = delete;
  CountingListener& operator=(const CountingListener&) = delete;

  void SourceChanged(int bron) override { ++sources[bron]; ++calls; }
  void RecordsChanged(TRecordKind kind) override { ++kinds[kind]; ++calls; }
  void SettingsChanged() override { ++settings; ++calls; }
  void YearsChanged() override { ++years; ++calls; }
  void BookReplaced() override { ++replaced; ++calls; }
  void ChangesDone() override { ++done; }

  void Reset() {
    sources.clear();
    kinds.clear();
    settings = years = replaced = calls = done = 0;
  }
  // Every source told at most once and every kind at most once.
  bool EachOnce() const {
    for (const auto& [bron, n] : sources)
      if (n != 1) return false;
    for (const auto& [kind, n] : kinds)
      if (n != 1) return false;
    return settings <= 1 && years <= 1 && replaced <= 1;
  }

  std::map<int, int> sources;
  std::map<TRecordKind, int> kinds;
  int settings = 0, years = 0, replaced = 0;
  int calls = 0;  // every call but ChangesDone
  int done = 0;   // ChangesDone

private:
  TBookEvents* events_;
};

}  // namespace kv::test
