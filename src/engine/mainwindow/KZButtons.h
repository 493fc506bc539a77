// The buttons of the worksheet of one book year, without a window: which buttons a year has
// (funds, groups, single sources, formulas, in that order), what each shows (texts, amounts,
// lines, markers, colours, fonts, hints) and where it stands, the index from a source to the
// button that shows it, and the refreshes of one source's button, of the hints and of the
// group and formula amounts. The worksheet window turns these into its button controls.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/components/controls/DrawButton.h"
#include "engine/core/KZAppState.h"
#include "engine/mainwindow/KZSubPaginas.h"
#include "engine/storage/KZYearButtonStyles.h"
#include "engine/storage/KVBookFile.h"

namespace kv {

class TRenteHistories;

// What a worksheet button stands for.
struct TWerkbladButtonFields {
  int32_t Index = 0;        // source, fund's own source, group or formula by Kind
  uint8_t Kind = 0;         // TButtonKind
  int32_t BelfondsNr = 0;   // fund buttons: the fund
  int32_t ListIndex = 0;    // the button's place in the worksheet's list (1-based)
  uint8_t SubPagina = 1;    // the sub-page it stands on
  uint8_t UseUnit = 0;      // formula buttons: the value is in the formula's own unit
  double FondsRendement = 0;  // fund buttons: the yearly return last computed for the colour
  // The source each line of a fund or main-group button shows, line by line.
  std::vector<int> LineBronnen;

  // The source shown on line `line`; 0 for no such line.
  int LineBron(int line) const;
};

// A button as a build of the worksheet sets it up.
struct TWerkbladButton : TWerkbladButtonFields {
  TNBGroupButData Data;  // texts, fonts, amounts, lines, markers, width rule
  TNBDrawLook Look;      // face and worksheet colours, frame and line styles
  std::string Hint;
  bool ShowHint = true;
  int32_t BitmapNummer = 0;  // the picture entry; 0 = none
  // The place on the worksheet in screen pixels (stored place x PPIFactor). Left is -1 for a
  // button that was never placed: the window then leaves its left where it is.
  int Left = -1;
  int Top = 0;
  int Width = 0;  // used when Data.AutoSize is off
};

// The worksheet's own state while the program runs.
struct TWerkbladState {
  // Per source the list index of the button that shows it (its own, or the fund or group
  // button that has it as a line); 0 when none. Entry 0 is the current group or formula
  // button: clicked last in state 0, whose popup menu opened last, or waiting to be placed.
  std::vector<int32_t> ButtonIndexByBron = std::vector<int32_t>(1, 0);
  int32_t ButtonCount = 0;
  int32_t LastClickedButton = 0;  // the button clicked last in state 0; 0 = none
  int ButtonCursor = 0;
  TSubPagTabs SubPagTabs;  // the sub-pages of the shown year; SubPagCount is its Count()
  bool AllBitmapsOff = false;  // set by the picture-not-found window until another book opens

  // The list index that shows `bron`; 0 when none or out of range.
  int ButtonOf(int bron) const;
};

// What a build and the refreshes read besides the book.
struct TWerkbladContext {
  Book& book;
  Session& session;
  const TBookTables& tables;
  float PPIFactor = 1;
  double MaxTestAmount = 1000000;
  TRenteHistories* Rentes = nullptr;  // the interest part of the sources' hints
};

// Builds the buttons of `year` (callers pass CurBoekjaar) into the list (entry 0 stays
// empty) and the source index of `state`. The three linked sources of a fund take over its
// own source's sub-page for the year. A source that a fund or main group already shows gets
// no line on a later main group, with a warning. Each step reports its own failure and the
// build goes on with the next.
std::vector<TWerkbladButton> MaakJaarButtons(TWerkbladContext& ctx, TWerkbladState& state, int year);

// The year's button styles and the largest test amount on a button.
void SetBronDefaults(const TWerkbladContext& ctx, TWerkbladButton& button, const TYearButtonStyle& style);

// A single-source button of `bron` in `year` (a year 1980..2050): source, place, name,
// colour, fonts, picture, width rule and amount.
void SetupBronButton(const TWerkbladContext& ctx, TWerkbladButton& button, int bron, int year,
                     const TYearButtonStyle& style);
// Bedrag := display sign x (start + received - paid) of the year for the button's source.
void SetBronButtonBedrag(const Book& book, TWerkbladButton& button, int year);

// The worksheet of a year in screen pixels: its stored size x PPIFactor, rounded.
TSize ScaledSheetSize(const TYearSheetSize& size, float ppiFactor);

// A button whose right or bottom edge (place: left, top, right, bottom on the worksheet) lies
// beyond the sheet is shown at 10, 10 after the warning; its stored place is not changed.
// True when it was moved.
bool CheckButtonOnSheet(const std::string& name, TRect& place, TSize sheet);

// --- Hints and refreshes ----------------------------------------------------------------------

// The hint of a source: its interest hint and its account number (formatted IBAN), joined by
// a line break when both are there; as the settings allow.
// The interest part comes from `rentes`, the run's interest histories (none: no interest part).
std::string RekeningnummerHint(const Book& book, const Session& session, int bron, TRenteHistories* rentes = nullptr);
// The hint of a fund button: count and price, and the return when the colours show it.
std::string BelfondsHint(const Book& book, const Session& session, int fonds, double rendement);

// The colour of a fund button for its return: grey for 0, full green (red) at the threshold.
int32_t BelfondsRendementColor(double rendement, int threshold);

// What SetButtonValues is given to show one source, either as a whole button or as a line.
struct TButtonValues {
  int ListIndex = 0;
  bool IsLine = false;
  std::string FindName;
  std::string NewName;
  double Amount = 0;
  bool BankMarker = false;
  bool InfoMarker = false;
  std::string RemarkText;
  std::string HintText;
};

// The new values of the button that shows `bron` after a change of the source or its balance
// (a fund's own source as the whole fund button; a line by its name), followed by the group
// buttons whose group has the source as member with their new name line and amount.
std::vector<TButtonValues> UpdateBron(const Book& book, const Session& session, const TWerkbladState& state,
                                      const std::vector<const TWerkbladButtonFields*>& buttons, int bron,
                                      TRenteHistories* rentes = nullptr);
// The group buttons (of the current year's main groups and of groups shown as a button) whose
// member list holds the source: their name line and amount.
std::vector<TButtonValues> UpdateGroupButtonSaldos(const Book& book, const Session& session,
                                                   const std::vector<const TWerkbladButtonFields*>& buttons, int bron);

// Every button's hint, and the colour and return of fund buttons when the settings colour them.
struct TButtonHint {
  int ListIndex = 0;
  std::string Hint;
  bool ShowHint = true;
  std::optional<int32_t> Color;            // fund buttons coloured by their return
  std::vector<TButtonValues> LineValues;   // main-group buttons: every member line anew
};
std::vector<TButtonHint> UpdateButtonHints(const Book& book, const Session& session,
                                           std::vector<TWerkbladButtonFields*>& buttons,
                                           TRenteHistories* rentes = nullptr);

// The value of every formula button of the current year, or its formula's error.
// A formula button's new value, and its second line: the unit or currency, or "Error <code>"
// when the formula has no value (Fout is then its error code and Bedrag 0).
struct TFormuleBedrag {
  int ListIndex = 0;
  double Bedrag = 0;
  uint8_t Fout = 0;
  std::string Line2;
};
std::vector<TFormuleBedrag> UpdateFormuleButtonSaldos(const Book& book, const Session& session,
                                                      const std::vector<const TWerkbladButtonFields*>& buttons);

// --- The information panel ------------------------------------------------------------------

// The captions of the main window's information panel for the button under the mouse (line
// -1: the button as a whole). Fields left empty clear their label.
struct TInfoPanelTexts {
  std::string IPNameLabel;
  std::string IPRekNrNameLabel = "Rekeningnummer:";
  std::string IPRekNrLabel;
  std::string IPStSaldoNameLabel = "Startsaldo:";
  std::string IPStartSaldoLabel;
  std::string IPInkNameLabel;
  std::string IPInkLabel;
  std::string IPUitNameLabel;
  std::string IPUitLabel;
  std::string IPEindSaldoLabel;
  std::string IPLastOSLabel;
  std::string IPOmschrLabel;
  std::string IPOpmerkingLabel;
  std::string RenteLabel;
  std::string IPRenteInfoLabel;
  bool RenteLabelVisible = false;
  bool OpmLabelVisible = false;
};
// `hint` is the button's hint (shown for a fund), `line2` its second line and `bedrag` its
// amount (shown for a formula).
TInfoPanelTexts ButtonDetails(const Book& book, const Session& session, const TWerkbladButtonFields& button,
                              int line, const std::string& hint, const std::string& line2, double bedrag,
                              uint8_t digits, TRenteHistories* rentes = nullptr);

// --- Pictures ---------------------------------------------------------------------------------

// The record field that holds the picture of what the button stands for in `year`: the
// source's (also a fund's own source's) picture of the year, the group's or the formula's.
// Null when the record or year does not exist.
int32_t* BitmapField(Book& book, const TWerkbladButtonFields& button, int year);

}  // namespace kv
