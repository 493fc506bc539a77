/*
 * Edits one recurring transaction at a time. Values go from the edit object to the controls
 * through FillFields(), and back through Shown(), whose result is handed to the edit object when
 * the user stores, picks another name or asks for a new record. FormShow() fills the names,
 * sources, relations and documents before the first FillFields(), because a record's relation and
 * document are looked up by text in those lists. After a change of record the names are listed
 * again and the fields refilled. While filling_ is set, ComboChanged() does nothing.
 */
#include "ui/planning/TAutoOverForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/core/KVRegional.h"
#include "engine/core/KZAutoOS.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "ui/components/controls/EditFields.h"
#include "ui/components/controls/KVKalenderQt.h"
#include "ui/components/controls/RecordEditorRows.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/TBronTreeDropDown.h"
#include "ui/components/controls/TEnterdate.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/documents/TEditAttachmentForm.h"
#include "ui/tools/documents/TEditDigiDocForm.h"
#include "engine/planning/KVAutoOSDigiDoc.h"

namespace kv {

namespace {

constexpr int kAutoOverRemarkMax = 200;

}  // namespace

// The calendar context is kept by reference and used again when a document is opened, so it must
// outlive the window. The -1 is also remembered in startNew_, because the new record is only made
// once the window has been shown.
TAutoOverForm::TAutoOverForm(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender,
                             int index)
    : TRecordEditorForm(owner, kAutoOverTag, book, session, "AutoOverForm"),
      kalender_(kalender),
      edit_(std::make_unique<TAutoOverEdit>(book, session, index)),
      startNew_(index == -1) {
  Build(kalender);
}

TAutoOverForm::~TAutoOverForm() = default;

// Only makes and connects the controls. Lists and record values follow in FormShow(), so nothing
// here may count on a filled box.
void TAutoOverForm::Build(const TKalenderContext& kalender) {
  QWidget* area = ClientArea();

  AddStepRow("Automatische overschrijving", "OmschrCombobox", OmschrCombobox);
  Tagged(OmschrCombobox);

  OmschrEd = EditField(area, "OmschrEd", 60);
  AddField("Omschrijving", OmschrEd);

  const char* hint = "Klik met de rechter muistoets voor sorteer- en weergave opties";
  AddBronFields(VanBronBox, VanBronTree, NaarBronBox, NaarBronTree);
  for (TBronBox* b : {VanBronBox, NaarBronBox}) {
    b->setToolTip(hint);
    b->SetAllowDivBronnen(false);
    b->SetAllowKoersBronnen(false);
    b->SetAllowKostBronnen(false);
  }

  RelCB = Named<QComboBox>(area, "RelCB");
  AddField("Relatie", RelCB);

  QHBoxLayout* amount = NewAmountRow("BedragEd", 12, BedragEd);
  VarCB = Named<QCheckBox>(area, "VarCB", "Variabel");
  VarCB->setToolTip("Het bedrag van de automatische overschrijving is variabel");
  amount->addWidget(Tagged(VarCB));
  amount->addStretch();
  AddField("Bedrag", amount);

  RMRB1 = Named<QRadioButton>(area, "RMRB1", "Van startdatum t/m einddatum");
  RMRB2 = Named<QRadioButton>(area, "RMRB2", "Elke jaar van start-dag/maand t/m eind-dag/maand");
  RMRB3 = Named<QRadioButton>(area, "RMRB3", "Oneindig vanaf startdatum");
  // The ids 1, 2 and 3 are the Modus values of a record: Shown() reads the checked id and
  // FillFields() looks the button up by it. Renumbering them would change the meaning of existing
  // records.
  kindGroup_ = new QButtonGroup(this);
  kindGroup_->addButton(RMRB1, 1);
  kindGroup_->addButton(RMRB2, 2);
  kindGroup_->addButton(RMRB3, 3);
  AddField("Herhaling", RMRB1);
  AddRow(RMRB2);
  AddRow(RMRB3);

  StartDate = WithName(new TEnterdate(kalender, area), "StartDate");
  StopDate = WithName(new TEnterdate(kalender, area), "StopDate");
  EndDateLabel = WithName(RecordCaption(area, "Einddatum"), "EndDateLabel");
  auto* dates = new QHBoxLayout();
  dates->addWidget(Tagged(StartDate));
  dates->addSpacing(12);
  dates->addWidget(Tagged(EndDateLabel));
  dates->addWidget(Tagged(StopDate));
  dates->addStretch();
  AddField("Startdatum", dates);

  XMndUpDown = Named<QSpinBox>(area, "XMndUpDown");
  // A spin box clamps what it is given: a PerX of 0 shows as 1 and 15 shows as 12, and Shown()
  // then returns the clamped number. The range is the same for months and weeks.
  XMndUpDown->setRange(1, 12);
  MndRB = Named<QRadioButton>(area, "MndRB", "Maanden");
  WeekRB = Named<QRadioButton>(area, "WeekRB", "Weken");
  // Qt makes radio buttons under one parent exclude each other, so every set has a group of its
  // own. Without the groups, choosing weeks could clear the choice of repetition or execution.
  auto* perGroup = new QButtonGroup(this);
  perGroup->addButton(MndRB);
  perGroup->addButton(WeekRB);
  Label9 = WithName(RecordCaption(area, ""), "Label9");
  auto* every = new QHBoxLayout();
  every->addWidget(Tagged(XMndUpDown));
  every->addWidget(Tagged(MndRB));
  every->addWidget(Tagged(WeekRB));
  every->addWidget(Label9);
  every->addStretch();
  AddField("Elke", every);

  FAutoRB = Named<QRadioButton>(area, "FAutoRB", "Volautomatisch");
  SAutoRB = Named<QRadioButton>(area, "SAutoRB", "Semi automatisch");
  auto* autoGroup = new QButtonGroup(this);
  autoGroup->addButton(FAutoRB);
  autoGroup->addButton(SAutoRB);
  auto* mode = new QHBoxLayout();
  mode->addWidget(Tagged(FAutoRB));
  mode->addWidget(Tagged(SAutoRB));
  mode->addStretch();
  AddField("Uitvoering", mode);

  MachtEd = EditField(area, "MachtEd", 35);
  AddField("Mandaat ID", MachtEd);

  AddField("Opmerking", NewRemarkRow("OpmEd", 35, OpmEd, SpeedButton3));
  CRCB = Named<QCheckBox>(area, "CRCB", "Toevoegen aan alle aangemaakte overschrijvingen");
  AddRow(CRCB);

  AddField("Digitaal document", NewDigiDocRow(DigiDocCB, DigiDocBut));
  FinishRecordLayout(620);
  Tagged(OKBut);
  Tagged(OmschrCombobox);

  ConnectRecordRows(
      OmschrCombobox, [this]() { ComboChanged(); }, [this]() { Nieuw(); }, [this]() { Verwijder(); },
      [this]() {
        // A refused store leaves the window open on the record. accept() ends in done(), which can
        // still refuse to close when both sources are the same.
        if (!edit_->Store(Shown())) return;
        ShowNameOf(edit_->Current());
        accept();
      });
  // idClicked comes from a click and not from setChecked(), so FillFields() has to call
  // ApplyKind() itself.
  connect(kindGroup_, &QButtonGroup::idClicked, this, [this]() { ApplyKind(); });
  // toggled also comes from setChecked(), and a switch fires it for both buttons. UpdateWeekday()
  // only sets the label, so running twice does no harm.
  for (QRadioButton* r : {MndRB, WeekRB}) connect(r, &QRadioButton::toggled, this, [this]() { UpdateWeekday(); });
  StartDate->OnDateChanged = [this](TDateTime) { UpdateWeekday(); };
  StopDate->OnExit = [this]() {
    // The end must be later than the start, so equal dates warn as well. Endless records skip the
    // test, as their end date is hidden. It is only a warning: the entered date stays.
    if (!RMRB3->isChecked() && !(StopDate->DateEntered() > StartDate->DateEntered()))
      ShowWarning("De ingevoerde Einddatum valt eerder dan de ingevoerde Startdatum!");
  };
  // An amount that is no amount is refused, with its field's name, when the record is stored.
  ConnectCurrencyButton({BedragEd});
  ConnectRemarkButton(SpeedButton3, OpmEd, kAutoOverRemarkMax, session_.DataFolder);
  StoreBronBoxKinds(book_.Opties, {VanBronBox, NaarBronBox});
  // activated comes only from a choice by the user. Code that sets the index itself must call
  // UpdateDigiDocCaption() afterwards.
  connect(DigiDocCB, qOverload<int>(&QComboBox::activated), this, [this]() { UpdateDigiDocCaption(); });
  connect(DigiDocBut, &QPushButton::clicked, this, [this]() { DigiDocButClick(); });
}

bool TAutoOverForm::eventFilter(QObject* watched, QEvent* event) {
  // The window's filter sees the events of every window's controls (the base form's), once: the
  // controls get no filter of their own. Enter moves on in this window only, not in a message
  // box or another window over it.
  auto* control = qobject_cast<QWidget*>(watched);
  if (event->type() == QEvent::KeyPress && control && control->window() == this) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    auto* combo = qobject_cast<QComboBox*>(watched);
    // Enter on the numeric keypad carries KeypadModifier, so that bit is masked out; Shift or Ctrl
    // with Enter passes through. With an open list Enter has to pick the item, so it is left alone
    // then. Returning true stops the key from reaching a default button.
    if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !(combo && combo->view()->isVisible())) {
      focusNextChild();
      return true;
    }
  }
  return TRecordEditorForm::eventFilter(watched, event);
}

void TAutoOverForm::FormShow() {
  TRecordEditorForm::FormShow();
  CloseOnEscape = true;
  const int year = edit_->Year();
  setWindowTitle(QStr("Automatische overschrijvingen " + std::to_string(year)));
  EuroFlBut->setText(QStr(ValutaSymbol(session_, session_.InputEuro != 0)));
  ApplyDateLimits();
  // Filling the boxes must not count as a choice by the user, or ComboChanged() would hand
  // half-filled controls to Select(). The flag is cleared before FillFields(), which sets and
  // clears it itself.
  filling_ = true;
  FillNames();
  for (TBronBox* b : {VanBronBox, NaarBronBox}) BuildBronList(book_, session_, b->List(), year);
  for (TBronTreeDropDown* t : {VanBronTree, NaarBronTree}) t->DisplayYear = year;
  FillRelatieBox(RelCB);
  FillDigiDocBox(DigiDocCB);
  filling_ = false;
  FillFields(edit_->Current());
  // The zero timer lets the showing finish before the new record is made. Clearing startNew_ first
  // keeps a second show from adding another one.
  if (startNew_) {
    startNew_ = false;
    QTimer::singleShot(0, this, [this]() { Nieuw(); });
  }
}

void TAutoOverForm::done(int result) {
  // Closing, also with "&Annuleren", is refused while the shown record has one source twice.
  if (edit_->Current() > 0 && VanBronBox->BronNrSelected() == NaarBronBox->BronNrSelected()) {
    ShowWarning("VanBron mag niet gelijk zijn aan de NaarBron! Verander de bronnen of verwijder de Automatische "
                "overschrijving.");
    return;
  }
  TRecordEditorForm::done(result);
}

void TAutoOverForm::FillNames() {
  // Qt makes the first item added to an empty box current, so the selection is lost here. Callers
  // follow with FillFields(), where ShowNameOf() selects the shown record again.
  OmschrCombobox->clear();
  for (const std::string& n : edit_->Names()) OmschrCombobox->addItem(QStr(n));
}

void TAutoOverForm::ShowNameOf(int index) {
  if (!book_.AutoWOS.Valid(index)) return;
  // MatchFixedString compares the whole text without regard to case. A name that is not in the
  // list leaves the selection as it is.
  const int at = OmschrCombobox->findText(QStr(book_.AutoWOS[index].Omschrijving), Qt::MatchFixedString);
  if (at >= 0) OmschrCombobox->setCurrentIndex(at);
}

// Collects the controls as they stand, without checking them. The amount stays text here.
TAutoOSFields TAutoOverForm::Shown() const {
  TAutoOSFields f;
  f.Naam = StdStr(OmschrEd->text());
  f.VanBron = VanBronBox->BronNrSelected();
  f.NaarBron = NaarBronBox->BronNrSelected();
  f.Start = StartDate->DateEntered();
  f.Stop = StopDate->DateEntered();
  // checkedId() is -1 when no button is checked, which becomes 0.
  f.Modus = kindGroup_->checkedId() > 0 ? kindGroup_->checkedId() : 0;
  f.PerX = XMndUpDown->value();
  f.PerMaand = MndRB->isChecked();
  f.BedragText = StdStr(BedragEd->text());
  f.VolAutomatisch = FAutoRB->isChecked();
  // Row 0 and an empty selection (-1) both mean no relation, giving 0. The document below follows
  // the same rule.
  f.RelatieNummer = RelCB->currentIndex() > 0 ? GetRelatieIdByName(book_, StdStr(RelCB->currentText())) : 0;
  f.Variabel = VarCB->isChecked();
  f.MandaatID = StdStr(MachtEd->text());
  f.Opmerking = StdStr(OpmEd->text());
  f.OpmerkingenKopieren = CRCB->isChecked();
  f.DigiDocNr = DigiDocCB->currentIndex() > 0 ? FindDigiDocIdByText(book_, StdStr(DigiDocCB->currentText())) : 0;
  return f;
}

void TAutoOverForm::FillFields(int index) {
  // The flag is a plain bool, not a counter: the end of this method clears it even if a caller had
  // set it.
  filling_ = true;
  const TAutoOSFields f = edit_->Fields(index);
  const TOpties& o = book_.Opties;
  SetText(OmschrEd, f.Naam);
  for (TBronBox* b : {VanBronBox, NaarBronBox}) {
    const int bron = index >= 1 ? (b == VanBronBox ? f.VanBron : f.NaarBron) : 0;
    b->Init(bron, o.BronListSortMode, o.BronlistBelfBron, false, false, false);
    if (index < 1 && b->count() > 0) b->setCurrentIndex(0);
  }
  VanBronTree->BronSelected = VanBronBox->BronNrSelected();
  NaarBronTree->BronSelected = NaarBronBox->BronNrSelected();
  XMndUpDown->setValue(f.PerX);
  // No button has id 0, so a Modus of 0 leaves the checked button as it was.
  if (QAbstractButton* kind = kindGroup_->button(f.Modus)) kind->setChecked(true);
  // The record is shown with its own dates: the ranges follow it, and a fixed year comes after.
  for (TEnterdate* d : {StartDate, StopDate}) d->SetUseFixedYear(false);
  ApplyDateLimits();
  StartDate->SetDateEntered(f.Start);
  StopDate->SetDateEntered(f.Stop);
  // Must follow both the kind button and the dates, since it reads the one and may move the others
  // into the book year.
  ApplyKind();
  SetText(BedragEd, f.BedragText);
  (f.PerMaand ? MndRB : WeekRB)->setChecked(true);
  (f.VolAutomatisch ? FAutoRB : SAutoRB)->setChecked(true);
  // A name missing from the list gives -1, which the next line turns into row 0. Shown() then
  // reports no relation for this record. The document is treated likewise.
  const int rel = f.RelatieNummer ? RelCB->findText(QStr(GetRelatieName(book_, f.RelatieNummer))) : 0;
  RelCB->setCurrentIndex(std::max(rel, 0));
  VarCB->setChecked(f.Variabel);
  SetText(MachtEd, f.MandaatID);
  SetText(OpmEd, f.Opmerking);
  OpmEd->setToolTip(QStr(BarsToLineBreaks(f.Opmerking)));
  CRCB->setChecked(f.OpmerkingenKopieren);
  const int doc = f.DigiDocNr ? DigiDocCB->findText(QStr(GetDigiDocText(book_, f.DigiDocNr))) : 0;
  DigiDocCB->setCurrentIndex(std::max(doc, 0));
  SetRecordControlsEnabled(index >= 1);
  NieuwBut->setEnabled(edit_->CanCreate());
  ShowNameOf(index);
  UpdateWeekday();
  UpdateDigiDocCaption();
  filling_ = false;
}

void TAutoOverForm::ApplyKind() {
  const int year = edit_->Year();
  const bool fixedYear = RMRB2->isChecked();
  StopDate->setVisible(!RMRB3->isChecked());
  // isVisible() is false for every control while the window itself is not on screen yet.
  // isVisibleTo() tells whether the field will show along with the window.
  EndDateLabel->setVisible(StopDate->isVisibleTo(this));
  for (TEnterdate* d : {StartDate, StopDate}) {
    d->SetFixedYear(year);
    d->SetUseFixedYear(fixedYear);
  }
  // Without a fixed year the ranges of the window hold again (turning it off widens them).
  if (!fixedYear) ApplyDateLimits();
  if (fixedYear) {
    // A yearly record is held within the book year. For 2024, a start still at 15 March 2023
    // becomes 1 January 2024, and an end at 1 February 2025 becomes 31 December 2024.
    if (StartDate->DateEntered() < EncodeDate(year, 1, 1)) StartDate->SetDateEntered(EncodeDate(year, 1, 1));
    if (StopDate->DateEntered() > EncodeDate(year, 12, 31)) StopDate->SetDateEntered(EncodeDate(year, 12, 31));
  }
}

void TAutoOverForm::ApplyDateLimits() {
  const int shown = edit_->Current();
  const int thisYear = session_.SelBoekjaar > 0 ? session_.SelBoekjaar : YearOf(session_.Today());
  StartDate->SetMinDate(edit_->FirstStart(shown));
  StartDate->SetMaxDate(edit_->LastStart(shown));
  // The end date has the same lower limit as the start, so the range alone does not keep the end
  // after the start; the check on leaving the field warns about that.
  StopDate->SetMinDate(edit_->FirstStart(shown));
  // With 2024 as the year the limit is 31 December 2044. A stored record that ends later, say in
  // 2050, raises the limit to its own end so that its date still fits.
  TDateTime lastStop = EncodeDate(thisYear + 20, 12, 31);
  if (shown >= 1 && book_.AutoWOS.Valid(shown)) lastStop = std::max(lastStop, AutoOSEndDate(book_.AutoWOS[shown]));
  StopDate->SetMaxDate(lastStop);
}

void TAutoOverForm::UpdateWeekday() {
  Label9->setVisible(WeekRB->isChecked());
  const int day = DayOfWeek(StartDate->DateEntered());  // 1 = Sunday
  // The day names count from 0 and DayOfWeek from 1, so Monday, day 2, reads element 1.
  Label9->setText(QStr("(" + session_.Regional.UserFormatSettings.LongDayNames[static_cast<std::size_t>(day - 1)] + ")"));
}

void TAutoOverForm::UpdateDigiDocCaption() {
  // The two escaped bytes are one accented letter in UTF-8, hence fromUtf8(). The g ends the
  // second escape; a letter from a to f there would be read as part of it.
  DigiDocBut->setText(DigiDocCB->currentIndex() > 0 ? QString::fromUtf8("Wijz\xC3\xADgen") : QString("Toevoegen"));
}

void TAutoOverForm::ComboChanged() {
  if (filling_) return;
  const std::string chosen = StdStr(OmschrCombobox->currentText());
  // The box already shows the new name, but the other controls still hold the record being left.
  // Shown() takes its name from OmschrEd, so it describes that old record.
  edit_->Select(chosen, Shown());
  // A name changed by the store shows in the list; a failed store keeps the user on the record.
  FillNames();
  FillFields(edit_->Current());
}

void TAutoOverForm::Nieuw() {
  const TBronList& naar = NaarBronBox->List();
  // With two or more sources the first one in the list is proposed as target; with one or none it
  // is 0.
  const int naarDefault = naar.size() > 1 ? naar.front().BronNr : 0;
  // Read before New(), so that after a refusal the same record is shown again whatever New() did.
  const int before = edit_->Current();
  if (!edit_->New(Shown(), naarDefault)) {
    FillFields(before);
    return;
  }
  FillNames();
  FillFields(edit_->Current());
}

void TAutoOverForm::Verwijder() {
  if (!edit_->Delete()) return;
  FillNames();
  // When no record is left to show, an index below 1 gives the empty state with the record
  // controls disabled.
  FillFields(edit_->Current());
}

void TAutoOverForm::DigiDocButClick() {
  const TAutoOSFields shown = Shown();
  int index = DigiDocCB->currentIndex() > 0 ? FindDigiDocByText(book_, StdStr(DigiDocCB->currentText())) : 0;
  // Reached when no document is chosen or its text is not found. The values on screen are passed,
  // not the stored record.
  if (index < 1) index = FindOrMakeAutoOSDigiDoc(book_, session_, shown);
  if (index < 1) return;
  // The number is kept across the editor because the document's text, by which the list is
  // searched, may change there. If the new text is not found, the box falls back to row 0.
  const int id = book_.DigiDocs[index].DigiDocNr;
  ShowDigiDoc(this, book_, session_, kalender_, index);
  // The list as the document editor left it; the record takes the link only when it is stored.
  FillDigiDocBox(DigiDocCB);
  DigiDocCB->setCurrentIndex(std::max(DigiDocCB->findText(QStr(GetDigiDocText(book_, id))), 0));
  UpdateDigiDocCaption();
}

}  // namespace kv
