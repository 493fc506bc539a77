/*
 * Sets up a new session: the constructor keeps the clock's address, takes today's date from it and
 * copies two constant tables of captions into the session, where they can be changed without
 * touching the built-in text.
 */
#include "engine/core/KVSession.h"

#include "engine/platform/KVBinary.h"

namespace kv {

namespace {

struct TCaptionRow {
  const char* naam;
  const char* in;
  const char* uit;
};

// The row's index is the source type, so the order must stay that of BrontypeNamen; type 8, for
// example, gives "-" for money in and "Dividend" for money out.
constexpr std::array<TCaptionRow, 14> kBrontypeCaptions = {{
    {"Vermogen", "Inkomsten", "Uitgaven"},
    {"Bankrekening", "Inkomsten", "Uitgaven"},
    {"Lening", "Aflossing", "Uitkering"},
    {"Vaste inkomsten", "Bij", "Af"},
    {"Vaste uitgaven", "Bij", "Af"},
    {"Variabele inkomsten", "Bij", "Af"},
    {"Variabele uitgaven", "Bij", "Af"},
    {"Variabel", "Bij", "Af"},
    {"Dividendsbron", "-", "Dividend"},
    {"Koersbron", "Koersverlies", "Koerswinst"},
    {"-", "-", "-"},
    {"Beleggingsfondsbron", "Bij", "Af"},
    {"Kostenbron", "Kosten", "-"},
    {"Geen", "Inkomsten", "Uitgaven"},
}};

constexpr std::array<TCaptionRow, 5> kGroeptypeCaptions = {{
    {"Variabel", "Inkomsten", "Uitgaven"},
    {"Inkomsten", "Bij", "Af"},
    {"Uitgaven", "Bij", "Af"},
    {"Geen", "Inkomsten", "Uitgaven"},
    {"Rekening/Vermogen", "Inkomsten", "Uitgaven"},
}};

// N is deduced from both arguments, so a table and rows of different lengths do not compile.
template <std::size_t N>
void FillCaptions(std::array<TInUitNamen, N>& table, const std::array<TCaptionRow, N>& rows) {
  for (std::size_t k = 0; k < N; ++k)
    table[k] = {CutToShortString(rows[k].naam, 20), CutToShortString(rows[k].in, 20),
                CutToShortString(rows[k].uit, 20)};
}

}  // namespace

Session::Session(const TClock& clock) : clock_(&clock) {
  LastOSDate = clock.Today();
  FillShortNameTables(*this);
}

// Overwrites every row, so names of the user's own must be put in after this call.
void FillShortNameTables(Session& session) {
  FillCaptions(session.BrontypeInUitNamen, kBrontypeCaptions);
  FillCaptions(session.GroeptypeInUitNamen, kGroeptypeCaptions);
}

}  // namespace kv
