/*
 * Builds the worksheet's buttons for one book year out of the book's tables and works out what
 * they must show after a change. MaakJaarButtons makes funds, groups, loose sources and formulas
 * in that order and notes in ButtonIndexByBron which button shows a source, so an earlier kind
 * claims a source before a later one can. The update functions use that map and the button list to
 * return records of new values, hints or formula results, which the caller applies by ListIndex.
 * Entry 0 of the list is a placeholder, so index 0 means no button. ButtonDetails and BitmapField
 * work from a single button, for the information panel and its picture number.
 */
#include "engine/mainwindow/KZButtons.h"

#include "engine/investments/KVRVTools.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <span>

#include "engine/core/KZBelfondsSaldos.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/platform/KZFileUtils.h"
#include "engine/core/KZFormules.h"
#include "engine/core/KZGroepSaldos.h"
#include "engine/core/KZSaldos.h"
#include "engine/core/KZUtilsDraw.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KVDateCore.h"
#include "engine/storage/KVInOutNames.h"

namespace kv {

namespace detail {

// What a formula's button shows for a book year: its value with its unit or the currency, or,
// when the formula fails its check or its evaluation (a division by zero among them), no
// amount and "Error <code>" as every formula error is shown.
TFormuleBedrag FormuleButtonValue(const Book& book, const Session& session, int f, int year, uint8_t check) {
  const WFormula& frm = book.Formules[f];
  TFormuleBedrag value;
  // The check's result is the starting error code: a formula that failed its check is not
  // evaluated, and an evaluation can still put its own code in the same field.
  value.Fout = check;
  if (check == feGeen) value.Bedrag = CalcFormulaForYear(book, session, f, year, &value.Fout);
  if (value.Fout != feGeen) {
    // Whatever amount the evaluation left behind is dropped, so an error never comes with a
    // figure.
    value.Bedrag = 0;
    value.Line2 = "Error " + std::to_string(value.Fout);
  } else {
    value.Line2 = frm.GebruikEenheid ? frm.Eenheid : ValutaSymbol(session, session.ValutaMode != 0);
  }
  return value;
}

}  // namespace detail

namespace detail {

constexpr const char* kButtonsModule = "KZButtons";
// The mark in Left for a button that was never placed; such a position is exempt from scaling.
constexpr int kUnplaced = -1;

TFont ToFont(const FontRecord& rec) { return TFont{rec.Name, rec.Size, rec.Color, rec.Style}; }
TFont ToFont(const TFontBytes& bytes) { return ToFont(ReadFontRecord(bytes.data())); }

// A stored position of -1 (65535) means never placed.
void Place(TWerkbladButton& b, int16_t x, int16_t y) {
  // Left alone carries the never-placed mark, and Top is taken as stored. Code that asks whether a
  // button has a place must look at Left.
  b.Top = y;
  b.Left = x == kUnplaced ? kUnplaced : x;
}

void WidthRule(TWerkbladButton& b, uint16_t width) {
  // A stored width of 0 lets the button size itself; any other value is a fixed width. A stored
  // 150 gives AutoSize false and Width 150, which is scaled later on.
  b.Data.AutoSize = width == 0;
  b.Width = width;
}

// A fresh button at list index `slot` with what every kind starts from: the display currency,
// the worksheet colour, no markers and two decimals.
TWerkbladButton NewButton(const TWerkbladContext& ctx, const TYearButtonStyle& style, int slot) {
  TWerkbladButton b;
  // The slot must be the position the button is about to get in the list, because the update
  // records find the button by it.
  b.ListIndex = slot;
  const TRegionalSettings& reg = ctx.session.Regional;
  b.Data.EuroSymbol = reg.EuroSymbol;
  b.Data.OldValutaSymbol = reg.OldValutaSymbol;
  b.Data.GuldenRate = reg.GuldenRate;
  b.Data.FormatSettings = reg.UserFormatSettings;
  b.Data.SetLineSpacing(2);
  b.Data.SetCurencyCode(ctx.session.ValutaMode);
  b.Data.Digits = 2;
  b.Look.BackgroundColor = style.BackgroundColor;
  b.Look.UseHighColors = true;
  return b;
}

// Gives null for a number outside the table, so callers can pass 0 or a linked number that was
// never filled in.
const WBronnen* BronOf(const Book& book, int bron) { return book.Bronnen.Valid(bron) ? &book.Bronnen[bron] : nullptr; }

double SignedYearSaldo(const Book& book, int bron, int year) {
  // The sign turns the balance of a source that is kept the other way round: with sign -1 a
  // balance of 250 is shown as -250.
  return BronSaldoSign(book, bron) * BronYearSaldo(book, bron, year);
}

bool IsMainGroup(const Book& book, int groep) {
  return book.Groepen.Valid(groep) && book.Groepen[groep].Hoofdgroep != 0;
}

// The values of one member line of a main group, or of a source shown as a line.
TButtonValues LineValues(const Book& book, const Session& session, int listIndex, int bron,
                         TRenteHistories* rentes = nullptr) {
  // The source is indexed without a check, so callers must have tested that it is valid.
  const WBronnen& b = book.Bronnen[bron];
  const TOpties& o = book.Opties;
  TButtonValues v;
  v.ListIndex = listIndex;
  v.IsLine = true;
  v.FindName = b.Naam;
  v.NewName = b.Naam;
  // The amount is that of the session's current book year; no year is passed in.
  v.Amount = SignedYearSaldo(book, bron, session.CurBoekjaar);
  v.BankMarker = o.GroupMarkersOn && b.Brontype == 1;
  v.InfoMarker = o.InfoMarkerOn && !b.Opmerking.empty();
  v.RemarkText = BarsToLineBreaks(b.Opmerking);
  v.HintText = RekeningnummerHint(book, session, bron, rentes);
  return v;
}

// The step or button involved goes along as extra text, since one routine name covers several
// steps.
void Report(const std::string& routine, const std::exception& e, const std::string& extra) {
  ReportError(ekProcedure, kButtonsModule, routine, e.what(), "", extra);
}

// Runs one step of a build; a failure is reported and the build goes on.
template <class F>
void Step(const char* extra, F&& step) {
  // Buttons that a step added before it failed stay in the list, including one that is half
  // filled. The last step therefore counts the list itself and does not rely on the earlier steps
  // having finished.
  try {
    step();
  } catch (const std::exception& e) {
    Report("MaakJaarButtons", e, extra);
  }
}

TButtonHint HintOf(const Book& book, const Session& session, TWerkbladButtonFields& b, bool colourFunds,
                   TRenteHistories* rentes = nullptr) {
  // Besides returning the hint this stores a fund's return in the button, which is why the button
  // is not const. UpdateBron and the fund hint read that stored value later.
  const TOpties& o = book.Opties;
  TButtonHint h;
  h.ListIndex = b.ListIndex;
  if (b.Kind == bkBelfonds) {
    if (colourFunds) {
      const double r = BelfondsRendement(book, session, b.BelfondsNr, o.BelfRendColorMonths, true, true);
      // BelfondsRendement gives a special value when there is no return to compute. It is replaced
      // by 0, so the colour and the hint never show the marker as a percentage.
      b.FondsRendement = r > kGeenRendement ? r : 0;
      h.Color = BelfondsRendementColor(b.FondsRendement, o.BelfRendColorThresshold);
    }
    // Uses the return stored just above; without colouring it is the value the button already had.
    if (o.BelfToonKoersHints) h.Hint = BelfondsHint(book, session, b.BelfondsNr, b.FondsRendement);
  } else if (b.Kind == bkBron) {
    h.Hint = RekeningnummerHint(book, session, b.Index, rentes);
    // ShowHint is set for loose sources alone, and only when there is a text. Groups carry their
    // hints on the lines instead.
    h.ShowHint = !h.Hint.empty();
  } else if (b.Kind == bkGroep && IsMainGroup(book, b.Index)) {
    // Runs in the order of LineBronnen, the order in which the lines were added. A source that is
    // no longer valid is left out.
    for (int bron : b.LineBronnen)
      if (book.Bronnen.Valid(bron)) h.LineValues.push_back(LineValues(book, session, b.ListIndex, bron, rentes));
  }
  return h;
}

bool ColourFunds(const Book& book, const Session& session) {
  // Past book years get no return colours, even with the option on: the book year must be the
  // present one or later.
  return book.Opties.BelfRendColor && session.CurBoekjaar >= YearOf(session.Today());
}

// Rounds to the nearest whole pixel, with halves going to the even number under the default
// rounding mode: 5 at factor 1.5 is 7.5 and gives 8, while 3 gives 4.5 and then 4.
int ButtonsScaled(int v, float factor) { return static_cast<int>(std::nearbyint(static_cast<double>(v) * factor)); }

}  // namespace detail

int TWerkbladButtonFields::LineBron(int line) const {
  // A line of -1 or one past the end gives 0, which is no source, so callers can pass the line
  // under the mouse unchecked.
  return line >= 0 && line < static_cast<int>(LineBronnen.size()) ? LineBronnen[static_cast<std::size_t>(line)] : 0;
}

int TWerkbladState::ButtonOf(int bron) const {
  if (bron < 1 || bron >= static_cast<int>(ButtonIndexByBron.size())) return 0;
  const int i = ButtonIndexByBron[static_cast<std::size_t>(bron)];
  // The count is tested as well as the map. A rebuild sets ButtonCount to 0 first and fills it in
  // at the end, so in between every source counts as having no button.
  return i >= 1 && i <= ButtonCount ? i : 0;
}

void SetBronButtonBedrag(const Book& book, TWerkbladButton& b, int year) {
  // Reads the source from b.Index, which must therefore be set before this is called.
  b.Data.Bedrag = detail::SignedYearSaldo(book, b.Index, year);
}

// Neither the source nor the year is checked here; both index tables directly, so the caller must
// have tested them.
void SetupBronButton(const TWerkbladContext& ctx, TWerkbladButton& b, int bron, int year, const TYearButtonStyle& style) {
  const WBronnen& src = ctx.book.Bronnen[bron];
  const std::size_t ys = static_cast<std::size_t>(YearSlot(year));
  // Must come before the amount is set at the end, because SetBronButtonBedrag finds the source
  // through Index.
  b.Index = bron;
  detail::Place(b, src.ButtonX[ys], src.ButtonY[ys]);
  b.Data.Line1 = src.Naam;
  b.Look.Color = src.AchtergrondKleur[ys];
  b.Data.Line1Font = detail::ToFont(src.ButtonFont[ys]);
  b.Data.Line2Font = detail::ToFont(style.AmountFont);
  b.Data.MinimumWidth = 100;
  b.BitmapNummer = src.BitmapNummer[ys];
  detail::WidthRule(b, src.ButtonBreedte[ys]);
  SetBronButtonBedrag(ctx.book, b, year);
}

void SetBronDefaults(const TWerkbladContext& ctx, TWerkbladButton& b, const TYearButtonStyle& style) {
  // Applied to buttons of every kind in the last build step, not just to sources. It sets the
  // year's shared style and leaves alone what differs per button, such as the colour, name, place
  // and width.
  b.Look.ButtonStyle = style.ButtonStyle;
  b.Look.SubButtonStyle = style.SubButtonStyle;
  b.Look.EdgeColor = style.EdgeColor;
  b.Look.ShadowColor = style.ShadowColor;
  b.Look.BackgroundColor = style.BackgroundColor;
  b.Data.Line2Sunken = style.Line2Sunken;
  b.Data.PositiveSaldoColor = style.PositiveSaldoColor;
  b.Data.NegativeSaldoColor = style.NegativeSaldoColor;
  b.Data.SunkenColor = style.SunkenColor;
  b.Data.FixedBedragWidth = style.FixedBedragWidth;
  b.Data.Line2Font = detail::ToFont(style.AmountFont);
  b.Data.MaxBedrag = ctx.MaxTestAmount;
  b.Data.AllowExpansion = true;
}

std::vector<TWerkbladButton> MaakJaarButtons(TWerkbladContext& ctx, TWerkbladState& state, int year) {
  using namespace detail;
  Book& book = ctx.book;
  const TOpties& o = book.Opties;
  // The list starts with a placeholder, so the first real button gets index 1 and 0 stays free to
  // mean none.
  std::vector<TWerkbladButton> buttons(1);
  auto& index = state.ButtonIndexByBron;
  index.resize(static_cast<std::size_t>(book.Bronnen.Count()) + 1);
  // Source numbers start at 1, so entry 0 is skipped. The rest is zeroed because the steps below
  // read a nonzero entry as a source that is already shown.
  std::fill(index.begin() + 1, index.end(), 0);
  state.ButtonCount = 0;
  // Outside the table years the caller gets just the placeholder, with the map and the count
  // already reset.
  if (!IsTableYear(year)) return buttons;
  const std::size_t ys = static_cast<std::size_t>(YearSlot(year));
  const TYearButtonStyle style = YearButtonStyleOf(ctx.tables, year);
  // The returned reference lives in the vector and dies at the next push. Each loop therefore
  // finishes one button before it asks for another.
  auto next = [&]() -> TWerkbladButton& {
    buttons.push_back(NewButton(ctx, style, static_cast<int>(buttons.size())));
    return buttons.back();
  };
  auto setIndex = [&index](int bron, int slot) { index[static_cast<std::size_t>(bron)] = slot; };

  // Funds go first: they claim their own source and their linked sources, which would otherwise
  // turn up again in a group or as loose buttons.
  Step("Beleggingsfondsbuttons aanmaken", [&] {
    for (int f = 1; f <= book.Belfondsen.Count(); ++f) {
      const belegingsfondsen& fund = book.Belfondsen[f];
      const WBronnen* own = BronOf(book, fund.BronNr);
      // A sub page of 0 means that the fund's own source is not shown in this year, and then
      // neither is the fund.
      if (!own || own->SubPagina[ys] == 0) continue;
      TWerkbladButton& b = next();
      b.Kind = bkBelfonds;
      // For a fund, Index is the number of its own source and BelfondsNr that of the fund itself.
      // Mixing them up would still give valid numbers, but of other records.
      b.Index = fund.BronNr;
      b.BelfondsNr = f;
      WidthRule(b, own->ButtonBreedte[ys]);
      b.Data.InfoMarker = o.InfoMarkerOn && !own->Opmerking.empty();
      b.Data.InfoHint = BarsToLineBreaks(own->Opmerking);
      Place(b, own->ButtonX[ys], own->ButtonY[ys]);
      b.Data.Line1 = own->Naam;
      b.Look.Color = own->AchtergrondKleur[ys];
      b.Data.Line1Font = ToFont(own->ButtonFont[ys]);
      if (const WBronnen* first = BronOf(book, fund.KoersBronNr)) b.Data.BronLinesFont = ToFont(first->ButtonFont[ys]);
      b.Data.MinimumWidth = 110;
      b.BitmapNummer = own->BitmapNummer[ys];
      // The value is the number held times the price, so 12.5 units at 40 give 500 before the sign
      // is applied.
      b.Data.Bedrag = BronSaldoSign(book, fund.BronNr) * fund.HuidigAantal[ys] * fund.HuidigeKoers[ys];
      setIndex(fund.BronNr, b.ListIndex);
      const uint8_t subPagina = own->SubPagina[ys];
      // The lines come in the order price source, dividend source, cost source. AddBronLine and
      // LineBronnen must grow together, because LineBron turns a line number back into a source by
      // position.
      for (int s : {static_cast<int>(fund.KoersBronNr), static_cast<int>(fund.DividendBronNr),
                    static_cast<int>(fund.KostenBronNr)}) {
        if (!book.Bronnen.Valid(s)) continue;
        WBronnen& linked = book.Bronnen[s];
        b.Data.AddBronLine(linked.Naam, false, SignedYearSaldo(book, s, year), false, "", "");
        b.LineBronnen.push_back(s);
        setIndex(s, b.ListIndex);
        // This writes to the book: the linked source takes over the fund's sub page for the year.
        // The stored number is copied, while only the button gets the one that CheckSubPagNr
        // returns.
        linked.SubPagina[ys] = subPagina;
      }
      b.SubPagina = CheckSubPagNr(state.SubPagTabs, subPagina);
      // A stored Dropdown of 0 keeps the lines open all the time; any other value lets them fold.
      b.Data.AlwaysExpanded = fund.Dropdown[ys] == 0;
    }
  });

  Step("Groepbuttons aanmaken", [&] {
    for (int g = 1; g <= book.Groepen.Count(); ++g) {
      const WGroepen& grp = book.Groepen[g];
      // A main group is shown in any case, another group only when it is marked to appear as a
      // button. Groups belong to a single book year.
      if (grp.Boekjaar != year || !(grp.Hoofdgroep || grp.WeergevenAlsButton)) continue;
      TWerkbladButton& b = next();
      b.Data.GroupMarker = o.GroupMarkersOn;
      b.Kind = bkGroep;
      b.Index = g;
      b.Data.InfoMarker = o.InfoMarkerOn && grp.OpmerkingNummer > 0;
      b.Data.InfoHint = BarsToLineBreaks(GetRemarkText(book, grp.OpmerkingNummer));
      WidthRule(b, grp.ButtonBreedte);
      Place(b, grp.ButtonX, grp.ButtonY);
      b.Data.Line1 = grp.Naam;
      b.Look.Color = grp.ButtonKleur;
      b.Data.Line1Font = ToFont(grp.ButtonFont);
      b.Data.BronLinesFont = ToFont(grp.SubFont);
      b.Data.MinimumWidth = 110;
      b.BitmapNummer = grp.BitmapNummer;
      double start = 0, end = 0, received = 0, paid = 0;
      GroepSaldos(book, year, g, start, end, received, paid);
      // Of the four figures from GroepSaldos only the closing balance is used here.
      b.Data.Bedrag = GroepSaldoSign(book, g) * end;
      // Only a main group gets member lines. Another group shows its total and claims nothing, so
      // its members can still get loose buttons.
      if (grp.Hoofdgroep) {
        // The stored member count is held within the fixed array before it is used as a loop
        // limit.
        const int members = std::clamp(grp.AantalLeden, 0, WGroepen::kMaxLeden);
        for (int k = 0; k < members; ++k) {
          const int s = grp.Bronnr[static_cast<std::size_t>(k)];
          if (!book.Bronnen.Valid(s)) continue;
          // A source can stand on one button only, since the map holds one index for each. If a
          // fund or an earlier line already has it, the user is warned and the line is left out,
          // though the group's total still comes from GroepSaldos.
          if (index[static_cast<std::size_t>(s)] > 0) {
            ShowWarning("De bron " + book.Bronnen[s].Naam + "\" is onderdeel van meerdere getoonde groepen. " +
                        "Dit kan tot fouten leiden. U wordt aangeraden om de groep " + "\"" + grp.Naam + "\"" +
                        " als button " + "zonder bronnen te laten weergeven!");
            continue;
          }
          const TButtonValues v = LineValues(book, ctx.session, b.ListIndex, s, ctx.Rentes);
          b.Data.AddBronLine(v.NewName, v.BankMarker, v.Amount, v.InfoMarker, v.RemarkText, v.HintText);
          // Added right after the line itself, so that line numbers and LineBronnen keep matching.
          b.LineBronnen.push_back(s);
          setIndex(s, b.ListIndex);
        }
      }
      b.SubPagina = CheckSubPagNr(state.SubPagTabs, grp.SubPagina);
      b.Data.AlwaysExpanded = grp.Dropdown == 0;
    }
  });

  Step("Losse Bronbuttons aanmaken", [&] {
    for (int s = 1; s <= book.Bronnen.Count(); ++s) {
      const WBronnen& bron = book.Bronnen[s];
      // Runs after the funds and groups, because the map must already show which sources they have
      // taken. What is left and has a sub page gets a button of its own.
      if (bron.SubPagina[ys] == 0 || index[static_cast<std::size_t>(s)] != 0) continue;
      TWerkbladButton& b = next();
      b.Data.InfoMarker = o.InfoMarkerOn && !bron.Opmerking.empty();
      b.Data.InfoHint = BarsToLineBreaks(bron.Opmerking);
      b.Data.BankRekMarker = o.GroupMarkersOn && bron.Brontype == 1;
      // Sets Index, place, width, fonts and amount in one go; the kind and sub page are added
      // here.
      SetupBronButton(ctx, b, s, year, style);
      b.Kind = bkBron;
      b.SubPagina = CheckSubPagNr(state.SubPagTabs, bron.SubPagina[ys]);
      setIndex(s, b.ListIndex);
    }
  });

  Step("Formulebuttons aanmaken", [&] {
    for (int f = 1; f <= book.Formules.Count(); ++f) {
      const WFormula& frm = book.Formules[f];
      if (frm.Jaar != year || !frm.Button) continue;
      TWerkbladButton& b = next();
      b.Data.FormulaMarker = o.GroupMarkersOn;
      b.Kind = bkFormule;
      b.Index = f;
      WidthRule(b, frm.ButtonBreedte);
      Place(b, frm.ButtonX, frm.ButtonY);
      b.Data.Line1 = frm.Naam;
      b.Look.Color = frm.Achtergrondkleur;
      b.Data.Line1Font = ToFont(frm.ButtonFont);
      b.Data.MinimumWidth = 110;
      b.BitmapNummer = frm.BitmapNummer;
      // The count is clamped separately because the check receives the whole term array together
      // with the number of terms in use.
      const int count = std::clamp(frm.TermCount, 0, WFormula::kMaxTerms);
      const uint8_t check = CheckFormula(book, std::span<const FormulaTerm>(frm.Terms.data(), frm.Terms.size()),
                                         count, year);
      b.UseUnit = frm.GebruikEenheid ? 1 : 0;
      // A value in the formula's own unit is shown as computed, never converted.
      b.Data.SetCurencyCode(b.UseUnit ? 1 : ctx.session.ValutaMode);
      const TFormuleBedrag value = detail::FormuleButtonValue(book, ctx.session, f, year, check);
      b.Data.Bedrag = value.Bedrag;
      // With a plain currency amount Line2 is not set here. The text is needed for an error or for
      // a unit, which the currency code cannot express.
      if (value.Fout != feGeen || b.UseUnit) b.Data.Line2 = value.Line2;
      b.SubPagina = CheckSubPagNr(state.SubPagTabs, frm.SubPagina);
      // Replaces the two decimals that NewButton gave.
      b.Data.Digits = frm.Decimalen;
    }
  });

  Step("Plaatsen buttons", [&] {
    // The placeholder does not count. From here on ButtonOf finds the new buttons.
    state.ButtonCount = static_cast<int32_t>(buttons.size()) - 1;
    const bool colourFunds = ColourFunds(book, ctx.session);
    for (std::size_t i = 1; i < buttons.size(); ++i) {
      TWerkbladButton& b = buttons[i];
      SetBronDefaults(ctx, b, style);
      if (ctx.PPIFactor != 1) {
        // A never-placed button must keep exactly -1: at factor 1.5 it would become -1.5, round to
        // -2 and be taken for a real position.
        if (b.Left != kUnplaced) b.Left = ButtonsScaled(b.Left, ctx.PPIFactor);
        b.Top = ButtonsScaled(b.Top, ctx.PPIFactor);
        // An automatic width is stored as 0 and has nothing to scale.
        if (!b.Data.AutoSize) b.Width = ButtonsScaled(b.Width, ctx.PPIFactor);
      }
      const TButtonHint h = HintOf(book, ctx.session, b, colourFunds, ctx.Rentes);
      b.Hint = h.Hint;
      b.ShowHint = h.ShowHint;
      // Only a fund with return colouring brings a colour along; otherwise the button keeps the
      // colour stored in the book.
      if (h.Color) b.Look.Color = *h.Color;
    }
  });
  return buttons;
}

// Uses the same rounding as the button positions, so sheet and buttons can be compared after
// scaling.
TSize ScaledSheetSize(const TYearSheetSize& size, float ppiFactor) {
  return {detail::ButtonsScaled(size.Breedte, ppiFactor), detail::ButtonsScaled(size.Hoogte, ppiFactor)};
}

bool CheckButtonOnSheet(const std::string& name, TRect& place, TSize sheet) {
  // Only the right and bottom edges are tested, and touching the edge is still inside. On a sheet
  // 800 wide, a button 100 wide at 750 ends at 850 and is moved to 10, where it ends at 110.
  if (place.Right <= sheet.Width && place.Bottom <= sheet.Height) return false;
  ShowWarning("Button \"" + name + "\" valt buiten het werkblad (x=" + std::to_string(place.Left) +
              ", y=" + std::to_string(place.Top) + ")! " + "Button in de linkerbovenhoek geplaatst!" + LB + LB +
              "Als u het werkblad vergroot in het instellingenscherm dan zal de button weer teruggeplaatst worden "
              "op zijn originele positie." +
              "U kunt de button ook een nieuwe plaats geven binnen het werkblad.");
  // The size has to be read before the rectangle is overwritten. Only the passed rectangle changes
  // and not the book, which is why the original place can return on a larger sheet.
  const int w = place.Width(), h = place.Height();
  place = {10, 10, 10 + w, 10 + h};
  return true;
}

// --- Hints and refreshes ----------------------------------------------------------------------

std::string RekeningnummerHint(const Book& book, const Session& session, int bron, TRenteHistories* rentes) {
  const WBronnen* b = detail::BronOf(book, bron);
  if (!b) return "";
  const TOpties& o = book.Opties;
  std::string interest;
  if (o.RenteHints && rentes)
    interest = rentes->GetRenteHint(b->Spaarrekeningnummer, session.CurBoekjaar, LB, session.Today(),
                                    session.Regional.UserFormatSettings);
  std::string account;
  // The account line needs a filled account number. With BankRekHintsOnly set, source types above
  // 2 are left out too.
  if (o.BronRekeningHints && b->Rekeningnummer > 0 && !(o.BankRekHintsOnly && b->Brontype > 2))
    account = FormatIBAN(o.IBANFormated, b->IBANRekeningnummer);
  if (!interest.empty() && !account.empty()) return interest + LB + account;
  return interest.empty() ? account : interest;
}

std::string BelfondsHint(const Book& book, const Session& session, int fonds, double rendement) {
  try {
    // A fixed error text is returned instead of a failure, because the result goes straight into a
    // hint.
    if (!book.Belfondsen.Valid(fonds) || !IsTableYear(session.CurBoekjaar)) return "Belfonds Hint Error";
    const belegingsfondsen& f = book.Belfondsen[fonds];
    const std::size_t ys = static_cast<std::size_t>(YearSlot(session.CurBoekjaar));
    const TFormatSettings& fs = session.Regional.UserFormatSettings;
    std::string text;
    // A bond's price is stored as a fraction and shown as a percentage, so 0.985 appears as 98.5
    // percent. Shares show the number held and a price in the display currency.
    if (f.Obligatie)
      text = "Nominale waarde: " + FloatToTextN(2, f.HuidigAantal[ys], fs) + LB + "Huidige Koers: " +
             FloatToTextN(2, f.HuidigeKoers[ys] * 100, fs) + " %";
    else
      text = "Aantal Aandelen: " + FloatToTextN(4, f.HuidigAantal[ys], fs) + LB + "Huidige Koers: " +
             FormatBedragValuta(session, f.HuidigeKoers[ys]);
    // The same test as in HintOf: the return is computed only when colouring applies, so the line
    // is left out in other cases.
    if (detail::ColourFunds(book, session))
      text += std::string(LB) + "Genormaliseerd jaarrendement over laatste " +
              std::to_string(book.Opties.BelfRendColorMonths) + " maanden: " + FloatToTextN(2, rendement, fs) + "%";
    return text;
  } catch (const std::exception&) {
    return "Belfonds Hint Error";
  }
}

int32_t BelfondsRendementColor(double rendement, int threshold) {
  // The strength f runs from 0 to 128 and grows with the return up to the threshold. With
  // threshold 10 a return of 5 gives 64, thus the green 64, 191, 64; from 10 upwards it is the
  // full 0, 255, 0.
  int f = 128;
  // A threshold of 0 or less would be divided by, so it takes its own path: any return other than
  // zero gets full strength and zero gives grey.
  if (threshold > 0) f = static_cast<int>(std::min(128.0, std::nearbyint(std::fabs(rendement) / threshold * 128)));
  else if (rendement == 0) f = 0;
  if (rendement >= 0)
    return MakeRGB(static_cast<uint8_t>(128 - f), static_cast<uint8_t>(f + 127), static_cast<uint8_t>(128 - f));
  // For a loss red and green trade places: -5 with threshold 10 gives 191, 64, 64.
  return MakeRGB(static_cast<uint8_t>(f + 127), static_cast<uint8_t>(128 - f), static_cast<uint8_t>(128 - f));
}

std::vector<TButtonValues> UpdateGroupButtonSaldos(const Book& book, const Session& session,
                                                   const std::vector<const TWerkbladButtonFields*>& buttons, int bron) {
  std::vector<TButtonValues> result;
  try {
    for (int g = 1; g <= book.Groepen.Count(); ++g) {
      const WGroepen& grp = book.Groepen[g];
      // This only narrows the search; a group without a button in the list yields no record.
      if (!((grp.Boekjaar == session.CurBoekjaar && grp.Hoofdgroep) || grp.WeergevenAlsButton)) continue;
      const int members = std::clamp(grp.AantalLeden, 0, WGroepen::kMaxLeden);
      // Skips groups that do not have the source as a member. Only the part of the array in use is
      // searched, so leftovers behind the member count do not match.
      if (std::find(grp.Bronnr.begin(), grp.Bronnr.begin() + members, bron) == grp.Bronnr.begin() + members) continue;
      // Starts at 1 to pass over the placeholder, and tolerates empty entries.
      for (std::size_t i = 1; i < buttons.size(); ++i) {
        const TWerkbladButtonFields* b = buttons[i];
        if (!b || b->Kind != bkGroep || b->Index != g) continue;
        TButtonValues v;
        v.ListIndex = b->ListIndex;
        v.FindName = grp.Naam;
        v.NewName = grp.Naam;
        v.Amount = GroepSaldo(book, g) * GroepSaldoSign(book, g);
        // The group keeps its own remark marker; only its name line and amount change.
        v.InfoMarker = book.Opties.InfoMarkerOn && grp.OpmerkingNummer > 0;
        v.RemarkText = BarsToLineBreaks(GetRemarkText(book, grp.OpmerkingNummer));
        result.push_back(v);
      }
    }
  } catch (const std::exception& e) {
    // Records gathered before the failure are still returned.
    ReportError(ekProcedure, detail::kButtonsModule, "UpdateGroupButtonSaldos", e.what());
  }
  return result;
}

std::vector<TButtonValues> UpdateBron(const Book& book, const Session& session, const TWerkbladState& state,
                                      const std::vector<const TWerkbladButtonFields*>& buttons, int bron,
                                      TRenteHistories* rentes) {
  std::vector<TButtonValues> result;
  try {
    // ButtonOf gives 0 for a source that is not shown. The list length and the entry are checked
    // as well, because the list comes from the caller and may not match the state.
    const int listIndex = state.ButtonOf(bron);
    if (listIndex > 0 && listIndex < static_cast<int>(buttons.size()) && buttons[static_cast<std::size_t>(listIndex)] &&
        book.Bronnen.Valid(bron)) {
      const TWerkbladButtonFields& b = *buttons[static_cast<std::size_t>(listIndex)];
      const WBronnen& src = book.Bronnen[bron];
      // Filled in as a line first; the two cases below turn it into the button itself.
      TButtonValues v = detail::LineValues(book, session, listIndex, bron, rentes);
      if (b.Kind == bkBron) {
        v.IsLine = false;
      } else if (b.Kind == bkBelfonds && src.Brontype == 11) {
        // A fund's own source is the fund button itself: its amount becomes the source's balance.
        v.IsLine = false;
        v.HintText = BelfondsHint(book, session, b.BelfondsNr, b.FondsRendement);
      }
      result.push_back(v);
    }
    // The totals of groups that hold the source change along with it, even when the source has no
    // button or line of its own.
    const auto groups = UpdateGroupButtonSaldos(book, session, buttons, bron);
    result.insert(result.end(), groups.begin(), groups.end());
  } catch (const std::exception& e) {
    ReportError(ekProcedure, detail::kButtonsModule, "UpdateBron", e.what());
  }
  return result;
}

std::vector<TButtonHint> UpdateButtonHints(const Book& book, const Session& session,
                                           std::vector<TWerkbladButtonFields*>& buttons, TRenteHistories* rentes) {
  std::vector<TButtonHint> hints;
  // Worked out once for the whole list, as it depends on the option and the book year and not on a
  // button.
  const bool colourFunds = detail::ColourFunds(book, session);
  for (std::size_t i = 1; i < buttons.size(); ++i)
    if (buttons[i]) hints.push_back(detail::HintOf(book, session, *buttons[i], colourFunds, rentes));
  return hints;
}

std::vector<TFormuleBedrag> UpdateFormuleButtonSaldos(const Book& book, const Session& session,
                                                      const std::vector<const TWerkbladButtonFields*>& buttons) {
  std::vector<TFormuleBedrag> result;
  try {
    for (int f = 1; f <= book.Formules.Count(); ++f) {
      const WFormula& frm = book.Formules[f];
      if (frm.Jaar != session.CurBoekjaar || !frm.Button) continue;
      const int count = std::clamp(frm.TermCount, 0, WFormula::kMaxTerms);
      // The check is repeated at every refresh, so a formula that has become invalid since the
      // build switches to its error text.
      const uint8_t check = CheckFormula(book, std::span<const FormulaTerm>(frm.Terms.data(), frm.Terms.size()),
                                         count, session.CurBoekjaar);
      TFormuleBedrag value = detail::FormuleButtonValue(book, session, f, session.CurBoekjaar, check);
      for (std::size_t i = 1; i < buttons.size(); ++i)
        if (buttons[i] && buttons[i]->Kind == bkFormule && buttons[i]->Index == f) {
          // The value is computed once and copied for each button that shows the formula, with
          // only the list index differing.
          value.ListIndex = buttons[i]->ListIndex;
          result.push_back(value);
        }
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, detail::kButtonsModule, "UpdateFormuleButtonSaldos", e.what());
  }
  return result;
}

// --- The information panel ------------------------------------------------------------------

namespace detail {

// The latest listed transaction (from the end of the list) that involves a source in `in`;
// restricted to `year` unless it is 0.
const Overschrijvingen* LatestOS(const Book& book, const std::vector<int>& in, int year) {
  // Walks back from the end of the list, so the first hit is the latest one. An empty list gives
  // null.
  for (WOSPointer p = book.LastWOS(); p; p = p->Prev()) {
    if (year != 0 && p->Boekjaar != year) continue;
    if (std::find(in.begin(), in.end(), static_cast<int>(p->VanBron)) != in.end() ||
        std::find(in.begin(), in.end(), static_cast<int>(p->NaarBron)) != in.end())
      return p;
  }
  return nullptr;
}

const Overschrijvingen* LatestOSCurrentYearFirst(const Book& book, const std::vector<int>& in, int year) {
  // The current year has priority; a transaction of another year is used only when this year has
  // none.
  const Overschrijvingen* os = LatestOS(book, in, year);
  return os ? os : LatestOS(book, in, 0);
}

std::string ButtonsReplaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement that contains the searched text
  // is not replaced again and the loop ends.
  for (std::size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size()))
    text.replace(p, from.size(), to);
  return text;
}

}  // namespace detail

TInfoPanelTexts ButtonDetails(const Book& book, const Session& session, const TWerkbladButtonFields& button,
                              int line, const std::string& hint, const std::string& line2, double bedrag,
                              uint8_t digits, TRenteHistories* rentes) {
  TInfoPanelTexts t;
  // Declared outside the try so that the error report can name it. A nonzero value also steers the
  // flow: source, fund and group line set it, and the shared source block below then fills in the
  // figures.
  int bron = 0;
  try {
    const TOpties& o = book.Opties;
    const int year = session.CurBoekjaar;
    double start = 0, received = 0, paid = 0;
    bool amounts = false;
    // Without a transaction the labels stay empty.
    auto showOS = [&](const Overschrijvingen* os) {
      if (!os) return;
      t.IPLastOSLabel = OSDescription(book, session, *os);
      t.IPOmschrLabel = LineBreaksToBars(os->Omschrijving);
    };
    if (button.Kind == bkBron) {
      bron = button.Index;
      if (const WBronnen* b = detail::BronOf(book, bron)) {
        t.IPNameLabel = "Bron \"" + b->Naam + "\"";
        // Also set in the shared block below, but that is skipped when the book year lies outside
        // the table.
        t.IPRekNrLabel = FormatIBAN(o.IBANFormated, b->IBANRekeningnummer);
        if (b->Brontype == 1 && rentes)
          t.IPRenteInfoLabel = rentes->GetRenteHint(b->Spaarrekeningnummer, year, ", ", session.Today(),
                                                    session.Regional.UserFormatSettings);
      }
      t.RenteLabel = "Rente:";
    } else if (button.Kind == bkBelfonds) {
      if (book.Belfondsen.Valid(button.BelfondsNr))
        t.IPNameLabel = "Beleggingsfonds \"" + book.Belfondsen[button.BelfondsNr].Naam + "\"";
      bron = button.Index;
      // A fund has no use for the account and interest rows, so they are relabelled to show the
      // price and the hint.
      t.IPRekNrNameLabel = "Koers:";
      t.RenteLabel = "Hint:";
      t.IPRenteInfoLabel = detail::ButtonsReplaceAll(hint, LB, ", ");
    } else if (button.Kind == bkGroep && book.Groepen.Valid(button.Index)) {
      const WGroepen& grp = book.Groepen[button.Index];
      t.IPNameLabel = "Groep \"" + grp.Naam + "\"";
      // A negative line means the group as a whole. Otherwise the member on that line is shown,
      // and its figures come from the shared source block.
      if (line < 0) {
        double end = 0;
        GroepSaldos(book, year, button.Index, start, end, received, paid);
        // With a reversed sign income and expenses change places, in step with the names above
        // them.
        if (GroepSaldoSign(book, button.Index) == -1) std::swap(received, paid);
        amounts = true;
        t.IPInkNameLabel = GroupInOutName(book, session, button.Index, true);
        t.IPUitNameLabel = GroupInOutName(book, session, button.Index, false);
        const int members = std::clamp(grp.AantalLeden, 0, WGroepen::kMaxLeden);
        const std::vector<int> in(grp.Bronnr.begin(), grp.Bronnr.begin() + members);
        showOS(detail::LatestOSCurrentYearFirst(book, in, year));
        t.IPOpmerkingLabel = GetRemarkText(book, grp.OpmerkingNummer);
      } else {
        bron = button.LineBron(line);
        if (const WBronnen* b = detail::BronOf(book, bron)) t.IPNameLabel += " - Bron \"" + b->Naam + "\"";
      }
    } else if (button.Kind == bkFormule && book.Formules.Valid(button.Index)) {
      t.IPNameLabel = "Formule \"" + book.Formules[button.Index].Naam + "\"";
      t.IPStSaldoNameLabel = "Waarde:";
      // A value in the formula's own unit is shown as it is; an amount is converted to the display
      // currency first.
      const double value = button.UseUnit ? bedrag : EuroToValuta(session, session.ValutaMode != 0, bedrag);
      t.IPStartSaldoLabel = line2 + " " + FloatToTextDec(digits, value, session.Regional.UserFormatSettings);
    }
    // Shared by sources, funds and group lines. A bron of 0 gives null here, so a whole group or a
    // formula passes it by.
    if (const WBronnen* b = detail::BronOf(book, bron); b && IsTableYear(year)) {
      const std::size_t ys = static_cast<std::size_t>(YearSlot(year));
      t.IPInkNameLabel = InOutName(book, session, bron, true);
      t.IPUitNameLabel = InOutName(book, session, bron, false);
      t.IPRekNrLabel = FormatIBAN(o.IBANFormated, b->IBANRekeningnummer);
      start = b->Startsaldo[ys];
      received = b->Inkomsten[ys];
      paid = b->Uitgaven[ys];
      // For example, a start of 100 with income 30 and expenses 50 is shown after the swap as 50
      // in and 30 out, ending at 120.
      if (BronSaldoSign(book, bron) == -1) std::swap(received, paid);
      amounts = true;
      const Overschrijvingen* os = detail::LatestOSCurrentYearFirst(book, {bron}, year);
      showOS(os);
      // For a fund the account number just set gives way to the price per share of the latest
      // transaction, matching the relabelled row.
      if (os && button.Kind == bkBelfonds)
        t.IPRekNrLabel = ValutaSymbol(session, session.ValutaMode != 0) + " " +
                         FloatToTextDec(4, EuroToValuta(session, session.ValutaMode != 0, os->PrijsPerAandeel),
                                        session.Regional.UserFormatSettings);
      t.IPOpmerkingLabel = detail::ButtonsReplaceAll(b->Opmerking, "|", ", ");
    }
    if (amounts) {
      t.IPStartSaldoLabel = FormatBedragValuta(session, start);
      t.IPInkLabel = FormatBedragValuta(session, received);
      t.IPUitLabel = FormatBedragValuta(session, paid);
      // The closing balance is worked out from the three figures above, so the panel always adds
      // up.
      t.IPEindSaldoLabel = FormatBedragValuta(session, start + received - paid);
    }
    // The captions follow the texts, so an empty row shows no lone caption.
    t.RenteLabelVisible = !t.IPRenteInfoLabel.empty();
    t.OpmLabelVisible = !t.IPOpmerkingLabel.empty();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, detail::kButtonsModule, "ButtonDetails", e.what(), "",
                "ButType=" + std::to_string(button.Kind) + "/Bron=" + std::to_string(bron));
  }
  return t;
}

// --- Pictures ---------------------------------------------------------------------------------

int32_t* BitmapField(Book& book, const TWerkbladButtonFields& button, int year) {
  // Returns a pointer into the book's own record, so writing through it changes the book; null
  // means there is no such record. Sources and funds have a picture for each year and need a valid
  // table year, while groups and formulas have just one and ignore the year. For a fund the field
  // is that of its own source, since Index holds that number.
  switch (button.Kind) {
    case bkBron:
    case bkBelfonds:
      if (book.Bronnen.Valid(button.Index) && IsTableYear(year))
        return &book.Bronnen[button.Index].BitmapNummer[static_cast<std::size_t>(YearSlot(year))];
      return nullptr;
    case bkGroep:
      return book.Groepen.Valid(button.Index) ? &book.Groepen[button.Index].BitmapNummer : nullptr;
    case bkFormule:
      return book.Formules.Valid(button.Index) ? &book.Formules[button.Index].BitmapNummer : nullptr;
    default:
      return nullptr;
  }
}

}  // namespace kv
