#include "engine/storage/KVStoreFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>


#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/KVCodeer.h"
#include "engine/core/KVCryptoPrimitives.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KVRijnDaelEncrypt.h"
#include "engine/platform/KVFmxUtils.h"
#include "engine/platform/KVSafeFile.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KVBinary.h"
#include "engine/storage/KVBackups.h"
#include "engine/storage/KVLoadProgress.h"
#include "engine/storage/KVPasswords.h"

namespace kv {

namespace {

constexpr const char* kStoreFilesModule = "KZAlgFunkties";

// Lays out the blocks of a book image and hands them on in pieces of about a megabyte, so that
// the whole image never stands in memory. After the first `header` bytes every piece but the
// last is a whole number of `unit` bytes: the blocks the ciphers work in.
class TImageWriter {
public:
  // Gets the next piece: its bytes may be changed in place (enciphered) before they are written.
  using TSink = std::function<void(uint8_t* p, std::size_t n)>;

  static constexpr std::size_t kChunk = 131 * 8000;  // 1,048,000 bytes
  static_assert(kScrambleBlockSize == 8000 && kScrambleBlockSize % 16 == 0, "whole blocks of both ciphers");

  TImageWriter(std::size_t header, std::size_t unit, TSink sink)
      : header_(header), unit_(unit), sink_(std::move(sink)) {
    Reserve(kChunk + 65536);
  }
  ~TImageWriter() { Wipe(); }
  TImageWriter(const TImageWriter&) = delete;
  TImageWriter& operator=(const TImageWriter&) = delete;

  // Room for the next n bytes, zeroed: the caller fills them, short strings only in part.
  uint8_t* Grow(std::size_t n) {
    if (len_ >= kChunk) Pass(false);
    if (len_ + n > cap_) Reserve(std::max(2 * cap_, len_ + n));
    uint8_t* q = buf_.get() + len_;
    std::memset(q, 0, n);
    len_ += n;
    return q;
  }
  void Int32(int32_t v) { PutInt32(Grow(4), v); }
  void Byte(uint8_t v) { *Grow(1) = v; }
  void Str(int n, const std::string& s) { PutShortString(Grow(static_cast<std::size_t>(n) + 1), n, s); }
  void Bytes(const uint8_t* p, std::size_t n) { std::memcpy(Grow(n), p, n); }
  template <class R>
  void Record(const R& r) {
    WriteRecord(r, Grow(R::kSize));
  }
  // Int32 count, then the records.
  template <class R>
  void Counted(const TRecordArray<R>& table) {
    Int32(table.Count());
    for (const R& r : table) Record(r);
  }
  // Hands on what is left.
  void Finish() { Pass(true); }
  std::size_t Written() const { return passed_ + len_; }

private:
  void Reserve(std::size_t cap) {
    std::unique_ptr<uint8_t[]> bigger(new uint8_t[cap]);
    if (len_ > 0) std::memcpy(bigger.get(), buf_.get(), len_);
    Wipe();
    buf_ = std::move(bigger);
    cap_ = cap;
  }
  // Hands on every byte (`all`), or the longest front that ends on a block boundary.
  void Pass(bool all) {
    std::size_t cut = len_;
    if (!all) {
      const std::size_t plain = passed_ < header_ ? std::min(header_ - passed_, len_) : 0;
      cut = plain + (len_ - plain) / unit_ * unit_;
    }
    if (cut == 0) return;
    sink_(buf_.get(), cut);
    passed_ += cut;
    std::memmove(buf_.get(), buf_.get() + cut, len_ - cut);
    len_ -= cut;
  }
  // The plain bytes of a protected book do not stay behind in freed memory.
  void Wipe() {
    volatile uint8_t* p = buf_.get();
    for (std::size_t i = 0; i < cap_; ++i) p[i] = 0;
  }

  std::size_t header_;
  std::size_t unit_;
  TSink sink_;
  std::unique_ptr<uint8_t[]> buf_;
  std::size_t cap_ = 0;
  std::size_t len_ = 0;
  std::size_t passed_ = 0;
};

const std::string& ImportFile(const std::vector<std::string>& table, std::size_t i) {
  static const std::string kNone;
  return i < table.size() ? table[i] : kNone;
}

bool ConnectionStored(const WVerbindingen& v) { return v.VanBron != 0 && v.NaarBron != 0; }
bool MarkStored(const ImportedRec& r) { return r.Bank >= 1 && r.Bank <= 100 && r.Code >= 1; }

// The scheme a save writes is the file state's (see TBookFileState): a book without password is
// no AES book, and the settings block's flag is stamped from the state. An AES book without its
// key would give a file that no password opens: that save fails instead of protecting the book
// otherwise than the user chose.
struct TSettledProtection {
  std::string CurrentPassword;
  std::string FullPassword;
  bool Aes = false;
  bool Whole = true;  // the password is the whole one the user types (stamped, WholePasswordStamp)
  ~TSettledProtection() {
    BurnBytes(CurrentPassword.data(), CurrentPassword.size());
    BurnBytes(FullPassword.data(), FullPassword.size());
  }
};

void SettlePasswordScheme(const TBookFileState& st, TSettledProtection& p) {
  p.CurrentPassword = st.CurrentPassword;
  p.FullPassword = st.FullPassword;
  p.Aes = st.IsAESBook;
  // A password an earlier version cut, still in use, is saved as it is: the next opening takes
  // the whole typed password by its first 16 characters again.
  p.Whole = !st.PasswordMayBeCut;
  if (p.CurrentPassword.empty() || IsNoPassword(p.CurrentPassword)) {
    p.CurrentPassword = kGeenWachtwoord;
    p.Aes = false;
  }
  if (p.Aes && p.FullPassword.empty())
    throw std::runtime_error("Het AES-wachtwoord van de boekhouding ontbreekt; de boekhouding is niet opgeslagen.");
  if (!p.Aes) p.FullPassword.clear();
}

// The ids of the pictures some source in the book years, a group or a formula uses.
std::unordered_set<int32_t> UsedBitmapIds(const Book& book) {
  std::unordered_set<int32_t> used;
  const int first = std::max(book.FirstBoekjaar, kFirstTableYear);
  const int last = std::min(book.LastBoekjaar, kLastTableYear);
  for (const WBronnen& b : book.Bronnen)
    for (int y = first; y <= last; ++y) used.insert(b.BitmapNummer[static_cast<std::size_t>(YearSlot(y))]);
  for (const WGroepen& g : book.Groepen) used.insert(g.BitmapNummer);
  for (const WFormula& f : book.Formules) used.insert(f.BitmapNummer);
  return used;
}

bool BitmapStored(const WBitmaps& p, const std::unordered_set<int32_t>& used) {
  return p.Nummer > 0 && used.count(p.Nummer) != 0;
}

}  // namespace

TSaveStamp NewSaveStamp(const TClock& clock) {
  std::random_device rd;
  // The clock in milliseconds (about 3.9e12 today) fits 64 bits; only its low 32 bits seed.
  const double ms = clock.Now() * 86400000.0;
  const uint64_t wide = ms > 0 && ms < 1.8e19 ? static_cast<uint64_t>(ms) : 0;
  std::mt19937 gen(rd() ^ static_cast<uint32_t>(wide));
  std::uniform_int_distribution<int> byte(0, 254);
  TSaveStamp s;
  s.RandomByte1 = static_cast<uint8_t>(byte(gen));
  s.RandomByte2 = static_cast<uint8_t>(byte(gen));
  s.LastDate = clock.Now();
  return s;
}

bool BookIsEmpty(const Book& book) {
  // Every table counts: a book holding only documents, cars or formulas is still somebody's
  // book, and an empty book may be deleted at saving.
  const int records = book.Bronnen.Count() + book.Groepen.Count() + book.Bitmaps.Count() + book.WOSRemarks.Count() +
                      book.Belfondsen.Count() + book.AutoWOS.Count() + book.Relaties.Count() +
                      book.Formules.Count() + book.Verbindingen.Count() + book.Selecties.Count() +
                      book.Budgetten.Count() + book.Bezittingen.Count() + book.Woningen.Count() +
                      book.GLWTypes.Count() + book.GLWStanden.Count() + book.AutoVerbruiken.Count() +
                      book.Autos.Count() + book.DigiDocs.Count() + book.ImportLabels.Count() +
                      book.ImportedRecs.Count();
  return records == 0 && book.WOS.Count() == 0 && book.FirstWOS() == nullptr && book.ToekWOSCount() <= 0;
}

int32_t CountUsedBitmaps(Book& book) {
  const std::unordered_set<int32_t> used = UsedBitmapIds(book);
  int32_t count = 0;
  for (WBitmaps& p : book.Bitmaps) {
    if (BitmapStored(p, used)) ++count;
    else p.Nummer = -1;
  }
  return count;
}

void StoreBankFormatExtras(const TRecordArray<WBankFormat>& formats,
                           decltype(TBookTables::BankFormatExtras)& extras) {
  for (int k = 0; k < kBankFormatExtraCount; ++k) {
    const int id = kFirstOwnBankFormat + k;
    if (!formats.Valid(id)) continue;
    const WBankFormat& f = formats[id];
    uint8_t* e = extras[static_cast<std::size_t>(k)].data();
    PutShortString(e, 30, f.KorteNaam);
    PutShortString(e + 31, 200, f.FilterBestand);
    e[232] = f.MetNaam;
    e[233] = f.MetCode;
    e[234] = f.MetSepa;
  }
}

TListedLayout::TListedLayout(const Book& book) : book_(book) {
  if (!book.Opties.ShowRenteDate || !book.WOS.IsSearchableByDate()) return;
  moves_ = RedateMoves(book, false);
  byBoekDatum_ = true;
  for (const auto& [t, boekDatum] : moves_)
    if (!IsTableYear(YearOf(boekDatum))) byBoekDatum_ = false;
  if (!byBoekDatum_) return;
  int32_t place = 0;
  for (const TWOSNode* p = book.FirstWOS(); p; p = p->Next()) {
    const uint32_t slot = book.WOS.HandleOf(p).Slot;
    if (slot >= placeOfSlot_.size()) placeOfSlot_.resize(std::max<std::size_t>(slot + 1, 2 * placeOfSlot_.size()), 0);
    placeOfSlot_[slot] = ++place;
  }
}

void TListedLayout::ForEach(const std::function<void(const TWOSNode&, const TPlace&)>& f) const {
  TPlace where;
  if (byBoekDatum_) {
    book_.WOS.ForEachRedated(moves_, [this, &f, &where](const TWOSNode& t, double datum) {
      ++where.Number;
      where.Datum = datum;
      where.Shown = placeOfSlot_[book_.WOS.HandleOf(&t).Slot];
      f(t, where);
    });
    return;
  }
  for (const TWOSNode* p = book_.FirstWOS(); p; p = p->Next()) {
    ++where.Number;
    where.Datum = p->Datum;
    f(*p, where);
  }
}

void TListedLayout::Write(const Overschrijvingen& t, const TPlace& where, uint8_t* p) {
  if (where.Datum == t.Datum)
    WriteRecord(t, p);
  else
    WriteRecordDated(t, where.Datum, static_cast<uint16_t>(YearOf(where.Datum)), p);
  PutInt32(p + kNumberAt, where.Number);
  if (where.Shown != 0) PutInt32(p + Overschrijvingen::kRentePlaatsAt, where.Shown);
}

namespace {

// What a save writes that does not stand in the book's records as they are, worked out without
// changing anything: the settings as the file holds them (taken back from the running program
// and from `window`, stamped with the moment and the open marker, the AES flag from the
// protection), the protection, the pictures written (those in use), the table of the own bank
// formats and the number of bank formats whose import files are written. A save takes them into
// the book once the file is written (TakeSettled); the look whether the book changed only lays
// them out, so the book stays as the look found it.
struct TSettledImage {
  TOpties Opties;
  TSettledProtection Protection;
  std::unordered_set<int32_t> UsedBitmaps;
  decltype(TBookTables::BankFormatExtras) BankFormatExtras{};
  int BankFormats = 0;
};

void SettleImage(const TBookFileContext& ctx, bool closing, const TSaveStamp& stamp, const TMainWindowSettings* window,
                 TSettledImage& s) {
  SettlePasswordScheme(ctx.state, s.Protection);
  s.Opties = ctx.book.Opties;
  TOpties& o = s.Opties;
  o.UseRijndael = s.Protection.Aes;
  GetKVSettings(o, ctx.run, ctx.session, window);
  o.RandomByte1 = stamp.RandomByte1;
  o.RandomByte2 = stamp.RandomByte2;
  o.LastDate = stamp.LastDate;
  o.FileOpened = !closing;
  s.UsedBitmaps = UsedBitmapIds(ctx.book);
  s.BankFormatExtras = ctx.tables.BankFormatExtras;
  StoreBankFormatExtras(ctx.session.BankFormats, s.BankFormatExtras);
  s.BankFormats = std::clamp(ctx.BankFormatCount >= 0 ? ctx.BankFormatCount : ctx.session.BankFormats.Count(), 0, 255);
}

// Every field of the book, its tables, its file state and the session that a save sets: the
// settings, the pictures nobody uses (id -1), the own bank formats' table, the protection as
// written and the version of the file.
void TakeSettled(TBookFileContext& ctx, const TSettledImage& s) {
  ctx.book.Opties = s.Opties;
  CountUsedBitmaps(ctx.book);
  ctx.tables.BankFormatExtras = s.BankFormatExtras;
  ctx.state.CurrentPassword = s.Protection.CurrentPassword;
  ctx.state.FullPassword = s.Protection.FullPassword;
  ctx.state.IsAESBook = s.Protection.Aes;
  ctx.session.DataFileVersion = kBookFileVersion;
}

// What a laying out leaves out or reports besides the image.
struct TImageOptions {
  bool progress = true;             // the progress window follows it
  bool listed = true;               // the listed transactions are laid out
  std::size_t* listedAt = nullptr;  // receives where they begin
};

// Lays the book out into `w`, block by block, as `s` settles it (see BuildBookImage). The book
// and its tables are only read.
void WriteBookImage(const Book& book, const TBookTables& tables, const TSettledImage& s, TImageWriter& w,
                    const TImageOptions& options = {}) {
  const auto position = [progress = options.progress](int p) {
    if (progress) DialogHost().ProgressPosition(p);
  };
  const TOpties& o = s.Opties;

  // Counts, with the same tests the blocks below apply.
  // The list keeps its own count of what is linked into it: no walk over every transaction.
  const int32_t transactions = book.WOS.Count();
  int32_t connections = 0;
  for (const WVerbindingen& v : book.Verbindingen) connections += ConnectionStored(v);
  int32_t bitmaps = 0;
  for (const WBitmaps& p : book.Bitmaps) bitmaps += BitmapStored(p, s.UsedBitmaps);
  int32_t marks = 0;
  for (const ImportedRec& r : book.ImportedRecs) marks += MarkStored(r);

  // Version and settings.
  w.Int32(kBookFileVersion);
  // A book shown by interest dates is written by booking dates, with the mark of that save
  // (TListedLayout).
  const TListedLayout listed(book);
  {
    TOpties stored = o;
    stored.ShowRenteDate = o.ShowRenteDate && !listed.ByBoekDatum();
    stored.SavedShowRenteDate = listed.ByBoekDatum();
    stored.SavedShowRenteDateStamp = listed.ByBoekDatum() ? o.LastDate : 0;
    stored.SavedRenteOrderStamp = listed.ByBoekDatum() ? o.LastDate : 0;
    stored.WholePasswordStamp = s.Protection.Whole ? o.LastDate : 0;
    WriteOpties(stored, w.Grow(kOptiesSize));
  }

  position(20);
  w.Int32(transactions);
  w.Int32(book.Bronnen.Count());
  w.Int32(book.AutoWOS.Count());
  w.Int32(book.Belfondsen.Count());
  w.Int32(connections);
  w.Int32(book.Groepen.Count());
  w.Int32(book.Selecties.Count());
  w.Int32(bitmaps);
  w.Int32(book.ToekWOSCount());
  w.Int32(book.Formules.Count());

  // Password field: an AES book keeps the password as typed, the scrambler in capitals.
  const std::string password = s.Protection.Aes ? s.Protection.CurrentPassword
                                                : PasswordInCapitals(s.Protection.CurrentPassword);
  w.Str(16, MakeCheckString(password, o.RandomByte1, o.RandomByte2, o.LastDate));

  if (options.listedAt) *options.listedAt = w.Written();
  if (options.listed)
    listed.ForEach([&w](const TWOSNode& t, const TListedLayout::TPlace& where) {
      TListedLayout::Write(t, where, w.Grow(Overschrijvingen::kSize));
    });

  position(30);
  for (const WBronnen& b : book.Bronnen) w.Record(b);
  for (const belegingsfondsen& f : book.Belfondsen) w.Record(f);
  for (const AutoOverschrijvingen& a : book.AutoWOS) w.Record(a);
  for (const WGroepen& g : book.Groepen) w.Record(g);
  for (const WVerbindingen& v : book.Verbindingen)
    if (ConnectionStored(v)) w.Record(v);
  for (const WSelecties& sel : book.Selecties) w.Record(sel);
  for (const auto& year : book.SubPagNames)
    for (const std::string& name : year) w.Str(20, name);
  for (const WBitmaps& p : book.Bitmaps)
    if (BitmapStored(p, s.UsedBitmaps)) w.Record(p);

  position(40);
  for (const TYearSheetSize& size : tables.YearSheetSizes) {
    PutUInt16(w.Grow(2), size.Breedte);
    PutUInt16(w.Grow(2), size.Hoogte);
  }
  for (const auto& e : tables.FormDataTable) w.Bytes(e.data(), e.size());
  for (int k = 1; k <= book.ToekWOSCount(); ++k) w.Record<Overschrijvingen>(*book.ToekWOS[static_cast<std::size_t>(k)]);
  for (const WFormula& f : book.Formules) w.Record(f);
  for (std::size_t k = 1; k <= 15; ++k) w.Str(200, ImportFile(book.IBImportFiles, k));
  w.Counted(book.Bezittingen);
  w.Counted(book.Budgetten);

  position(50);
  w.Counted(book.Relaties);
  w.Counted(book.WOSRemarks);
  w.Counted(book.GLWStanden);
  w.Counted(book.GLWTypes);
  w.Counted(book.Woningen);
  w.Counted(book.AutoVerbruiken);
  w.Counted(book.Autos);
  for (const auto& e : tables.PrintSettingsTable) w.Bytes(e.data(), e.size());
  for (std::size_t k = 16; k <= 50; ++k) w.Str(200, ImportFile(book.IBImportFiles, k));
  for (std::size_t k = 1; k <= 50; ++k) w.Str(200, ImportFile(book.IBImportFiles2, k));
  for (const std::string& name : book.RelatieSoorten) w.Str(15, name);
  for (const auto& e : tables.YearButtonStyles) w.Bytes(e.data(), e.size());
  w.Counted(book.ImportLabels);
  for (const std::string& name : book.BezittingSoorten) w.Str(20, name);
  w.Record(book.Kalender);
  w.Int32(marks);
  for (const ImportedRec& r : book.ImportedRecs)
    if (MarkStored(r)) w.Record(r);
  w.Bytes(tables.ZoekOverSettings.data(), tables.ZoekOverSettings.size());
  for (int32_t c : tables.CustomColors) w.Int32(c);
  w.Counted(book.DigiDocs);
  for (const std::string& name : book.DigiDocSoorten) w.Str(25, name);
  w.Byte(static_cast<uint8_t>(s.BankFormats));
  for (std::size_t i = 0; i <= static_cast<std::size_t>(s.BankFormats); ++i) {
    w.Str(200, ImportFile(book.IBImportFiles, i));
    w.Str(200, ImportFile(book.IBImportFiles2, i));
  }
  for (const auto& e : s.BankFormatExtras) w.Bytes(e.data(), e.size());
  w.Finish();
}

// What the main window shows of the settings at the moment of a save, when it is asked.
std::optional<TMainWindowSettings> WindowSettings(const TBookFileContext& ctx) {
  if (!ctx.window) return std::nullopt;
  return ctx.window();
}

}  // namespace

namespace {

// The plain image as a save with `stamp` lays it out, with what it settled; nothing is taken
// into the book.
std::string LayOutBookImage(const TBookFileContext& ctx, bool closing, const TSaveStamp& stamp,
                            TSettledImage& settled) {
  const Book& book = ctx.book;
  auto bytesOf = [](const auto& table) {
    return static_cast<std::size_t>(table.Count()) * std::decay_t<decltype(*table.begin())>::kSize;
  };
  std::string image;
  image.reserve(
      EmptyBookImageSize(255) +
      static_cast<std::size_t>(book.WOS.Count() + book.ToekWOSCount()) * Overschrijvingen::kSize +
      bytesOf(book.Bronnen) + bytesOf(book.Belfondsen) + bytesOf(book.AutoWOS) + bytesOf(book.Groepen) +
      bytesOf(book.Verbindingen) + bytesOf(book.Selecties) + bytesOf(book.Bitmaps) + bytesOf(book.Formules) +
      bytesOf(book.Bezittingen) + bytesOf(book.Budgetten) + bytesOf(book.Relaties) + bytesOf(book.WOSRemarks) +
      bytesOf(book.GLWStanden) + bytesOf(book.GLWTypes) + bytesOf(book.Woningen) + bytesOf(book.AutoVerbruiken) +
      bytesOf(book.Autos) + bytesOf(book.ImportLabels) + bytesOf(book.ImportedRecs) + bytesOf(book.DigiDocs));
  const std::optional<TMainWindowSettings> window = WindowSettings(ctx);
  SettleImage(ctx, closing, stamp, window ? &*window : nullptr, settled);
  TImageWriter w(0, 1, [&image](uint8_t* p, std::size_t n) { image.append(reinterpret_cast<const char*>(p), n); });
  WriteBookImage(ctx.book, ctx.tables, settled, w);
  return image;
}

}  // namespace

std::string BuildBookImage(TBookFileContext& ctx, bool closing, const TSaveStamp& stamp) {
  TSettledImage settled;
  std::string image = LayOutBookImage(ctx, closing, stamp, settled);
  TakeSettled(ctx, settled);
  return image;
}

std::string BookImageAsSaved(const TBookFileContext& ctx, bool closing, const TSaveStamp& stamp) {
  TSettledImage settled;
  return LayOutBookImage(ctx, closing, stamp, settled);
}

TBookRestDigest BookRestDigest(const TBookFileContext& ctx) {
  // Laid out as the close would save it, without the moment and without what the main window
  // shows: nothing of the book, its file state or the session changes.
  TSettledImage settled;
  SettleImage(ctx, true, TSaveStamp{}, nullptr, settled);
  TSha256Sum sum;
  TImageWriter w(0, 1, [&sum](uint8_t* p, std::size_t n) { sum.Add(p, n); });
  TBookRestDigest digest;
  std::size_t at = 0;
  WriteBookImage(ctx.book, ctx.tables, settled, w, {.progress = false, .listed = false, .listedAt = &at});
  digest.TransactionsAt = at;
  // The protection the save would write with.
  digest.Protection.Aes = settled.Protection.Aes;
  digest.Protection.Password = settled.Protection.Aes ? settled.Protection.FullPassword
                                                      : PasswordInCapitals(settled.Protection.CurrentPassword);
  const uint8_t scheme = digest.Protection.Aes ? 1 : 0;
  sum.Add(&scheme, 1);
  sum.Add(digest.Protection.Password.data(), digest.Protection.Password.size());
  digest.Sum = sum.Final();
  return digest;
}

bool KVStoreFiles2(TBookFileContext& ctx, bool closing, TSafeFileWriter::TLinks links) {
  if (!ctx.session.BookLoaded) return false;
  return KVStoreFiles2(ctx, closing, NewSaveStamp(ctx.session.Clock()), links);
}

bool KVStoreFiles2(TBookFileContext& ctx, bool closing, const TSaveStamp& stamp, TSafeFileWriter::TLinks links) {
  if (!ctx.session.BookLoaded) return false;
  Book& book = ctx.book;
  TBookFileState& st = ctx.state;
  const std::string target = ctx.session.DataFolder + ctx.session.DataFileName;
  // The backup of the opening reaches the disk before the book changes on it.
  SettleBackup(st.OpeningBackup);

  // Renaming over the book would replace it even when it is read-only: that is never done, and
  // nothing is asked first (a link replaced on the user's word leaves what it names alone).
  const bool linkThere = !LinkTargetOf(target).empty();
  const bool replacingLink = linkThere && links == TSafeFileWriter::TLinks::ReplaceLink;
  if (!replacingLink && HasFileAttr(target, faReadOnly)) {
    ReportError(ekWrite, kStoreFilesModule, "KVStoreFiles2",
                "Het bestand is gemarkeerd als \"Alleen lezen\" en wordt niet overschreven.", target);
    return false;
  }
  // A book is written only where a plain file or nothing stands: what else stands at its name
  // (a FIFO, a folder, a device) is not the program's, and is neither opened nor replaced.
  if ((linkThere && links == TSafeFileWriter::TLinks::RegularOnly) ||
      (!replacingLink && FileStampOf(target).Kind == TFileStamp::TKind::Other)) {
    ReportError(ekWrite, kStoreFilesModule, "KVStoreFiles2",
                "De boekhouding is niet opgeslagen: " + std::string(TNotARegularFile(target).what()) +
                    ". Kasvolo schrijft een boekhouding alleen in een gewoon bestand.",
                target);
    return false;
  }

  if (BookIsEmpty(book)) SetBookProtection(st, false, kGeenWachtwoord);
  if (st.CurrentPassword.empty()) {
    bool aes = st.IsAESBook;
    std::string typed;
    // A window closed without a confirmed password leaves the book without one.
    if (!AskConfirmation("Wilt U het huidige bestand met een wachtwoord beveiligen?") || !ctx.askNewPassword ||
        !ctx.askNewPassword(aes, typed))
      typed.clear();
    SetBookProtection(st, aes, typed);
  }

  TStopwatch watch;
  StartLoadTimer(watch);
  auto progress = std::make_unique<TLoadProgress>("Boekhouding opslaan", target, "Boekhouding opslaan");
  ShowLoadProgress(progress.get(), 1, "Instellingen opslaan");
  bool ok = false;
  try {
    // The cipher is settled before the first byte is written; the image goes through it in
    // pieces straight into the file that replaces the book when complete.
    const std::optional<TMainWindowSettings> window = WindowSettings(ctx);
    TSettledImage settled;
    SettleImage(ctx, closing, stamp, window ? &*window : nullptr, settled);
    std::function<void(uint8_t*, std::size_t)> code;
    std::size_t header = 0;
    std::unique_ptr<TAesFileCoder> aes;
    std::unique_ptr<TFileScrambler> scrambler;
    if (settled.Protection.Aes) {
      aes = std::make_unique<TAesFileCoder>(settled.Protection.FullPassword, false);
      header = kAesPlainLength;
      code = [&aes](uint8_t* p, std::size_t n) { aes->Code(p, n); };
    } else {
      TFileKey key{};
      if (!DeriveFileKey(PasswordInCapitals(settled.Protection.CurrentPassword), key))
        throw std::runtime_error("Het wachtwoord van de boekhouding is te kort om het bestand mee te beveiligen.");
      scrambler = std::make_unique<TFileScrambler>(key, false);
      std::fill(key.begin(), key.end(), uint8_t{0});
      header = kScramblerPlainLength;
      code = [&scrambler](uint8_t* p, std::size_t n) { scrambler->Code(p, n); };
    }
    // The writer looks again as it begins: a link put there meanwhile is not written through.
    TSafeFileWriter file(target, TSafeFileWriter::TMode::KeepTargetMode, links);
    std::size_t at = 0;
    TImageWriter w(header, kScrambleBlockSize, [&](uint8_t* p, std::size_t n) {
      const std::size_t plain = at < header ? std::min(header - at, n) : 0;
      code(p + plain, n - plain);
      file.Write(p, n);
      at += n;
    });
    WriteBookImage(book, ctx.tables, settled, w);
    DialogHost().ProgressPosition(75);
    file.Commit();
    // The book holds what its file holds now: the settings stamped with this save.
    TakeSettled(ctx, settled);
    ok = true;
  } catch (const std::exception& e) {
    ReportError(ekWrite, kStoreFilesModule, "KVStoreFiles2", e.what(), target);
  }
  progress.reset();  // closes the window
  st.SaveTime = LoadTimerMs(watch);
  return ok;
}

bool WijzigWachtwoord(std::string& storedPassword, std::string& fullPassword, bool& aes, bool& mayBeCut,
                      const std::string& fileName, const TAskPassword& askPassword,
                      const TAskNewPassword& askNewPassword) {
  const bool hasPassword = aes || !(storedPassword.empty() || IsNoPassword(storedPassword));
  if (hasPassword) {
    const std::string& current = aes ? fullPassword : storedPassword;
    std::string typed;
    for (;;) {
      if (!askPassword || !askPassword("Geef het oude wachtwoord", fileName, kMaxAesPasswordLength, typed)) {
        ShowInformation("Wachtwoord is niet veranderd!");
        return false;
      }
      // Also a password an earlier version kept as its first 16 characters, in a file it saved.
      if (MatchingPassword(typed, mayBeCut, [&](const std::string& p) { return SamePassword(p, current, aes); })) break;
      ShowWarning("Foutief wachtwoord! Probeer het opnieuw of kies <Annuleren>.");
      typed.clear();
    }
  }
  if (!ChooseNewPassword(storedPassword, fullPassword, aes, askNewPassword)) return false;
  mayBeCut = false;
  return true;
}

bool ChooseNewPassword(std::string& storedPassword, std::string& fullPassword, bool& aes,
                       const TAskNewPassword& askNewPassword) {
  bool newAes = aes;
  std::string typed;
  if (!askNewPassword || !askNewPassword(newAes, typed) || typed.empty()) {
    ShowInformation("Wachtwoord is niet veranderd!");
    return false;
  }
  // The window refuses such a password first; kept here it would become "?" in the file or lose
  // its last characters, and the typed password would no longer open the book.
  if (const std::string refusal = IsNoPassword(typed) ? std::string() : NewPasswordRefusal(typed, newAes);
      !refusal.empty()) {
    ShowInformation(refusal);
    ShowInformation("Wachtwoord is niet veranderd!");
    return false;
  }
  TBookFileState chosen;
  SetBookProtection(chosen, newAes, typed);
  aes = chosen.IsAESBook;
  fullPassword = chosen.FullPassword;
  storedPassword = chosen.CurrentPassword;
  return true;
}

void FreeMemory(Book& book, Session& session) {
  try {
    book.ListWOS.assign(book.ListWOS.size(), WOSHandle{});
    book.ListWOSCount = 0;
    book.ToekWOSRows.assign(book.ToekWOSRows.size(), 0);
    book.ToekWOSRowCount = 0;
    book.ToekWOS.assign(1, nullptr);
    book.WOS.Clear();
    book.Bronnen.Clear();
    book.Belfondsen.Clear();
    book.AutoWOS.Clear();
    book.Groepen.Clear();
    book.Verbindingen.Clear();
    book.Selecties.Clear();
    book.Bitmaps.Clear();
    book.Formules.Clear();
    book.Bezittingen.Clear();
    book.Budgetten.Clear();
    book.WOSRemarks.Clear();
    book.Relaties.Clear();
    book.GLWStanden.Clear();
    book.AutoVerbruiken.Clear();
    book.Autos.Clear();
    book.ImportLabels.Clear();
    book.DigiDocs.Clear();
    book.GroepLines.clear();
    book.GroepLineCount = 0;
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kStoreFilesModule, "FreeMemory", e.what());
  }
  session.BookLoaded = 0;
}

void WipeTempFiles(const std::string& tempFolder) {
  constexpr std::size_t kBlock = 8000;
  for (const char* name : {"KVSCR$#01.TMP", "KVSCR$#02.TMP"}) {
    const std::string path = tempFolder + name;
    const int fd = open(path.c_str(), O_RDWR | O_NOFOLLOW);
    if (fd < 0) continue;
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
      const std::vector<char> ff(kBlock, static_cast<char>(0xFF));
      const std::size_t blocks = static_cast<std::size_t>(st.st_size) / kBlock + 1;
      bool written = true;
      for (std::size_t b = 0; b < blocks && written; ++b)
        written = write(fd, ff.data(), kBlock) == static_cast<ssize_t>(kBlock);
      fsync(fd);
    }
    close(fd);
    unlink(path.c_str());
  }
}

}  // namespace kv
