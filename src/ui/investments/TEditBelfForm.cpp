/*
 * Lets the user edit the investment funds of the current book year one at a time, with a live
 * preview of the fund's button. FormShow picks a fund and LoadControls copies its record into
 * values_ and from there into the controls. What is typed stays in the controls until ReadControls
 * gathers it, after which StoreCurrent hands values_ to the book. Colour, fonts, remark and
 * currency have no control that holds them, so their handlers change values_ directly. While
 * filling_ is set, the handlers that would reformat or check a field stay quiet.
 */
#include "ui/investments/TEditBelfForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/KVRegional.h"
#include "engine/core/KZAlgFunkties.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/records/KVFontRecord.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "ui/components/controls/RecordFontDialog.h"
#include "ui/components/controls/EditFields.h"
#include "ui/components/controls/EnterAsTab.h"
#include "ui/components/controls/HexaColorPicker_Dialog.h"
#include "ui/components/controls/TNBGroupBut.h"
#include "ui/components/controls/TPictureControls.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/platform/CodePageNotice.h"
#include "ui/platform/KVQtText.h"
#include "ui/platform/QtCanvas.h"
#include "ui/tools/choosers/KZChoosersQt.h"
#include "ui/tools/documents/TEditAttachmentForm.h"
#include "ui/tools/choosers/TKiesBelfForm.h"

namespace kv {

namespace {

const char* const kEditBelfModule = "KV_EditBelf";

}  // namespace

// Creates the controls, lays them out and then connects them. The fund number is only remembered
// here; no record is loaded before FormShow. The connections come last, so ranges and first texts
// set during building do not reach a handler.
TEditBelfForm::TEditBelfForm(Book& book, Session& session, int fonds, bool deleteIt, QWidget* owner)
    : TRecordEditorForm(owner, kFormNumber, book, session, "EditBelfForm"), fonds_(fonds) {
  // Only the starting currency comes from the session. LoadControls carries the value over from
  // fund to fund, so a switch made with EuroFlBut stays in force while browsing.
  values_.Euro = session.InputEuro != 0;

  QHBoxLayout* nav = NewStepRowAround("OmschrComboBox", "PrevBut", "NextBut", OmschrComboBox);
  OmschrEd = EditField(this, "OmschrEd", 40);
  CodeEd = EditField(this, "CodeEd", 5);
  YearLabel1 = Named<QLabel>(this, "YearLabel1");
  AAEd = EditField(this, "AAEd", 12);
  YearLabel2 = Named<QLabel>(this, "YearLabel2");
  PPAEd = EditField(this, "PPAEd", 15);
  ProcLabel = Named<QLabel>(this, "ProcLabel", "%");
  EuroFlBut = Named<QPushButton>(this, "EuroFlBut");
  EuroFlBut->setFixedWidth(32);
  EuroFlBut->setProperty("Tag", 1);
  AantDecUD = Named<QSpinBox>(this, "AantDecUD");
  // QSpinBox clamps setValue to its range, so the number of decimals that ReadControls takes back
  // lies between 2 and 10.
  AantDecUD->setRange(2, 10);
  KoersDecUD = Named<QSpinBox>(this, "KoersDecUD");
  KoersDecUD->setRange(2, 10);
  auto* kosten = new QGroupBox("Kosten", this);
  // The two radio buttons share the group box as parent, which makes Qt treat them as exclusive:
  // checking one unchecks the other without a QButtonGroup.
  FCRB = Named<QRadioButton>(kosten, "FCRB", "(Variabel) bedrag");
  PCRB = Named<QRadioButton>(kosten, "PCRB", "Percentage");
  AKLabel = Named<QLabel>(kosten, "AKLabel");
  AKEd = EditField(kosten, "AKEd", 12);
  VKLabel = Named<QLabel>(kosten, "VKLabel");
  VKEd = EditField(kosten, "VKEd", 12);
  for (QLineEdit* e : {AAEd, PPAEd, AKEd, VKEd}) NumberField(e);
  TruncCB = Named<QCheckBox>(kosten, "TruncCB", "Kosten Afkappen");
  KUBCB = Named<QCheckBox>(kosten, "KUBCB", "Kosten uit verkoopbedrag");
  auto* kl = new QGridLayout(kosten);
  kl->addWidget(FCRB, 0, 0);
  kl->addWidget(PCRB, 0, 1);
  kl->addWidget(AKLabel, 1, 0);
  kl->addWidget(AKEd, 1, 1);
  kl->addWidget(VKLabel, 2, 0);
  kl->addWidget(VKEd, 2, 1);
  kl->addWidget(TruncCB, 3, 0);
  kl->addWidget(KUBCB, 3, 1);
  OblCB = Named<QCheckBox>(this, "OblCB", "Obligatie");
  BelfImpCodeEd = EditField(this, "BelfImpCodeEd", 19);
  SubPagCB = Named<QComboBox>(this, "SubPagCB");
  DropDownCB = Named<QCheckBox>(this, "DropDownCB", "Als Dropdown-button tonen");
  WidthCB = Named<QCheckBox>(this, "WidthCB", "Breedte button");
  WidthUD = NewWidthUpDown();
  Pictures = NewPictureControls([this]() { UpdatePreview(); });
  Button5 = Named<QPushButton>(this, "Button5", "&Achtergrondkleur");
  Button6 = Named<QPushButton>(this, "Button6", "&Font");
  Button7 = Named<QPushButton>(this, "Button7", "Font &subbuttons");
  CopyBut = Named<QPushButton>(this, "CopyBut", "Uiterlijk kopiëren");
  RemarkBut = Named<QPushButton>(this, "RemarkBut", "Opmerking wijzigen");
  LockedBut = Named<QPushButton>(this, "LockedBut", "Afgesloten jaar");
  VBBut = Named<TNBGroupBut>(this, "VBBut");
  VBBut->SetAutoSize(true);
  QHBoxLayout* buttons = NewButtonRow(false);

  auto* data = new QGridLayout;
  // The row counter moves on only at the last widget of a row: the label takes plain row, the
  // closing widget row++. A widget added halfway a row must therefore not increment it, or the
  // rest of that row slips down.
  int row = 0;
  data->addWidget(new QLabel("Naam", this), row, 0);
  data->addWidget(OmschrEd, row++, 1, 1, 3);
  data->addWidget(new QLabel("Fondscode", this), row, 0);
  data->addWidget(CodeEd, row, 1);
  data->addWidget(OblCB, row++, 2, 1, 2);
  data->addWidget(YearLabel1, row, 0);
  data->addWidget(AAEd, row, 1);
  data->addWidget(new QLabel("Decimalen", this), row, 2);
  data->addWidget(AantDecUD, row++, 3);
  data->addWidget(YearLabel2, row, 0);
  auto* price = new QHBoxLayout;
  price->addWidget(PPAEd, 1);
  price->addWidget(ProcLabel);
  price->addWidget(EuroFlBut);
  data->addLayout(price, row, 1);
  data->addWidget(new QLabel("Decimalen", this), row, 2);
  data->addWidget(KoersDecUD, row++, 3);
  data->addWidget(kosten, row++, 0, 1, 4);
  data->addWidget(new QLabel("Koers importeer label", this), row, 0);
  data->addWidget(BelfImpCodeEd, row++, 1, 1, 3);
  data->addWidget(LockedBut, row++, 0, 1, 2);
  // The empty row after the last one takes all spare height, which keeps the fields together at
  // the top when the window grows.
  data->setRowStretch(row, 1);
  auto* look = new QGridLayout;
  row = AddGridRows(look, this, {{"Subpagina", SubPagCB}});
  look->addWidget(DropDownCB, row++, 0, 1, 2);
  row = AddGridRows(look, this,
                    {{WidthCB, WidthUD},
                     {Button5, Button6},
                     {Button7, CopyBut},
                     {Pictures->PicCB, Pictures->ChangePicBut},
                     {Pictures->TransBMPCB, Pictures->BMPimportBut}},
                    row);
  look->addWidget(RemarkBut, row++, 0, 1, 2);
  look->addWidget(VBBut, row++, 0, 1, 2, Qt::AlignLeft | Qt::AlignTop);
  look->setRowStretch(row, 1);
  auto* middle = new QHBoxLayout;
  middle->addLayout(data, 1);
  middle->addLayout(look);
  ClientLayout()->addLayout(nav);
  ClientLayout()->addLayout(middle, 1);
  ClientLayout()->addLayout(buttons);
  resize(820, 560);

  ConnectRecordRows(
      OmschrComboBox, [this]() { OmschrComboBoxChange(); }, [this]() { NieuwButClick(); }, [this]() { DelButClick(); },
      [this]() { OKButClick(); });
  // The controls of a fund work on a fund only.
  for (QWidget* w : std::initializer_list<QWidget*>{OmschrEd, CodeEd, AAEd, PPAEd, EuroFlBut, AantDecUD, KoersDecUD,
                                                    FCRB, PCRB, AKEd, VKEd, TruncCB, KUBCB, OblCB, BelfImpCodeEd,
                                                    SubPagCB, DropDownCB, WidthCB, WidthUD, Button5, Button6, Button7,
                                                    CopyBut, RemarkBut, OmschrComboBox, DelBut, OKBut})
    Tagged(w);
  // textEdited is emitted for typing only, not for setText. Loading a fund therefore does not
  // redraw the preview for each field; LoadControls does that once the fields are filled.
  connect(OmschrEd, &QLineEdit::textEdited, this, [this]() { UpdatePreview(); });
  connect(CodeEd, &QLineEdit::textEdited, this, [this]() { UpdatePreview(); });
  // clicked is not emitted by setChecked, and that matters here: with toggled, loading a bond
  // would run OblCBClick and replace the fund's own decimals by the usual ones.
  connect(OblCB, &QCheckBox::clicked, this, [this]() { OblCBClick(); });
  connect(FCRB, &QRadioButton::clicked, this, [this]() { UpdateCaptions(); });
  connect(PCRB, &QRadioButton::clicked, this, [this]() { UpdateCaptions(); });
  connect(EuroFlBut, &QPushButton::clicked, this, [this]() { EuroFlButClick(); });
  // valueChanged also fires on setValue. aantDec_ remembers the decimals the shown text was
  // written with, and is updated even while filling so that the next change starts from the right
  // number. Going from 4 to 2, from is 4 and d is 2, and the text is rewritten accordingly. While
  // filling, the text is left alone because LoadControls sets it itself.
  connect(AantDecUD, &QSpinBox::valueChanged, this, [this](int d) {
    const int from = std::exchange(aantDec_, d);
    if (!filling_) SetText(AAEd, BelfRedecimal(session_, StdStr(AAEd->text()), from, d));
  });
  // Works as for the number of shares, with koersDec_ as the memory for the price field.
  connect(KoersDecUD, &QSpinBox::valueChanged, this, [this](int d) {
    const int from = std::exchange(koersDec_, d);
    if (!filling_) SetText(PPAEd, BelfRedecimal(session_, StdStr(PPAEd->text()), from, d));
  });
  // Checked when the field is left or Enter is pressed. The lambda holds e by value, since the
  // loop variable no longer exists when the signal arrives.
  for (QLineEdit* e : {AAEd, PPAEd})
    connect(e, &QLineEdit::editingFinished, this, [this, e]() {
      if (filling_) return;
      // The first field means something else for a bond than for a share fund, so its name for the
      // number check is looked up at the moment of leaving.
      const std::string naam = e == AAEd ? BelfAantalVeld(OblCB->isChecked()) : "Startkoers";
      double v = 0;
      const int decimalen = (e == AAEd ? AantDecUD : KoersDecUD)->value();
      const std::string text = Trim(StdStr(e->text()));
      // Empty text is accepted and stays empty. A refused number puts the focus back in the field,
      // and its text is left as typed so that it can be corrected.
      if (!ReadNumberField(text, {.Name = naam, .Decimals = decimalen, .MayBeEmpty = true},
                           session_.Regional.UserFormatSettings, v))
        e->setFocus();
      else if (!text.empty())  // shown as it was read, with the fund's decimals
        SetText(e, FloatToTextDec(static_cast<uint8_t>(decimalen), v, session_.Regional.UserFormatSettings));
    });
  // These limits hold for percentages only, so nothing is checked here while the costs are a fixed
  // amount. Text that cannot be read as a number is passed over as well.
  for (QLineEdit* e : {AKEd, VKEd})
    connect(e, &QLineEdit::editingFinished, this, [this, e]() {
      double p = 0;
      if (filling_ || !PCRB->isChecked() ||
          !ParseFieldNumber(Trim(StdStr(e->text())), 2, p, session_.Regional.UserFormatSettings))
        return;
      // Zero is allowed and one hundred is not: 0 and 99.99 pass, -1 and 100 bring the warning and
      // return the focus.
      if (p < 0 || p >= 100) {
        ShowWarning("De kosten moeten opgegeven worden al een percentage tussen 0 en 100%");
        e->setFocus();
      }
    });
  // An empty label is allowed. After trimming, a label of 1 to 3 is refused and one of 4 passes.
  connect(BelfImpCodeEd, &QLineEdit::editingFinished, this, [this]() {
    const std::size_t n = Trim(StdStr(BelfImpCodeEd->text())).size();
    if (!filling_ && n >= 1 && n <= 3) {
      ShowWarning("De importeer label moet minstens 4 karakters lang zijn, dit om vals positieve hits op de "
                  "Morningstar webpagina te voorkomen!");
      BelfImpCodeEd->setFocus();
    }
  });
  connect(DropDownCB, &QCheckBox::clicked, this, [this]() { UpdatePreview(); });
  // This runs for a click only. Code that ticks WidthCB itself, as LoadControls and CopyButClick
  // do, must also enable or disable WidthUD itself.
  connect(WidthCB, &QCheckBox::clicked, this, [this]() {
    WidthUD->setEnabled(WidthCB->isChecked());
    UpdatePreview();
  });
  // Also fires when LoadControls sets another width, so the preview may be drawn halfway through
  // loading. The UpdatePreview at the end of LoadControls then draws the complete state.
  connect(WidthUD, &QSpinBox::valueChanged, this, [this]() { UpdatePreview(); });
  connect(Button5, &QPushButton::clicked, this, [this]() { Button5Click(); });
  connect(Button6, &QPushButton::clicked, this, [this]() { FontClick(false); });
  connect(Button7, &QPushButton::clicked, this, [this]() { FontClick(true); });
  connect(CopyBut, &QPushButton::clicked, this, [this]() { CopyButClick(); });
  connect(RemarkBut, &QPushButton::clicked, this, [this]() { RemarkButClick(); });
  connect(LockedBut, &QPushButton::clicked, this, [this]() { LockedButClick(); });
  // Enter in the name, the code and the number fields moves on, as Tab does.
  InstallEnterAsTab(this, {OmschrEd, CodeEd, AAEd, PPAEd, AantDecUD, KoersDecUD, AKEd, VKEd, BelfImpCodeEd});
  // The deletion waits until the window is shown, because DelButClick works on fonds_ and the name
  // list, and FormShow is what prepares both.
  if (deleteIt) RunOnceShown([this]() { DelButClick(); });
}

// The order matters: the name list, the subpage box and the visibility of LockedBut must be ready
// before LoadControls, which selects in the first two and reads the third to decide whether the
// start figures may be edited.
void TEditBelfForm::FormShow() {
  TRecordEditorForm::FormShow();
  const int year = session_.CurBoekjaar;
  setWindowTitle("Beleggingsfondsen " + QString::number(year));
  FillOmschrList();
  FillSubPageBox(SubPagCB);
  VBBut->SetValutaSettings(session_.Regional.EuroSymbol, session_.Regional.OldValutaSymbol,
                           session_.Regional.GuldenRate);
  VBBut->SetFormatSettings(session_.Regional.UserFormatSettings);
  const int closed = book_.Opties.LastClosedYear;
  // The unlock button appears for a year up to and including the last closed one. With 2022
  // closed, 2021 and 2022 show it and 2023 does not; a value of 1900 or lower counts as no closed
  // year. LoadControls asks isHidden and not isVisible, because isVisible stays false as long as
  // the window itself is not on screen.
  LockedBut->setVisible(closed > 1900 && closed >= year);
  // The requested fund is kept only if it exists, its source exists and that source is active this
  // year. The tests run in this order because each guards the indexing in the next. Otherwise the
  // first fund of the list is taken, or 0 when the list is empty; max keeps a negative search
  // result out of fonds_.
  if (!book_.Belfondsen.Valid(fonds_) || !book_.Bronnen.Valid(book_.Belfondsen[fonds_].BronNr) ||
      !book_.Bronnen[book_.Belfondsen[fonds_].BronNr].ActiveIn(year)) {
    fonds_ = 0;
    if (OmschrComboBox->count() > 0) fonds_ = std::max(FindBelfondsByName(book_, StdStr(OmschrComboBox->itemText(0))), 0);
  }
  LoadControls(fonds_);
}

// The box holds names without record numbers, so handlers find a fund again through
// FindBelfondsByName. Refilling loses the selection; callers follow it with LoadControls, which
// selects the loaded fund's name.
void TEditBelfForm::FillOmschrList() {
  TStringList names;
  for (const belegingsfondsen& f : book_.Belfondsen)
    if (book_.Bronnen.Valid(f.BronNr) && book_.Bronnen[f.BronNr].ActiveIn(session_.CurBoekjaar)) names.push_back(f.Naam);
  OmschrComboBox->clear();
  for (const std::string& n : names) OmschrComboBox->addItem(QStr(n));
}

// Shows the given fund from the book and drops whatever the controls and values_ held, so edits
// that must be kept have to be stored first. An invalid number becomes 0, which leaves the fund
// controls disabled.
void TEditBelfForm::LoadControls(int fonds) {
  filling_ = true;
  fonds_ = book_.Belfondsen.Valid(fonds) ? fonds : 0;
  // Saved first because the next assignment replaces values_ as a whole, the currency choice
  // included.
  const bool euro = values_.Euro;
  values_ = LoadBelfValues(book_, session_, fonds_, euro);
  const bool valid = fonds_ > 0;
  SetText(OmschrEd, values_.Naam);
  SetText(CodeEd, values_.Code);
  OblCB->setChecked(values_.Obligatie);
  AantDecUD->setValue(values_.DecimalenAantal);
  KoersDecUD->setValue(values_.DecimalenKoers);
  SetText(AAEd, values_.AantalText);
  SetText(PPAEd, values_.KoersText);
  FCRB->setChecked(values_.VasteKosten);
  PCRB->setChecked(!values_.VasteKosten);
  SetText(AKEd, values_.AankoopText);
  SetText(VKEd, values_.VerkoopText);
  TruncCB->setChecked(values_.KostenAfkappen);
  KUBCB->setChecked(values_.KostenUitBedrag);
  SetText(BelfImpCodeEd, values_.ImportLabel);
  ShowSubPage(SubPagCB, values_.SubPagina);
  DropDownCB->setChecked(values_.Dropdown);
  WidthCB->setChecked(values_.WidthOn);
  WidthUD->setValue(values_.Width);
  Pictures->Show(values_.Picture);
  std::string hint = values_.Remark;
  // The remark keeps its line breaks as '|'. The copy in hint gets real ones for the tooltip, so
  // "a|b" shows as two lines while values_.Remark stays unchanged.
  std::replace(hint.begin(), hint.end(), '|', '\n');
  RemarkBut->setToolTip(QStr(hint));
  // This general switch comes first; the width box and the start figures have conditions of their
  // own, and setting those earlier would be undone here.
  SetRecordControlsEnabled(valid);
  Pictures->SetLookEnabled(valid);
  if (valid) {
    WidthUD->setEnabled(values_.WidthOn);
    // The start figures of a closed year wait for the unlock.
    for (QWidget* w : std::initializer_list<QWidget*>{AAEd, PPAEd, EuroFlBut, YearLabel1, YearLabel2})
      w->setEnabled(LockedBut->isHidden());
    SelectListName(OmschrComboBox, values_.Naam);
  }
  // Both updates read the controls and values_, so they come after everything has been filled in.
  UpdateCaptions();
  UpdatePreview();
  filling_ = false;
}

// Copies the controls into values_ with the numbers still as text. Kleur, the two fonts, Remark
// and Euro are not touched, because values_ is the only place that holds their current state. Call
// this before anything that works on the typed figures, such as storing or switching currency.
void TEditBelfForm::ReadControls() {
  values_.Naam = StdStr(OmschrEd->text());
  values_.Code = StdStr(CodeEd->text());
  values_.AantalText = StdStr(AAEd->text());
  values_.KoersText = StdStr(PPAEd->text());
  values_.AankoopText = StdStr(AKEd->text());
  values_.VerkoopText = StdStr(VKEd->text());
  values_.DecimalenAantal = AantDecUD->value();
  values_.DecimalenKoers = KoersDecUD->value();
  values_.VasteKosten = FCRB->isChecked();
  values_.KostenAfkappen = TruncCB->isChecked();
  values_.KostenUitBedrag = KUBCB->isChecked();
  values_.Obligatie = OblCB->isChecked();
  values_.ImportLabel = StdStr(BelfImpCodeEd->text());
  values_.SubPagina = ChosenSubPage(SubPagCB);
  values_.Dropdown = DropDownCB->isChecked();
  values_.WidthOn = WidthCB->isChecked();
  values_.Width = WidthUD->value();
  values_.Picture = Pictures->Choice();
}

// Fits the labels to the kind of fund, the currency and the kind of costs. A bond shows a percent
// sign beside its price in place of the currency button. The cost unit is chosen separately: a
// bond with fixed costs still shows the currency symbol, and any fund with percentage costs shows
// %. The currency is read from values_.Euro, so that must be set before the call.
void TEditBelfForm::UpdateCaptions() {
  const QString year = QString::number(session_.CurBoekjaar);
  const bool bond = OblCB->isChecked();
  YearLabel1->setText((bond ? "Nominale waarde (€) " : "Start aantal aandelen ") + year);
  YearLabel2->setText("Startkoers " + year);
  ProcLabel->setVisible(bond);
  EuroFlBut->setVisible(!bond);
  const std::string symbol = ValutaSymbol(session_, values_.Euro);
  EuroFlBut->setText(QStr(symbol));
  const std::string unit = FCRB->isChecked() ? symbol : "%";
  AKLabel->setText(QStr("Aankoopkosten (" + unit + ")"));
  VKLabel->setText(QStr("Verkoopkosten (" + unit + ")"));
}

// Takes name, code, dropdown, width and picture from the controls, since values_ lags behind them
// until ReadControls runs. Colour and fonts do come from values_, where their handlers put them.
void TEditBelfForm::UpdatePreview() {
  const std::string code = StdStr(CodeEd->text());
  VBBut->SetLine1(code + ": " + StdStr(OmschrEd->text()));
  VBBut->SetColor(static_cast<TColor>(values_.Kleur));
  VBBut->SetLine1Font(FontOfRecord(values_.ButtonFont));
  VBBut->SetBronLinesFont(FontOfRecord(values_.SubFont));
  // Cleared first, or each redraw would add another pair of lines. The figures below are fixed
  // samples and not those of the fund.
  VBBut->ClearBronLines();
  VBBut->AddBronLine("Koers", false, 12.34, false, "", "");
  VBBut->AddBronLine("Aantal", false, 100, false, "", "");
  VBBut->SetAlwaysExpanded(!DropDownCB->isChecked());
  if (WidthCB->isChecked()) VBBut->SetMinimumWidth(WidthUD->value());
  ShowPictureFile(VBBut, Pictures);
  VBBut->SetBMPTransparent(Pictures->Choice().Transparent);
  VBBut->EndUpdate();
  // The button's present size becomes its minimum, so the layout cannot squeeze the preview.
  VBBut->setMinimumSize(VBBut->size());
  VBBut->update();
}

// Writes the shown fund to the book and returns false when the store is refused; the controls then
// keep what was typed. Callers make sure that fonds_ is valid, because the record is indexed
// without a check after storing.
bool TEditBelfForm::StoreCurrent() {
  ReadControls();
  // The old name is kept because storing may rename the fund, and its entry in the box can only be
  // found under the name it had.
  const std::string before = book_.Belfondsen.Valid(fonds_) ? book_.Belfondsen[fonds_].Naam : "";
  if (!StoreBelfonds(book_, session_, fonds_, values_)) return false;
  lastStored_ = fonds_;
  // MatchFixedString compares the whole text without regard to case. The entry is renamed in
  // place, which keeps the list order and the selection.
  const int i = OmschrComboBox->findText(QStr(before), Qt::MatchFixedString);
  if (i >= 0) OmschrComboBox->setItemText(i, QStr(book_.Belfondsen[fonds_].Naam));
  // The label is shown again as the book now holds it, which need not be exactly what was typed.
  SetText(BelfImpCodeEd, book_.Belfondsen[fonds_].KoersImportLabel);
  return true;
}

// --- Handlers ------------------------------------------------------------------------------

void TEditBelfForm::OKButClick() {
  // A refused store keeps the window open. Without a fund there is nothing to store and the window
  // simply closes.
  if (book_.Belfondsen.Valid(fonds_) && !StoreCurrent()) return;
  accept();
}

// Stores the shown fund before loading the chosen one; if that is refused, the chosen fund is not
// loaded.
void TEditBelfForm::OmschrComboBoxChange() {
  const std::string chosen = StdStr(OmschrComboBox->currentText());
  if (!book_.Belfondsen.Valid(fonds_) || StoreCurrent()) {
    const int f = FindBelfondsByName(book_, chosen);
    if (f > 0) LoadControls(f);
  }
  // Brings the box back in line with the fund in the controls. If A is shown, B is chosen and
  // storing A is refused, the box returns to A.
  if (book_.Belfondsen.Valid(fonds_)) SelectListName(OmschrComboBox, book_.Belfondsen[fonds_].Naam);
}


void TEditBelfForm::NieuwButClick() {
  try {
    const int year = session_.CurBoekjaar;
    // The shown fund is stored first; its refusals are shown, the new fund is made regardless.
    if (book_.Belfondsen.Valid(fonds_)) StoreCurrent();
    // The fund is made or activated and shown while the question still stands: a click that
    // follows OK at once is the new fund's.
    std::string naam;
    AskNewItemName(this, book_, naam, "Geef een naam voor het nieuwe beleggingsfonds", "Nieuw Beleggingsfonds",
                   "Kies een bestaande beleggingsfondsnaam uit de dropdown box om een Beleggingsfonds in dit "
                   "boekjaar te activeren",
                   nkBelfonds, year, [this, year](const std::string& typed) {
                     // The callback catches its own exceptions because it is called from within
                     // the dialog, and Qt does not support exceptions passing through its event
                     // handling.
                     try {
                       const std::string name = Trim(typed);
                       int f = FindBelfondsByName(book_, name);
                       // A known name has two outcomes: a fund already active this year gives a
                       // warning, and one that is not active, or has no valid source, is activated
                       // after confirmation. Only an unknown name makes a new record.
                       if (f > 0) {
                         const belegingsfondsen& existing = book_.Belfondsen[f];
                         if (book_.Bronnen.Valid(existing.BronNr) && book_.Bronnen[existing.BronNr].ActiveIn(year)) {
                           ShowWarning("Er bestaat al een Beleggingsfonds met de naam \"" + name +
                                       "\"! Kies een andere naam.");
                           return true;
                         }
                         if (!AskConfirmation("Er bestaat reeds een beleggingsfonds met de naam \"" + name +
                                              " ! Wilt U deze aktiveren in het jaar \"" + std::to_string(year) +
                                              "? (Kies Nee als U een andere naam wilt kiezen)"))
                           return true;
                         ActivateBelfonds(book_, session_, f);
                       } else {
                         f = NewBelfonds(book_, session_, name);
                       }
                       // The list is refilled before loading, so that LoadControls finds the new
                       // name in it to select.
                       FillOmschrList();
                       LoadControls(f);
                     } catch (const std::exception& e) {
                       ReportError(ekProcedure, kEditBelfModule, "NieuwButClick", e.what());
                     }
                     return true;
                   });
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kEditBelfModule, "NieuwButClick", e.what());
  }
}

// Deletes the shown fund without storing its edits first. If the deletion does not go through, the
// controls stay as they are. Otherwise the first remaining fund is shown, or 0 with disabled
// controls when none is left.
void TEditBelfForm::DelButClick() {
  if (!book_.Belfondsen.Valid(fonds_)) return;
  // The worksheet follows the book's change channel once the editor is closed.
  TBronVerwijderWerkblad werkblad;
  const std::string naam = book_.Belfondsen[fonds_].Naam;
  if (!DeleteBelfonds(book_, session_, fonds_, werkblad)) return;
  FillOmschrList();
  int next = 0;
  if (OmschrComboBox->count() > 0) next = std::max(FindBelfondsByName(book_, StdStr(OmschrComboBox->itemText(0))), 0);
  LoadControls(next);
}

void TEditBelfForm::OblCBClick() {
  // Ticked by hand: the decimals a bond or a fund usually keeps.
  const int d = OblCB->isChecked() ? 2 : 4;
  // Setting the spin boxes runs their valueChanged handlers, which rewrite the number and price
  // texts to the new decimals. This has to precede ReadControls below, so that it picks up the
  // rewritten texts.
  AantDecUD->setValue(d);
  KoersDecUD->setValue(d);
  values_.Obligatie = OblCB->isChecked();
  if (values_.Obligatie && !values_.Euro) {
    // A bond's price is a percentage: no currency.
    ReadControls();
    // Only the cost fields are shown again after the switch to euros. The price field keeps its
    // text, because a percentage does not change with the currency.
    ToggleBelfValuta(session_, values_);
    SetText(AKEd, values_.AankoopText);
    SetText(VKEd, values_.VerkoopText);
  }
  UpdateCaptions();
}

// ReadControls comes first so that the conversion starts from the figures on screen and not from
// those last loaded. The number of shares is not refreshed, as it does not depend on a currency.
void TEditBelfForm::EuroFlButClick() {
  ReadControls();
  ToggleBelfValuta(session_, values_);
  SetText(PPAEd, values_.KoersText);
  SetText(AKEd, values_.AankoopText);
  SetText(VKEd, values_.VerkoopText);
  UpdateCaptions();
}

// Takes over the look only: picture, colour, fonts, dropdown and width. Name, figures, subpage and
// remark stay, and the book is unchanged until the fund is stored.
void TEditBelfForm::CopyButClick() {
  try {
    const int from = ChooseBelfonds(this, book_, session_, "Kies het beleggingsfonds waarvan U", "het uiterlijk wilt kopieren");
    if (!book_.Belfondsen.Valid(from)) return;
    const TBelfEditValues look = LoadBelfValues(book_, session_, from, values_.Euro);
    values_.Picture = look.Picture;
    values_.Kleur = look.Kleur;
    values_.ButtonFont = look.ButtonFont;
    values_.SubFont = look.SubFont;
    Pictures->Show(values_.Picture);
    DropDownCB->setChecked(look.Dropdown);
    WidthCB->setChecked(look.WidthOn);
    WidthUD->setValue(look.Width);
    // setChecked does not emit clicked, so the handler of WidthCB does not do this.
    WidthUD->setEnabled(look.WidthOn);
    UpdatePreview();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kEditBelfModule, "CopyButClick", e.what());
  }
}

// The '|' passed here is the same line mark that LoadControls turns into line breaks for the
// tooltip.
void TEditBelfForm::RemarkButClick() { EditRemark(this, values_.Remark, 200, session_.DataFolder, RemarkBut, '|'); }

void TEditBelfForm::Button5Click() {
  if (SelectButtonColor(values_.Kleur, book_.Tables.CustomColors, this)) UpdatePreview();
}

void TEditBelfForm::FontClick(bool subFont) {
  // Both fonts have the same type, so the conditional yields the field itself and the choice lands
  // in values_.
  if (ChooseButtonFont(this, subFont ? values_.SubFont : values_.ButtonFont)) UpdatePreview();
}

// Opens the start figures of a closed year after confirmation. The hidden button is also the
// memory of that answer: LoadControls sees it hidden and leaves these fields open for funds shown
// later, until FormShow sets its visibility again.
void TEditBelfForm::LockedButClick() {
  if (!AskConfirmation("Het huidige boekjaar is afgesloten! Wilt u de startkoers en het start aantal aandelen toch "
                       "aanpassen"))
    return;
  LockedBut->hide();
  // With no fund shown the fields stay disabled; the next valid fund that is loaded opens them.
  if (book_.Belfondsen.Valid(fonds_))
    for (QWidget* w : std::initializer_list<QWidget*>{AAEd, PPAEd, EuroFlBut, YearLabel1, YearLabel2}) w->setEnabled(true);
}

}  // namespace kv
