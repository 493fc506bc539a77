/*
 * Turns a typed search expression into at most three cleaned terms and a form code, and tests
 * texts against the result. ConvertZoekString splits at the operators, takes the tens of the code
 * from the shape, adds the number of negated terms, and then reorders terms or changes the code
 * until both agree. CheckZoekString looks up the terms and evaluates the formula its switch holds
 * for the code, so a code changed in one function must change in the other.
 */
#include "engine/core/Zoekstr.h"

#include <stdexcept>
#include <utility>

#include "engine/platform/KVCp1252Nearest.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {
namespace detail {

constexpr std::size_t npos = std::string::npos;

bool ZoekstrContains(const std::string& s, char c) { return s.find(c) != npos; }

// A term is negated when its first "NOT " opens the term or follows a blank or "(".
bool IsNegated(const std::string& term) {
  const std::size_t at = term.find("NOT ");
  // The test at == 0 comes first, so term[at - 1] is never read before the start. In KNOT A the
  // match is at 1 behind a K, so the term is not negated.
  return at != npos && (at == 0 || term[at - 1] == ' ' || term[at - 1] == '(');
}

// Brackets out, leading blanks and control characters off, the negation word off, trimmed.
// "NOT" comes off only as a word of its own, so that a term such as NOTARIS keeps its letters.
std::string CleanTerm(const std::string& term) {
  std::string t = term;
  // Brackets go before the trimming, so that ( NOT X) becomes NOT X and the word stands at
  // position 0 for the test below.
  RemoveChar(t, '(');
  RemoveChar(t, ')');
  t = TrimLeft(t);
  if (t.rfind("NOT", 0) == 0 && (t.size() == 3 || static_cast<unsigned char>(t[3]) <= ' ')) t.erase(0, 3);
  return Trim(t);
}

}  // namespace detail

TZoekString ConvertZoekString(const std::string& expression) {
  using detail::npos;
  TZoekString z;
  try {
    const std::string s = KeptUpperCase(expression);
    const std::size_t and1 = s.find(" AND ");
    const std::size_t and2 = and1 == npos ? npos : s.find(" AND ", and1 + 5);
    const std::size_t or1 = s.find(" OR ");
    const std::size_t or2 = or1 == npos ? npos : s.find(" OR ", or1 + 4);
    auto part = [&](std::size_t from, std::size_t to) { return s.substr(from, to == npos ? npos : to - from); };

    std::string a, b, c;
    int form;
    if (and1 == npos && or1 == npos) {
      a = s;
      form = 60;
    } else if (or1 != npos && (and1 == npos || or1 < and1)) {
      if (or2 != npos) {
        a = part(0, or1); b = part(or1 + 4, or2); c = part(or2 + 4, npos);
        form = 20;
      } else if (and1 == npos) {
        a = part(0, or1); b = part(or1 + 4, npos);
        form = 50;
      } else {
        // x OR y AND z: AND binds closer, unless brackets make it (x OR y) AND z.
        const std::string x = part(0, or1), y = part(or1 + 4, and1), zz = part(and1 + 5, npos);
        // This order fits both forms: 30 reads (z and y) or x, 70 reads z and (y or x).
        a = zz; b = y; c = x;
        form = detail::ZoekstrContains(y, ')') && detail::ZoekstrContains(x, '(') ? 70 : 30;
      }
    } else if (or1 != npos) {
      // x AND y OR z, or x AND (y OR z).
      a = part(0, and1); b = part(and1 + 5, or1); c = part(or1 + 4, npos);
      form = detail::ZoekstrContains(b, '(') && detail::ZoekstrContains(c, ')') ? 70 : 30;
    } else if (and2 != npos) {
      a = part(0, and1); b = part(and1 + 5, and2); c = part(and2 + 5, npos);
      form = 10;
    } else {
      a = part(0, and1); b = part(and1 + 5, npos);
      form = 40;
    }

    bool na = detail::IsNegated(a), nb = detail::IsNegated(b), nc = detail::IsNegated(c);
    // The count is at most 3, so codes ending in 4 or 5 are free for the mixed shapes set below,
    // where the count does not tell which terms are negated.
    form += (na ? 1 : 0) + (nb ? 1 : 0) + (nc ? 1 : 0);
    auto swapTerms = [](std::string& t1, bool& n1, std::string& t2, bool& n2) {
      std::swap(t1, t2);
      std::swap(n1, n2);
    };

    // Bring the negated terms to where the form's test expects them.
    switch (form) {
      case 11: case 21: case 41: case 51:
        // Pure AND and pure OR do not depend on order, so the one negated term may move to A: X
        // AND NOT Y gives 41 with A = Y and B = X.
        if (nb) swapTerms(a, na, b, nb);
        else if (nc) swapTerms(a, na, c, nc);
        break;
      case 12: case 22:
        if (!na) swapTerms(a, na, c, nc);
        else if (!nb) swapTerms(b, nb, c, nc);
        break;
      case 31:
        if (nb) swapTerms(a, na, b, nb);
        else if (nc) form = 35;
        break;
      case 32:
        if (nc) {
          if (nb) swapTerms(a, na, b, nb);
          form = 34;
        }
        break;
      case 71:
        if (nb) form = 74;
        else if (nc) { swapTerms(b, nb, c, nc); form = 74; }
        break;
      case 72:
        if (nb && nc) form = 75;
        else if (na && nc) swapTerms(b, nb, c, nc);
        break;
      default:
        break;
    }

    // Cleaning waits until here, since the form and negation tests above need the brackets and the
    // NOT.
    z.A = detail::CleanTerm(a);
    z.B = detail::CleanTerm(b);
    z.C = detail::CleanTerm(c);
    // Set last, so that an exception before it leaves Form at 0, for which CheckZoekString returns
    // false.
    z.Form = static_cast<uint8_t>(form);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, "Zoekstr", "ConvertZoekString", e.what(), "", expression);
  }
  return z;
}

bool CheckZoekString(const TZoekString& search, const std::string& text) {
  try {
    const std::string t = KeptUpperCase(text);
    // find would report an empty term at position 0 of every text, hence the test for empty; under
    // a NOT an empty term therefore counts as true.
    auto has = [&](const std::string& term) { return !term.empty() && t.find(term) != std::string::npos; };
    const bool a = has(search.A), b = has(search.B), c = has(search.C);
    switch (search.Form) {
      case 10: return a && b && c;
      case 11: return !a && b && c;
      case 12: return !a && !b && c;
      case 13: return !a && !b && !c;
      case 20: return a || b || c;
      case 21: return !a || b || c;
      case 22: return !a || !b || c;
      case 23: return !a || !b || !c;
      case 30: return (a && b) || c;
      case 31: return (!a && b) || c;
      case 32: return (!a && !b) || c;
      case 33: return (!a && !b) || !c;
      case 34: return (!a && b) || !c;
      case 35: return (a && b) || !c;
      case 40: return a && b;
      case 41: return !a && b;
      case 42: return !a && !b;
      case 50: return a || b;
      case 51: return !a || b;
      case 52: return !a || !b;
      case 60: return a;
      case 61: return !a;
      case 70: return a && (b || c);
      case 71: return !a && (b || c);
      case 72: return !a && (!b || c);
      case 73: return !a && (!b || !c);
      case 74: return a && (!b || c);
      case 75: return a && (!b || !c);
      default: return false;
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, "Zoekstr", "CheckZoekString", e.what(), "", text);
    return false;
  }
}

}  // namespace kv
