// The import window's commands that reach the program's editors, and its own small settings:
// "Bron bewerken" and the labels "VanBron" and "NaarBron", "Relatie bewerken", the label
// "Relatie" and the imported name's label, "Automatische overschrijvingen", "Opmerkingpaneel
// altijd weergeven", "Automatisch toekomstige overschrijving uitvoeren", "Carriage Return tekens
// in omschrijving", the bar's colours and the cross-posting source. The editors stand on higher
// floors of the program and are reached through the window's call-ups; after each the window
// lists its sources or counterparties again and shows the line anew.
#include <QAction>
#include <algorithm>

#include "engine/core/KZBoekOpzoeken.h"
#include "engine/import/KVImportOptions.h"
#include "engine/platform/KVDateCore.h"
#include "engine/transactions/KZImportBoeken.h"
#include "ui/import/TChangeImpColForm.h"
#include "ui/import/TGTImpForm.h"
#include "ui/import/TGTImpFormParts.h"
#include "ui/import/TImpLabelPanel.h"
#include "ui/import/TImpLinePanel.h"

namespace kv {

void TGTImpForm::BuildEditorCommands() {
  connect(BronMakenWijzigen, &QAction::triggered, this, [this]() { BronMakenWijzigenExecute(); });
  connect(RelatieWijzigen, &QAction::triggered, this, [this]() { RelatieWijzigenExecute(); });
  connect(EditAOS, &QAction::triggered, this, [this]() { EditAOSExecute(); });
  connect(EditBelfonds, &QAction::triggered, this, [this]() { EditBelfondsExecute(); });
  connect(Brandstofverbruik, &QAction::triggered, this, [this]() { BezittingToevoegenExecute(); });
  connect(KleurenImporteerBalkWijzigen, &QAction::triggered, this, [this]() { KleurenImporteerBalkWijzigenExecute(); });
  connect(KruisPostBronSelecteren, &QAction::triggered, this, [this]() { KruisPostBronSelecterenExecute(); });
  connect(OpmerkingPaneelAction, &QAction::triggered, this, [this]() { OpmerkingPaneelExecute(); });
  connect(AutoToekOsAction, &QAction::triggered, this, [this]() { AutoToekOsExecute(); });
  connect(CarriageReturnAction, &QAction::triggered, this, [this]() {
    CarriageReturnSignsExecute(ctx, [this]() { ReloadImportFile(); });
    CarriageReturnAction->setChecked(book_.Opties.ImportUseCr);
  });
  UpdateEditorActions();
}

void TGTImpForm::UpdateEditorActions() {
  BronMakenWijzigen->setEnabled(Calls.Offers(TImpFormCalls::TWindow::EditBron));
  RelatieWijzigen->setEnabled(Calls.Offers(TImpFormCalls::TWindow::EditRelatie));
  EditAOS->setEnabled(Calls.Offers(TImpFormCalls::TWindow::EditAutoOS));
  EditBelfonds->setEnabled(Calls.Offers(TImpFormCalls::TWindow::EditBelfonds));
  // "Brandstofverbruik" while the to-source is a car's fuel source, else "Bezitting toevoegen".
  const bool auto_ = Line->AutoVanNaarBron() != 0;
  Brandstofverbruik->setText(auto_ ? "Brandstofverbruik" : "Bezitting toevoegen");
  Brandstofverbruik->setEnabled(
      Calls.Offers(auto_ ? TImpFormCalls::TWindow::AutoVerbruik : TImpFormCalls::TWindow::NewBezitting));
  KruisPostBronSelecteren->setEnabled(Calls.Offers(TImpFormCalls::TWindow::ChooseBron));
  KleurenImporteerBalkWijzigen->setEnabled(true);
}

void TGTImpForm::RefillBronLists() {
  const int year = Line->RefillBronLists();
  Labels->Refill(year);
}

// --- Sources ----------------------------------------------------------------------------------------

int TGTImpForm::RunBronEditor(int bron) {
  if (!Calls.Offers(TImpFormCalls::TWindow::EditBron)) return 0;
  session_.LastEditedNr = 0;
  const int before = book_.Bronnen.Count();
  Calls.EditBron(bron);
  const int saved = book_.Bronnen.Valid(session_.LastEditedNr) ? session_.LastEditedNr : 0;
  // A source made or removed renumbers nothing the boxes may keep: they are listed again too.
  if (saved == 0 && book_.Bronnen.Count() == before) return 0;
  Imp.BookChanged();
  RefillBronLists();
  UpdateFields(mvStay, false);
  return saved;
}

void TGTImpForm::BronMakenWijzigenExecute() { RunBronEditor(Labels->LabelBron > 0 ? Labels->LabelBron : 0); }

// --- Funds ------------------------------------------------------------------------------------------

void TGTImpForm::EditBelfondsExecute() {
  if (!Calls.Offers(TImpFormCalls::TWindow::EditBelfonds)) return;
  // A fund stored (a new one brings four sources) lists the sources again.
  if (Calls.EditBelfonds() <= 0) return;
  Imp.BookChanged();
  RefillBronLists();
  UpdateFields(mvStay, false);
}

void TGTImpForm::BronLabelClick(bool van, Qt::MouseButton button) {
  if (button != Qt::LeftButton && button != Qt::RightButton) return;
  const TImportBronBoxes boxes = Line->Boxes();
  const int saved = RunBronEditor(button == Qt::RightButton ? (van ? boxes.VanBron : boxes.NaarBron) : -1);
  if (saved > 0 && book_.Bronnen[saved].ActiveIn(Line->Jaar)) Line->SelectBron(van, saved);
}

// --- Possessions -------------------------------------------------------------------------------------

void TGTImpForm::BezittingToevoegenExecute() {
  SessionFromWindow();
  const TImportLineFields& f = Imp.Fields;
  const ImportRec& rec = ctx.CurImportRec;
  if (const int autonummer = Line->AutoVanNaarBron()) {
    // A refuelling or charge of the car whose fuel the line pays.
    if (Calls.Offers(TImpFormCalls::TWindow::AutoVerbruik))
      Calls.NewAutoVerbruik(autonummer, GetRelatieIdByName(book_, f.RelatieTekst), rec.BoekDatum,
                            ImportLineEuro(session_, rec));
    return;
  }
  if (!Calls.Offers(TImpFormCalls::TWindow::NewBezitting)) return;
  TBezVoorstel voorstel;
  voorstel.Naam = Imp.OSOmschrijving;
  voorstel.VanBron = f.VanBron;
  voorstel.NaarBron = f.NaarBron;
  voorstel.RelatieNr = GetRelatieIdByName(book_, f.RelatieTekst);
  voorstel.Bedrag = ImportLineEuro(session_, rec);
  voorstel.Datum = rec.BoekDatum;
  Calls.NewBezitting(voorstel);
}

// --- Recurring transactions ------------------------------------------------------------------------

void TGTImpForm::EditAOSExecute() {
  if (!Calls.Offers(TImpFormCalls::TWindow::EditAutoOS)) return;
  // The recognised one; else the first of the line's year between the boxes' sources; else the
  // first of that year.
  int index = Imp.AutoOS.AOSGevonden;
  const int year = ctx.CurImportRec.BoekDatum > 0 ? YearOf(ctx.CurImportRec.BoekDatum) : session_.CurBoekjaar;
  const TImportBronBoxes boxes = Line->Boxes();
  for (int i = 1; i <= book_.AutoWOS.Count() && index <= 0; ++i) {
    const AutoOverschrijvingen& a = book_.AutoWOS[i];
    if (a.Jaar == year && a.VanBron == boxes.VanBron && a.NaarBron == boxes.NaarBron) index = i;
  }
  for (int i = 1; i <= book_.AutoWOS.Count() && index <= 0; ++i)
    if (book_.AutoWOS[i].Jaar == year) index = i;
  Calls.EditAutoOS(std::max(index, 0));
  Imp.BookChanged();
  UpdateFields(mvStay, false);
}

// --- Counterparties ---------------------------------------------------------------------------------

int TGTImpForm::RunRelatieEditor(int place, bool refresh) {
  if (!Calls.Offers(TImpFormCalls::TWindow::EditRelatie)) return 0;
  session_.LastEditedNr = 0;
  Calls.EditRelatie(place);
  const int saved = book_.Relaties.Valid(session_.LastEditedNr) ? session_.LastEditedNr : 0;
  if (saved == 0 && !refresh) return 0;
  Line->FillRelatieBox();
  UpdateFields(mvStay, false);
  if (saved > 0) Line->SelectRelatie(RelatieDisplayName(book_.Relaties[saved]));
  return saved;
}

void TGTImpForm::RelatieWijzigenExecute() {
  const int place = FindRelatieByDisplayName(book_, Line->RelatieText());
  RunRelatieEditor(place > 0 ? place : 0, false);
}

void TGTImpForm::RelatieLabelClick(Qt::MouseButton button) {
  if (button == Qt::LeftButton) {
    RunRelatieEditor(-1, false);
  } else if (button == Qt::RightButton) {
    const int place = FindRelatieByDisplayName(book_, Line->RelatieText());
    if (place > 0) RunRelatieEditor(place, false);
  }
}

void TGTImpForm::GeimporteerdeRelatieClick() {
  if (!Calls.Offers(TImpFormCalls::TWindow::EditRelatie) || !Line->RegelGetoond) return;
  const int place = FindOrAddImportedRelatie(book_, Line->ImportedName(), ctx.CurImportRec.TegenRekening,
                                             ctx.CurImportRec.IncassantID);
  if (place < 1) return;
  // Refreshed whatever the editor did: the name now belongs to a counterparty.
  RunRelatieEditor(place, true);
}

// --- The remark and the recurring and future transactions -----------------------------------------

void TGTImpForm::OpmerkingPaneelExecute() {
  const bool on = OpmerkingPaneelAction->isChecked();
  book_.Opties.ImporterenOpmerkingVeld = on;
  Line->ShowOpmPanel(on);
  UpdateFormHeight();
}

void TGTImpForm::AutoToekOsExecute() {
  book_.Opties.AutoToekOs = AutoToekOsAction->isChecked();
  Line->ShowAutoOS();
}

// --- The bar's colours and the cross-posting source -------------------------------------------------

void TGTImpForm::KleurenImporteerBalkWijzigenExecute() {
  TChangeImpColForm dlg({Opties.KleurNietGeimporteerd, Opties.KleurGeimporteerd, Opties.KleurDubbel},
                        book_.Tables.CustomColors, this);
  if (dlg.exec() != QDialog::Accepted) return;
  Opties.KleurNietGeimporteerd = dlg.Colours[0];
  Opties.KleurGeimporteerd = dlg.Colours[1];
  Opties.KleurDubbel = dlg.Colours[2];
  SetLegendColours();
  UpdateFields(mvStay, false);
}

void TGTImpForm::KruisPostBronSelecterenExecute() {
  if (!Calls.Offers(TImpFormCalls::TWindow::ChooseBron)) return;
  const int chosen = Calls.ChooseBron(book_.Opties.KruisPostBron, "Kruispostbron selecteren", "");
  if (chosen <= 0) return;
  SelectKruispostBron(book_, session_, chosen);
  // The recognition weighs the cross-posting source.
  UpdateFields(mvStay, false);
}

}  // namespace kv
