// The transaction list's printout.
#include "engine/transactions/KZOverLijstPrint.h"

#include <stdexcept>

#include "engine/core/KVRegional.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/platform/ODialog.h"

namespace kv {

// Puts the transaction list on paper: a subtitle and a period text are derived from the list's
// mode and dates, then the job's body writes a small balance table where the mode has one and the
// grid under it. The figures come straight from the list and are not recalculated, so the list has
// to be filled before printing. The vertical position y runs through the whole body, so the table
// must come before the grid.
std::string OverLijstPrintSubtitle(const TOverLijst& list) {
  const Book& book = list.book;
  switch (list.Mode) {
    case 6: return "Bron: " + (book.Bronnen.Valid(list.BronNr) ? book.Bronnen[list.BronNr].Naam : std::string());
    case 8: return "Selectie: " + list.ZoekSelName;
    case 9: return "Groep: " + (book.Groepen.Valid(list.GroepNr) ? book.Groepen[list.GroepNr].Naam : std::string());
    case 14: return "Omschrijving Zoekopdracht: " + list.ZoekSelName;
    case 31: return "Opmerking Zoekopdracht: " + list.ZoekSelName;
    default: return "";
  }
}

std::string OverLijstPrintPeriod(const TOverLijst& list) {
  const TFormatSettings& fs = list.session.Regional.UserFormatSettings;
  return " in de periode " + FormatDateTime(fs.ShortDateFormat, list.StartDatum, fs) + " t/m " +
         FormatDateTime(fs.ShortDateFormat, list.EindDatum, fs);
}

bool PrintOverLijst(TOverLijst& list, TKVGridModel& grid, TKVGridPrinter& printer, TPrintEngine& engine,
                    const std::string& caption) {
  Book& book = list.book;
  const Session& s = list.session;
  // Both lambdas capture by reference, so the job has to run them before this call returns.
  // Prepare sets ShowPrintSelection from the marks: three marked rows give 1, none gives 0.
  return RunPrintJob(
      book, engine,
      {.Tag = kOverLijstFormTag,
       .Module = "KZOverLijst",
       .Routine = "Button1Click",
       .Title = caption,
       .SubTitle = OverLijstPrintSubtitle(list),
       .Estimator = printer.Estimator(),
       .Prepare = [&](TPrintSettingsRec& settings) { settings.ShowPrintSelection = grid.MarkedRowCount > 0 ? 1 : 0; }},
      [&](TPrintSettingsRec& settings, int& y) {
        grid.PrintBGColor = book.Opties.PrintTabelBGColor;
        const std::string period = OverLijstPrintPeriod(list);
        const std::string symbol = ValutaSymbol(s, s.ValutaMode != 0);
        const FontRecord& font = book.Opties.PrintGridCellFont;
        // The modes that get a table are the ones that get a subtitle; in any other mode the grid
        // starts at the incoming y.
        if (list.Mode == 6 || list.Mode == 9) {
          engine.PrintTableInit(settings.LeftMargin, "Saldo's" + period, "Totaal Inkomstenxx",
                                book.Opties.TestAmountStr, font, font);
          engine.PrintTableRow(y, "Saldo's" + period, "", "", font, font, ptkTop);
          engine.PrintTableRow(y, "Startsaldo", symbol, FormatBedrag(s, list.StartSaldo), font, font, ptkTop);
          engine.PrintTableRow(y, list.InkLabel, symbol, FormatBedrag(s, list.TotInk), font, font, ptkPlain);
          // The paid total is printed with its sign turned: a TotUit of 250 appears as -250.
          engine.PrintTableRow(y, list.UitLabel, symbol, FormatBedrag(s, -list.TotUit), font, font, ptkPlain);
          engine.PrintTableRow(y, "Eindsaldo", symbol, FormatBedrag(s, list.EindSaldo), font, font, ptkBoxedSpace);
        } else if (list.Mode == 8 || list.Mode == 14 || list.Mode == 31) {
          engine.PrintTableInit(settings.LeftMargin, "Totaalbedrag" + period, "Totaalbedragxx",
                                book.Opties.TestAmountStr, font, font);
          engine.PrintTableRow(y, "Totaalbedrag" + period, "", "", font, font, ptkTop);
          engine.PrintTableRow(y, "Totaalbedrag", symbol, FormatBedrag(s, list.EindSaldo), font, font, ptkBoxedSpace);
        }
        // Pages after the first start at the height where the grid started on the first page.
        TPrintSettingsRec gridSettings = settings;
        // The new top margin goes into a copy, so the job's own settings keep the margin they came
        // with.
        gridSettings.TopMargin = y;
        printer.PrintGrid(gridSettings, y, 0, 0);
      });
}

}  // namespace kv
