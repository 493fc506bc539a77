/*
 * A set of small services for the windows: names of types, sorting group members, filling
 * captions, opening linked documents, editing remarks and reading typed fields. Most are
 * independent of each other and keep no state between calls. What they need comes in through the
 * book, the session or the caller's own strings, and results often go back into those strings.
 * Editing a remark works on a copy, so a cancelled window leaves the book unchanged.
 */
#include "engine/core/KZKleineDiensten.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KVRemarks.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KVCp1252.h"
#include "engine/platform/KVDialogHost.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/platform/KVDocumentOpen.h"
#include "engine/platform/KVShell.h"
#include "engine/core/KVRemarkText.h"

namespace kv {

namespace {

const char* const kKleineDienstenModule = "KZAlgFunkties";
constexpr int kRemarkMax = 200;

// The platform's comparison of names: letters a to z without regard to case, everything else
// by its code in the Windows code page.
int CompareText(const std::string& a, const std::string& b) {
  // The conversion gives each character one byte, so names compare by code page value: a name that
  // starts with é comes after one that starts with z.
  return UpperCase(Utf8ToCp1252(a)).compare(UpperCase(Utf8ToCp1252(b)));
}

std::string KleineDienstenBronNaam(const Book& book, int bron) { return book.Bronnen.Valid(bron) ? book.Bronnen[bron].Naam : ""; }

}  // namespace

std::string BrontypeNaam(uint8_t brontype, bool kort) {
  // A source without a type has a special value that is no index in the name tables, so it is
  // mapped to the "Geen" entry first. Anything still above that entry gives an empty name.
  const int t = brontype == kBrontypeZonder ? kBrontypeGeen : brontype;
  if (t > kBrontypeGeen) return "";
  return kort ? BrontypeKorteNamen[static_cast<std::size_t>(t)] : BrontypeNamen[static_cast<std::size_t>(t)];
}

std::string GroepSoortNaam(uint8_t soort) {
  static const char* const kNamen[] = {"Variabel", "Inkomsten", "Uitgaven", "Geen"};
  // The parameter is unsigned, so the upper bound is the only one to test.
  return soort <= 3 ? kNamen[soort] : "";
}

bool GroepHeeftGekoppeldeBron(const Book& book, int groep) {
  if (!book.Groepen.Valid(groep)) return false;
  const WGroepen& g = book.Groepen[groep];
  // The year becomes an index through YearSlot below, so a group whose year is outside the tables
  // is turned away first.
  if (!IsTableYear(g.Boekjaar)) return false;
  const int count = std::clamp(g.AantalLeden, 0, WGroepen::kMaxLeden);
  for (int k = 0; k < count; ++k) {
    const int bron = g.Bronnr[k];
    if (book.Bronnen.Valid(bron) && book.Bronnen[bron].GekoppeldStartsaldo[YearSlot(g.Boekjaar)] != 0) return true;
  }
  return false;
}

void SortGroepMembers(Book& book, int groep) {
  if (!book.Groepen.Valid(groep) || !book.Groepen[groep].Gesorteerd) return;
  // Only this entry point looks at Gesorteerd; SortGroepMembersRange sorts whatever range it is
  // given. The count is passed on unchecked because the range is clamped there.
  SortGroepMembersRange(book, 1, book.Groepen[groep].AantalLeden, groep);
}

void SortGroepMembersRange(Book& book, int first, int last, int groep) {
  if (!book.Groepen.Valid(groep)) return;
  WGroepen& g = book.Groepen[groep];
  first = std::max(first, 1);
  // first and last count from 1 and are brought within the members in use. A range of one member
  // or none needs no sorting.
  last = std::min({last, g.AantalLeden, WGroepen::kMaxLeden});
  if (first >= last) return;
  // Member k (1-based) and its name, kept side by side while they are exchanged.
  std::vector<std::string> names(static_cast<std::size_t>(last) + 1);
  for (int k = first; k <= last; ++k) names[static_cast<std::size_t>(k)] = KleineDienstenBronNaam(book, g.Bronnr[k - 1]);
  // A quicksort that receives itself as an argument, since a lambda has no name to call itself by.
  // For C, A, B the pivot is A: C and A change places, then the part C, B is sorted on its own to
  // give A, B, C. Members with equal names may change their order.
  const auto sort = [&](auto& self, int lo, int hi) -> void {
    int i = lo;
    int j = hi;
    // The pivot is a copy, because the exchanges below can move the name at that place.
    const std::string pivot = names[static_cast<std::size_t>((lo + hi) / 2)];
    while (i <= j) {
      while (CompareText(names[static_cast<std::size_t>(i)], pivot) < 0) ++i;
      while (CompareText(names[static_cast<std::size_t>(j)], pivot) > 0) --j;
      if (i <= j) {
        std::swap(names[static_cast<std::size_t>(i)], names[static_cast<std::size_t>(j)]);
        // The name and the source number move together; otherwise later comparisons would judge a
        // member by another one's name. Bronnr counts from 0, hence the - 1.
        std::swap(g.Bronnr[i - 1], g.Bronnr[j - 1]);
        // Stepping past the exchanged pair also happens when both names equal the pivot, which is
        // what makes the loop end.
        ++i;
        --j;
      }
    }
    if (lo < j) self(self, lo, j);
    if (i < hi) self(self, i, hi);
  };
  sort(sort, first, last);
}

int FindBudgetIndex(const Book& book, int bron, int year) {
  int found = -1;
  for (int i = 1; i <= book.Budgetten.Count(); ++i) {
    const Budget& b = book.Budgetten[i];
    // The search goes on after a match, so of several budgets for the same source and year the
    // last one is returned. Both numbers are compared as 16-bit values, the way the record stores
    // them.
    if (b.Bronnummer == static_cast<uint16_t>(bron) && b.Jaar == static_cast<uint16_t>(year)) found = i;
  }
  return found;
}

void SetCaptionParams(TCaptionParams& params, int bron, int groep, bool euro, int maand, int boekjaar) {
  params.Bron = bron;
  params.Groep = groep;
  params.Euro = euro;
  params.Maand = maand;
  params.Boekjaar = boekjaar;
}

void FillCaptionTemplate(const Book& book, const Session& session, const TCaptionParams& params,
                         std::string& caption) {
  const TFormatSettings& fs = session.Regional.UserFormatSettings;
  const auto fill = [&](const char* placeholder, const std::string& value) {
    // The caption is cut after every replacement, so a long name can push a later placeholder past
    // the limit before its turn comes.
    caption = CutChars(ReplaceTextNoCase(caption, placeholder, value), kCaptionMax);
  };
  // Each call works on the result of the one before, so the order matters: a source name that
  // contains "#jaar#" has that part filled in as well. Without a valid source the plain word is
  // used.
  fill("#bronnaam#", book.Bronnen.Valid(params.Bron) ? book.Bronnen[params.Bron].Naam : "bron");
  fill("#groepnaam#", book.Groepen.Valid(params.Groep) ? book.Groepen[params.Groep].Naam : "groep");
  fill("#valuta#", ValutaSymbol(session, params.Euro));
  fill("#maand#", params.Maand >= 1 && params.Maand <= 12 ? MaandNamen[static_cast<std::size_t>(params.Maand - 1)]
                                                          : "maand");
  // This year is the one selected in the session, whereas "#boekjaar#" comes from the parameters.
  // The leading # keeps this call from matching inside "#boekjaar#".
  fill("#jaar#", std::to_string(session.SelBoekjaar));
  fill("#datum#", FormatDateTime(fs.ShortDateFormat, session.Today(), fs));
  fill("#boekjaar#", std::to_string(params.Boekjaar));
}

void FillCaptionTemplates(const Book& book, const Session& session, const TCaptionParams& params,
                          std::array<std::string, 5>& titles) {
  for (std::string& title : titles) FillCaptionTemplate(book, session, params, title);
}

bool OpenLink(const std::string& dataFolder, const std::string& link) {
  // Declared outside the try so that the error report can still name the path when a later call
  // throws.
  std::string path;
  try {
    path = ResolveLinkPath(dataFolder, link);
    if (path.empty()) return false;
    if (std::filesystem::exists(path)) {
      // A linked file is a document: it goes to the desktop's handler, never run as a program,
      // so a program, a script or a desktop entry that a link names is refused.
      return OpenDocumentFile(path);
    }
    ShowWarning("Bestand \"" + path + "\" niet gevonden!");
    return false;
  } catch (const std::exception& e) {
    ReportError(ekRead, kKleineDienstenModule, "OpenLink", e.what(), path);
    return false;
  }
}

bool OpenDigiDoc(const Book& book, const std::string& dataFolder, int documentId) {
  if (documentId <= 0) {
    ShowInformation("Geen documenten gelinkt!");
    return false;
  }
  const int index = FindDigiDocIndex(book, documentId);
  if (index < 1) {
    ShowWarning("Document niet gevonden! (Nr: " + std::to_string(documentId) + ")");
    return false;
  }
  const WDigiDoc& doc = book.DigiDocs[index];
  for (const std::string* link : {&doc.Link1, &doc.Link2, &doc.Link3}) {
    if (link->empty()) continue;
    // The result is not used: OpenLink tells the user about a missing file itself, and the
    // remaining links still get their turn. True from this function means that the document was
    // found, not that each link opened.
    OpenLink(dataFolder, *link);
    // The desktop gets a moment for each document before the next one is handed over.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

void EditBronRemark(Book& book, const Session& session, int bron, TRemarkWindows& windows) {
  if (session.SelVanBron == 0 || !book.Bronnen.Valid(bron)) return;
  std::string text = book.Bronnen[bron].Opmerking;
  if (!windows.EditAttachment(text, kRemarkMax)) return;
  // The limit is applied again here, so the stored text keeps to it whatever the window returned.
  book.Bronnen[bron].Opmerking = CutChars(text, kRemarkMax);
  NotifySourceChanged(book, bron);
}

void EditGroepRemark(Book& book, int groep, TRemarkWindows& windows) {
  if (groep <= 0 || !book.Groepen.Valid(groep)) return;
  std::string text = GetRemarkText(book, book.Groepen[groep].OpmerkingNummer);
  if (!windows.EditAttachment(text, kRemarkMax)) return;
  WGroepen& g = book.Groepen[groep];
  // An emptied remark is deleted and its number cleared, after which the condition below is false
  // and nothing is stored. A group without a remark that gets text passes number 0 to StoreRemark
  // and takes over the number it returns.
  if (g.OpmerkingNummer >= 1 && text.empty()) {
    DeleteRemark(book, g.OpmerkingNummer);
    g.OpmerkingNummer = 0;
  }
  if (g.OpmerkingNummer >= 1 || !text.empty()) g.OpmerkingNummer = StoreRemark(book, g.OpmerkingNummer, text);
  // The group's remark is shown on the button of its first member, so a group without members has
  // no button to mark.
  if (book.Opties.InfoMarkerOn && g.AantalLeden >= 1)
    windows.SetButtonRemark(g.Bronnr[0], g.OpmerkingNummer != 0, BarsToLineBreaks(text));
}

// Takes up to three texts between brackets, one per step. For "a[x][y]" the first step finds a = 2
// and c = 4 and cuts out "x", and the scan goes on at p = 5 to find "y". The third step finds no
// bracket and ends with an empty piece.
void ParseBracketFields(const std::string& text, std::string& first, std::string& second, std::string& third) {
  if (text.empty()) {
    first.clear();
    second.clear();
    third.clear();
    return;
  }
  std::string* results[] = {&first, &second, &third};
  // Positions counted from 1, 0 for "not found", as the scan is described.
  std::size_t p = 1;
  for (int step = 0;; ++step) {
    const std::size_t at = text.find('[', p - 1);
    const std::size_t ct = text.find(']', p - 1);
    const std::size_t a = at == std::string::npos ? 0 : at + 1;
    const std::size_t c = ct == std::string::npos ? 0 : ct + 1;
    std::string piece;
    const bool open = a != 0 && c == 0;  // a bracket left open: the rest of the text
    if (open)
      piece = text.substr(a);
    else if (c >= a + 2)
      piece = text.substr(a, c - a - 1);
    // From the fourth pair on the scan continues without storing, because there are three results.
    if (step < 3) *results[step] = CutChars(piece, kRemarkMax);
    if (a == 0 || open) return;
    // The search resumes just after the closing bracket, so p grows with each step and the loop
    // comes to an end.
    p = c + 1;
  }
}

bool CheckRekeningNr(std::string& text) {
  // The caller's text is changed even when the number is refused: it keeps the trimmed form. An
  // empty field is accepted as no account number.
  text = Trim(text);
  if (text.empty()) return true;
  const int64_t number = RekNrToNumber(text);
  if (number == 0) {
    ShowWarning(text + " is geen geldig rekeningnummer." + LB + LB +
                "Plaats geen BIC code voor het rekeningnummer!");
    return false;
  }
  // The typed form is replaced by the bare number, so separators do not come back.
  text = std::to_string(number);
  return true;
}

void ToggleValutaEdit(const Session& session, std::string& buttonCaption, std::string& editText, bool& euro,
                      int decimals) {
  // The currency and the caption switch before the figure is read, so they have changed even when
  // the text turns out to be no number.
  euro = !euro;
  buttonCaption = ValutaSymbol(session, euro);
  const TFormatSettings& fs = session.Regional.UserFormatSettings;
  double value = 0;
  // The figure as its field reads it (ParseFieldNumber); one that is not stays as typed.
  if (!ParseFieldNumber(editText, decimals, value, fs)) {
    // An empty field is not an error; it stays empty and gives no warning.
    if (!Trim(editText).empty()) ShowWarning(editText + " is geen geldig getal2!");
    return;
  }
  const double rate = session.Regional.GuldenRate;
  // euro already holds the new currency, so true means the figure was in guilders. With a rate of
  // 2, 10 guilders become 5 euro and the other way round 5 becomes 10.
  value = euro ? value / rate : value * rate;
  // The result is written with two decimals whatever decimals says, so switching there and back
  // can differ by rounding.
  editText = FloatToTextDec(2, value, fs);
}

}  // namespace kv
