/*
 * Manages which sources belong to a group and whether their types suit it. A group's type mask
 * drives automatic membership: AddBronnenByType fills a list from it, and ChangeBrontype moves a
 * source between stored groups through AddBronToGroep and RemoveBronFromGroep after asking the
 * user. The composition check turns a list of members into a code, which CheckBrontypeMode uses to
 * warn before the mode is switched on. Stored members sit at places 0 to AantalLeden - 1, whereas
 * AddBronnenByType works with a list that counts from 1.
 */
#include "engine/core/KZGroepen.h"

#include <algorithm>
#include <array>

#include "engine/core/KVBookEvents.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

constexpr int kNieuweBron = 255;

bool IsInkomstenType(int t) { return t == 3 || t == 5; }
bool IsUitgavenType(int t) { return t == 4 || t == 6; }
// Type 7 is included here, although neither the income test nor the expense test accepts it.
bool IsResultaatType(int t) { return t >= 3 && t <= 7; }

std::string GroepenBronNaam(const Book& book, int bron) { return book.Bronnen.Valid(bron) ? book.Bronnen[bron].Naam : ""; }

// Indexed by the code from CheckMembersComposition, with 0 for a group that fits. The order of the
// texts therefore has to stay in step with the codes set there.
const std::array<const char*, 9> kCompositionTexts = {
    "",
    "De inkomstengroep bevat uitgavebronnen",
    "De inkomstengroep bevat vermogensbronnen",
    "De uitgavengroep bevat inkomstenbronnen",
    "De groep bevat inkomsten en uitgavenbronnen",
    "De uitgavengroep bevat vermogensbronnen",
    "De vermogengroep bevat inkomstenbronnen",
    "De vermogengroep bevat uitgavenbronnen",
    "De vermogengroep bevat variabele inkomsten/uitgavenbronnen",
};

const char* const kBrontypeModusIntro = "De Brontype-modus is sterk afhankelijk van de bron- en groeptype instellingen. ";

}  // namespace

bool MaskHasBrontype(uint16_t mask, int brontype) {
  // The range test keeps the shift within the 16 bits of the mask. A mask of 40 has bits 3 and 5
  // set and so takes types 3 and 5.
  return brontype >= 0 && brontype < 16 && ((mask >> brontype) & 1u) != 0;
}

std::string BrontypeLangeNaam(int brontype) {
  if (brontype < 0 || brontype >= kBrontypeGeen) return BrontypeNamen[kBrontypeGeen];
  return BrontypeNamen[static_cast<std::size_t>(brontype)];
}

bool IsBronInGroep(const Book& book, int bron, int groep) {
  if (!book.Groepen.Valid(groep)) return false;
  const WGroepen& g = book.Groepen[groep];
  // The stored count is capped at the size of the member table; a negative count simply gives no
  // passes of the loop.
  const int count = std::min(g.AantalLeden, WGroepen::kMaxLeden);
  for (int k = 0; k < count; ++k)
    if (g.Bronnr[k] == bron) return true;
  return false;
}

void AddBronToGroep(Book& book, int bron, int groep) {
  // A source that is already a member is passed over without a message, so callers need not test
  // for it first.
  if (!book.Groepen.Valid(groep) || IsBronInGroep(book, bron, groep)) return;
  WGroepen& g = book.Groepen[groep];
  if (g.AantalLeden >= WGroepen::kMaxLeden) {
    ShowWarning(g.Naam + " bevat al het maximum aantal bronnen (" + std::to_string(WGroepen::kMaxLeden) + "), bron " +
                GroepenBronNaam(book, bron) + " niet toegevoegd!");
    return;
  }
  int place = std::max(g.AantalLeden, 0);  // 0-based place the source takes
  if (g.Gesorteerd) {
    const std::string naam = AnsiUpperCase(GroepenBronNaam(book, bron));
    // One insertion step: members with a later name move one place up until the source fits.
    // Adding B to A, C, D moves D and C and puts B at place 1. This relies on the members being in
    // order already, and a source with an equal name goes after the existing one.
    while (place > 0 && AnsiUpperCase(GroepenBronNaam(book, g.Bronnr[place - 1])) > naam) {
      g.Bronnr[place] = g.Bronnr[place - 1];
      --place;
    }
  }
  g.Bronnr[place] = static_cast<uint16_t>(bron);
  g.AantalLeden = std::max(g.AantalLeden, 0) + 1;
  // Sent once the place and the count are both set, so that a receiver reads a complete member
  // list.
  NotifyRecordsChanged(book, TRecordKind::Groups);
}

void RemoveBronFromGroep(Book& book, int bron, int groep) {
  if (!book.Groepen.Valid(groep)) return;
  WGroepen& g = book.Groepen[groep];
  const int count = std::min(g.AantalLeden, WGroepen::kMaxLeden);
  for (int k = 0; k < count; ++k) {
    if (g.Bronnr[k] != bron) continue;
    // Later members close the gap in their existing order, so a sorted group stays sorted. The
    // freed last place is cleared afterwards.
    for (int j = k; j + 1 < count; ++j) g.Bronnr[j] = g.Bronnr[j + 1];
    g.Bronnr[count - 1] = 0;
    g.AantalLeden = count - 1;
    NotifyRecordsChanged(book, TRecordKind::Groups);
    return;
  }
}

int AddBronnenByType(const Book& book, uint16_t mask, int year, std::vector<int>& members) {
  if (mask == 0 || year == 0) return 0;
  // Place 0 is a filler that makes the members count from 1. An empty list gets it here, which is
  // why the size is one more than the number of members.
  if (members.empty()) members.push_back(0);
  int added = 0;
  for (int bron = 1; bron <= book.Bronnen.Count(); ++bron) {
    // The limit includes members that were in the list beforehand: with 198 present, at most 2 are
    // added.
    if (static_cast<int>(members.size()) - 1 >= WGroepen::kMaxLeden) break;
    const WBronnen& b = book.Bronnen[bron];
    if (!b.ActiveIn(year) || !MaskHasBrontype(mask, b.Brontype)) continue;
    bool present = false;
    // The search starts at 1, past the filler, and keeps a source that was chosen by hand from
    // appearing twice.
    for (std::size_t k = 1; k < members.size() && !present; ++k) present = members[k] == bron;
    if (present) continue;
    members.push_back(bron);
    ++added;
  }
  return added;
}

int CheckGroepComposition(const Book& book, int groep, int groeptype) {
  if (!book.Groepen.Valid(groep)) return 0;
  const WGroepen& g = book.Groepen[groep];
  const int count = std::clamp(g.AantalLeden, 0, WGroepen::kMaxLeden);
  // The composition check works on a plain list, so only the places in use are copied; stale
  // numbers after them would count as members without a type.
  const std::vector<int> members(g.Bronnr.begin(), g.Bronnr.begin() + count);
  return CheckMembersComposition(book, members, groeptype == -1 ? g.Groeptype : groeptype);
}

// Each member can replace the code set by an earlier one, so the last member that does not fit
// decides. For type 1, members of types 4 and then 1 give code 2, and the reverse order gives code
// 1. A group type without a case of its own, such as 3, gets code 0.
int CheckMembersComposition(const Book& book, const std::vector<int>& members, int type) {
  int code = 0;
  bool inkomsten = false;
  bool uitgaven = false;
  for (const int bron : members) {
    // A member that names no source has no type.
    const int t = book.Bronnen.Valid(bron) ? book.Bronnen[bron].Brontype : kBrontypeZonder;
    inkomsten = inkomsten || IsInkomstenType(t);
    uitgaven = uitgaven || IsUitgavenType(t);
    switch (type) {
      case 1:
        if (IsUitgavenType(t)) code = 1;
        if (!IsResultaatType(t)) code = 2;
        break;
      case 2:
        if (IsInkomstenType(t)) code = 3;
        if (!IsResultaatType(t)) code = 5;
        break;
      case 4:
        if (IsInkomstenType(t)) code = 6;
        if (IsUitgavenType(t)) code = 7;
        if (t == 7) code = 8;
        break;
      default:
        break;
    }
  }
  // The mix is judged after the loop because it takes two members to see it. For types 1 and 2
  // such a mix has already set a code above, so in effect code 4 arises for type 0.
  if ((type == 0 || type == 1 || type == 2) && code == 0 && inkomsten && uitgaven) code = 4;
  return code;
}

std::string GroepCompositionText(int code) {
  if (code < 0 || code >= static_cast<int>(kCompositionTexts.size())) return "";
  return kCompositionTexts[static_cast<std::size_t>(code)];
}

bool CheckBrontypeMode(Book& book, const Session& session) {
  const int year = session.CurBoekjaar;
  std::string bronnen;
  // Sources that are not active in the current year are left out of the list.
  for (const WBronnen& b : book.Bronnen)
    if (b.ActiveIn(year) && b.Brontype >= kBrontypeGeen) bronnen += "Bron " + b.Naam + ": Geen brontype opgegeven" + LB;
  if (!bronnen.empty())
    ShowInformation(std::string(kBrontypeModusIntro) +
                    "De volgende bronnen hebben geen brontype. U wordt aangeraden voor alle bronnen een brontype op "
                    "te geven!" +
                    LB + LB + bronnen);

  std::string groepen;
  for (int i = 1; i <= book.Groepen.Count(); ++i) {
    const WGroepen& g = book.Groepen[i];
    if (g.Boekjaar != year) continue;
    // A group without a type has nothing to compare its members with, so it is listed under its
    // own message and the composition check is skipped.
    if (g.Groeptype == 3) {
      groepen += "Groep " + g.Naam + ": Geen Groeptype opgegeven" + LB;
      continue;
    }
    const int code = CheckGroepComposition(book, i);
    // Codes 1, 3 and 4, which are about income and expense sources together, are not listed here.
    if (code == 2 || (code >= 5 && code <= 8)) groepen += "Groep " + g.Naam + ": " + GroepCompositionText(code) + LB;
  }
  // Only the groups can lead to a refusal; sources without a type give advice and do not hold the
  // mode back.
  bool refuse = false;
  if (!groepen.empty())
    refuse = !AskConfirmation(std::string(kBrontypeModusIntro) +
                              "De volgende groepen hebben inconsistente samenstellingen. Dit kan tot onvoorspelbare "
                              "saldo's leiden!" +
                              LB + LB + groepen + "Wilt u de brontype modus toch instellen?");
  // Asked after either finding, even when the user has just refused the mode. With no findings the
  // setting keeps its value.
  if (!bronnen.empty() || !groepen.empty())
    book.Opties.SkipBronTypeCheck = AskConfirmation("Wilt u de bron- en groeptype controle uitschakelen?");
  return refuse;
}

// Works in two stages: first the groups to join and to leave are collected, then the user is asked
// and the members are changed. A new source can only join, and only in the current year.
void ChangeBrontype(Book& book, const Session& session, int bron, int oldType, int newType) {
  const int curYear = session.CurBoekjaar;
  std::vector<int> join;
  std::vector<int> leave;
  bool allYears = false;
  const bool nieuw = oldType == kNieuweBron;
  const std::string veranderd = "U heeft het Brontype veranderd van \"" + BrontypeLangeNaam(oldType) + "\" naar \"" +
                                BrontypeLangeNaam(newType) + "\"";

  if (nieuw) {
    for (int i = 1; i <= book.Groepen.Count(); ++i) {
      const WGroepen& g = book.Groepen[i];
      if (g.Boekjaar == curYear && g.BrontypeMasker != 0 && MaskHasBrontype(g.BrontypeMasker, newType) &&
          !IsBronInGroep(book, bron, i))
        join.push_back(i);
    }
  } else if (oldType != newType) {
    // This first pass changes nothing. It finds out whether any group is concerned at all, and
    // whether the question about all book years makes sense because one of them lies in another
    // year.
    bool anyCandidate = false;
    bool otherYear = false;
    for (const WGroepen& g : book.Groepen) {
      if (g.Hoofdgroep) continue;
      if (!MaskHasBrontype(g.BrontypeMasker, oldType) && !MaskHasBrontype(g.BrontypeMasker, newType)) continue;
      anyCandidate = true;
      otherYear = otherYear || g.Boekjaar != curYear;
    }
    if (!anyCandidate) return;
    if (otherYear)
      allYears = AskConfirmation(veranderd + LB + LB +
                                 "Wilt u Groep Automatisch Brontype selectie toepassen op alle boekjaren?");
    for (int i = 1; i <= book.Groepen.Count(); ++i) {
      const WGroepen& g = book.Groepen[i];
      // Main groups and groups without a mask have their members set by hand, so a change of type
      // does not move them.
      if (g.Hoofdgroep || g.BrontypeMasker == 0) continue;
      if (!allYears && g.Boekjaar != curYear) continue;
      const bool member = IsBronInGroep(book, bron, i);
      if (member && MaskHasBrontype(g.BrontypeMasker, oldType)) leave.push_back(i);
      if (!member && MaskHasBrontype(g.BrontypeMasker, newType)) join.push_back(i);
    }
  }

  auto names = [&](const std::vector<int>& list) {
    std::string text;
    for (int i : list) {
      const WGroepen& g = book.Groepen[i];
      // The year is added only when several years take part, since the same group name can then
      // appear more than once.
      text += allYears ? g.Naam + " (" + std::to_string(g.Boekjaar) + ") " : g.Naam + " ";
    }
    return text;
  };
  auto question = [&](const std::string& phrase, const std::vector<int>& list) {
    const std::string head = nieuw ? "Bronnen met het Brontype \"" + BrontypeLangeNaam(newType) + "\" worden automatisch" +
                                         phrase
                                   : veranderd + LB + LB + "Door deze verandering wordt de bron " +
                                         GroepenBronNaam(book, bron) + phrase;
    return AskConfirmation(head + LB + LB + names(list) + LB + LB + "Wilt u doorgaan?");
  };
  // Joining and leaving are separate questions, and a no to one leaves the other open. An empty
  // list asks nothing. The collected entry numbers stay valid meanwhile, because these calls
  // change members and not the entries themselves.
  if (!join.empty() && question(" toegevoegd aan de volgende groepen: ", join))
    for (int i : join) AddBronToGroep(book, bron, i);
  if (!leave.empty() && question(" verwijderd uit de volgende groepen: ", leave))
    for (int i : leave) RemoveBronFromGroep(book, bron, i);
}

}  // namespace kv
