// The import window's booking half: the import session's fields shown in the controls and the
// user's edits handed back to it, the balance line and the length of the composed description,
// and the booking commands ("1 voor 1", "Met overschrijvingscherm", "Alle", "Alle importeren met
// overschrijvingenscherm", "Saldo verdelen", "Niet") run by the engine's booking routines.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/import/recognition/KVRaadRelatie.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/platform/ODialog.h"
#include "engine/transactions/KZImportBoeken.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/import/TGTImpForm.h"
#include "ui/import/TGTImpFormParts.h"
#include "ui/platform/KVQtText.h"

namespace kv {

// Carries one import line back and forth between the import session and the controls, and runs the
// booking commands on it. ShowSessionLine writes Imp.Fields into the controls and sets
// RegelGetoond; from then on SessionFromWindow reads the controls back and has the description
// composed again. BookCommand takes the edits first, books, then shows the window anew. While
// filling_ is set, change signals are ignored, so that a half-filled window is not read back into
// the session.
void TGTImpForm::SessionFromWindow() {
  TakeOptionsFromActions();
  Imp.AlleenNieuweOptie = Opties.AlleenNieuwe;
  Imp.AlleenNieuwe = Opties.AlleenNieuwe;
  Imp.AutoBronherkenning = Opties.AutoBronherkenning;
  Imp.Herkenning.ScoreMode = Opties.ScoreMode;
  Imp.Herkenning.OmschrijvingVergelijking = Opties.OmschrijvingVergelijking;
  Imp.Herkenning.DubbeleSpaties = Opties.DubbeleSpaties;
  Imp.Herkenning.MinOvereenkomst = Opties.MinOvereenkomst;
  Imp.Herkenning.Gewichten = Opties.Gewichten;
  Imp.CodeImporteren = Opties.CodeImporteren;
  Imp.AutoToekOs = book_.Opties.AutoToekOs;
  Imp.OmschrijvingVolgorde = Opties.OmschrijvingVolgorde;
  Imp.GeenEigenBronGemeld = NoOwnSourceShown;
  TImportLineFields& f = Imp.Fields;
  // isHidden asks whether the box itself was hidden, so a box on a tab that is not in front still
  // counts.
  f.TegenRekeningInOmschr = TegenRekCB->isChecked() && !TegenRekCB->isHidden();
  // Until ShowSessionLine has run, the controls hold no line. The options still go to the session,
  // but the line's texts and sources are left alone and no description is composed.
  if (!RegelGetoond) {
    Imp.RelatieInOmschr = Opties.RelatieInOmschr;
    Imp.RelatieInOmschrPin = Opties.RelatieInOmschrPin;
    return;
  }
  // The box "Relatie opnemen in de omschrijving" is kept apart for PIN lines of format 1.
  if (FormaatSlot == 1 && !NaamEd->isHidden()) {
    // One check box serves two options: its state goes to the PIN option or to the ordinary one,
    // and the other keeps its value.
    if (f.PinRegel) Opties.RelatieInOmschrPin = RelatieCB->isChecked();
    else Opties.RelatieInOmschr = RelatieCB->isChecked();
  }
  // Copied after the box was read; done earlier, the session would get the setting from before
  // this edit.
  Imp.RelatieInOmschr = Opties.RelatieInOmschr;
  Imp.RelatieInOmschrPin = Opties.RelatieInOmschrPin;
  f.VanBron = detail::BoxBron(VanBronBox);
  f.NaarBron = detail::BoxBron(NaarBronBox);
  // A box without a selection has index -1 and stands for no counterparty.
  f.RelatieTekst = RelatieBox->currentIndex() >= 0 ? StdStr(RelatieBox->currentText()) : "<Geen>";
  f.Code = StdStr(CodeEd->text());
  f.Omschrijving = StdStr(OmschrMemo->toPlainText());
  // Memo and separate lines are both read, although ShowSessionLine fills just one of the two for
  // a format.
  for (std::size_t i = 0; i < 4; ++i) {
    f.OmsRegels[i] = StdStr(OmsEd[i]->text());
    f.OmsRegelAan[i] = OmsCB[i]->isChecked();
  }
  f.Naam = NaamEd->isHidden() ? "" : StdStr(NaamEd->text());
  f.RelatieInOmschr = RelatieCB->isChecked() && !RelatieCB->isHidden();
  f.Opmerking = StdStr(OpmEd->text());
  f.IncassantID = StdStr(IncassantEd->text());
  f.MachtigingID = StdStr(MachtigingEd->text());
  f.Kenmerk = StdStr(KenmerkEd->text());
  // A hidden panel counts as unticked, whatever its box still holds from an earlier line.
  f.AutoOrToekOS = !AOSPanel->isHidden() && AutoOrToekOSCB->isChecked();
  // Comes last because the description is composed from the fields taken above; ShowSaldoAndLength
  // then shows the result.
  Imp.MakeOmschrijving();
}

void TGTImpForm::ShowSessionLine() {
  // The old value is put back at the end instead of false, so a call made during another fill does
  // not lift that fill's guard.
  const bool was = filling_;
  filling_ = true;
  const ImportRec& rec = ctx.CurImportRec;
  const TImportLineFields& f = Imp.Fields;
  const int slot = FormaatSlot;
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;
  SetFormatControls(slot);
  // A value date of zero leaves the box empty instead of showing the calendar's day zero.
  RenteDatumEd->setText(rec.ValutaDatum > 0 ? QStr(FormatDateTime(fs.ShortDateFormat, rec.ValutaDatum, fs)) : "");
  BoekDatumEd->setText(QStr(FormatDateTime(fs.ShortDateFormat, rec.BoekDatum, fs)));
  BedragEd->setText(QStr(FormatBedragIn(session_, rec.Euro, rec.Bedrag)));
  ValutaLab->setText(rec.Euro ? QStr("\xE2\x82\xAC") : QStr("\xC6\x92"));
  const std::string fund = FundLabelText(session_, rec);
  BelfLabel->setText(QStr(fund));
  BelfLabel->setVisible(!fund.empty());
  // The memo gives up 18 pixels (123 against 105) while the fund label is shown.
  OmschrMemo->setFixedHeight(fund.empty() ? 123 : 105);

  CodeEd->setText(QStr(f.Code));
  detail::SetTextColour(CodeEd, Imp.CodeGroen ? QColor(Qt::darkGreen) : palette().color(QPalette::Text));
  OpmEd->setText(QStr(f.Opmerking));
  IncassantEd->setText(QStr(f.IncassantID));
  const TIncassantHerkenning inc = ShowIncassantID(book_, rec);
  IncassantEd->setToolTip(QStr(inc.Hint));
  // The ordinary colour is set explicitly, otherwise the green of a recognised line would stay on
  // the next one.
  detail::SetTextColour(IncassantEd, inc.Groen ? QColor(Qt::darkGreen) : palette().color(QPalette::Text));
  MachtigingEd->setText(QStr(f.MachtigingID));
  MachtigingEd->setToolTip(QStr(Imp.AutoOS.MachtigingHint));
  KenmerkEd->setText(QStr(f.Kenmerk));
  ImpCodeLab->setText("Overschrijving code: " + QString::number(rec.ImportCode));
  EigenRekLab->setText(QStr(f.EigenRekening));
  InfoRekLab->setText(QStr(f.EigenRekening));
  TegenRekEd->setText(QStr(f.TegenRekening));
  TegenRekEd->setToolTip(QStr(f.TegenRekeningHint));
  // A text wider than its box shows its beginning (an account number is read from the left).
  for (QLineEdit* e : {CodeEd, IncassantEd, MachtigingEd, KenmerkEd, TegenRekEd}) e->setCursorPosition(0);

  if (!NaamEd->isHidden()) {
    NaamEd->setText(QStr(f.Naam));
    // The font starts from the label's present one, so both branches must set the underline;
    // without that, a PIN line would inherit it from the line before.
    QFont bold = NaamLabel->font();
    bold.setBold(true);
    if (f.PinRegel) {
      NaamLabel->setText("Pin details");
      bold.setUnderline(false);
    } else {
      NaamLabel->setText(QStr("Geïmporteerde relatie"));
      bold.setUnderline(true);
      // A place above zero means the name is in the book: the text turns green and the hint speaks
      // of changing the counterparty instead of creating it.
      const bool known = FindRelatieByName(book_, rec.Naam) > 0;
      detail::SetTextColour(NaamEd, known ? QColor(Qt::darkGreen) : QColor(Qt::black));
      NaamLabel->setToolTip(QStr("Klik om de relatie \"" + rec.Naam + (known ? "\" te wijzigen" : "\" aan te maken")));
    }
    NaamLabel->setFont(bold);
    RelatieCB->setChecked(f.RelatieInOmschr);
  }

  if (detail::DescriptionInMemo(slot, ctx.FilterLoaded)) {
    OmschrMemo->setPlainText(QStr(f.Omschrijving));
  } else {
    for (std::size_t i = 0; i < 4; ++i) {
      OmsEd[i]->setText(QStr(f.OmsRegels[i]));
      OmsCB[i]->setChecked(f.OmsRegelAan[i]);
    }
  }

  // The own source in the box of its side, the other side as the recognition guessed it.
  OwnSource = Imp.EigenBron;
  // This flag travels round: SessionFromWindow hands it to the session and it is taken back here.
  NoOwnSourceShown = Imp.GeenEigenBronGemeld;
  detail::ShowBoxBron(VanBronBox, f.VanBron);
  detail::ShowBoxBron(NaarBronBox, f.NaarBron);
  const int at = RelatieBox->findText(QStr(f.RelatieTekst));
  // A counterparty missing from the list falls back to the first entry, not to an empty box.
  RelatieBox->setCurrentIndex(at >= 0 ? at : 0);

  if (Opties.AutoBronherkenning) {
    const TBronUitleg& u = Imp.BronHerkenning.Uitleg;
    // The explanation rows count from 1. A row without a text shows its caption alone, greyed.
    for (std::size_t i = 1; i <= 11; ++i) {
      BronUitleg[i]->setText(QStr(u.Caption[i] + (u.Tekst[i].empty() ? "" : " " + u.Tekst[i])));
      BronUitleg[i]->setEnabled(!u.Tekst[i].empty());
    }
    GevondenBronLab->setText(QStr(u.GevondenBron));
    AfterRecognition(Imp.BronHerkenning);
  }
  const TRelatieHerkenning& rel = Imp.RelatieHerkenning;
  for (std::size_t i = 1; i <= 9; ++i)
    RelatieUitleg[i]->setText(QStr(rel.Uitleg.Caption[i] + (rel.Uitleg.Tekst[i].empty() ? "" : " " + rel.Uitleg.Tekst[i])));
  GevondenRelatieLab->setText(QStr(rel.GevondenRelatie));

  const TAutoOSHerkenning& aos = Imp.AutoOS;
  AOSPanel->setVisible(aos.PanelTonen);
  if (aos.PanelTonen) {
    AutoOrToekOSCB->setText(QStr(aos.CheckCaption + ":"));
    AutoOrToekOSCB->setChecked(f.AutoOrToekOS);
    AOSLabel->setText(QStr(aos.Label));
    AOSLabel->setToolTip(QStr(aos.LabelHint));
  }
  // From here on the controls hold a line and may be read back. It is set while filling_ still
  // holds off the change signals.
  RegelGetoond = true;
  filling_ = was;
  ShowSaldoAndLength();
}

void TGTImpForm::ShowSaldoAndLength() {
  SaldoLab->setText(QStr(Imp.Saldo.Tekst));
  detail::SetTextColour(SaldoLab, Imp.Saldo.Rood ? QColor(Qt::red) : palette().color(QPalette::WindowText));
  // The length is that of the QString, in UTF-16 units and not in bytes: an "é" takes two bytes in
  // UTF-8 but counts as one.
  const qsizetype length = QStr(Imp.OSOmschrijving).length();
  KarLab->setText(QString::number(length));
  // The limit itself is already red.
  detail::SetTextColour(KarLab, length >= static_cast<qsizetype>(kOmschrijvingRedFrom) ? QColor(Qt::red)
                                                                                : palette().color(QPalette::WindowText));
  OmschrMemo->setToolTip(QStr(Imp.OSOmschrijving));
}

void TGTImpForm::BookCommand(TBookCommand command) {
  // ImportRecCount is the index of the last line: 0 means one line, below zero none.
  if (ctx.ImportRecCount < 0) return;
  // Marking a line as not to be imported needs no booking window, so it works without one.
  if (command != bcNiet && !Calls.Offers(TImpFormCalls::TWindow::Booking)) return;
  SessionFromWindow();
  Imp.GeenNieuwe = GeenNieuwe;
  try {
    if (command == bcNiet) {
      Imp.NietImporterenExecute();
    } else {
      // Without a booking context nothing is booked, and the window is not refreshed either.
      std::optional<TEditOSContext> os = Calls.BookingContext();
      if (!os) return;
      // The balance guard runs once, after the window closes (the launcher's refresh).
      os->GuardLater = true;
      TImportBoekContext booking{Imp, *os};
      switch (command) {
        case bcEen: Importeer1Execute(booking); break;
        case bcEenMetScherm: Importeer1MetOSSchermExecute(booking); break;
        case bcAlle:
          // The window's drawing stays frozen while the series runs.
          setUpdatesEnabled(false);
          AlleImporterenExecute(booking);
          setUpdatesEnabled(true);
          break;
        case bcAlleMetScherm: ImpAllWithOSScreenExecute(booking); break;
        case bcSaldoVerdelen: SaldoVerdelenExecute(booking); break;
        // Dealt with before the switch.
        case bcNiet: break;
      }
    }
  } catch (const std::exception& e) {
    // An exception in the series skips the call that thaws the drawing; without this line the
    // window would stay frozen.
    setUpdatesEnabled(true);
    ReportError(ekProcedure, kImportFormModule, "BookCommand", e.what());
  }
  // Reached after a failure too, so the window also shows what was done before the error.
  GeenNieuwe = Imp.GeenNieuwe;
  UpdateFields(mvStay, false);
}

bool TGTImpForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // The keypad's Enter carries a keypad modifier of its own. Masked away here, plain keypad
    // Enter has no modifier and passes on, while Ctrl with it is handled like Ctrl+Return.
    const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    auto* w = qobject_cast<QWidget*>(watched);
    QWidget* first = QApplication::focusWidget();
    // With the focus nowhere or in another window, the form itself stands in as the receiver.
    if (!first || first->window() != this) first = this;
    // Just the focused widget's event is acted on, so one key press seen at several watched
    // objects runs FormKeyDown once.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods != Qt::NoModifier && w == first) {
      FormKeyDown(key);
      return true;
    }
  }
  return TKZStandaardForm::eventFilter(watched, event);
}

void TGTImpForm::ConnectBookingControls() {
  const std::pair<QAction*, TBookCommand> commands[] = {
      {Importeer1, bcEen},           {Importeer1MetOSScherm, bcEenMetScherm}, {AlleImporteren, bcAlle},
      {ImpAllWithOSScreen, bcAlleMetScherm}, {SaldoVerdelen, bcSaldoVerdelen}, {NietImporteren, bcNiet}};
  for (const auto& [action, command] : commands) {
    // A plain copy, because a structured binding cannot be captured by a lambda in C++17.
    const TBookCommand c = command;
    connect(action, &QAction::triggered, this, [this, c]() { BookCommand(c); });
  }
  // Any change of a description part composes the description anew.
  const auto recompose = [this]() {
    // setText and setChecked raise these signals as well. Without the guard, the first control
    // filled by ShowSessionLine would read the others back with the previous line's texts and
    // overwrite the fields still to be shown.
    if (filling_ || !RegelGetoond) return;
    SessionFromWindow();
    ShowSaldoAndLength();
  };
  connect(OmschrMemo, &QPlainTextEdit::textChanged, this, recompose);
  for (QLineEdit* e : OmsEd) connect(e, &QLineEdit::textChanged, this, recompose);
  for (QCheckBox* c : OmsCB) connect(c, &QCheckBox::toggled, this, recompose);
  for (QLineEdit* e : {NaamEd, CodeEd}) connect(e, &QLineEdit::textChanged, this, recompose);
  for (QCheckBox* c : {RelatieCB, TegenRekCB, CodeCB}) connect(c, &QCheckBox::toggled, this, recompose);
}

}  // namespace kv
