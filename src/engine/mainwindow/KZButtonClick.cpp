/*
 * Turns a mouse press on a worksheet button into an action that depends on the modifier keys, the
 * mouse button and the session's AppState. ButtonMouseDown first handles the cases that bypass
 * selection: free move, copying, marking and placing. Other presses go through TClick, which
 * records what was hit in the session's Sel fields, sends requests to the main window and clears
 * what is finished. SelVanBron and SelNaarBron outlive a click, so a transaction or connection can
 * be built from two clicks; the group, fund and formula selections start at 0 with each TClick
 * run.
 */
#include "engine/mainwindow/KZButtonClick.h"

#include <exception>

#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/core/KZAppState.h"
#include "engine/mainwindow/KZMainView.h"

namespace kv {

namespace detail {

bool ButtonClickOneOf(uint8_t state, std::initializer_list<uint8_t> states) {
  for (uint8_t s : states)
    if (s == state) return true;
  return false;
}

bool HasLines(const TWerkbladButtonFields& f) { return f.Kind == bkBelfonds || f.Kind == bkGroep; }

// Ctrl: the amount of the line under the mouse, else of the button, to the calculator when it
// is shown and to the clipboard with two decimals.
void CopyAmount(TClickContext& ctx, TClickButton& button, int line) {
  const TFormatSettings& fs = ctx.session.Regional.UserFormatSettings;
  double amount = 0;
  if (line >= 0) {
    // A line offers its amount as text, so it is parsed back with the user's number format; the
    // button as a whole gives the number directly.
    ParseNumber(button.LineBedragText(line), amount, false, fs);
    button.UnselectLines();
  } else {
    amount = button.Bedrag();
    button.SetDown(false);
  }
  // The calculator receives the amount as it is, the clipboard the text with two decimals. The
  // message appears only without the calculator, where nothing else would show that something was
  // copied.
  const bool calculator = ctx.host.CalculatorVisible();
  if (calculator) ctx.host.CalculatorEnterValue(amount);
  const std::string text = FloatToTextDec(2, amount, fs);
  ctx.host.SetClipboardText(text);
  if (!calculator) ShowInformation("Bedrag \"" + text + "\" naar klembord gekopieerd.");
}

// Shift: the account number of the button's source, or of the line's source.
void CopyAccount(TClickContext& ctx, TClickButton& button, int line) {
  const TWerkbladButtonFields& f = button.Fields();
  int bron = 0;
  // For a fund or group clicked beside its lines, and for a formula, bron stays 0: such a click
  // names no single source.
  if (f.Kind == bkBron) {
    bron = f.Index;
  } else if (HasLines(f) && line >= 0) {
    bron = f.LineBron(line);
    button.UnselectLines();
  }
  // Rekeningnummer decides whether the source has an account number at all, but the copied text is
  // IBANRekeningnummer.
  if (ctx.book.Bronnen.Valid(bron) && ctx.book.Bronnen[bron].Rekeningnummer > 0) {
    const std::string iban = ctx.book.Bronnen[bron].IBANRekeningnummer;
    ctx.host.SetClipboardText(iban);
    ShowInformation("Rekeningnummer \"" + iban + "\" naar klembord gekopieerd.");
  }
  button.SetDown(false);
}

// Handles a single press: built, run once and dropped by ButtonMouseDown. What must last until the
// next press is therefore kept in the session or in ctx.state, not in its own fields.
class TClick {
public:
  TClick(TClickContext& ctx, TClickButton& button, TMouseKnop knop)
      : ctx_(ctx), s_(ctx.session), host_(ctx.host), cmd_(ctx.commands), button_(button), f_(button.Fields()),
        knop_(knop) {}

  // The three selections reset here belong to one click. SelVanBron and SelNaarBron are left
  // alone, because a from source may be waiting for its partner. ChooseByKind must come before the
  // action methods, which read the selections it makes, and End clears up after whichever of them
  // ran.
  void Run() {
    button_.BaseMouseDown();
    s_.SelGroep = 0;
    s_.SelBelfonds = 0;
    s_.SelFormule = 0;
    line_ = button_.HitLine();
    ChooseByKind();
    if (knop_ == TMouseKnop::mkRechts)
      Popup();
    else if (knop_ == TMouseKnop::mkMidden)
      Middle();
    else
      StateActions();
    End();
  }

private:
  bool Left() const { return knop_ == TMouseKnop::mkLinks; }

  // Without a main window the requests it would carry out are not made.
  TButtonCommands& Cmd() { return cmd_ ? *cmd_ : noWindow_; }

  // The next source chosen goes into the from slot, or into the to slot when that one is taken;
  // a second click on the same source with the left button cancels both.
  void Choose(int bron, bool clearLines) {
    if (s_.SelVanBron >= 1)
      s_.SelNaarBron = bron;
    else
      s_.SelVanBron = bron;
    // With source 5 held, a left click on 5 fills the to slot with 5 as well and both drop to 0. A
    // right or middle click on 5 leaves them filled, so Popup and Middle still have a source to
    // work on.
    if (Left() && s_.SelNaarBron >= 1 && s_.SelVanBron == s_.SelNaarBron) {
      button_.SetDown(false);
      s_.SelVanBron = 0;
      s_.SelNaarBron = 0;
      if (clearLines) button_.UnselectLines();
    }
  }

  // Makes no selection and leaves a held from source in place.
  void Refuse() {
    host_.Beep();
    button_.SetDown(false);
  }

  void ChooseByKind() {
    switch (f_.Kind) {
      case bkBron:
        Choose(f_.Index, false);
        break;
      case bkBelfonds:
        s_.SelBelfonds = f_.BelfondsNr;
        // A button that is down as a whole, or hit beside its lines, stands for the fund's own
        // source; otherwise the line's source is chosen. SelBelfonds is set either way, so a line
        // without a source still selects the fund.
        if (button_.Down() || line_ < 0)
          Choose(f_.Index, false);
        else if (const int bron = f_.LineBron(line_); bron > 0)
          Choose(bron, true);
        break;
      case bkGroep:
        // A click on a line means the member source, so SelGroep stays 0 and the click is treated
        // as one on that source. The group itself is meant only beside the lines.
        if (line_ >= 0) {
          if (const int bron = f_.LineBron(line_); bron > 0) Choose(bron, true);
        } else if (!Left()) {
          s_.SelGroep = f_.Index;
        } else if (s_.AppState == asNieuweOS) {
          // A from source chosen earlier survives this, so the next click on a source can still
          // complete the transaction.
          Refuse();  // a group cannot take part in a transaction
        } else {
          s_.SelGroep = f_.Index;
        }
        break;
      case bkFormule:
        // The state limits just the left button; a right or middle click selects the formula in
        // any state.
        if (!Left() || ButtonClickOneOf(s_.AppState, {asVerplaats, asWijzig, asVerwijder, asFormuleDetails, asPopupCommando}))
          s_.SelFormule = f_.Index;
        else
          Refuse();
        break;
      default:
        break;
    }
  }

  void Popup() {
    // The menu is about the button just clicked, not about a source held from before. With 5 held
    // and a right click on 8, the slots go from 5 and 8 to 8 and 0.
    if (s_.SelNaarBron >= 1) {
      s_.SelVanBron = s_.SelNaarBron;
      s_.SelNaarBron = 0;
    }
    button_.SetPopupFlag(true);
    TButtonPopup menu = TButtonPopup::StdButtonPopup;
    if (f_.Kind == bkBelfonds) menu = TButtonPopup::BelfPopUp;
    // On a line of a group button SelGroep is 0, so the ordinary source menu stays in place for
    // that member.
    if (f_.Kind == bkGroep && s_.SelGroep >= 1) menu = TButtonPopup::GroupPopUp;
    if (f_.Kind == bkFormule) menu = TButtonPopup::FrmlPopup;
    // Groups and formulas are not found by a source number, so entry 0 holds the button's
    // ListIndex for them.
    if (f_.Kind == bkGroep || f_.Kind == bkFormule) ctx_.state.ButtonIndexByBron[0] = f_.ListIndex;
    Cmd().ShowPopup(menu, button_);
    button_.SetPopupFlag(false);
    button_.Collapse();
    button_.SetDown(false);
    if (HasLines(f_)) button_.UnselectLines();
  }

  // The list of what was clicked: the source just chosen (the to slot when a from source was
  // already held), or the group.
  void Middle() {
    const int bron = s_.SelNaarBron >= 1 ? s_.SelNaarBron : s_.SelVanBron;
    if (bron >= 1) Cmd().ShowOverLijst(asOverzichtLijst, bron);
    if (s_.SelGroep >= 1) Cmd().ShowOverLijst(asLijstGroep, s_.SelGroep);
    // This also drops a from source held before the click, so a middle click abandons a half-made
    // transaction or connection.
    s_.SelVanBron = 0;
    s_.SelNaarBron = 0;
    s_.SelGroep = 0;
    host_.SetButtonsStayUp(true);
  }

  // Used in the fund states, where StateActions makes the request from SelBelfonds. A fund button
  // therefore stays silent here, and other kinds get a beep.
  void BeepUnlessFund() {
    if (f_.Kind != bkBelfonds) host_.Beep();
  }

  void StateActions() {
    // Taken once, so the choice of actions below rests on one value; End reads AppState again
    // after the requests.
    const uint8_t state = s_.AppState;
    if (state == asNieuweVerbinding || state == asVerwijderVerbinding) {
      // In connections a group stands for itself and a fund for its own source.
      if (s_.SelGroep >= 1) {
        // The offset keeps a group apart from a source with the same number: group 3 becomes
        // kGroepVerbinding + 3. Clearing SelGroep afterwards keeps GroepAction from running for
        // the same click.
        if (s_.SelVanBron < 1)
          s_.SelVanBron = kGroepVerbinding + s_.SelGroep;
        else
          s_.SelNaarBron = kGroepVerbinding + s_.SelGroep;
        s_.SelGroep = 0;
      }
      if (s_.SelBelfonds >= 1) {
        // ChooseByKind may have stored the source of a fund's line. It is replaced by the fund's
        // own source in the slot that was filled last, which is the to slot when that is set.
        const int own = ctx_.book.Belfondsen.Valid(s_.SelBelfonds) ? ctx_.book.Belfondsen[s_.SelBelfonds].BronNr : 0;
        if (s_.SelNaarBron >= 1)
          s_.SelNaarBron = own;
        else
          s_.SelVanBron = own;
        s_.SelBelfonds = 0;
      }
    }
    // A click on a fund can set both SelVanBron and SelBelfonds. BronAction then covers editing,
    // deleting and the overviews, and the fund block below adds just the two fund states.
    if (s_.SelVanBron >= 1) BronAction(state);
    if (s_.SelGroep >= 1) GroepAction(state);
    if (s_.SelBelfonds >= 1) {
      if (state == asBelfondsInfo) Cmd().ShowCompBelf(1, s_.SelBelfonds);
      if (state == asKoerswijziging) Cmd().NewKoerswijziging(s_.SelBelfonds);
    }
    if (s_.SelFormule >= 1) FormuleAction(state);
    // The listed states need a second click or a place for the button, so the from source has to
    // last. In other states it is dropped, or the next click would land in the to slot.
    if (!ButtonClickOneOf(state, {asVerplaats, asNieuweOS, asNieuweVerbinding, asVerwijderVerbinding, asPlaatsBronnen}))
      s_.SelVanBron = 0;
  }

  // In the two connection states bron can be a group number raised by kGroepVerbinding, so it must
  // not be used there as an index into Bronnen.
  void BronAction(uint8_t state) {
    const int bron = s_.SelVanBron;
    const bool fund = f_.Kind == bkBelfonds;
    switch (state) {
      case asWijzig:
        // For a fund button the fund is edited, even when the click was on one of its lines and
        // bron is that line's source.
        if (fund)
          Cmd().EditBelfondsen(f_.BelfondsNr, 0);
        else
          Cmd().EditBronnen(bron);
        break;
      case asVerwijder:
        if (fund)
          Cmd().EditBelfondsen(f_.BelfondsNr, 1);
        else
          Cmd().DeleteBron(bron, true, 2);
        break;
      case asNieuweOS:
        // The first click just fills the from slot; the transaction is made once the second has
        // filled the other.
        if (s_.SelNaarBron >= 1) {
          Cmd().CreateOS(bron, s_.SelNaarBron);
          // End keeps the from source in this state, so without this line the next click would
          // become the partner of a pair already handled.
          s_.SelVanBron = 0;
        }
        break;
      case asNieuweVerbinding:
        if (s_.SelNaarBron >= 1) AddVerbinding(ctx_.book, bron, s_.SelNaarBron, s_.CurBoekjaar, host_.Verbindingen());
        break;
      case asVerwijderVerbinding:
        if (s_.SelNaarBron >= 1)
          DeleteVerbindingen(ctx_.book, bron, s_.SelNaarBron, s_.CurBoekjaar, s_.CurBoekjaar, host_.Verbindingen());
        break;
      case asOverzichtLijst:
        Cmd().ShowOverLijst(asOverzichtLijst, bron);
        break;
      case asJaaroverzicht:
        Cmd().ShowBronGroepOverzicht(true, false, true, bron);
        break;
      case asVerdeling:
        Cmd().ShowBronGroepOverzicht(true, true, true, bron);
        break;
      case asMaandsaldos:
        Cmd().ShowMaandsaldos(bron, 0);
        break;
      case asJaarsaldos:
        Cmd().ShowBronSaldos(bron, 0);
        break;
      case asBelfondsInfo:
      case asKoerswijziging:
        BeepUnlessFund();
        break;
      case asBudget: {
        // A number outside the table gives type -1, which falls outside 3 to 7 and leads to the
        // message.
        const int type = ctx_.book.Bronnen.Valid(bron) ? ctx_.book.Bronnen[bron].Brontype : -1;
        if (type >= 3 && type <= 7)
          Cmd().ShowWijzigBudget(bron, s_.CurBoekjaar);
        else
          ShowInformation("Budget wijzigen: Dit is geen inkomsten- of uitgavenbron!");
        break;
      }
      default:
        break;
    }
  }

  void GroepAction(uint8_t state) {
    const int groep = s_.SelGroep;
    switch (state) {
      case asVerplaats:
        // SelGroep stays set after this, so the next plain press reaches the placing branch in
        // ButtonMouseDown instead of starting a new selection.
        ctx_.state.ButtonIndexByBron[0] = f_.ListIndex;
        break;
      case asWijzig:
        Cmd().EditGroepen(groep, 0);
        break;
      case asVerwijder:
        Cmd().EditGroepen(groep, 1);
        break;
      case asOverzichtLijst:
        Cmd().ShowOverLijst(asLijstGroep, groep);
        break;
      case asJaaroverzicht:
        Cmd().ShowBronGroepOverzicht(false, false, true, groep);
        break;
      case asVerdeling:
        Cmd().ShowBronGroepOverzicht(false, true, true, groep);
        break;
      case asMaandsaldos:
        Cmd().ShowGroepMaandsaldos(groep);
        break;
      case asJaarsaldos:
        Cmd().ShowGroepSaldos(groep);
        break;
      case asBelfondsInfo:
      case asKoerswijziging:
        BeepUnlessFund();
        break;
      default:
        break;
    }
  }

  // asPopupCommando is accepted by ChooseByKind but has no case here: the formula is selected and
  // nothing is requested.
  void FormuleAction(uint8_t state) {
    const int formule = s_.SelFormule;
    switch (state) {
      case asVerplaats:
        ctx_.state.ButtonIndexByBron[0] = f_.ListIndex;
        break;
      case asWijzig:
        Cmd().ShowFormuleEditor(formule, false, false, true, 0);
        break;
      case asVerwijder:
        Cmd().ShowFormuleEditor(formule, true, false, true, 0);
        break;
      case asBelfondsInfo:
      case asKoerswijziging:
        BeepUnlessFund();
        break;
      case asFormuleDetails:
        Cmd().ShowFormulaList(formule);
        break;
      default:
        break;
    }
  }

  void End() {
    const uint8_t state = s_.AppState;
    // A filled to slot means the pair has been dealt with, so it is emptied. The from source goes
    // too, except in the states that still use it for moving, placing or a transaction.
    if (s_.SelNaarBron >= 1) {
      s_.SelNaarBron = 0;
      if (!ButtonClickOneOf(state, {asVerplaats, asNieuweOS, asPlaatsBronnen})) s_.SelVanBron = 0;
    }
    // With nothing left selected the button comes up again; while something is held it stays as it
    // is.
    if (s_.SelVanBron == 0 && s_.SelGroep == 0 && s_.SelBelfonds == 0) button_.SetDown(false);
    if (HasLines(f_) && button_.StayUpOnClick()) button_.UnselectLines();
    host_.UpdateStatusBar();
    if (state == asVerplaats) ctx_.state.LastClickedButton = f_.ListIndex;
    // Buttons fold in once something is picked up and waits for a place. Moving several buttons
    // needs no selection here, so that state alone is enough.
    const bool moving = (ButtonClickOneOf(state, {asVerplaats, asPlaatsBronnen}) && (s_.SelVanBron >= 1 || s_.SelGroep >= 1)) ||
                        (state == asPlaatsGroepen && s_.SelGroep >= 1) ||
                        (state == asPlaatsBelfondsen && s_.SelBelfonds >= 1) || state == asVerplaatsMeerdere;
    if (moving) host_.SetButtonsExpansion(false);
  }

  TClickContext& ctx_;
  Session& s_;
  TClickHost& host_;
  TButtonCommands* cmd_;
  TButtonCommands noWindow_;  // the empty requests when there is no main window
  TClickButton& button_;
  const TWerkbladButtonFields& f_;
  TMouseKnop knop_;
  // A negative value means that no line was hit; Run sets it before ChooseByKind reads it.
  int line_ = -1;
};

}  // namespace detail

// The order of the tests is their priority: Alt wins over Ctrl and Shift, modifier keys win over
// the state, and placing a waiting button wins over making a new selection.
void ButtonMouseDown(TClickContext& ctx, TClickButton& button, TMouseKnop knop, TShiftKeys shift) {
  const Session& s = ctx.session;
  try {
    if (shift.Alt) {
      button.BaseMouseDown();  // the free move of one button
      return;
    }
    if (shift.Ctrl || shift.Shift) {
      button.BaseMouseDown();
      const int line = detail::HasLines(button.Fields()) ? button.HitLine() : -1;
      if (shift.Ctrl) detail::CopyAmount(ctx, button, line);
      // With Ctrl and Shift together both copies are made. The account number comes second, so it
      // replaces the amount on the clipboard when the source has one.
      if (shift.Shift) detail::CopyAccount(ctx, button, line);
      return;
    }
    if (s.AppState == asMeerdereButtons) {
      // A click marks or unmarks the whole button, also on one of its lines.
      button.BaseMouseDown();
      if (detail::HasLines(button.Fields()) && button.HitLine() >= 0) {
        button.SetDown(!button.Down());
        button.UnselectLines();
      }
      return;
    }
    if (WaitsForPlaces(s.AppState) && ButtonSelectedForMoving(s) && knop == TMouseKnop::mkLinks) {
      // A new button waits for its place: a click on another button puts it down there, beside
      // the buttons, as a click on the empty worksheet does; the press on the waiting button
      // itself takes it up for a drag.
      if (button.Fields().ListIndex != ButtonBeingMoved(s, ctx.state) && ctx.commands)
        ctx.commands->PaintBoxClick(button);
      return;
    }
    // Something was picked up by an earlier click, so this press, with any mouse button, gives the
    // place for it and makes no selection.
    if (detail::ButtonClickOneOf(s.AppState, {asVerplaats, asVerplaatsMeerdere, asPopupCommando}) &&
        (s.SelVanBron >= 1 || s.SelGroep >= 1 || s.SelBelfonds >= 1)) {
      if (ctx.commands) ctx.commands->PaintBoxClick(button);  // places the button being moved
      return;
    }
    detail::TClick(ctx, button, knop).Run();
  } catch (const std::exception& e) {
    // The exception stops here and is reported. If it came from TClick, End was skipped, so the
    // selections stay as they were when it was thrown.
    ReportError(ekProcedure, "KZButtons", "MouseDown", e.what(), "", "ButType=" + std::to_string(button.Fields().Kind));
  }
}

}  // namespace kv
