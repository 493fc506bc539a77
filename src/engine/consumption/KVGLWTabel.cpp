// The consumption table: readings, costs, year and month overviews.
#include "engine/consumption/KVGLWTabel.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/platform/KZUtilsText.h"

namespace kv {

namespace {

// Fills a grid with one of four views of a location's consumptions: readings, costs, years or
// months. A builder object first picks the consumptions and their readings, then runs the method
// of the view, and hands back a description of the table. Consumptions may share a column group,
// so values are added into cells instead of set. The readings and costs views have a row per
// reading day; the overviews interpolate between readings to get the use of a period. Weather
// figures go into the grid before anything is divided by them, because the division reads them
// back from there.
constexpr uint32_t kGLWGetal = cfFloat | cfFixedDecimals | cfRightAlign;
constexpr uint32_t kGLWBedrag = cfCurrency | cfRightAlign;

// The statistics rows of views 1 and 2.
const char* const kGLWStatNamen[3] = {"Gemiddelde", "Minimum", "Maximum"};

// Decides whether the costs of a consumption count in the energy costs. The energy use does not
// ask this; it adds what NaarKWh gives.
bool GLWIsEnergie(const WGLWType& t) {
  return t.Eenheid1 == "kWh" || t.Eenheid2 == "kWh" || t.Hoofdverbruiksoort == gsGas;
}

// One shown consumption: its type, group and readings.
struct TGLWBlok {
  // Index into the book's types, which count from 1.
  int TypeIndex = 0;
  // Column group from 1; several consumptions carry the same number when totals per group are
  // shown.
  int Groep = 0;
  TGLWReeks Reeks;
  // Runs parallel to Reeks.Standen and Reeks.Waarden: one index k means the same reading in each
  // of them.
  std::vector<TDateTime> Datums;  // of each reading, in order
  // Points into the book, so the book's types must not change while the table is built.
  const WGLWType* Type = nullptr;
  const WGasLichtWater2& Stand(const Book& book, std::size_t k) const { return book.GLWStanden[Reeks.Standen[k]]; }
  TDateTime Laatste() const { return Datums.empty() ? 0 : Datums.back(); }
};

// Adds `value` to a number cell (an empty or unassigned cell takes it).
void GLWTelOp(TKVGridModel& g, int col, int row, double value) {
  TCellValue& cell = g.CellData(col, row);
  double old = 0;
  // A cell that holds no number counts as 0, so the first consumption of a group sets the cell and
  // the following ones add to it.
  if (cell.IsFloat()) old = cell.AsFloat();
  cell = old + value;
  // Clearing the flag matters after GLWMaakLeeg, which leaves 0.0 behind: without it the new sum
  // would still count as empty.
  g.RemoveCellFlags(row, row, col, col, cfEmpty);
}

// `heeft` tells a real 0 from an empty cell, which both return 0 after GLWMaakLeeg. Code that
// averages or divides has to look at it and not at the value.
double GLWCelWaarde(const TKVGridModel& g, int col, int row, bool& heeft) {
  const TCellValue& cell = g.CellData(col, row);
  heeft = cell.IsFloat() && !(g.CellFlags(col, row) & cfEmpty);
  return cell.IsFloat() ? cell.AsFloat() : 0;
}

// The cell keeps a number and is marked empty by its flag, so a later GLWTelOp can start from 0
// and lift the mark.
void GLWMaakLeeg(TKVGridModel& g, int col, int row) {
  g.CellData(col, row) = 0.0;
  g.AddCellFlags(row, row, col, col, cfEmpty);
}

void GLWZetDecimalen(TKVGridModel& g, int col, int decimals) {
  if (g.RealDecimals.size() <= static_cast<std::size_t>(col)) g.RealDecimals.resize(static_cast<std::size_t>(col) + 1);
  g.RealDecimals[static_cast<std::size_t>(col)] = static_cast<uint8_t>(std::clamp(decimals, 0, 10));
}

// The first reading (0-based) dated on or after `d`, the last one when there is none.
std::size_t GLWEersteVanaf(const TGLWBlok& b, TDateTime d) {
  // Needs the dates in ascending order, as the first match is taken.
  for (std::size_t k = 0; k < b.Datums.size(); ++k)
    if (b.Datums[k] >= d) return k;
  // The last index also comes back when `d` lies after every reading, so a caller must still
  // compare `d` with the date found. With no readings at all the 0 is not a valid index.
  return b.Datums.empty() ? 0 : b.Datums.size() - 1;
}

// The weather quantity of a `Weertype` as the weather cells hold it: its column among the four.
int GLWWeerKolomVan(int weertype) { return weertype - 1; }


// Holds references to the book, settings, weather and grid, which must outlive it. Bouw is meant
// for one call per object: the chosen consumptions and the table description are appended to and
// not emptied first.
class TGLWBouwer {
public:
  TGLWBouwer(const Book& book, const TGLWTabelInstellingen& s, const TGLWWeerBron& weer, TKVGridModel& g)
      : book_(book), s_(s), weer_(weer), g_(g) {}

  TGLWTabel Bouw();

private:
  void KiesVerbruiken();
  void LaadWeer(TDateTime start);
  // A table per weather unit has no energy total, whatever the setting says.
  bool Energie() const { return s_.EnergieTotaal && !s_.VerbruikPerWeereenheid; }
  // A day before the first reading has nothing to show, nor has a day after the last reading of a
  // closed consumption. An open consumption is not skipped after its last reading.
  bool Overslaan(const TGLWBlok& b, TDateTime d) const {
    return b.Datums.empty() || d < b.Datums.front() || (b.Type->Afgesloten && d > b.Laatste());
  }
  std::string Naam(int groep) const { return GLWBlokNaam(book_, t_, s_, groep, false); }
  // Gives the first consumption of the group. With totals per group its units, decimals and
  // weather kind therefore head the column of the whole group.
  const TGLWBlok* BlokVanGroep(int groep) const {
    for (const TGLWBlok& b : blokken_)
      if (b.Groep == groep) return &b;
    return nullptr;
  }
  // Works on whole columns, so it applies only when a column is one consumption. With totals per
  // group the ignored costs have to be kept out while the cells are being filled.
  bool GroepGenegeerd(int groep) const {
    if (s_.TotalenPerGroep) return false;
    const TGLWBlok* b = BlokVanGroep(groep);
    return b && b->Type->KostenNegeren;
  }
  void Sorteer();
  void Standen();
  void Kosten();
  void Jaren();
  void Maanden();
  void DatumRijen();
  void DatumKolom(int rows, int cols, bool getallenZonderRijen);
  void Statistiek(int colFrom, int colTo);
  void WeerKolommenInRij(int col, int firstRow, TDateTime a, TDateTime b);
  // The readings' and the costs' last columns: with `energie` the energy column headed `eenheid`
  // (rows 1..m from `perRij`, empty for 0), then the weather columns when shown.
  void EnergieEnWeer(bool energie, const std::vector<double>& perRij, const std::string& eenheid, int m);

  const Book& book_;
  const TGLWTabelInstellingen& s_;
  const TGLWWeerBron& weer_;
  TKVGridModel& g_;
  TGLWTabel t_;
  std::vector<TGLWBlok> blokken_;
  // Null when the location is not found; the degree days, which need its settings, then give no
  // data.
  const WWoning* woning_ = nullptr;
};

TGLWTabel TGLWBouwer::Bouw() {
  const int wi = FindWoningIndex(book_, s_.WoningNr);
  woning_ = wi > 0 ? &book_.Woningen[wi] : nullptr;
  g_.BackgroundColor1 = 0xE1E1FF;  // light, medium and strong red
  g_.BackgroundColor2 = 0xAFAFFF;
  g_.BackgroundColor3 = 0x7D7DFF;
  g_.UseExtraBGColors = false;
  // The grid may come from an earlier build, whose decimals would otherwise stay on columns that
  // now mean something else.
  g_.RealDecimals.clear();
  // Must come before the view methods, which size the grid from the groups chosen here.
  KiesVerbruiken();
  switch (s_.Weergave) {
    case 2: Kosten(); break;
    case 3: Jaren(); break;
    case 4: Maanden(); break;
    default: Standen(); break;
  }
  return t_;
}

// Takes at most 10 consumptions, in the order of the book. Skipped are those of another location,
// those without a weather kind when the table is per weather unit, and closed ones whose last
// reading lies before the period.
void TGLWBouwer::KiesVerbruiken() {
  std::array<bool, 6> aanwezig{};
  for (int i = 1; i <= book_.GLWTypes.Count() && t_.VerbruikIdx.size() < 10; ++i) {
    const WGLWType& type = book_.GLWTypes[i];
    if (type.Woningnummer != s_.WoningNr) continue;
    if (s_.VerbruikPerWeereenheid && type.Weertype == 0) continue;
    if (type.Afgesloten && LaatsteStandDatum(book_, s_.WoningNr, type.Verbruiktypenummer) < s_.Start) continue;
    t_.VerbruikIdx.push_back(i);
    if (type.Hoofdverbruiksoort >= 1 && type.Hoofdverbruiksoort <= 5) aanwezig[type.Hoofdverbruiksoort] = true;
  }
  // Numbers the kinds that occur without gaps: when only kinds 1 and 3 are present, kind 1 becomes
  // group 1 and kind 3 group 2. The two arrays hold this mapping in both directions.
  if (s_.TotalenPerGroep) {
    for (int k = 1; k <= 5; ++k)
      if (aanwezig[static_cast<std::size_t>(k)]) {
        ++t_.KolomGroepen;
        t_.GroepVanSoort[static_cast<std::size_t>(k)] = t_.KolomGroepen;
        t_.SoortVanGroep[static_cast<std::size_t>(t_.KolomGroepen)] = k;
      }
  } else {
    t_.KolomGroepen = static_cast<int>(t_.VerbruikIdx.size());
  }
  for (std::size_t c = 0; c < t_.VerbruikIdx.size(); ++c) {
    TGLWBlok b;
    b.TypeIndex = t_.VerbruikIdx[c];
    b.Type = &book_.GLWTypes[b.TypeIndex];
    b.Groep = KolomGroepVan(static_cast<int>(c) + 1, b.Type->Hoofdverbruiksoort, s_.TotalenPerGroep, t_.GroepVanSoort);
    if (b.Groep <= 0) b.Groep = static_cast<int>(c) + 1;
    b.Reeks = GLWReeks(book_, s_.WoningNr, b.TypeIndex);
    for (int st : b.Reeks.Standen) b.Datums.push_back(book_.GLWStanden[st].Datum);
    if (b.Type->KostenNegeren) t_.KostenGenegeerd = true;
    blokken_.push_back(std::move(b));
  }
}

// Does nothing when the weather is off or there is no cache. Each view calls it before it reads
// weather figures, with the first day that its rows reach back to.
void TGLWBouwer::LaadWeer(TDateTime start) {
  if (s_.Weergegevens && weer_.Cache) LoadWeer(*weer_.Cache, weer_.Map, weer_.Station, start, weer_.Vandaag);
}

// D[0..M]: the reading days of the period, D[0] the last one before it (a week before the
// start when there is none).
void TGLWBouwer::DatumRijen() {
  // The set sorts the days and drops repeats, so consumptions read on the same day share a row.
  // Gas read on 1 and 8 March and electricity on 8 March give two rows.
  std::set<TDateTime> dagen;
  TDateTime voor = 0;
  for (const TGLWBlok& b : blokken_)
    for (TDateTime d : b.Datums) {
      if (d >= s_.Start && d <= s_.Eind) dagen.insert(d);
      else if (d < s_.Start) voor = std::max(voor, d);
    }
  // This first entry gets no row of its own. It stands before the first row's date, so row r can
  // look back to entry r - 1.
  t_.RijDatums.assign(1, voor > 0 ? voor : s_.Start - 7);
  t_.RijDatums.insert(t_.RijDatums.end(), dagen.begin(), dagen.end());
}

void TGLWBouwer::Statistiek(int colFrom, int colTo) {
  // Rows 0 to 2 are headers and the last three hold the statistics. With 5 dates there are 11
  // rows: data in 3 to 7, statistics in 8 to 10, and rows - 4 is 7.
  const int rows = g_.GetRows();
  for (int c = colFrom; c <= colTo; ++c) g_.PutColumnStatistics(c, 3, rows - 4, true);
}

void TGLWBouwer::Sorteer() {
  // The data range is set first, so that sorting leaves the headers and statistics in place.
  // Sorting has to be the last step of a view: the filling code finds date r at row r + 2, which
  // no longer holds afterwards.
  g_.FirstDataRow = 3;
  g_.LastDataRow = g_.GetRows() - 4;
  g_.SetSortColumn(s_.SorteerKolom);
  g_.SetSortMode(static_cast<uint8_t>(std::clamp(s_.SorteerModus, 0, 2)));
  g_.Sort(false);
}

// The date column of the readings and the costs views: a row a date under two header rows, the
// statistics rows below a thick line, every data cell empty until filled. The readings view
// leaves the number format off when it has no date rows.
void TGLWBouwer::DatumKolom(int rows, int cols, bool getallenZonderRijen) {
  // The entry before the period is not counted, so m is the number of date rows and may be 0.
  const int m = static_cast<int>(t_.RijDatums.size()) - 1;
  g_.CellData(0, 1) = "Datum";
  for (int k = 0; k < 3; ++k) g_.CellData(0, rows - 3 + k) = kGLWStatNamen[k];
  if (m > 0) g_.SetCellFlags(3, m + 2, 0, 0, cfDate | cfCentre);
  if ((m > 0 || getallenZonderRijen) && cols > 1) g_.SetCellFlags(3, rows - 1, 1, cols - 1, kGLWGetal);
  g_.AddCellFlags(rows - 3, rows - 3, 0, cols - 1, cfThickTop);
  for (int r = 1; r <= m; ++r) {
    g_.CellData(0, r + 2) = t_.RijDatums[static_cast<std::size_t>(r)];
    // Null instead of 0 keeps a day without a value apart from a day with a value of 0; GLWTelOp
    // turns the cell into a number once something is added.
    for (int c = 1; c < cols; ++c) g_.CellData(c, r + 2) = TCellValue::Null();
  }
}

// ---- The readings view ---------------------------------------------------------------------------

void TGLWBouwer::Standen() {
  DatumRijen();
  const int n = t_.KolomGroepen;
  const int m = static_cast<int>(t_.RijDatums.size()) - 1;
  const bool energie = Energie();
  // The date, four columns a group, then the optional energy and weather columns. Three groups
  // with both give 1 + 12 + 1 + 4 = 18 columns.
  const int cols = 1 + 4 * n + (energie ? 1 : 0) + (s_.Weergegevens ? 4 : 0);
  const int rows = m + 6;
  g_.SetGridSize(rows, cols, 3, 1);
  t_.KolommenPerVerbruik = 4;
  // Indexed by grid row and not by date number, hence the room for the three header rows.
  t_.EnergieJaarTotalen.assign(static_cast<std::size_t>(m + 3), 0.0);
  if (s_.Weergegevens) LaadWeer(t_.RijDatums.front());
  const bool voorschotTekst = !s_.TotalenPerGroep && !s_.VerbruikPerWeereenheid;
  DatumKolom(rows, cols, /*getallenZonderRijen=*/false);
  // Headers: name, quantity, unit.
  for (int gr = 1; gr <= n; ++gr) {
    const TGLWBlok* b = BlokVanGroep(gr);
    const WGLWType& type = *b->Type;
    const int c0 = 4 * gr - 3;
    std::string naam = Naam(gr);
    // A positive advance is an upper limit and a negative one a lower limit, printed without its
    // sign: 1500 gives "(<1500 .../jaar)" and -1500 gives "(>1500 .../jaar)".
    if (voorschotTekst && type.Voorschot > 0)
      naam += " (<" + std::to_string(type.Voorschot) + " " + type.Eenheid1 + "/jaar)";
    else if (voorschotTekst && type.Voorschot < 0)
      naam += " (>" + std::to_string(-type.Voorschot) + " " + type.Eenheid1 + "/jaar)";
    const bool perWeer = s_.VerbruikPerWeereenheid && !s_.TotalenPerGroep && type.Weertype != 0;
    if (perWeer) naam += "/" + WeertypeLang(type.Weertype);
    g_.CellData(c0, 0) = naam;
    // A heading spans the group's columns: the first ones carry cfMerged and the last one
    // cfMergeEnd, so both calls have to cover the same width together.
    g_.AddCellFlags(0, 0, c0, c0 + 2, cfMerged);
    g_.AddCellFlags(0, 0, c0 + 3, c0 + 3, cfMergeEnd);
    g_.CellData(c0, 1) = "Stand";
    g_.CellData(c0, 2) = type.Eenheid1;
    g_.CellData(c0 + 1, 1) = "Per dag";
    g_.CellData(c0 + 1, 2) = type.Eenheid1 + "/dag";
    g_.CellData(c0 + 2, 1) = "Per dag";
    g_.CellData(c0 + 2, 2) = type.Eenheid2 == "W" ? std::string("W") : type.Eenheid2 + "/dag";
    g_.CellData(c0 + 3, 1) = "Per jaar";
    g_.CellData(c0 + 3, 2) = type.Eenheid1 + "/jaar";
    if (perWeer) {
      const std::string kort = "/" + WeertypeKort(type.Weertype), eenheid = "/" + WeertypeEenheid(type.Weertype);
      for (int k = 1; k <= 3; ++k) g_.CellData(c0 + k, 1) = g_.CellData(c0 + k, 1).AsString() + kort;
      for (int k = 1; k <= 2; ++k) g_.CellData(c0 + k, 2) = g_.CellData(c0 + k, 2).AsString() + eenheid;
      // The year figure per weather unit is worked out further down in the second unit per day, so
      // it takes over that column's unit. This must follow the loop above, which has just added
      // the weather unit to it.
      g_.CellData(c0 + 3, 2) = g_.CellData(c0 + 2, 2);
    }
    GLWZetDecimalen(g_, c0, type.StandDecimalen);
    GLWZetDecimalen(g_, c0 + 1, type.Eenheid1Decimalen);
    GLWZetDecimalen(g_, c0 + 2, type.Eenheid2Decimalen);
    GLWZetDecimalen(g_, c0 + 3, type.StandDecimalen);
    g_.AddCellFlags(0, rows - 1, c0 + 3, c0 + 3, cfThickRight);
  }
  std::vector<double> energiePerDag(static_cast<std::size_t>(m + 1), 0.0);
  for (int r = 1; r <= m; ++r) {
    const TDateTime d = t_.RijDatums[static_cast<std::size_t>(r)];
    const int row = r + 2;
    for (const TGLWBlok& b : blokken_) {
      if (Overslaan(b, d)) continue;
      const int c0 = 4 * b.Groep - 3;
      const std::size_t i = GLWEersteVanaf(b, d);
      const WGasLichtWater2& st = b.Stand(book_, i);
      // True when `d` lies after the first reading and not after the last. Outside that there is
      // no interval to take a use from.
      const bool binnen = i >= 1 && d <= b.Datums[i];
      if (b.Datums[i] == d) {
        GLWTelOp(g_, c0, row, st.Meterstand);
        // With totals per group the cell is a sum of readings, to which a remark or new meter of
        // one consumption does not apply.
        if (!s_.TotalenPerGroep) {
          if (st.OpmerkingNr > 0) g_.AddCellFlags(row, row, c0, c0, kGLWOpmerkingMark);
          if (st.NieuweMeter) g_.AddCellFlags(row, row, c0, c0, kGLWNieuweMeterMark);
        }
      } else if (binnen) {
        const WGasLichtWater2& vorig = b.Stand(book_, i - 1);
        // On a straight line between the readings around the day: 100 on day 10 and 170 on day 17
        // give 130 on day 13.
        GLWTelOp(g_, c0, row, LinearInterpolate(vorig.Datum, vorig.Meterstand, st.Datum, st.Meterstand, d));
        g_.AddCellFlags(row, row, c0, c0, kGLWGeinterpoleerdMark);
      } else {
        // An open consumption after its last reading: adding 0 makes the cell a number without a
        // reading behind it.
        GLWTelOp(g_, c0, row, 0);
      }
      if (!binnen) continue;
      const std::vector<double>& v = b.Reeks.Waarden;
      const std::vector<TDateTime>& dt = b.Datums;
      // The average over the interval that holds `d`: from 100 to 170 in 7 days is 10 a day. It
      // relies on the readings of one consumption having different dates, as equal ones would
      // divide by 0.
      const double perDag = (v[i] - v[i - 1]) / (dt[i] - dt[i - 1]);
      GLWTelOp(g_, c0 + 1, row, perDag);
      GLWTelOp(g_, c0 + 2, row, perDag * b.Type->Eenheid2Factor);
      energiePerDag[static_cast<std::size_t>(r)] += NaarKWh(*b.Type, perDag, s_.GasM3NaarKWh);
      // The use of the 365 days before reading i.
      double perJaar = 0;
      bool gevonden = false;
      // Looks back for the interval in which the day 365 days before reading i falls. With values
      // 0, 300 and 420 on days 0, 300 and 400, the year before day 400 starts on day 35,
      // interpolated as 35, so the use is 420 - 35 = 385.
      for (std::size_t k = i; k >= 1; --k) {
        if (dt[i] - dt[k] <= 365 && dt[i] - dt[k - 1] > 365) {
          perJaar = v[i] - LinearInterpolate(dt[k - 1], v[k - 1], dt[k], v[k], dt[i] - 365);
          gevonden = true;
          break;
        }
      }
      // The readings do not go back more than a year, so the use so far is scaled up: 100 in 73
      // days becomes 500 a year. Since i is at least 1 here, the divisor is not 0.
      if (!gevonden) perJaar = (v[i] - v[0]) * 365 / (dt[i] - dt[0]);
      GLWTelOp(g_, c0 + 3, row, perJaar);
      t_.EnergieJaarTotalen[static_cast<std::size_t>(row)] += NaarKWh(*b.Type, perJaar, s_.GasM3NaarKWh);
      // The advance warning.
      const WGLWType& type = *b.Type;
      if (voorschotTekst && type.Voorschot != 0 && d >= type.VoorschotDatum) {
        bool heeft = false;
        // Both kinds of limit use the same ratio. A use of 1200 against 1000 gives 1.2, over 1.1
        // and so the middle colour; -800 against -1000 gives 0.8, under 0.9 and so the middle
        // colour as well.
        const double q = GLWCelWaarde(g_, c0 + 3, row, heeft) / type.Voorschot;
        uint32_t kleur = 0;
        if (type.Voorschot > 0)
          kleur = q > 1.25 ? kGLWSterkRood : q > 1.1 ? kGLWMiddelRood : q > 1 ? kGLWLichtRood : 0;
        else
          kleur = q < 0.75 ? kGLWSterkRood : q < 0.9 ? kGLWMiddelRood : q < 1 ? kGLWLichtRood : 0;
        // Takes off any earlier warning colour, so a cell shows one at most.
        g_.RemoveCellFlags(row, row, c0 + 3, c0 + 3, kGLWWaarschuwingKleuren);
        if (kleur) g_.AddCellFlags(row, row, c0 + 3, c0 + 3, kleur);
      }
    }
  }
  // Has to run before the division below, which reads the weather out of the columns filled here.
  EnergieEnWeer(energie, energiePerDag, "kWh/dag", m);
  // Use per weather unit.
  if (s_.Weergegevens && s_.VerbruikPerWeereenheid && !s_.TotalenPerGroep) {
    // The four weather columns are the last of the grid.
    const int w0 = cols - 4;
    for (const TGLWBlok& b : blokken_) {
      if (b.Type->Weertype == 0) continue;
      const int c0 = 4 * b.Groep - 3;
      for (int r = 1; r <= m; ++r) {
        const int row = r + 2;
        bool heeftW = false;
        const double w = GLWCelWaarde(g_, w0 + GLWWeerKolomVan(b.Type->Weertype), row, heeftW);
        bool heeftDag = false;
        GLWCelWaarde(g_, c0 + 1, row, heeftDag);
        // Without a use per day there is no year figure to convert either, so that cell is emptied
        // too.
        if (!heeftDag) {
          GLWMaakLeeg(g_, c0 + 3, row);
          continue;
        }
        // Missing or zero weather cannot be divided by. For degree days a figure under 1 also
        // empties the cells, as a tiny divisor would blow up the result.
        if (!heeftW || w == 0 || (b.Type->Weertype == 4 && w < 1)) {
          GLWMaakLeeg(g_, c0 + 1, row);
          GLWMaakLeeg(g_, c0 + 2, row);
        } else {
          for (int k = 1; k <= 2; ++k) {
            bool h = false;
            g_.CellData(c0 + k, row) = GLWCelWaarde(g_, c0 + k, row, h) / w;
          }
        }
        // The year figure is divided by the weather of the 365 days up to this date and not by the
        // row's own weather. A use of 1460 at a mean of 8 gives 1460 / 8 / 365 = 0.5 a day, then
        // multiplied by the factor of the second unit.
        const float y = GLWWeerJaarWaarde(weer_.Cache, woning_, b.Type->Weertype, t_.RijDatums[static_cast<std::size_t>(r)]);
        bool h = false;
        const double jaar = GLWCelWaarde(g_, c0 + 3, row, h);
        // A year's mean of 0 (a station that records no sunshine) divides nothing: empty.
        if (std::lround(y) == static_cast<long>(kNoWeatherData) || y == 0) GLWMaakLeeg(g_, c0 + 3, row);
        else g_.CellData(c0 + 3, row) = jaar / y / 365 * b.Type->Eenheid2Factor;
      }
    }
  }
  // Statistics of the use columns, the energy and the weather.
  for (int gr = 1; gr <= n; ++gr) Statistiek(4 * gr - 2, 4 * gr);
  if (cols - 1 > 4 * n) Statistiek(4 * n + 1, cols - 1);
  Sorteer();
}

// ---- The costs view -------------------------------------------------------------------------------

void TGLWBouwer::Kosten() {
  DatumRijen();
  const int n = t_.KolomGroepen;
  const int m = static_cast<int>(t_.RijDatums.size()) - 1;
  const bool energie = Energie();
  const bool totalen = !s_.VerbruikPerWeereenheid;
  // Two groups with totals and energy but no weather give 1 + 10 + 2 + 1 = 14 columns.
  const int cols = 1 + 5 * n + (totalen ? 2 : 0) + (energie ? 1 : 0) + (s_.Weergegevens ? 4 : 0);
  const int rows = m + 6;
  g_.SetGridSize(rows, cols, 3, 1);
  t_.KolommenPerVerbruik = 5;
  if (s_.Weergegevens) LaadWeer(t_.RijDatums.front());
  const std::string& v = s_.Valuta;
  DatumKolom(rows, cols, /*getallenZonderRijen=*/true);
  for (int gr = 1; gr <= n; ++gr) {
    const TGLWBlok* b = BlokVanGroep(gr);
    const WGLWType& type = *b->Type;
    const int c0 = 5 * gr - 4;
    const bool perWeer = s_.VerbruikPerWeereenheid && !s_.TotalenPerGroep && type.Weertype != 0;
    std::string naam = "Kosten: " + Naam(gr);
    // The star marks a consumption that is shown but left out of the totals.
    if (!s_.TotalenPerGroep && type.KostenNegeren) naam += "*";
    if (perWeer) naam += "/" + WeertypeLang(type.Weertype);
    g_.CellData(c0, 0) = naam;
    g_.AddCellFlags(0, 0, c0, c0 + 3, cfMerged);
    g_.AddCellFlags(0, 0, c0 + 4, c0 + 4, cfMergeEnd);
    g_.CellData(c0, 1) = "Variabel";
    g_.CellData(c0, 2) = v + "/" + type.Eenheid1;
    g_.CellData(c0 + 1, 1) = "Vast";
    g_.CellData(c0 + 1, 2) = v + "/jaar";
    g_.CellData(c0 + 2, 1) = "Verbruik";
    g_.CellData(c0 + 2, 2) = type.Eenheid1 + "/dag";
    g_.CellData(c0 + 3, 1) = s_.InclVasteKosten ? "Vast+Variabel" : "Variabel";
    g_.AddCellFlags(1, 1, c0 + 3, c0 + 3, cfMerged);
    g_.AddCellFlags(1, 1, c0 + 4, c0 + 4, cfMergeEnd);
    g_.CellData(c0 + 3, 2) = v + "/dag";
    g_.CellData(c0 + 4, 2) = v + "/jaar";
    if (perWeer) {
      const std::string kort = "/" + WeertypeKort(type.Weertype), eenheid = "/" + WeertypeEenheid(type.Weertype);
      // Just the use and the costs per day get the weather unit, matching the two columns divided
      // at the end of this method. The prices and the year costs stay as they are.
      for (int k = 2; k <= 3; ++k) {
        g_.CellData(c0 + k, 1) = g_.CellData(c0 + k, 1).AsString() + kort;
        g_.CellData(c0 + k, 2) = g_.CellData(c0 + k, 2).AsString() + eenheid;
      }
    }
    GLWZetDecimalen(g_, c0, 4);
    GLWZetDecimalen(g_, c0 + 1, 2);
    GLWZetDecimalen(g_, c0 + 2, type.Eenheid1Decimalen);
    GLWZetDecimalen(g_, c0 + 3, 2);
    GLWZetDecimalen(g_, c0 + 4, 2);
    g_.AddCellFlags(0, rows - 1, c0 + 4, c0 + 4, cfThickRight);
  }
  if (totalen) {
    const int c = 5 * n + 1;
    bool genegeerd = false;
    for (const TGLWBlok& b : blokken_) genegeerd = genegeerd || b.Type->KostenNegeren;
    g_.CellData(c, 0) = std::string(s_.InclVasteKosten ? "Kosten vast+variabel" : "Kosten variabel") +
                        (genegeerd ? "*" : "");
    g_.AddCellFlags(0, 0, c, c, cfMerged);
    g_.AddCellFlags(0, 0, c + 1, c + 1, cfMergeEnd);
    g_.CellData(c, 1) = "Totaal";
    g_.CellData(c, 2) = v + "/dag";
    g_.CellData(c + 1, 1) = "Totaal";
    g_.CellData(c + 1, 2) = v + "/jaar";
    GLWZetDecimalen(g_, c, 2);
    GLWZetDecimalen(g_, c + 1, 2);
  }
  // Multiplies each amount taken from the book. In the use costs it comes after the rounding to
  // two decimals, so the shown amount itself may have more of them.
  const double koers = s_.Koers;
  std::vector<double> energieKosten(static_cast<std::size_t>(m + 1), 0.0);
  // Says per group whether this row already has a price. It is indexed from 1 like the groups and
  // cleared for each row.
  std::vector<bool> prijsBezet(static_cast<std::size_t>(n + 1));
  for (int r = 1; r <= m; ++r) {
    const TDateTime d = t_.RijDatums[static_cast<std::size_t>(r)];
    const int row = r + 2;
    std::fill(prijsBezet.begin(), prijsBezet.end(), false);
    for (const TGLWBlok& b : blokken_) {
      if (Overslaan(b, d)) continue;
      const int c0 = 5 * b.Groep - 4;
      const std::size_t j = GLWEersteVanaf(b, d);
      const WGasLichtWater2& st = b.Stand(book_, j);
      const bool opDag = b.Datums[j] == d;
      if (opDag && st.OpmerkingNr > 0 && !s_.TotalenPerGroep) g_.AddCellFlags(row, row, c0, c0 + 4, kGLWOpmerkingMark);
      if (!opDag) g_.AddCellFlags(row, row, c0, c0 + 4, kGLWGeinterpoleerdMark);
      const WGasLichtWater2* geldig = opDag ? &st : (j >= 1 ? &b.Stand(book_, j - 1) : nullptr);
      if (geldig) GLWTelOp(g_, c0 + 1, row, geldig->VasteKosten * koers);
      // One price per group: a second consumption with a price of its own leaves it empty.
      if (geldig) {
        if (!prijsBezet[static_cast<std::size_t>(b.Groep)]) {
          g_.CellData(c0, row) = geldig->PrijsPerEenheid * koers;
          prijsBezet[static_cast<std::size_t>(b.Groep)] = true;
        } else {
          GLWMaakLeeg(g_, c0, row);
        }
      }
      // With totals per group an ignored consumption stops here, because its use and costs could
      // not be taken out of the group's sum later. In a column of its own it is filled, and the
      // row total passes over it through GroepGenegeerd.
      if (!(j >= 1 && d <= b.Datums[j]) || (s_.TotalenPerGroep && b.Type->KostenNegeren)) continue;
      const std::vector<double>& w = b.Reeks.Waarden;
      const std::vector<TDateTime>& dt = b.Datums;
      const double u = (w[j] - w[j - 1]) / (dt[j] - dt[j - 1]);
      GLWTelOp(g_, c0 + 2, row, u);
      double perDag = Round2Decimals(u * st.PrijsPerEenheid);
      if (s_.InclVasteKosten) perDag += Round2Decimals(st.VasteKosten / 365);
      GLWTelOp(g_, c0 + 3, row, perDag * koers);
      if (GLWIsEnergie(*b.Type)) energieKosten[static_cast<std::size_t>(r)] += perDag * koers;
      // The costs of the last 365 days, interval by interval.
      const double van = d - 365;
      double som = 0;
      // Cuts each interval between readings to the 365 days before `d` and prices the part that is
      // left at the reading that opens the interval. For day 400 with readings on days 0, 300 and
      // 400 the parts are 35 to 300 and 300 to 400.
      for (std::size_t k = 0; k + 1 < dt.size(); ++k) {
        const double a = std::max(van, dt[k]), e = std::min(d, dt[k + 1]);
        if (e <= a) continue;
        const auto at = [&](double x) { return LinearInterpolate(dt[k], w[k], dt[k + 1], w[k + 1], x); };
        const WGasLichtWater2& sk = b.Stand(book_, k);
        som += (at(e) - at(a)) * sk.PrijsPerEenheid;
        if (s_.InclVasteKosten) som += (e - a) * sk.VasteKosten / 365;
      }
      // With less than a year of readings the costs are scaled to a full year: 50 over 100 days
      // becomes 182.50.
      if (van < dt[0]) som = som * 365 / (d - dt[0]);
      GLWTelOp(g_, c0 + 4, row, Round2Decimals(som) * koers);
    }
    if (totalen) {
      // A day without any costs (the first reading of every consumption) has no total either: an
      // empty total stays out of the averages and the minimum, as the empty costs do.
      double dag = 0, jaar = 0;
      bool heeftDag = false, heeftJaar = false;
      for (int gr = 1; gr <= n; ++gr) {
        if (GroepGenegeerd(gr)) continue;
        bool h = false;
        // Columns 5 * gr - 1 and 5 * gr are the group's costs per day and per year. Adding up the
        // filled cells keeps the totals equal to the sum of what the row shows.
        dag += GLWCelWaarde(g_, 5 * gr - 1, row, h);
        heeftDag = heeftDag || h;
        jaar += GLWCelWaarde(g_, 5 * gr, row, h);
        heeftJaar = heeftJaar || h;
      }
      if (heeftDag) g_.CellData(5 * n + 1, row) = dag;
      if (heeftJaar) g_.CellData(5 * n + 2, row) = jaar;
    }
  }
  EnergieEnWeer(energie, energieKosten, v + "/dag", m);
  if (s_.Weergegevens && s_.VerbruikPerWeereenheid && !s_.TotalenPerGroep) {
    const int w0 = cols - 4;
    for (const TGLWBlok& b : blokken_) {
      if (b.Type->Weertype == 0) continue;
      const int c0 = 5 * b.Groep - 4;
      for (int r = 1; r <= m; ++r) {
        const int row = r + 2;
        bool heeftW = false;
        const double w = GLWCelWaarde(g_, w0 + GLWWeerKolomVan(b.Type->Weertype), row, heeftW);
        // Only columns 2 and 3 of the block, the use and the costs per day, are per weather unit.
        // Without usable weather they are emptied, since a plain amount under a heading per
        // weather unit would mislead.
        for (int k = 2; k <= 3; ++k) {
          if (!heeftW || w == 0 || (b.Type->Weertype == 4 && w < 0.5)) {
            g_.CellData(c0 + k, row) = TCellValue::Null();
            g_.AddCellFlags(row, row, c0 + k, c0 + k, cfEmpty);
          } else {
            bool h = false;
            const double x = GLWCelWaarde(g_, c0 + k, row, h);
            if (h) g_.CellData(c0 + k, row) = x / w;
          }
        }
      }
    }
  }
  // Here every column after the date gets statistics, prices included, whereas the readings view
  // leaves out its meter readings.
  if (cols > 1) Statistiek(1, cols - 1);
  Sorteer();
}


// ---- The year overview ----------------------------------------------------------------------------

void TGLWBouwer::Jaren() {
  const int n = t_.KolomGroepen;
  const int e = Energie() ? 1 : 0;
  const bool totalen = !s_.VerbruikPerWeereenheid;
  const TDateTime s1 = GLWJaarStart(s_.JaarStart, s_.Start);
  // Counts the years from the first period's start: 1 January 2022 to 31 December 2023 is 729
  // days, 729 / 365.25 rounds down to 1, plus 1 makes 2 periods.
  const int perioden = static_cast<int>(std::floor((s_.Eind - s1) / 365.25)) + 1;
  const int rows = perioden + 4;
  // Each block starts where the previous one ends. With 2 groups, energy, totals and weather, the
  // costs start at column 5, the total at 11, the energy costs at 14 and the weather at 17, in a
  // grid of 21 columns. Headings and cells both use these positions, so a new block must be worked
  // in here.
  const int kostenKol = 2 + n + e;                 // the first cost column
  const int totaalKol = kostenKol + 3 * n;         // the "Totaal" block
  const int energieKostKol = totaalKol + (totalen ? 3 : 0);
  const int weerKol = energieKostKol + 3 * e;
  const int cols = weerKol + (s_.Weergegevens ? 4 : 0);
  g_.SetGridSize(rows, cols, 3, 2);
  if (s_.Weergegevens) LaadWeer(s1);
  const std::string& v = s_.Valuta;
  g_.CellData(0, 0) = "Periode";
  g_.AddCellFlags(0, 0, 0, 0, cfMerged);
  g_.AddCellFlags(0, 0, 1, 1, cfMergeEnd);
  g_.CellData(0, 1) = "Start";
  g_.CellData(1, 1) = "Eind";
  g_.CellData(0, rows - 1) = "Gemiddelde";
  g_.SetCellFlags(3, rows - 2, 0, 1, cfDate | cfCentre);
  if (cols > 2) g_.SetCellFlags(3, rows - 1, 2, cols - 1, kGLWGetal);
  g_.AddCellFlags(rows - 1, rows - 1, 0, cols - 1, cfThickTop);
  if (n + e > 0) {
    g_.CellData(2, 0) = "Verbruik";
    g_.AddCellFlags(0, 0, 2, 1 + n + e - 1, cfMerged);
    g_.AddCellFlags(0, 0, 1 + n + e, 1 + n + e, cfMergeEnd);
  }
  for (int gr = 1; gr <= n; ++gr) {
    const WGLWType& type = *BlokVanGroep(gr)->Type;
    g_.CellData(1 + gr, 1) = Naam(gr);
    g_.CellData(1 + gr, 2) = type.Eenheid1 + "/jaar";
    GLWZetDecimalen(g_, 1 + gr, type.StandDecimalen);
    const int k = kostenKol + 3 * (gr - 1);
    g_.CellData(k, 1) = Naam(gr) + (GroepGenegeerd(gr) ? "*" : "");
    g_.AddCellFlags(1, 1, k, k + 1, cfMerged);
    g_.AddCellFlags(1, 1, k + 2, k + 2, cfMergeEnd);
  }
  if (e) {
    g_.CellData(2 + n, 1) = "Energie Totaal";
    g_.CellData(2 + n, 2) = "kWh/jaar";
    GLWZetDecimalen(g_, 2 + n, 0);
  }
  // An empty name leaves the heading row alone: the groups' names were written in the loop before,
  // while the total blocks get theirs here.
  const auto kostenBlok = [&](int k, const std::string& naam) {
    g_.CellData(k, 2) = "Vast";
    g_.CellData(k + 1, 2) = "Variabel";
    g_.CellData(k + 2, 2) = "Totaal";
    if (!naam.empty()) {
      g_.CellData(k, 1) = naam;
      g_.AddCellFlags(1, 1, k, k + 1, cfMerged);
      g_.AddCellFlags(1, 1, k + 2, k + 2, cfMergeEnd);
    }
    for (int c = k; c <= k + 2; ++c) GLWZetDecimalen(g_, c, 2);
    g_.AddCellFlags(0, rows - 1, k + 2, k + 2, cfThickRight);
  };
  for (int gr = 1; gr <= n; ++gr) kostenBlok(kostenKol + 3 * (gr - 1), "");
  if (totalen) kostenBlok(totaalKol, std::string("Totaal") + (t_.KostenGenegeerd ? "*" : ""));
  if (e) kostenBlok(energieKostKol, "Energie Totaal");
  if (weerKol > kostenKol) {
    g_.CellData(kostenKol, 0) = "Kosten (" + v + "/jaar)";
    g_.AddCellFlags(0, 0, kostenKol, weerKol - 2, cfMerged);
    g_.AddCellFlags(0, 0, weerKol - 1, weerKol - 1, cfMergeEnd);
  }
  // `sp` is the first day of a period and `a` the day before it, because use is the difference
  // between two day values. For a start on 1 January 2023, `a` is 31 December 2022 and `bOpen` 31
  // December 2023. The three move on together at the end of the loop.
  TDateTime sp = s1, a = s1 - 1, bOpen = IncMonth(s1 - 1, 12);
  for (int p = 0; p < perioden; ++p) {
    const int row = 3 + p;
    const TDateTime volgende = IncMonth(sp, 12);
    const TDateTime eind = volgende > s_.Eind ? s_.Eind : volgende - 1;
    // The last period is cut off at the end of the chosen period, in the figures as well as in the
    // date shown.
    const TDateTime b = std::min(bOpen, s_.Eind);
    g_.CellData(0, row) = sp;
    g_.CellData(1, row) = eind;
    // The cells start at 0 and not empty, so a consumption that closed before this period shows 0.
    for (int c = 2; c < cols; ++c) g_.CellData(c, row) = 0.0;
    for (const TGLWBlok& blok : blokken_) {
      if (blok.Type->Afgesloten && sp > blok.Laatste()) continue;
      bool voorEerste = false;
      const double gebruik = GLWPeriodeVerbruik(book_, blok.Reeks, a, b, voorEerste);
      // A period entirely before the first reading has an unknown use, not a use of 0. The cell is
      // emptied and nothing goes into the energy total.
      if (voorEerste && !s_.TotalenPerGroep) {
        GLWMaakLeeg(g_, 1 + blok.Groep, row);
      } else {
        GLWTelOp(g_, 1 + blok.Groep, row, gebruik);
        if (e) GLWTelOp(g_, 2 + n, row, NaarKWh(*blok.Type, gebruik, s_.GasM3NaarKWh));
      }
      const TGLWKosten kosten = PeriodeKosten(book_, blok.Reeks, a, b, s_.TotalenPerGroep);
      // Fixed and variable costs are rounded apart and then added, so the block's total matches
      // its two parts.
      const double vast = Round2Decimals(kosten.Vast) * s_.Koers, var = Round2Decimals(kosten.Variabel) * s_.Koers;
      const int k = kostenKol + 3 * (blok.Groep - 1);
      GLWTelOp(g_, k, row, vast);
      GLWTelOp(g_, k + 1, row, var);
      GLWTelOp(g_, k + 2, row, vast + var);
      if (e && GLWIsEnergie(*blok.Type)) {
        GLWTelOp(g_, energieKostKol, row, vast);
        GLWTelOp(g_, energieKostKol + 1, row, var);
        GLWTelOp(g_, energieKostKol + 2, row, vast + var);
      }
    }
    if (totalen)
      for (int gr = 1; gr <= n; ++gr) {
        if (GroepGenegeerd(gr)) continue;
        for (int x = 0; x < 3; ++x) {
          bool h = false;
          GLWTelOp(g_, totaalKol + x, row, GLWCelWaarde(g_, kostenKol + 3 * (gr - 1) + x, row, h));
        }
      }
    if (s_.Weergegevens && weer_.Cache) WeerKolommen(g_, weerKol, row, a + 1, b, *weer_.Cache, woning_);
    // Use and costs per weather unit and day.
    if (s_.Weergegevens && s_.VerbruikPerWeereenheid && !s_.TotalenPerGroep) {
      // Both the first and the last day count, hence the 1.
      const double dagen = eind - sp + 1;
      for (const TGLWBlok& blok : blokken_) {
        if (blok.Type->Weertype == 0) continue;
        bool heeftW = false;
        const double w = GLWCelWaarde(g_, weerKol + GLWWeerKolomVan(blok.Type->Weertype), row, heeftW);
        const int k = kostenKol + 3 * (blok.Groep - 1);
        // The use and the three cost columns are divided by weather and days, and the use also
        // goes to the second unit. Costs of 730 over 365 days at a mean of 4 become 0.5.
        for (int c : {1 + blok.Groep, k, k + 1, k + 2}) {
          bool h = false;
          const double x = GLWCelWaarde(g_, c, row, h);
          if (!heeftW || w == 0) GLWMaakLeeg(g_, c, row);
          else g_.CellData(c, row) = c == 1 + blok.Groep ? x / w / dagen * blok.Type->Eenheid2Factor : x / w / dagen;
        }
      }
    }
    sp = volgende;
    a = IncMonth(a, 12);
    bOpen = IncMonth(bOpen, 12);
  }
  // Replaces the headings and decimals set earlier, as the figures are now per weather unit and
  // day and are shown with three decimals.
  if (s_.Weergegevens && s_.VerbruikPerWeereenheid && !s_.TotalenPerGroep)
    for (const TGLWBlok& blok : blokken_) {
      if (blok.Type->Weertype == 0) continue;
      const std::string kort = "/" + WeertypeKort(blok.Type->Weertype), eenheid = WeertypeEenheid(blok.Type->Weertype);
      g_.CellData(1 + blok.Groep, 1) = Naam(blok.Groep) + kort;
      g_.CellData(1 + blok.Groep, 2) = blok.Type->Eenheid2 + "/" + eenheid + "/dag";
      GLWZetDecimalen(g_, 1 + blok.Groep, 3);
      const int k = kostenKol + 3 * (blok.Groep - 1);
      g_.CellData(k, 1) = Naam(blok.Groep) + kort + ": " + v + "/" + eenheid + "/dag";
      for (int c = k; c <= k + 2; ++c) GLWZetDecimalen(g_, c, 3);
    }
  // The averages: per year of 365.25 days, the weather (and per weather unit all) plain.
  const bool plat = s_.VerbruikPerWeereenheid;
  for (int c = 2; c < cols; ++c) {
    double som = 0;
    int aantal = 0;
    for (int row = 3; row < rows - 1; ++row) {
      bool h = false;
      const double x = GLWCelWaarde(g_, c, row, h);
      if (!h) continue;
      // Scaling by the days shown makes a part year comparable: 100 in a period of 73 days counts
      // as 500.34. After that each period weighs the same, and empty ones are left out of the
      // count.
      const double dagen = g_.CellData(1, row).AsFloat() - g_.CellData(0, row).AsFloat() + 1;
      som += plat || c >= weerKol ? x : x / dagen * 365.25;
      ++aantal;
    }
    g_.CellData(c, rows - 1) = aantal > 0 ? som / aantal : 0.0;
  }
  if (s_.Weergegevens) WeerKoppen(g_);
  g_.FirstDataRow = 3;
  // The row of averages stays outside the data rows. The periods keep their order in time, as this
  // view does not sort.
  g_.LastDataRow = rows - 2;
}

// ---- The month overview ---------------------------------------------------------------------------

void TGLWBouwer::Maanden() {
  const int n = t_.KolomGroepen;
  const int e = Energie() ? 1 : 0;
  const int w = s_.Weergegevens ? 4 : 0;
  TDateTime van = std::floor(s_.Start), tot = std::floor(s_.Eind);
  // Moves the limits inward to whole months. A start on 10 March becomes 31 March, the day value
  // from which April counts, and an end on 20 June becomes 31 May.
  if (s_.CompleteMonthsOnly) {
    int y = 0, mo = 0, d = 0;
    DecodeDate(van, y, mo, d);
    if (d != 1) van = IncMonth(EncodeDate(y, mo, 1), 1) - 1;
    DecodeDate(tot, y, mo, d);
    if (IncMonth(EncodeDate(y, mo, 1), 1) - 1 != tot) tot = EncodeDate(y, mo, 1) - 1;
  }
  // The last year is never before the first, so there is at least one block of rows even when no
  // complete month is left.
  const int eersteJaar = YearOf(van), laatsteJaar = std::max(YearOf(tot), eersteJaar);
  const int jaren = laatsteJaar - eersteJaar + 1;
  // Each year is a block of equal height: the groups, the energy and the weather. The averages
  // form one more block of the same shape. Three years with 2 groups, energy, weather and averages
  // give 1 + 4 * 7 = 29 rows.
  const int blokRijen = n + e + w;
  const int blokken = jaren + (s_.GemPerMaand ? 1 : 0);
  const int rows = 1 + blokken * blokRijen;
  const int cols = 14 + (s_.GemPerMaand ? 2 : 0);
  // Keeps one row under the header even when there is nothing to show.
  g_.SetGridSize(std::max(rows, 2), cols, 1, 2);
  if (s_.Weergegevens) LaadWeer(EncodeDate(eersteJaar, 1, 1));
  const std::string& v = s_.Valuta;
  g_.CellData(0, 0) = "Jaar";
  g_.CellData(1, 0) = s_.MaandKosten ? (s_.InclVasteKosten ? "Kosten" : "Variabele kosten") : "Verbruik";
  for (int mo = 1; mo <= 12; ++mo) g_.CellData(1 + mo, 0) = g_.FormatSettings.ShortMonthNames[static_cast<std::size_t>(mo - 1)];
  if (s_.GemPerMaand) {
    g_.CellData(14, 0) = "Gem.";
    g_.CellData(15, 0) = "Totaal";
  }
  if (rows > 1) g_.SetCellFlags(1, rows - 1, 2, cols - 1, kGLWGetal);
  for (int c = 2; c < cols; ++c) GLWZetDecimalen(g_, c, 2);
  const char* const weerNamen[4] = {"Temperatuur", "Zonneschijn", "Wind", "Graaddag"};
  const bool perWeer = s_.Weergegevens && s_.VerbruikPerWeereenheid && !s_.TotalenPerGroep;
  for (int k = 0; k < blokken; ++k) {
    const int r0 = 1 + k * blokRijen;
    const bool gemiddelde = k == jaren;
    g_.CellData(0, r0) = gemiddelde ? TCellValue("Gemiddelde") : TCellValue(static_cast<int64_t>(eersteJaar + k));
    for (int gr = 1; gr <= n; ++gr) {
      const WGLWType& type = *BlokVanGroep(gr)->Type;
      std::string naam = Naam(gr);
      if (perWeer && type.Weertype != 0)
        naam += "/" + WeertypeKort(type.Weertype) +
                (s_.MaandKosten ? " (" + v + "/maand/" + WeertypeEenheid(type.Weertype) + ")"
                                : " (" + type.Eenheid1 + "/dag/" + WeertypeEenheid(type.Weertype) + ")");
      else
        naam += s_.MaandKosten ? " (" + v + "/maand)" : " (" + type.Eenheid1 + "/maand)";
      g_.CellData(1, r0 + gr - 1) = naam;
    }
    if (e) g_.CellData(1, r0 + n) = std::string("Energie Totaal") + (s_.MaandKosten ? " (" + v + "/maand)" : " (kWh/maand)");
    for (int x = 0; x < w; ++x)
      g_.CellData(1, r0 + n + e + x) = std::string(weerNamen[x]) + " (" + WeertypeEenheid(x + 1) + ")";
    // Every second block is shaded, to tell the years apart.
    if (k % 2 == 1) g_.AddCellFlags(r0, r0 + blokRijen - 1, 0, cols - 1, cfBackground1);
    g_.AddCellFlags(r0, r0, 0, cols - 1, cfThickTop);
  }
  // Replaces the light red that Bouw put in this slot; this view marks no advance warnings.
  g_.BackgroundColor1 = 0xF0FBFF;  // the shaded year blocks
  for (int k = 0; k < jaren; ++k) {
    const int r0 = 1 + k * blokRijen;
    const int jaar = eersteJaar + k;
    for (int mo = 1; mo <= 12; ++mo) {
      const int col = 1 + mo;
      // From the last day of the month before to the last day of this one, so b - a is the number
      // of days: 28 for February 2023. Both are then cut to the chosen period.
      TDateTime a = EncodeDate(jaar, mo, 1) - 1, b = IncMonth(EncodeDate(jaar, mo, 1), 1) - 1;
      a = std::max(a, van);
      b = std::min(b, tot);
      // First every group is emptied, then the mark is lifted where a consumption is open or still
      // has a reading after `a`. A closed one so leaves its later months empty, while an open one
      // shows 0.
      for (int gr = 1; gr <= n; ++gr) GLWMaakLeeg(g_, col, r0 + gr - 1);
      for (const TGLWBlok& blok : blokken_)
        if (!(blok.Type->Afgesloten && (blok.Datums.empty() || blok.Laatste() <= a)))
          g_.RemoveCellFlags(r0 + blok.Groep - 1, r0 + blok.Groep - 1, col, col, cfEmpty);
      // A month outside the period is emptied over the full height of the block, energy and
      // weather included, and so stays out of the averages.
      if (a >= tot || b <= van) {
        for (int x = 0; x < blokRijen; ++x) GLWMaakLeeg(g_, col, r0 + x);
        continue;
      }
      if (e) g_.CellData(col, r0 + n) = 0.0;
      for (const TGLWBlok& blok : blokken_) {
        // No reading after the start of the month means there is no use to work out.
        if (blok.Datums.empty() || blok.Laatste() <= a) continue;
        const int row = r0 + blok.Groep - 1;
        if (s_.MaandKosten) {
          const TGLWKosten kosten = PeriodeKosten(book_, blok.Reeks, a, b, s_.TotalenPerGroep);
          const double x = (kosten.Variabel + (s_.InclVasteKosten ? kosten.Vast : 0)) * s_.Koers;
          GLWTelOp(g_, col, row, x);
          if (e && GLWIsEnergie(*blok.Type)) GLWTelOp(g_, col, r0 + n, x);
        } else {
          bool voorEerste = false;
          const double gebruik = GLWPeriodeVerbruik(book_, blok.Reeks, a, b, voorEerste);
          // The month lies before the first reading: empty rather than 0, and kept out of the
          // energy row.
          if (voorEerste && !s_.TotalenPerGroep) {
            GLWMaakLeeg(g_, col, row);
          } else {
            GLWTelOp(g_, col, row, gebruik);
            if (e) GLWTelOp(g_, col, r0 + n, NaarKWh(*blok.Type, gebruik, s_.GasM3NaarKWh));
          }
        }
      }
      // Goes before the division below, which reads these rows.
      if (w && weer_.Cache) WeerKolommenInRij(col, r0 + n + e, a, b);
      // Per weather unit: divided by the month's figure (and, for use, per day).
      if (perWeer)
        for (const TGLWBlok& blok : blokken_) {
          if (blok.Type->Weertype == 0) continue;
          const int row = r0 + blok.Groep - 1;
          bool heeftW = false, h = false;
          const double wv = GLWCelWaarde(g_, col, r0 + n + e + GLWWeerKolomVan(blok.Type->Weertype), heeftW);
          const double x = GLWCelWaarde(g_, col, row, h);
          // An empty month is left empty; dividing its stored 0 would write a figure where there
          // is none.
          if (!h) continue;
          if (!heeftW || wv == 0 || (blok.Type->Weertype == 4 && wv < 1)) GLWMaakLeeg(g_, col, row);
          else
            g_.CellData(col, row) =
                s_.MaandKosten ? x / wv : x / wv / (b - a) * blok.Type->Eenheid2Factor;
        }
    }
  }
  if (s_.GemPerMaand) {
    const int g0 = 1 + jaren * blokRijen;
    for (int x = 0; x < blokRijen; ++x) {
      // Averages the same month over the years, counting just the years that have a value: 10,
      // empty and 20 give 15.
      for (int mo = 1; mo <= 12; ++mo) {
        double som = 0;
        int aantal = 0;
        for (int k = 0; k < jaren; ++k) {
          bool h = false;
          const double y = GLWCelWaarde(g_, 1 + mo, 1 + k * blokRijen + x, h);
          if (h) som += y, ++aantal;
        }
        if (aantal > 0) g_.CellData(1 + mo, g0 + x) = som / aantal;
        else GLWMaakLeeg(g_, 1 + mo, g0 + x);
      }
    }
    // Also runs over the block of averages, so it must come after that block is filled. There the
    // total is the sum of the monthly averages.
    for (int row = 1; row < rows; ++row) {
      double som = 0;
      int aantal = 0;
      for (int mo = 1; mo <= 12; ++mo) {
        bool h = false;
        const double y = GLWCelWaarde(g_, 1 + mo, row, h);
        if (h) som += y, ++aantal;
      }
      g_.CellData(15, row) = som;
      // The mean is over the months with a value, so a year that has just begun is not pulled down
      // by the months to come.
      if (aantal > 0) g_.CellData(14, row) = som / aantal;
      else GLWMaakLeeg(g_, 14, row);
    }
  }
  g_.FirstDataRow = 1;
  g_.LastDataRow = g_.GetRows() - 1;
}

// The four weather figures of a..b into rows first..first + 3 of a month column.
void TGLWBouwer::EnergieEnWeer(bool energie, const std::vector<double>& perRij, const std::string& eenheid, int m) {
  if (energie) {
    t_.EnergieKolom = EnergieKolom(g_, kGLWGetal, s_.Weergegevens);
    g_.CellData(t_.EnergieKolom, 2) = eenheid;
    for (int r = 1; r <= m; ++r) {
      const double e = perRij[static_cast<std::size_t>(r)];
      // A sum of exactly 0 counts as no value here, which keeps days without energy out of the
      // statistics.
      if (e != 0) g_.CellData(t_.EnergieKolom, r + 2) = e;
      else GLWMaakLeeg(g_, t_.EnergieKolom, r + 2);
    }
  }
  if (s_.Weergegevens) {
    // The weather headings are written even without a cache; the figures below them then stay
    // empty.
    WeerKoppen(g_);
    if (weer_.Cache)
      for (int r = 1; r <= m; ++r) WeerRij(g_, r, t_.RijDatums, *weer_.Cache, woning_);
  }
}

// Needs a cache, which Maanden checks before the call. The rows follow the order temperature,
// sunshine, wind, degree days, the same as the row names and GLWWeerKolomVan.
void TGLWBouwer::WeerKolommenInRij(int col, int firstRow, TDateTime a, TDateTime b) {
  const int32_t f = static_cast<int32_t>(std::floor(a)), t = static_cast<int32_t>(std::floor(b));
  const TWeatherDays& dagen = weer_.Cache->Dagen;
  const float values[4] = {
      GetWeatherMean(f, t, dagen, wcTemperature), GetWeatherMean(f, t, dagen, wcSunshine),
      GetWeatherMean(f, t, dagen, wcWind),
      woning_ ? GetGraaddagen(f, t, dagen, woning_->GraaddagReferentie, woning_->GewogenGraaddagen != 0,
                              woning_->WindEffect != 0)
              : kNoWeatherData};
  for (int k = 0; k < 4; ++k) {
    // The marker for no data is compared after rounding, as testing floats for exact equality is
    // fragile.
    if (std::lround(values[k]) == static_cast<long>(kNoWeatherData)) GLWMaakLeeg(g_, col, firstRow + k);
    else g_.CellData(col, firstRow + k) = static_cast<double>(values[k]);
  }
}

}  // namespace

// ---- Shared -----------------------------------------------------------------------------------------

int TGLWTabel::BlokVanKolom(int col) const {
  // The first column and tables without fixed blocks give 0, which also avoids dividing by 0. With
  // 4 columns a block, column 4 is in block 1 and column 5 in block 2.
  if (col < 1 || KolommenPerVerbruik <= 0) return 0;
  const int blok = (col - 1) / KolommenPerVerbruik + 1;
  // Columns after the last group, such as totals, energy and weather, belong to no block.
  return blok <= KolomGroepen ? blok : 0;
}

std::string GLWBlokNaam(const Book& book, const TGLWTabel& tabel, const TGLWTabelInstellingen& s, int block,
                        bool perWeereenheid) {
  if (block < 1 || block > tabel.KolomGroepen) return "";
  if (s.TotalenPerGroep) {
    const int wi = FindWoningIndex(book, s.WoningNr);
    const int soort = tabel.SoortVanGroep[static_cast<std::size_t>(std::min(block, 5))];
    WWoning geen;
    geen.NaamOverige1 = "Overige 1";
    geen.NaamOverige2 = "Overige 2";
    return "Groep " + GLWSoortNaam(wi > 0 ? book.Woningen[wi] : geen, soort);
  }
  const WGLWType& type = book.GLWTypes[tabel.VerbruikIdx[static_cast<std::size_t>(block - 1)]];
  std::string naam = type.Naam;
  // The builder asks for the name without this addition and puts its own weather text behind it.
  if (perWeereenheid && s.VerbruikPerWeereenheid && type.Weertype != 0) naam += "/" + WeertypeKort(type.Weertype);
  return naam;
}

float GLWWeerJaarWaarde(const TWeerCache* cache, const WWoning* woning, int weertype, TDateTime datum) {
  if (!cache) return kNoWeatherData;
  const int32_t to = static_cast<int32_t>(std::floor(datum));
  // The window is the 365 days up to the date, whatever period the table shows.
  const int32_t from = to - 365;
  switch (weertype) {
    case 1: return GetWeatherMean(from, to, cache->Dagen, wcTemperature);
    case 2: return GetWeatherMean(from, to, cache->Dagen, wcSunshine);
    case 3: return GetWeatherMean(from, to, cache->Dagen, wcWind);
    case 4:
      return woning ? GetGraaddagen(from, to, cache->Dagen, woning->GraaddagReferentie,
                                    woning->GewogenGraaddagen != 0, woning->WindEffect != 0)
                    : kNoWeatherData;
    default: return kNoWeatherData;
  }
}

TDateTime GLWJaarStart(TGLWJaarStart keuze, TDateTime start) {
  const int jaar = YearOf(start);
  switch (keuze) {
    case TGLWJaarStart::EenJanuari: return EncodeDate(jaar, 1, 1);
    case TGLWJaarStart::EenJuli: {
      const TDateTime juli = EncodeDate(jaar, 7, 1);
      // The year must not begin after the period does: a start on 10 March 2023 goes back to 1
      // July 2022, one on 1 September 2023 to 1 July 2023.
      return juli > start ? EncodeDate(jaar - 1, 7, 1) : juli;
    }
    case TGLWJaarStart::Variabel: break;
  }
  return std::floor(start);
}

// Takes the running value at `b` minus that at `a`, both interpolated between the readings around
// them. The dates must ascend. Fewer than two readings give 0 with `voorEerste` false.
double GLWPeriodeVerbruik(const Book& book, const TGLWReeks& reeks, TDateTime a, TDateTime b, bool& voorEerste) {
  voorEerste = false;
  const std::size_t n = reeks.Standen.size();
  if (n < 2) return 0;
  std::vector<TDateTime> d(n);
  for (std::size_t k = 0; k < n; ++k) d[k] = book.GLWStanden[reeks.Standen[k]].Datum;
  const auto eersteVanaf = [&](TDateTime x) {
    for (std::size_t k = 0; k < n; ++k)
      if (d[k] >= x) return k;
    return n - 1;
  };
  const std::vector<double>& v = reeks.Waarden;
  std::size_t l = eersteVanaf(a), u = eersteVanaf(b);
  // Neither day lies after the first reading, so nothing is known about the period. This has to be
  // settled before the indexes are lowered, after which 0 could also mean the first interval.
  voorEerste = l == 0 && u == 0;
  // Goes from the reading on or after the day to the one before it, so that l and l + 1 enclose
  // the day. At 0 it stays, and l + 1 still exists because there are at least two readings.
  if (l > 0) --l;
  if (u > 0) --u;
  // A period that starts before the first reading counts from that reading. With 100 on day 10 and
  // 200 on day 20, days 5 to 15 give 150 - 100 = 50.
  const double x = std::max(a, d[l]);
  const double va = LinearInterpolate(d[l], v[l], d[l + 1], v[l + 1], x);
  const double vb = LinearInterpolate(d[u], v[u], d[u + 1], v[u + 1], b);
  return vb - va;
}

TGLWTabel FillGLWTabel(const Book& book, const TGLWTabelInstellingen& s, const TGLWWeerBron& weer,
                       TKVGridModel& grid) {
  // A new builder for each call, so nothing of an earlier table is carried over into the
  // description returned.
  TGLWBouwer bouwer(book, s, weer, grid);
  return bouwer.Bouw();
}

}  // namespace kv
