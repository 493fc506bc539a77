/*
 * Lets the user leaf through the possessions, editing one at a time, and opens a second window
 * that turns the depreciation of the one shown into bookings. The widgets hold the working copy:
 * FillFields writes a record into them, Shown reads them back, and edit_ decides whether it may be
 * stored. After a move, an addition or a deletion the name list is filled before the fields,
 * because FillFields also picks the name. filling_ is up while code writes to the widgets, so that
 * their signals do not count as input. The second window takes its figures from afschr_ and hands
 * it the chosen sources.
 */
#include "ui/investments/TEditBezForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "ui/components/controls/EditFields.h"
#include "ui/components/controls/EnterAsTab.h"
#include "ui/components/controls/KVKalenderQt.h"
#include "ui/components/controls/RecordEditorRows.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/TBronTreeDropDown.h"
#include "ui/components/controls/TEnterdate.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/platform/CodePageNotice.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/launchers/KZLaunchersQt.h"
#include "ui/tools/documents/TEditAttachmentForm.h"
#include "ui/tools/documents/TEditDigiDocForm.h"

namespace kv {

namespace {

// Goes both to the remark row and to the remark button, so that the two ways of entering a remark
// share one limit.
constexpr int kBezRemarkMax = 150;

// The sources of the current book year with "n.v.t." (none) first.
void FillBezBronBox(TBronBox* box, const Book& book, const Session& session, int selected) {
  const TOpties& o = book.Opties;
  // The list and its extra entry are put in place before Init, which gets the sort mode and the
  // selection to apply to them. A selection of 0 stands for no source.
  BuildBronList(book, session, box->List(), session.CurBoekjaar);
  box->SetSpecialItem("n.v.t.");
  box->SetShowSpecialItem(true);
  box->Init(selected, o.BronListSortMode, o.BronlistBelfBron, o.BronListDivBron, o.BronListKoersBron,
            o.BronListKostBron);
  box->SetBronNrSelected(selected);
}

}  // namespace

// ---- The possessions editor --------------------------------------------------------------------

TEditBezForm::TEditBezForm(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender, int index,
                           const TBezVoorstel& voorstel)
    : TRecordEditorForm(owner, kEditBezTag, book, session, "EditBezForm", "Bezittingen"),
      kalender_(kalender),
      edit_(std::make_unique<TEditBez>(book, session, index, voorstel)) {
  // Build makes widgets and connections but puts no data in them; names, lists and values follow
  // in FormShow. edit_ exists by now, so the handlers connected in Build can rely on it.
  Build();
}

TEditBezForm::~TEditBezForm() = default;

// Rows are appended from top to bottom, so the order of the calls is the order on the screen. A
// row added in between moves the later ones down by itself, since row_ is the one counter.
void TEditBezForm::Build() {
  QWidget* area = ClientArea();

  AddStepRow("Bezitting", "OmschrComboBox", OmschrComboBox);

  OmschrEd = EditField(area, "OmschrEd", 30);
  VolgNrUD = Named<QSpinBox>(area, "VolgNrUD");
  VolgNrUD->setRange(0, 2500);
  auto* name = new QHBoxLayout();
  name->addWidget(Tagged(OmschrEd), 1);
  name->addWidget(Tagged(RecordCaption(area, "Volgnummer")));
  name->addWidget(Tagged(VolgNrUD));
  AddField("Omschrijving", name);

  // Each entry pairs a caption with the address of the member to fill, so the loop can create the
  // field and set the member in one go.
  const std::pair<const char*, QLineEdit**> texts[] = {
      {"Merk", &MerkEd}, {"Type", &TypeEd}, {"Winkel", &WinkelEd}, {"Serienummer", &SnrEd}};
  // Runs parallel to texts: k = 2 gives the caption "Winkel", the member WinkelEd and the object
  // name "WinkelEd". A field added to one array has to be added to the other at the same place,
  // and the loop's bound of 4 raised.
  const char* textNames[] = {"MerkEd", "TypeEd", "WinkelEd", "SnrEd"};
  for (std::size_t k = 0; k < 4; ++k) {
    *texts[k].second = EditField(area, textNames[k], 30);
    AddField(texts[k].first, *texts[k].second);
  }

  DateEd = WithName(new TEnterdate(kalender_, area), "DateEd");
  // Caption and field share a row: the first call uses row_ as it stands and the second raises it
  // afterwards. With row_ at 6 both land in row 6 and the next field in row 7.
  grid_->addWidget(Tagged(RecordCaption(area, "Aanschafdatum")), row_, 0);
  grid_->addWidget(Tagged(DateEd), row_++, 1);

  BedragEd = EditField(area, "BedragEd", 12);
  NumberField(BedragEd);
  HWEd = EditField(area, "HWEd", 12);
  NumberField(HWEd);
  EuroFlBut = Named<QPushButton>(area, "EuroFlBut");
  EuroFlBut->setFixedWidth(36);
  auto* amounts = new QHBoxLayout();
  amounts->addWidget(Tagged(BedragEd));
  amounts->addWidget(Tagged(EuroFlBut));
  amounts->addSpacing(12);
  amounts->addWidget(Tagged(RecordCaption(area, "Huidige waarde")));
  amounts->addWidget(Tagged(HWEd));
  amounts->addStretch();
  AddField("Aanschafwaarde", amounts);

  AddBronFields(VanBronBox, VanBronTree, NaarBronBox, NaarBronTree);

  GarUD = Named<QSpinBox>(area, "GarUD");
  GarUD->setRange(0, 240);
  auto* warranty = new QHBoxLayout();
  warranty->addWidget(Tagged(GarUD));
  warranty->addWidget(Tagged(RecordCaption(area, "Maanden")));
  warranty->addStretch();
  AddField("Garantie", warranty);

  RelCB = Named<QComboBox>(area, "RelCB");
  AddField("Relatie", RelCB);

  GroupCB = Named<QComboBox>(area, "GroupCB");
  SpeedButton1 = Named<QToolButton>(area, "SpeedButton1");
  SpeedButton1->setText("Wijzig Groepnaam");
  SpeedButton1->setToolTip("De naam van de groep wijzigen. ");
  auto* group = new QHBoxLayout();
  group->addWidget(Tagged(GroupCB), 1);
  group->addWidget(Tagged(SpeedButton1));
  AddField("Groep", group);

  AutoAfCB = Named<QCheckBox>(area, "AutoAfCB", "Automatische afschrijving in");
  AfUD = Named<QSpinBox>(area, "AfUD");
  // Starts at 1, so the number of months handed to DepreciatedText and to the depreciation window
  // is at least 1. QSpinBox clamps what setValue gives it: a stored 0 shows as 1.
  AfUD->setRange(1, 240);
  // The literal is split after \xAB because a hex escape takes in all hex digits that follow it,
  // and the "e" of "eren" is one. Joined together, it would become a different, too large
  // character code.
  AutoAfschr = Named<QPushButton>(area, "AutoAfschr", QString::fromUtf8("Automatische afschrijving cre\xC3\xAB" "eren"));
  auto* depreciation = new QHBoxLayout();
  depreciation->addWidget(Tagged(AutoAfCB));
  depreciation->addWidget(Tagged(AfUD));
  depreciation->addWidget(Tagged(RecordCaption(area, "maanden")));
  depreciation->addWidget(Tagged(AutoAfschr));
  depreciation->addStretch();
  AddRow(depreciation);

  InBezitCB = Named<QCheckBox>(area, "InBezitCB", "In bezit");
  EndDateLabel = WithName(RecordCaption(area, "Niet meer in bezit sinds"), "EndDateLabel");
  EndDate = WithName(new TEnterdate(kalender_, area), "EndDate");
  auto* owned = new QHBoxLayout();
  owned->addWidget(Tagged(InBezitCB));
  owned->addSpacing(12);
  owned->addWidget(EndDateLabel);
  owned->addWidget(Tagged(EndDate));
  owned->addStretch();
  AddRow(owned);

  AddField("Documenten", NewDigiDocRow(DigiDocCB, DigiDocBut));

  AddField("Opmerkingen", NewRemarkRow("OpmEd", kBezRemarkMax, OpmEd, SpeedButton3));
  FinishRecordLayout(620);

  ConnectRecordRows(
      OmschrComboBox, [this]() { ComboChanged(); }, [this]() { Nieuw(); }, [this]() { Verwijder(); },
      [this]() {
        // Only a refused pair keeps the window open; with no possession shown it simply closes.
        if (edit_->Current() >= 1 && !edit_->Store(Shown())) return;
        accept();
      });
  // clicked comes from the user and not from setChecked, so FillFields can tick the box without
  // starting this. valueChanged of AfUD does come from setValue too, which is why Depreciation
  // tests filling_ itself.
  connect(AutoAfCB, &QCheckBox::clicked, this, [this]() { Depreciation(); });
  connect(AfUD, qOverload<int>(&QSpinBox::valueChanged), this, [this]() { Depreciation(); });
  DateEd->OnDateChanged = [this](TDateTime) { Depreciation(); };
  connect(AutoAfschr, &QPushButton::clicked, this, [this]() { OpenAutoAfschr(); });
  // Here clicked matters more: InBezitChanged sets the end date to today, and on a signal that
  // setChecked also sends, showing a possession that has left would overwrite its stored date.
  connect(InBezitCB, &QCheckBox::clicked, this, [this]() { InBezitChanged(); });
  connect(DigiDocCB, qOverload<int>(&QComboBox::activated), this, [this]() { UpdateDigiDocCaption(); });
  connect(DigiDocBut, &QPushButton::clicked, this, [this]() { DigiDocButClick(); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this]() { RenameGroep(); });
  // A purchase amount that is no amount is refused, with its field's name, when the possession
  // is stored; meanwhile it leaves the depreciated value as it is.
  connect(BedragEd, &QLineEdit::editingFinished, this, [this]() {
    // editingFinished comes on Enter and when the focus leaves the field, so it can arrive without
    // the text having changed; working out the value again then gives the same result.
    if (filling_ || !BedragEd->isEnabled()) return;
    Depreciation();
  });
  connect(EuroFlBut, &QPushButton::clicked, this, [this]() {
    std::string caption = StdStr(EuroFlBut->text());
    std::string bedrag = StdStr(BedragEd->text());
    std::string hw = StdStr(HWEd->text());
    bool euro = session_.InputEuro != 0;
    ToggleValutaEdit(session_, caption, bedrag, euro);
    // The first call turns euro to the other currency, so its opposite is the currency both
    // amounts were in. If euro was true it is now false, same is true, and the current value is
    // converted from the same side as the purchase amount.
    bool same = !euro;
    // The second call changes the caption it is given as well. It gets a copy that is dropped, so
    // the button keeps the caption of the first call.
    std::string ignored = caption;
    ToggleValutaEdit(session_, ignored, hw, same);
    // The choice belongs to the session, not to this window: OpenAutoAfschr reads the typed amount
    // by it, and FormShow takes the button's caption from it the next time.
    session_.InputEuro = euro ? 1 : 0;
    EuroFlBut->setText(QStr(caption));
    BedragEd->setText(QStr(bedrag));
    HWEd->setText(QStr(hw));
  });
  ConnectRemarkButton(SpeedButton3, OpmEd, kBezRemarkMax, session_.DataFolder);
  // Enter in the text fields, the warranty, the current value and the documents moves on.
  InstallEnterAsTab(this, {OmschrEd, MerkEd, TypeEd, WinkelEd, SnrEd, OpmEd, GarUD, HWEd, DigiDocCB});
}

// Limits, names and lists have to be there before FillFields, which looks up the name, the
// counterparty and the category of the possession in them.
void TEditBezForm::FormShow() {
  TRecordEditorForm::FormShow();
  CloseOnEscape = true;
  filling_ = true;
  EuroFlBut->setText(QStr(ValutaSymbol(session_, session_.InputEuro != 0)));
  // The time of day is cut off, so that the limit is a whole day: 45000.75 becomes 45000.
  const TDateTime today = std::floor(session_.Today());
  for (TEnterdate* d : {DateEd, EndDate}) {
    // Both dates run from 1980 up to today, so neither a purchase nor a departure can be entered
    // for a future day.
    d->SetMinDate(EncodeDate(1980, 1, 1));
    d->SetMaxDate(today);
  }
  FillNames();
  FillRelatieBox(RelCB);
  GroupCB->clear();
  // The position in this box is the category number itself: Shown stores currentIndex and
  // FillFields sets it. The entries must therefore keep the order of BezittingSoorten; sorting
  // them here would give possessions another category.
  for (const std::string& g : book_.BezittingSoorten) GroupCB->addItem(QStr(g));
  for (TBronTreeDropDown* t : {VanBronTree, NaarBronTree}) t->DisplayYear = session_.CurBoekjaar;
  filling_ = false;
  FillFields(edit_->Current());
  // Waits until the event loop runs again, when FormShow is done. Nieuw passes Shown() to edit_,
  // so the fields have to hold the record filled in above and not empty widgets.
  if (edit_->StartsNew()) QTimer::singleShot(0, this, [this]() { Nieuw(); });
}

// Refilling leaves the first name selected, whichever possession is shown. The callers therefore
// go on to FillFields or KeepShown, which put the right name back through ShowNameOf.
void TEditBezForm::FillNames() {
  OmschrComboBox->clear();
  for (const std::string& n : edit_->Names()) OmschrComboBox->addItem(QStr(n));
}

void TEditBezForm::FillDigiDocs(int digiDocNr) {
  FillDigiDocBox(DigiDocCB);
  // Entry 0 means no document. A number whose text is not in the box gives -1 from findText, and
  // the next line turns that into entry 0 as well.
  const int at = digiDocNr != 0 ? DigiDocCB->findText(QStr(GetDigiDocText(book_, digiDocNr))) : 0;
  DigiDocCB->setCurrentIndex(std::max(at, 0));
  UpdateDigiDocCaption();
}

void TEditBezForm::ShowNameOf(int index) {
  if (!book_.Bezittingen.Valid(index)) return;
  // MatchFixedString compares the whole text without regard to case. If the name is not in the
  // list, the box keeps its selection instead of becoming empty.
  const int at = OmschrComboBox->findText(QStr(GetBezittingName(book_, index)), Qt::MatchFixedString);
  if (at >= 0) OmschrComboBox->setCurrentIndex(at);
}

// Reads the screen as it is, without judging it; the checks are left to the edit_ call that
// receives the result. Because it changes nothing, it can also serve for a new document or the
// depreciation window before anything is stored.
TBezFields TEditBezForm::Shown() const {
  TBezFields f;
  f.Naam = StdStr(OmschrEd->text());
  f.Merk = StdStr(MerkEd->text());
  f.Type = StdStr(TypeEd->text());
  f.Winkel = StdStr(WinkelEd->text());
  f.Serienummer = StdStr(SnrEd->text());
  f.Opmerking = StdStr(OpmEd->text());
  f.VolgNr = VolgNrUD->value();
  f.Datum = DateEd->DateEntered();
  // Both amounts go along as text, so that a mistyped one can still be refused with the user's
  // input left in the field.
  f.BedragText = StdStr(BedragEd->text());
  f.HWText = StdStr(HWEd->text());
  f.VanBron = VanBronBox->BronNrSelected();
  f.NaarBron = NaarBronBox->BronNrSelected();
  f.Garantie = GarUD->value();
  // Entry 0 is "no counterparty" and gives number 0; the others are traced back to their number by
  // name. The document below works the same way.
  f.RelatieNr = RelCB->currentIndex() > 0 ? GetRelatieIdByName(book_, StdStr(RelCB->currentText())) : 0;
  // With no category in the box currentIndex is -1, which becomes 0.
  f.Groep = std::max(GroupCB->currentIndex(), 0);
  f.AutoAfschrijving = AutoAfCB->isChecked();
  f.AfMaanden = AfUD->value();
  f.InBezit = InBezitCB->isChecked();
  f.EindDatum = EndDate->DateEntered();
  f.DigiDocNr = DigiDocCB->currentIndex() > 0 ? FindDigiDocIdByText(book_, StdStr(DigiDocCB->currentText())) : 0;
  return f;
}

// Writes the record at this index to the widgets without storing what was there, so the caller
// must have dealt with the old contents first. filling_ stays up until the last field is set;
// otherwise the month counter would start a depreciation on a mix of two possessions.
void TEditBezForm::FillFields(int index) {
  filling_ = true;
  const TBezFields f = edit_->Fields(index);
  SetText(OmschrEd, f.Naam);
  SetText(MerkEd, f.Merk);
  SetText(TypeEd, f.Type);
  SetText(WinkelEd, f.Winkel);
  SetText(SnrEd, f.Serienummer);
  SetText(OpmEd, f.Opmerking);
  OpmEd->setToolTip(QStr(BarsToLineBreaks(f.Opmerking)));
  VolgNrUD->setValue(f.VolgNr);
  DateEd->SetDateEntered(f.Datum);
  SetText(BedragEd, f.BedragText);
  SetText(HWEd, f.HWText);
  FillBezBronBox(VanBronBox, book_, session_, f.VanBron);
  FillBezBronBox(NaarBronBox, book_, session_, f.NaarBron);
  VanBronTree->BronSelected = f.VanBron;
  NaarBronTree->BronSelected = f.NaarBron;
  GarUD->setValue(f.Garantie);
  // A counterparty that can no longer be found by name gives -1 and falls back to entry 0, the
  // same as number 0.
  const int rel = f.RelatieNr ? RelCB->findText(QStr(GetRelatieName(book_, f.RelatieNr))) : 0;
  RelCB->setCurrentIndex(std::max(rel, 0));
  GroupCB->setCurrentIndex(f.Groep);
  AutoAfCB->setChecked(f.AutoAfschrijving);
  AfUD->setValue(f.AfMaanden);
  InBezitCB->setChecked(f.InBezit);
  EndDate->SetDateEntered(f.EindDatum);
  FillDigiDocs(f.DigiDocNr);
  // Index 0 means that no possession is shown, and then there is nothing to edit. This has to come
  // before Depreciation, which switches some of these controls off again.
  SetRecordControlsEnabled(index >= 1);
  ShowNameOf(index);
  // Depreciation returns at once while filling_ is up, so the flag goes down first.
  filling_ = false;
  Depreciation();
  // Set here directly and not through InBezitChanged, which would replace the end date just loaded
  // by today's.
  EndDate->setVisible(!InBezitCB->isChecked());
  EndDateLabel->setVisible(!InBezitCB->isChecked());
}

// Decides who owns the current value. With the box ticked it is calculated from amount, months and
// date, and HWEd is locked; without the tick the user types it and the month counter is locked.
// With no possession shown both are locked.
void TEditBezForm::Depreciation() {
  if (filling_) return;
  const bool on = AutoAfCB->isChecked();
  const bool shown = edit_->Current() >= 1;
  AfUD->setEnabled(shown && on);
  AutoAfschr->setVisible(on);
  AutoAfschr->setEnabled(shown && on);
  HWEd->setEnabled(shown && !on);
  if (!on) return;
  const std::string value = edit_->DepreciatedText(StdStr(BedragEd->text()), AfUD->value(), DateEd->DateEntered());
  // An empty answer means there is no value to show, for instance while the purchase amount is not
  // a number; the field then keeps its last text.
  if (!value.empty()) HWEd->setText(QStr(value));
}

// Runs on a click by the user. Unticking proposes today as the end date; ticking again hides the
// date but leaves it in its field, so Shown still passes it on next to InBezit.
void TEditBezForm::InBezitChanged() {
  const bool gone = !InBezitCB->isChecked();
  EndDate->setVisible(gone);
  EndDateLabel->setVisible(gone);
  if (gone) EndDate->SetDateEntered(std::floor(session_.Today()));
}

void TEditBezForm::UpdateDigiDocCaption() {
  DigiDocBut->setText(DigiDocCB->currentIndex() > 0 ? QString::fromUtf8("Wijz\xC3\xADgen") : QString("Toevoegen"));
}

void TEditBezForm::DigiDocButClick() {
  int index = DigiDocCB->currentIndex() > 0 ? FindDigiDocByText(book_, StdStr(DigiDocCB->currentText())) : 0;
  // With "no document" chosen, or a text that is not found, a document is found or made from the
  // fields on the screen. If that gives no index either, nothing opens.
  if (index < 1) index = edit_->FindOrMakeDigiDoc(Shown());
  if (index < 1) return;
  // The number is taken before the editor opens, because the document may be deleted there, after
  // which its index no longer stands for it.
  const int id = book_.DigiDocs[index].DigiDocNr;
  ShowDigiDoc(this, book_, session_, kalender_, index);
  // The document's text as the editor left it; "<Geen>" when it was deleted there.
  FillDigiDocs(id);
}

// Works from the fields on the screen, stored or not. An amount that cannot be read stops here,
// before the window opens; a good one is converted to euros from the currency the button shows.
void TEditBezForm::OpenAutoAfschr() {
  const TBezFields f = Shown();
  double typed = 0;
  if (!ReadNumberField(f.BedragText, {.Name = "Aanschafwaarde"}, session_.Regional.UserFormatSettings, typed)) return;
  const TAfschrInput input{AfUD->value(), f.Datum, f.Naam, f.RelatieNr,
                           ValutaToEuro(session_, session_.InputEuro != 0, typed)};
  TAutoAfschrForm form(this, book_, session_, input);
  form.exec();
}

void TEditBezForm::RenameGroep() {
  const int groep = GroupCB->currentIndex();
  const std::string name = edit_->RenameGroep(groep);
  if (name.empty()) return;
  // The text is replaced in its own place, so the position, which is the category number, and the
  // selection stay as they were. An empty name from edit_ means no change.
  GroupCB->setItemText(groep, QStr(name));
}

// The shown possession's name back in the list, its fields as typed: a refused store leaves
// the user's text to be mended.
void TEditBezForm::KeepShown() {
  // Going back to the old name must not be taken for a new choice by ComboChanged.
  filling_ = true;
  ShowNameOf(edit_->Current());
  filling_ = false;
}

void TEditBezForm::ComboChanged() {
  if (filling_) return;
  // Select gets the chosen name and the fields of the possession being left. If A is shown, B is
  // picked and A's fields are refused, the box returns to A with the typed text still there.
  // Otherwise the names are read again, as A may have been renamed.
  if (!edit_->Select(StdStr(OmschrComboBox->currentText()), Shown())) {
    KeepShown();
    return;
  }
  FillNames();
  FillFields(edit_->Current());
}

void TEditBezForm::Nieuw() {
  // The possession on the screen is offered for storing first; if that is refused no new one is
  // started and the typed fields stay.
  if (!edit_->New(Shown())) {
    FillNames();
    KeepShown();
    return;
  }
  FillNames();
  FillFields(edit_->Current());
  OmschrEd->setFocus();
}

void TEditBezForm::Verwijder() {
  // Shown() is not passed, so what was typed for the deleted possession is dropped. False means
  // nothing was deleted, and the screen stays as it is.
  if (!edit_->Delete()) return;
  FillNames();
  FillFields(edit_->Current());
}

// ---- The depreciation window ----------------------------------------------------------------------

TAutoAfschrForm::TAutoAfschrForm(QWidget* owner, Book& book, Session& session, const TAfschrInput& input)
    : TKZStandaardForm(owner, kAutoAfschrTag), book_(book), session_(session), afschr_(book, session, input) {
  setObjectName("AutoAfschrForm");
  setWindowTitle("Automatische Afschrijving");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  // The window has its own OK and Cancel row at the bottom, so the standard panel gives way to it.
  if (StdFormBottomPanel) StdFormBottomPanel->hide();
  QWidget* area = ClientArea();
  auto* grid = new QGridLayout();
  grid->setContentsMargins(10, 8, 10, 4);
  int row = 0;
  Label3 = Named<QLabel>(area, "Label3");
  Label3->setWordWrap(true);
  grid->addWidget(Label3, row++, 0, 1, 3);
  NewBronBoxesWithTrees(book_, area, VanBronBox, VanBronTree, NaarBronBox, NaarBronTree);
  AddBronRows(
      grid, row, [area](const char* text) { return new QLabel(text, area); }, VanBronBox, VanBronTree, NaarBronBox,
      NaarBronTree, 1);
  const std::pair<const char*, QLabel**> labels[] = {
      {"Label8", &Label8}, {"Label9", &Label9}, {"Label10", &Label10}, {"Label11", &Label11}};
  for (const auto& [objectName, label] : labels) {
    *label = new QLabel(area);
    (*label)->setObjectName(objectName);
    grid->addWidget(*label, row++, 0, 1, 3);
  }
  MakeToekOsCB = Named<QCheckBox>(area, "MakeToekOsCB");
  MakeToekOsCB->setToolTip(
      "Extra eenmalige toekomstige afschrijving om op het correcte totaalbedrag van de bezitting te komen. "
      "Afschrijving op de startdatum.");
  // Ticked before the signal is connected further down, so UpdateTotal does not run yet; FormShow
  // calls it once the window is filled.
  MakeToekOsCB->setChecked(true);
  grid->addWidget(MakeToekOsCB, row++, 0, 1, 3);
  Label13 = Named<QLabel>(area, "Label13");
  grid->addWidget(Label13, row++, 0, 1, 3);
  grid->setColumnStretch(1, 1);
  ClientLayout()->addLayout(grid);
  ClientLayout()->addStretch(1);
  ClientLayout()->addLayout(NewOKCancelRow(area, "Button1", "Button2", Button1, Button2));
  resize(560, sizeHint().height());

  connect(MakeToekOsCB, &QCheckBox::toggled, this, [this]() { UpdateTotal(); });
  connect(Button1, &QPushButton::clicked, this, [this]() {
    // Refused keeps the window open so that the choice can be changed. Closed ends it without a
    // result, and Made ends it as accepted.
    switch (afschr_.Ok(Keuze())) {
      case TAutoAfschr::TResult::Refused:
        return;
      case TAutoAfschr::TResult::Closed:
        reject();
        return;
      case TAutoAfschr::TResult::Made:
        accept();
        return;
    }
  });
  connect(Button2, &QPushButton::clicked, this, [this]() { reject(); });
}

// Runs however the window was closed, so a cancelled choice is remembered too. The boxes can still
// be read here, because Qt deletes child widgets later, in the base class destructor.
TAutoAfschrForm::~TAutoAfschrForm() { WriteAfschrKeuze(FormDataBuf, Keuze()); }

TAfschrKeuze TAutoAfschrForm::Keuze() const {
  return TAfschrKeuze{VanBronBox->BronNrSelected(), NaarBronBox->BronNrSelected(), MakeToekOsCB->isChecked()};
}

void TAutoAfschrForm::FormShow() {
  TKZStandaardForm::FormShow();
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;
  Label3->setText(QStr(afschr_.Uitleg()));
  Label8->setText(QStr("Afschrijving per maand: " + FormatBedragValuta(session_, afschr_.MaandBedrag())));
  Label9->setText(QStr("Startdatum: " + FormatDateTime(fs.ShortDateFormat, afschr_.StartDatum(), fs)));
  Label10->setText(QStr("Einddatum: " + FormatDateTime(fs.ShortDateFormat, afschr_.EindDatum(), fs)));
  Label11->setText(QStr("Aantal maanden: " + std::to_string(afschr_.Input().Maanden)));
  MakeToekOsCB->setText(QStr("Extra eenmalige afschrijving (=Toekomstige overschrijving) t.w.v. " +
                             FormatBedragValuta(session_, afschr_.Rest())));
  TAfschrKeuze keuze;
  const bool remembered = ReadAfschrKeuze(book_, FormDataBuf, keuze);
  const TOpties& o = book_.Opties;
  for (TBronBox* b : {VanBronBox, NaarBronBox}) {
    BuildBronList(book_, session_, b->List(), session_.CurBoekjaar);
    // Starts with source 0; a remembered choice is set below, after the lists exist to find it in.
    b->Init(0, o.BronListSortMode, o.BronlistBelfBron, o.BronListDivBron, o.BronListKoersBron, o.BronListKostBron);
  }
  for (TBronTreeDropDown* t : {VanBronTree, NaarBronTree}) t->DisplayYear = session_.CurBoekjaar;
  if (remembered) {
    // A remembered 0 means no source was chosen, and the box then stays as Init left it.
    if (keuze.VanBron) VanBronBox->SetBronNrSelected(keuze.VanBron);
    if (keuze.NaarBron) NaarBronBox->SetBronNrSelected(keuze.NaarBron);
    MakeToekOsCB->setChecked(keuze.Extra);
  }
  // Needed besides the signal: toggled comes when the tick changes, and a remembered tick equal to
  // the one set in the constructor changes nothing.
  UpdateTotal();
}

void TAutoAfschrForm::UpdateTotal() {
  Label13->setText(QStr("Totaal Afschrijving " + FormatBedragValuta(session_, afschr_.Totaal(MakeToekOsCB->isChecked()))));
}

// ---- The launcher -------------------------------------------------------------------------------

void ShowBezitting(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender, int index,
                   const TBezVoorstel& voorstel) {
  // exec returns after the window has closed, so the references handed to the form need to live no
  // longer than this call.
  HideFloatingWindows();
  TEditBezForm form(owner, book, session, kalender, index, voorstel);
  form.exec();
}

}  // namespace kv
