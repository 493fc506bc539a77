#include "engine/import/KVStatementSaldo.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <string>
#include <utility>

#include "engine/core/KVRegional.h"
#include "engine/import/KVImportChecks.h"
#include "engine/platform/KVFormatSettings.h"

namespace kv {

ImportAccountKey OwnAccountKey(const ImportRec& rec) {
  if (rec.EigenRekNr != 0) return {rec.EigenRekNr, std::string()};
  return {0, AccountTextKey(rec.EigenRekening)};
}

namespace {

// A balance beyond the amount limit is none: no household holds it, and its cents would not fit
// the sums below.
std::vector<TStatementSaldo> WithinTheAmountLimit(const std::vector<TStatementSaldo>& statements) {
  std::vector<TStatementSaldo> out = statements;
  for (TStatementSaldo& s : out) {
    s.OpeningKnown = s.OpeningKnown && IsValidBedrag(s.Opening);
    s.ClosingKnown = s.ClosingKnown && IsValidBedrag(s.Closing);
  }
  return out;
}

}  // namespace

void SetStatementSaldos(TImportContext& ctx, const std::vector<TStatementSaldo>& read, const std::string& fileName) {
  const std::vector<TStatementSaldo> statements = WithinTheAmountLimit(read);
  const auto rec = [&ctx](int i) -> ImportRec& { return ctx.ImportRecs[static_cast<std::size_t>(i)]; };
  const auto effect = [&rec](int i) { return rec(i).Bij ? rec(i).Bedrag : -rec(i).Bedrag; };
  // The statements that do not add up by themselves, in whole cents, in the file's order; one
  // whose lines reach beyond what cents can count (a line beyond the amount limit) cannot be told.
  std::erase_if(ctx.Mismatches, [&fileName](const TStatementMismatch& m) { return m.Bestand == fileName; });
  const auto cents = [](double v) { return static_cast<int64_t>(std::llround(v * 100)); };
  for (const TStatementSaldo& s : statements) {
    if (!s.OpeningKnown || !s.ClosingKnown) continue;
    int64_t sum = 0, closing = 0;
    bool counted = true;
    for (const int i : s.Lines) {
      const double bedrag = rec(i).Bedrag;
      counted = counted && IsValidBedrag(bedrag) &&
                !__builtin_add_overflow(sum, rec(i).Bij ? cents(bedrag) : -cents(bedrag), &sum);
    }
    if (!counted || __builtin_add_overflow(cents(s.Opening), sum, &closing) || closing == cents(s.Closing)) continue;
    ctx.Mismatches.push_back({fileName, s.Rekening, s.EindDatum > 0 ? s.EindDatum : s.Datum,
                              static_cast<int>(s.Lines.size()), s.Opening, s.Closing, static_cast<double>(sum) / 100});
  }
  // The statements by their day, the file's order within a day; grouped by the account of their
  // lines (a statement without lines has nothing to set), an account that reads as no number by
  // its text.
  std::vector<std::size_t> byDay(statements.size());
  std::iota(byDay.begin(), byDay.end(), std::size_t{0});
  std::stable_sort(byDay.begin(), byDay.end(),
                   [&statements](std::size_t a, std::size_t b) { return statements[a].Datum < statements[b].Datum; });
  std::map<ImportAccountKey, std::vector<std::size_t>> accounts;
  for (const std::size_t s : byDay)
    if (!statements[s].Lines.empty()) accounts[OwnAccountKey(rec(statements[s].Lines.front()))].push_back(s);

  for (const auto& [account, own] : accounts) {
    // The balance before each statement as the account's lines before it give it, from the first
    // statement that has a balance; the difference with the statement's own balance.
    std::vector<double> sums(own.size(), 0);
    for (std::size_t k = 0; k < own.size(); ++k)
      for (const int i : statements[own[k]].Lines) sums[k] += effect(i);
    std::size_t anchor = own.size();
    double start = 0;  // the balance before the account's first statement
    for (std::size_t k = 0; k < own.size() && anchor == own.size(); ++k) {
      const TStatementSaldo& s = statements[own[k]];
      if (s.OpeningKnown) start = s.Opening;
      else if (s.ClosingKnown) start = s.Closing - sums[k];
      else continue;
      anchor = k;
      for (std::size_t j = 0; j < k; ++j) start -= sums[j];
    }
    if (anchor == own.size()) continue;  // no balance at all
    // Per statement: whether it has a balance, the difference of its own balance with the one its
    // account's lines before it give, and the difference of its closing balance with the one its
    // opening balance and its lines give (the statement does not add up: a line is missing).
    struct TDifference {
      bool Known = false;
      double Opening = 0;
      double Closing = 0;
    };
    std::map<std::size_t, TDifference> difference;
    double before = start;
    for (std::size_t k = 0; k < own.size(); ++k) {
      const TStatementSaldo& s = statements[own[k]];
      TDifference& d = difference[own[k]];
      if (s.OpeningKnown) {
        d = {true, s.Opening - before, s.ClosingKnown ? s.Closing - (s.Opening + sums[k]) : 0};
      } else if (s.ClosingKnown) {
        d = {true, s.Closing - (before + sums[k]), 0};
      }
      before += sums[k];
    }
    // The account's lines in the order they are offered: by date, the file's order within a day.
    std::vector<std::pair<int, std::size_t>> lines;  // line, statement
    for (const std::size_t s : own)
      for (const int i : statements[s].Lines) lines.emplace_back(i, s);
    std::sort(lines.begin(), lines.end(), [&rec](const auto& a, const auto& b) {
      const double da = rec(a.first).BoekDatum, db = rec(b.first).BoekDatum;
      return da != db ? da < db : a.first < b.first;
    });
    // The last line offered of each statement carries its closing balance: a statement that does
    // not add up shows so at the latest there, also the account's last or only one.
    std::map<std::size_t, int> last;  // statement -> its last line offered
    for (const auto& [i, s] : lines) last[s] = i;
    double saldo = start;
    for (const auto& [i, s] : lines) {
      saldo += effect(i);
      const TDifference& d = difference[s];
      if (!d.Known) continue;
      rec(i).Saldo = saldo + d.Opening + (last[s] == i ? d.Closing : 0);
      rec(i).SaldoBekend = true;
    }
  }
}

std::string StatementMismatchText(const Session& session, const TStatementMismatch& m) {
  const TFormatSettings& fs = session.Regional.UserFormatSettings;
  const std::string head = "Afschrift" + (m.Datum > 0 ? " van " + FormatDateTime(fs.ShortDateFormat, m.Datum, fs) : "") +
                           (m.Rekening.empty() ? "" : " van rekening " + m.Rekening);
  const std::string missing = FormatBedragValuta(session, m.Closing - m.Opening - m.Regelsom);
  if (m.Regels == 0)
    return head + " bevat geen overschrijvingen, maar het beginsaldo (" + FormatBedragValuta(session, m.Opening) +
           ") verschilt van het eindsaldo (" + FormatBedragValuta(session, m.Closing) +
           "): er ontbreken overschrijvingen van " + missing + ".";
  return head + " sluit niet: het beginsaldo " + FormatBedragValuta(session, m.Opening) + " met de " +
         std::to_string(m.Regels) + " ingelezen overschrijving(en) geeft " +
         FormatBedragValuta(session, m.Opening + m.Regelsom) + ", het eindsaldo is " +
         FormatBedragValuta(session, m.Closing) + ": er ontbreken overschrijvingen van " + missing + ".";
}

std::string StatementMismatchesText(const TImportContext& ctx) {
  std::string out;
  for (const TStatementMismatch& m : ctx.Mismatches) out += (out.empty() ? "" : "\r") + StatementMismatchText(ctx.session, m);
  return out;
}

}  // namespace kv
