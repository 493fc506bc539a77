// The import window's commands that reach the program's editors, and its own small settings:
// "Bron bewerken" and the labels "VanBron" and "NaarBron", "Relatie bewerken", the label
// "Relatie" and the imported name's label, "Automatische overschrijvingen", the remark field with its button and "Opmerkingpaneel
// altijd weergeven", "Automatisch toekomstige overschrijving uitvoeren", "Carriage Return tekens
// in omschrijving", the bar's colours and the cross-posting source. The editors stand on higher
// floors of the program and are reached through the window's call-ups; after each the window
// lists its sources or counterparties again and shows the line anew.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/import/KVImportOptions.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/transactions/KZImportBoeken.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/import/TChangeImpColForm.h"
#include "ui/import/TGTImpForm.h"
#include "ui/import/TGTImpFormParts.h"
#include "ui/platform/KVQtText.h"

namespace kv {

void TGTImpForm::BuildEditorCommands() {
  VanBronLabel = findChild<QLabel*>("VanBron");
  NaarBronLabel = findChild<QLabel*>("NaarBron");
  RelatieLabel = findChild<QLabel*>("RelatieLabel");
  new detail::TLabelClick(VanBronLabel, [this](Qt::MouseButton b) { BronLabelClick(true, b); });
  new detail::TLabelClick(NaarBronLabel, [this](Qt::MouseButton b) { BronLabelClick(false, b); });
  new detail::TLabelClick(RelatieLabel, [this](Qt::MouseButton b) { RelatieLabelClick(b); });
  new detail::TLabelClick(NaamLabel, [this](Qt::MouseButton b) {
    if (b == Qt::LeftButton) GeimporteerdeRelatieClick();
  });
  connect(BronMakenWijzigen, &QAction::triggered, this, [this]() { BronMakenWijzigenExecute(); });
  connect(RelatieWijzigen, &QAction::triggered, this, [this]() { RelatieWijzigenExecute(); });
  connect(EditAOS, &QAction::triggered, this, [this]() { EditAOSExecute(); });
  connect(EditBelfonds, &QAction::triggered, this, [this]() { EditBelfondsExecute(); });
  connect(Brandstofverbruik, &QAction::triggered, this, [this]() { BezittingToevoegenExecute(); });
  connect(KleurenImporteerBalkWijzigen, &QAction::triggered, this, [this]() { KleurenImporteerBalkWijzigenExecute(); });
  connect(KruisPostBronSelecteren, &QAction::triggered, this, [this]() { KruisPostBronSelecterenExecute(); });
  connect(OpmEd, &QLineEdit::editingFinished, this, [this]() { OpmEdExit(); });
  connect(OpmBut, &QToolButton::clicked, this, [this]() { OpmButClick(); });
  connect(OpmerkingPaneelAction, &QAction::triggered, this, [this]() { OpmerkingPaneelExecute(); });
  connect(AutoToekOsAction, &QAction::triggered, this, [this]() { AutoToekOsExecute(); });
  connect(CarriageReturnAction, &QAction::triggered, this, [this]() {
    CarriageReturnSignsExecute(ctx, [this]() {
      if (!ctx.FileName.empty())
        ReadImportFile(ctx.FileName.find('/') == std::string::npos ? ctx.Folders.StdData + ctx.FileName
                                                                     : ctx.FileName);
    });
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
  const bool auto_ = NaarBronIsAuto();
  Brandstofverbruik->setText(auto_ ? "Brandstofverbruik" : "Bezitting toevoegen");
  Brandstofverbruik->setEnabled(
      Calls.Offers(auto_ ? TImpFormCalls::TWindow::AutoVerbruik : TImpFormCalls::TWindow::NewBezitting));
  KruisPostBronSelecteren->setEnabled(Calls.Offers(TImpFormCalls::TWindow::ChooseBron));
  OpmBut->setEnabled(Calls.Offers(TImpFormCalls::TWindow::EditOpmerking));
  KleurenImporteerBalkWijzigen->setEnabled(true);
}

void TGTImpForm::RefillBronLists() {
  const int year = Jaar > 0 ? Jaar : session_.CurBoekjaar;
  Jaar = 0;
  SetBronListsYear(year);
  LabelBronBox->List().clear();
  BuildBronList(book_, session_, LabelBronBox->List(), year);
  LabelBronBox->Init(LabelBron, 0, true, true, true, true);
  detail::ShowBoxBron(LabelBronBox, LabelBron);
  // The editor may have changed the labels of the source the grid holds.
  GridLabelBron = 0;
  FillImportLabels();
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

void TGTImpForm::BronMakenWijzigenExecute() { RunBronEditor(LabelBron > 0 ? LabelBron : 0); }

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
  TBronBox* box = van ? VanBronBox : NaarBronBox;
  const int saved = RunBronEditor(button == Qt::RightButton ? detail::BoxBron(box) : -1);
  if (saved > 0 && book_.Bronnen[saved].ActiveIn(Jaar)) box->SelectBron(saved);
}

// --- Possessions -------------------------------------------------------------------------------------

int TGTImpForm::AutoVanNaarBron() const {
  const int naar = NaarBronBox ? detail::BoxBron(NaarBronBox) : 0;
  int autonummer = 0;
  for (const WAuto& a : book_.Autos)
    if (naar > 0 && a.BrandstofverbruikBron == naar) autonummer = a.Autonummer;
  return autonummer;
}

void TGTImpForm::BezittingToevoegenExecute() {
  SessionFromWindow();
  const TImportLineFields& f = Imp.Fields;
  const ImportRec& rec = ctx.CurImportRec;
  if (const int autonummer = AutoVanNaarBron()) {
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
  const int van = detail::BoxBron(VanBronBox);
  const int naar = detail::BoxBron(NaarBronBox);
  for (int i = 1; i <= book_.AutoWOS.Count() && index <= 0; ++i) {
    const AutoOverschrijvingen& a = book_.AutoWOS[i];
    if (a.Jaar == year && a.VanBron == van && a.NaarBron == naar) index = i;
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
  FillRelatieBox();
  UpdateFields(mvStay, false);
  if (saved > 0) {
    const int at = RelatieBox->findText(QStr(RelatieDisplayName(book_.Relaties[saved])));
    if (at >= 0) RelatieBox->setCurrentIndex(at);
  }
  return saved;
}

void TGTImpForm::RelatieWijzigenExecute() {
  const int place = FindRelatieByDisplayName(book_, StdStr(RelatieBox->currentText()));
  RunRelatieEditor(place > 0 ? place : 0, false);
}

void TGTImpForm::RelatieLabelClick(Qt::MouseButton button) {
  if (button == Qt::LeftButton) {
    RunRelatieEditor(-1, false);
  } else if (button == Qt::RightButton) {
    const int place = FindRelatieByDisplayName(book_, StdStr(RelatieBox->currentText()));
    if (place > 0) RunRelatieEditor(place, false);
  }
}

void TGTImpForm::GeimporteerdeRelatieClick() {
  if (!Calls.Offers(TImpFormCalls::TWindow::EditRelatie) || !RegelGetoond) return;
  const int place = FindOrAddImportedRelatie(book_, StdStr(NaamEd->text()), ctx.CurImportRec.TegenRekening,
                                             ctx.CurImportRec.IncassantID);
  if (place < 1) return;
  // Refreshed whatever the editor did: the name now belongs to a counterparty.
  RunRelatieEditor(place, true);
}

// --- The remark -------------------------------------------------------------------------------------

void TGTImpForm::OpmEdExit() {
  const std::string text = CutChars(StdStr(OpmEd->text()), kOpmerkingLen);
  OpmEd->setToolTip(DisplayText(BarsToLineBreaks(text)));
  // Only a line the fields show takes the remark (cleared fields belong to no line).
  if (!RegelGetoond || ctx.CurIndex < 0 || ctx.CurIndex > ctx.ImportRecCount) return;
  ctx.ImportRecs[static_cast<std::size_t>(ctx.CurIndex)].Opmerking = text;
  ctx.CurImportRec.Opmerking = text;
  Imp.Fields.Opmerking = text;
}

void TGTImpForm::OpmButClick() {
  if (!Calls.Offers(TImpFormCalls::TWindow::EditOpmerking)) return;
  OpmPanel->show();
  UpdateFormHeight();
  std::string text = StdStr(OpmEd->text());
  if (!Calls.EditOpmerking(text, static_cast<int>(kOpmerkingLen))) return;
  OpmEd->setText(QStr(text));
  OpmEdExit();
}

void TGTImpForm::OpmerkingPaneelExecute() {
  const bool on = OpmerkingPaneelAction->isChecked();
  book_.Opties.ImporterenOpmerkingVeld = on;
  // A remark being written keeps its panel.
  if (on) OpmPanel->show();
  else if (OpmEd->text().isEmpty()) OpmPanel->hide();
  UpdateFormHeight();
}

// --- Recurring and future transactions --------------------------------------------------------------

void TGTImpForm::AutoToekOsExecute() {
  book_.Opties.AutoToekOs = AutoToekOsAction->isChecked();
  ShowAutoOS();
}

void TGTImpForm::ShowAutoOS() {
  if (!RegelGetoond) return;
  const TImportBronBoxes boxes{detail::BoxBron(VanBronBox), detail::BoxBron(NaarBronBox)};
  Imp.AutoToekOs = book_.Opties.AutoToekOs;
  const TAutoOSHerkenning aos = ShowMachtigingID(book_, session_, ctx.CurImportRec, boxes, book_.Opties.AutoToekOs);
  Imp.AutoOS = aos;
  MachtigingEd->setToolTip(QStr(aos.MachtigingHint));
  detail::SetTextColour(MachtigingEd, aos.MachtigingGroen ? QColor(Qt::darkGreen) : palette().color(QPalette::Text));
  AOSPanel->setVisible(aos.PanelTonen);
  if (aos.PanelTonen) {
    AutoOrToekOSCB->setText(QStr(aos.CheckCaption + ":"));
    AutoOrToekOSCB->setChecked(aos.Aangevinkt);
    Imp.Fields.AutoOrToekOS = aos.Aangevinkt;
    AOSLabel->setText(QStr(aos.Label));
    AOSLabel->setToolTip(QStr(aos.LabelHint));
  }
  if (aos.OpmerkingGezet) OpmEd->setText(QStr(aos.Opmerking));
  UpdateFormHeight();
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
