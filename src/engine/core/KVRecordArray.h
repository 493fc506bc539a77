// The 1-based arrays in which a book holds its records: entry 0 always exists and stays
// empty (a few tables use it as scratch), entries 1..Count() are the records.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace kv {

template <class T>
class TRecordArray {
public:
  TRecordArray() : items_(1) {}

  int Count() const { return static_cast<int>(items_.size()) - 1; }
  bool Valid(int index) const { return index >= 1 && index <= Count(); }

  // Entries 0..Count(); anything else is a programming error.
  T& operator[](int index) { return items_.at(Checked(index)); }
  const T& operator[](int index) const { return items_.at(Checked(index)); }

  // Appends a record and returns its index (Count() afterwards).
  int Add(const T& record = T{}) {
    items_.push_back(record);
    return Count();
  }
  // Removes entry `index` (1..Count()); the later entries move one place down.
  void Delete(int index) {
    if (!Valid(index)) throw std::out_of_range("record index " + std::to_string(index));
    items_.erase(items_.begin() + index);
  }
  // Sets the count; new entries are empty records, entries past the count are dropped.
  void SetCount(int count) { items_.resize(static_cast<std::size_t>(count < 0 ? 0 : count) + 1); }
  void Clear() { items_.assign(1, T{}); }

  // Entries 1..Count(), for range-for.
  auto begin() { return items_.begin() + 1; }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin() + 1; }
  auto end() const { return items_.end(); }

private:
  std::size_t Checked(int index) const {
    if (index < 0) throw std::out_of_range("record index " + std::to_string(index));
    return static_cast<std::size_t>(index);
  }
  std::vector<T> items_;
};

}  // namespace kv
