// The bank's balance after each line of the statements of a file (MT940 ":60F:" to ":62F:", a
// CAMT.053 Stmt): a statement gives its balance before its first line and after its last, never
// after each line. The window sets each line's balance beside the balance the book will have
// after it, so each line gets the figure in the order the lines are offered and booked: the list
// is put in date order, a day keeping the file's order (SortRecords), which may mix the lines of
// two statements of one account (a line dated before the statement it stands in).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/import/KVImportContext.h"

namespace kv {

// The own account a line's balance runs in: its number, or where it reads as no number
// ("TRIODOSBANK/0666666666", a German "37040044/0532013000") its text in capitals without blanks.
using ImportAccountKey = std::pair<int64_t, std::string>;
ImportAccountKey OwnAccountKey(const ImportRec& rec);

struct TStatementSaldo {
  std::vector<int> Lines;  // the statement's lines, by their place in ctx.ImportRecs, in file order
  std::string Rekening;    // the statement's own account, as it names it (also without lines)
  TDateTime Datum = 0;     // the statement's day, which puts the statements of an account in order
  TDateTime EindDatum = 0; // the day its closing balance holds for, by which it is told; 0 when not given
  bool OpeningKnown = false;
  double Opening = 0;      // the balance before its first line (":60F:", OPBD or PRCD)
  bool ClosingKnown = false;
  double Closing = 0;      // the balance after its last line (":62F:", CLBD)
};

// Sets `Saldo` (and `SaldoBekend`) of each line of the statements: per own account, the account's
// lines are walked in the order they are offered from the opening balance of its first statement
// (or back from its closing balance where it gives none), and each statement's own opening balance
// is held against the balance its account's lines before it give; the last line offered of a
// statement carries its closing balance. A statement missing a line then shows so at the latest on
// its own last line, and every statement of the account after it too. A line of a statement
// without either balance gets none.
// Every statement of the file `fileName` that gives both balances and does not add up with the
// lines read of it (to the cent) is noted in ctx.Mismatches, also one left without lines: its
// closing balance then differs from its opening balance, and no line of the window shows it.
// A balance beyond the amount limit (kMaxBedrag) counts as not given.
void SetStatementSaldos(TImportContext& ctx, const std::vector<TStatementSaldo>& statements,
                        const std::string& fileName);

// What the window and the end of "Alle" tell of a statement that does not add up.
std::string StatementMismatchText(const Session& session, const TStatementMismatch& m);
// The statements of the list that do not add up, one text per line ("\r" between); "" when all do.
std::string StatementMismatchesText(const TImportContext& ctx);

}  // namespace kv
