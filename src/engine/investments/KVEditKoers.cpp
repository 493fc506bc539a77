#include "engine/investments/KVEditKoers.h"

#include <algorithm>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZBelfondsSaldos.h"
#include "engine/core/KZBelfondsen.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/platform/KZUtilsText.h"

namespace kv {

TEditKoersModel::TEditKoersModel(Book& book, Session& session)
    : book_(book), session_(session), startYear_(session.CurBoekjaar), endYear_(session.CurBoekjaar) {}

std::vector<std::string> TEditKoersModel::FundNames(bool yearOnly) const {
  TStringList list;
  if (yearOnly)
    FillBelfondsList(book_, list, session_.CurBoekjaar);
  else
    FillBelfondsListRange(book_, list, EncodeDate(book_.FirstBoekjaar, 1, 1), EncodeDate(book_.LastBoekjaar, 12, 31));
  return std::vector<std::string>(list.begin(), list.end());
}

void TEditKoersModel::SetFonds(int fonds) {
  fonds_ = book_.Belfondsen.Valid(fonds) ? fonds : 0;
  Fill();
}

void TEditKoersModel::SetPeriod(int startYear, int endYear) {
  if (startYear < book_.FirstBoekjaar || endYear > book_.LastBoekjaar || endYear < startYear) {
    startYear = endYear = session_.CurBoekjaar;
  }
  startYear_ = startYear;
  endYear_ = endYear;
  Fill();
}

void TEditKoersModel::Fill() {
  rows_.clear();
  if (!book_.Belfondsen.Valid(fonds_)) return;
  const belegingsfondsen& f = book_.Belfondsen[fonds_];
  const bool euro = session_.InputEuro != 0;
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;
  for (const TWOSNode* t = book_.FirstWOS(); t; t = t->Next()) {
    if (t->Boekjaar < startYear_ || t->Boekjaar > endYear_ || t->OSCode != 0) continue;
    if (t->VanBron != f.KoersBronNr && t->NaarBron != f.KoersBronNr) continue;
    TKoersRow row;
    row.Handle = book_.WOS.HandleOf(t);
    row.Datum = t->Datum;
    row.Omschrijving = t->Omschrijving;
    if (f.Obligatie) {
      row.Koers = t->PrijsPerAandeel * 100;
      row.KoersText = FloatToTextDec(2, row.Koers, fs);
    } else {
      row.Koers = EuroToValuta(session_, euro, t->PrijsPerAandeel);
      row.KoersText = FormatKoers(session_, f, euro, t->PrijsPerAandeel);
    }
    rows_.push_back(row);
  }
}

bool TEditKoersModel::DeleteRow(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return false;
  WOSPointer w = book_.WOS.Resolve(rows_[static_cast<std::size_t>(row)].Handle);
  if (!w) return false;
  if (YearLocked(book_, false, "Koerswijziging verwijderen", w->Datum)) {
    session_.ClosedYearAllowOnce = 0;
    return false;
  }
  const int year = w->Boekjaar;
  const bool deleted = DeleteWOS(book_, w, true, true, false);
  session_.ClosedYearAllowOnce = 0;
  if (deleted) NoteChange(year);
  Fill();
  return deleted;
}

void TEditKoersModel::NoteChange(int year) {
  changed_ = true;
  if (firstChangedYear_ == 0 || year < firstChangedYear_) firstChangedYear_ = year;
}

void TEditKoersModel::Close() {
  if (!changed_ || !book_.Belfondsen.Valid(fonds_)) return;
  TBookEventBatch batch(book_);
  const int from = std::max(firstChangedYear_ != 0 ? firstChangedYear_ : book_.FirstBoekjaar, book_.FirstBoekjaar);
  RebuildBelfonds(book_, session_, from, fonds_, true);
  UpdateBelfondsKoers(book_, fonds_);
}

std::string TEditKoersModel::Caption() const {
  const std::string naam = book_.Belfondsen.Valid(fonds_) ? book_.Belfondsen[fonds_].Naam : "";
  return "Koersen beleggingsfonds \"" + naam + "\" bewerken.";
}

std::string TEditKoersModel::ChartTitle() const {
  const std::string naam = book_.Belfondsen.Valid(fonds_) ? book_.Belfondsen[fonds_].Naam : "";
  return "Koersverloop \"" + naam + "\"";
}

}  // namespace kv
