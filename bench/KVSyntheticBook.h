// A synthetic household book for measurements: N transactions over Y book years between S
// sources, with groups, funds and counterparties, made from a fixed seed so that every run
// builds the same book. It is written through the program's own book writer.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/storage/KVBookFile.h"

namespace kv {

struct TSyntheticBookSpec {
  int Transactions = 200000;
  int Sources = 60;       // sources besides the four of every fund
  int FirstYear = 2015;
  int Years = 10;
  int GroupsPerYear = 8;
  int Funds = 3;
  int Relaties = 400;
  uint32_t Seed = 20240615;
};

// Empties the book of `ctx` and fills it; the transactions lie between 1 January of the first
// year and 31 December of the last, so the session's clock should stand after that.
void BuildSyntheticBook(TBookFileContext& ctx, const TSyntheticBookSpec& spec);

// Builds the book and saves it as ctx.session.DataFolder + DataFileName without password.
// True when the file was written.
bool WriteSyntheticBook(TBookFileContext& ctx, const TSyntheticBookSpec& spec);

// Writes the book of `ctx` without password, its open marker set, as an earlier version's save
// wrote it after sessions that booked before the last transaction and deleted some: each listed
// transaction carries the number its session gave it, `number(place)`, where this version writes
// its place. True when the file was written.
bool WriteAsEarlierSessionsLeftIt(TBookFileContext& ctx, const std::function<int32_t(int32_t place)>& number);

}  // namespace kv
