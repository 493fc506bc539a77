// Adds groups to the small test books of BookBuilder: a group entry per year with its members
// in the order given, its type and source-type mask, and the group lines kept built, so that
// the routines that go from an entry to the entry of another year find it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/core/KVBook.h"

namespace kv {

class GroepBuilder {
public:
  explicit GroepBuilder(Book& book) : book_(book) {}

  // A group entry of `year` holding `leden` as its members, in that order.
  int Groep(const std::string& naam, int year, std::initializer_list<int> leden, uint8_t groeptype = 0);
  // The same group (one line) in every book year, with the same members; returns the entry of
  // the first book year.
  int GroepInAlleJaren(const std::string& naam, std::initializer_list<int> leden, uint8_t groeptype = 0);

  // The start balance a source has in a year, and whether it is carried over from the year before.
  void Startsaldo(int bron, int year, double saldo, bool gekoppeld = false);

private:
  Book& book_;
};

}  // namespace kv
