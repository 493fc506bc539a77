/*
 * Maps the budget record's fields to their byte offsets in one list that serves both reading and
 * writing.
 */
#include "engine/core/records/Budget.h"

namespace kv {
namespace {

template <class IO, class R>
void BudgetFields(IO& io, R& r) {
  io.Num(0, r.Marker);
  io.Num(4, r.Bronnummer);
  io.Num(6, r.Jaar);
  io.Num(8, r.Budgettype);
  io.Num(9, r.Jaarbudget);
  io.Num(17, r.Maandbudget);
  // Twelve doubles of 8 bytes fill 25..120, so the next field starts at 121.
  io.Num(25, r.Maandbedragen);
  io.Num(121, r.OpmerkingNummer);
  io.Skip(125, 36);
}

}  // namespace

void ReadRecord(const uint8_t* src, Budget& r) {
  detail::ReadFields(src, r, [](auto& io, auto& rec) { BudgetFields(io, rec); });
}

void WriteRecord(const Budget& r, uint8_t* dst) {
  detail::WriteFields(r, dst, [](auto& io, auto& rec) { BudgetFields(io, rec); });
}

}  // namespace kv
