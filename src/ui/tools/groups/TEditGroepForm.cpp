/*
 * Edits one group of the session's book year: its name, member sources, type and the look of its
 * button. FormShow fills the lists and picks a group, LoadControls copies it from the book into
 * values_ and the controls, and the handlers then work on those copies with a live preview.
 * StoreCurrent gathers the controls through ReadControls and hands values_ to StoreGroep; it runs
 * on OK, on a switch to another group and before a new one is made. New groups, new sources and
 * deletions go to the book at once. filling_ is up while the code itself changes the tree, so its
 * callback does not take that for a click, and savedTicks_ holds the ticks that a refused click
 * returns to.
 */
#include "ui/tools/groups/TEditGroepForm.h"

#include "ui/components/controls/NamedWidgets.h"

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

#include "engine/core/KZBelfondsen.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZGroepVerwijderen.h"
#include "engine/core/KZGroepen.h"
#include "engine/core/records/KVFontRecord.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "ui/components/controls/RecordFontDialog.h"
#include "ui/components/controls/HexaColorPicker_Dialog.h"
#include "ui/components/controls/TPictureControls.h"
#include "ui/components/controls/TKVBronTree.h"
#include "ui/components/controls/TNBGroupBut.h"
#include "ui/platform/KVQtText.h"
#include "ui/platform/QtCanvas.h"
#include "ui/tools/choosers/KZChoosersQt.h"
#include "ui/tools/documents/TEditAttachmentForm.h"
#include "ui/tools/groups/TSelBronTypeForm.h"
#include "ui/tools/groups/TWijzigBronVolgordeForm.h"

namespace kv {

namespace {

const char* const kEditGroepFormModule = "KV_EditGroep";

// The position in this array is the button's id in GroupTypeButtons, and ChoiceOfGroeptype and
// GroeptypeOfChoice translate between that id and the stored type. Reordering the texts without
// those two would show one type and store another.
const char* const kGroeptypeTexts[] = {"Variabel (Inkomsten of Uitgaven)", "Inkomsten", "Uitgaven",
                                       "Vermogen, Bank/Spaarrekeningen", "Geen"};

QString EditGroepFormQ(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// Only builds the window: controls, layout and connections. No group is loaded here; the number is
// kept in groep_ and FormShow checks it before use.
TEditGroepForm::TEditGroepForm(Book& book, Session& session, int groep, int mode, QWidget* owner)
    : TRecordEditorForm(owner, kFormNumber, book, session, "EditGroepForm"), groep_(groep) {
  setProperty("HelpContext", kHelpContext);

  QHBoxLayout* nav = NewStepRowAround("OmschrComboBox", "Button9", "Button10", OmschrComboBox);
  OmschrEd = NamedEdit(this, "OmschrEd", 40);
  BronTree = new TKVBronTree(this);
  BronTree->setObjectName("BronTree");
  BronTree->setToolTip("Bronnen selecteren");
  GroupTypeRG = Named<QGroupBox>(this, "GroupTypeRG", "Groeptype");
  GroupTypeButtons = new QButtonGroup(this);
  auto* typeLayout = new QVBoxLayout(GroupTypeRG);
  for (int i = 0; i < 5; ++i) {
    auto* r = new QRadioButton(QString::fromUtf8(kGroeptypeTexts[i]), GroupTypeRG);
    r->setObjectName(QString("GroupTypeRG%1").arg(i));
    GroupTypeButtons->addButton(r, i);
    typeLayout->addWidget(r);
  }
  Gtypewarning = Named<QLabel>(this, "Gtypewarning");
  Gtypewarning->setWordWrap(true);
  Gtypewarning->setStyleSheet("color: red");
  HGCB = Named<QCheckBox>(this, "HGCB", "Hoofdgroep");
  GBCB = Named<QCheckBox>(this, "GBCB", "Weergeven als button");
  GDDCB = Named<QCheckBox>(this, "GDDCB", "Dropdown button");
  SubPagCB = Named<QComboBox>(this, "SubPagCB");
  Button5 = Named<QPushButton>(this, "Button5", "&Achtergrondkleur");
  Button6 = Named<QPushButton>(this, "Button6", "Font");
  Button7 = Named<QPushButton>(this, "Button7", "Font subbuttons");
  WidthCB = Named<QCheckBox>(this, "WidthCB", "Breedte");
  WidthUD = NewWidthUpDown();
  RemBut = Named<QPushButton>(this, "RemBut", "Opmerking wijzigen");
  CopyBut = Named<QPushButton>(this, "CopyBut", "Uiterlijk kopiëren");
  BronTypesBut = Named<QPushButton>(this, "BronTypesBut", "Brontype automatisch toevoegen");
  ChangeBronOrderBut = Named<QPushButton>(this, "ChangeBronOrderBut", "Bron volgorde aanpassen");
  Button8 = Named<QPushButton>(this, "Button8", "Nieuwe bron aanmaken");
  // UpdatePreview draws on VBBut, which is made just below, so this callback must not run before
  // the constructor has got that far.
  Pictures = NewPictureControls([this]() { UpdatePreview(); });
  VBBut = new TNBGroupBut(this);
  VBBut->setObjectName("VBBut");
  VBBut->Loaded();
  QHBoxLayout* buttons = NewButtonRow(false);

  auto* left = new QVBoxLayout;
  left->addLayout(nav);
  left->addWidget(new QLabel("Naam", this));
  left->addWidget(OmschrEd);
  left->addWidget(new QLabel("Bronnen selecteren", this));
  left->addWidget(BronTree, 1);
  auto* right = new QGridLayout;
  right->addWidget(GroupTypeRG, 0, 0, 1, 2);
  right->addWidget(Gtypewarning, 1, 0, 1, 2);
  int row = AddGridRows(right, this, {{HGCB, GBCB}, {GDDCB, SubPagCB}, {Button5, Button6}}, 2);
  auto* width = new QHBoxLayout;
  width->addWidget(WidthCB);
  width->addWidget(WidthUD);
  right->addWidget(Button7, row, 0);
  right->addLayout(width, row++, 1);
  row = AddGridRows(right, this,
                    {{RemBut, ChangeBronOrderBut},
                     {CopyBut, BronTypesBut},
                     {Pictures->PicCB, Pictures->ChangePicBut},
                     {Pictures->TransBMPCB, Pictures->BMPimportBut},
                     {Button8, nullptr}},
                    row);
  right->addWidget(VBBut, row++, 0, 1, 2, Qt::AlignHCenter);
  // After the last row++ this is the empty row under the preview; giving it the stretch keeps the
  // controls together at the top.
  right->setRowStretch(row, 1);
  auto* middle = new QHBoxLayout;
  middle->addLayout(left, 1);
  middle->addLayout(right);
  ClientLayout()->addLayout(middle, 1);
  ClientLayout()->addLayout(buttons);
  resize(760, 600);

  ConnectRecordRows(
      OmschrComboBox, [this]() { OmschrComboBoxChange(); }, [this]() { NieuwButClick(); }, [this]() { DelButClick(); },
      [this]() { OKButClick(); });
  // The data controls work on a group only.
  for (QWidget* w : std::initializer_list<QWidget*>{OmschrEd, BronTree, GroupTypeRG, HGCB, GBCB, GDDCB, SubPagCB,
                                                    Button5, Button6, Button7, WidthCB, WidthUD, RemBut, CopyBut,
                                                    BronTypesBut, ChangeBronOrderBut, Button8, DelBut, OKBut})
    Tagged(w);
  // textEdited, clicked and idClicked come from the user only, not from setText or setChecked.
  // That is why LoadControls can fill these controls without starting their handlers, and why code
  // that sets a box has to call the handler itself when it wants the effects.
  connect(OmschrEd, &QLineEdit::textEdited, this, [this]() { UpdatePreview(); });
  // The tree's callback has no such distinction to rely on, so filling_ tells a user's tick from
  // one set by SetTicks or a refill.
  BronTree->OnSelectionChanged = [this](int) {
    if (!filling_) BronListBoxClick();
  };
  connect(GroupTypeButtons, &QButtonGroup::idClicked, this, [this]() { GroupTypeRGClick(); });
  connect(HGCB, &QCheckBox::clicked, this, [this]() { HGCBClick(); });
  connect(GBCB, &QCheckBox::clicked, this, [this]() { ToonAlsRGClick(); });
  connect(GDDCB, &QCheckBox::clicked, this, [this]() { UpdatePreview(); });
  connect(WidthCB, &QCheckBox::clicked, this, [this]() { WidthUD->setEnabled(WidthCB->isChecked()); });
  connect(Button5, &QPushButton::clicked, this, [this]() { Button5Click(); });
  connect(Button6, &QPushButton::clicked, this, [this]() { FontClick(false); });
  connect(Button7, &QPushButton::clicked, this, [this]() { FontClick(true); });
  connect(RemBut, &QPushButton::clicked, this, [this]() { RemButClick(); });
  connect(CopyBut, &QPushButton::clicked, this, [this]() { CopyButClick(); });
  connect(BronTypesBut, &QPushButton::clicked, this, [this]() { BronTypesButClick(); });
  connect(ChangeBronOrderBut, &QPushButton::clicked, this, [this]() { ChangeBronOrderButClick(); });
  connect(Button8, &QPushButton::clicked, this, [this]() { Button8Click(); });
  // Deleting from the group's popup menu starts once the window is there.
  if (mode == 1) RunOnceShown([this]() { DelButClick(); });
}

// The order matters: the name list, the tree's year and the page box must be ready before
// LoadControls selects in them.
void TEditGroepForm::FormShow() {
  TRecordEditorForm::FormShow();
  CloseOnEscape = true;
  const int year = session_.CurBoekjaar;
  setWindowTitle("Groepen " + QString::number(year));
  FillOmschrList();
  BronTree->Settings().DisplayYear = year;
  FillSubPageBox(SubPagCB);
  // A group number that no longer exists or belongs to another year is dropped for the first name
  // in the list. With an empty list, or a name that is not found, groep_ becomes 0, which means
  // "no group" throughout the form.
  if (!book_.Groepen.Valid(groep_) || book_.Groepen[groep_].Boekjaar != year) {
    groep_ = 0;
    if (OmschrComboBox->count() > 0) groep_ = FindGroepByName(book_, StdStr(OmschrComboBox->itemText(0)), year);
    groep_ = std::max(groep_, 0);
  }
  LoadControls(groep_);
}

// Lists the names of this year's groups without regard to case. The sort is stable, so names that
// differ only in case keep their order in the book.
void TEditGroepForm::FillOmschrList() {
  std::vector<std::string> names;
  for (const WGroepen& g : book_.Groepen)
    if (g.Boekjaar == session_.CurBoekjaar) names.push_back(g.Naam);
  std::stable_sort(names.begin(), names.end(),
                   [](const std::string& a, const std::string& b) { return AnsiUpperCase(a) < AnsiUpperCase(b); });
  OmschrComboBox->clear();
  for (const std::string& n : names) OmschrComboBox->addItem(EditGroepFormQ(n));
}

// The tree's array counts from 1 and its slot 0 is a filler, which is dropped here: {0, 12, 15}
// gives {12, 15}. An array with nothing but the filler, or an empty one, gives an empty list.
std::vector<int> TEditGroepForm::TickedBronnen() const {
  TSelectedArray numbers;
  int count = 0;
  BronTree->GetCheckedBronnen(numbers, count);
  return numbers.size() > 1 ? std::vector<int>(numbers.begin() + 1, numbers.end()) : std::vector<int>{};
}

// Ticks exactly these sources without setting off BronListBoxClick, and makes them the state that
// a refused click goes back to.
void TEditGroepForm::SetTicks(const std::vector<int>& ticks) {
  // The flag is put back to what it was, not to false: LoadControls calls this with filling_
  // already up and still has controls to fill afterwards.
  const bool was = filling_;
  filling_ = true;
  // The filler for slot 0 goes in front again, so {12, 15} is passed as {0, 12, 15} with a count
  // of 2.
  TSelectedArray numbers(1, 0);
  numbers.insert(numbers.end(), ticks.begin(), ticks.end());
  BronTree->CheckBronnen(numbers, static_cast<int>(ticks.size()));
  filling_ = was;
  savedTicks_ = ticks;
}

// Replaces everything in values_ and the controls by the given group, so unsaved edits must be
// stored by the caller first. With 0 or an invalid number the record controls are disabled and the
// name list is left as it is.
void TEditGroepForm::LoadControls(int groep) {
  filling_ = true;
  groep_ = groep;
  values_ = LoadGroepValues(book_, groep);
  const bool valid = book_.Groepen.Valid(groep);
  OmschrEd->setText(EditGroepFormQ(values_.Naam));
  // Filled before the ticks are set, because SetTicks needs the sources to be in the tree.
  BronTree->FillTree(book_);
  SetTicks(values_.Ticked);
  if (QAbstractButton* r = GroupTypeButtons->button(ChoiceOfGroeptype(values_.Groeptype))) r->setChecked(true);
  HGCB->setChecked(values_.Hoofdgroep);
  GBCB->setChecked(values_.Button);
  GDDCB->setChecked(values_.Dropdown);
  ShowSubPage(SubPagCB, values_.SubPagina);
  WidthCB->setChecked(values_.WidthOn);
  WidthUD->setValue(values_.Width);
  WidthUD->setEnabled(values_.WidthOn);
  Pictures->Show(values_.Picture);
  VBBut->setToolTip(EditGroepFormQ(values_.Remark));
  SetRecordControlsEnabled(valid);
  // WidthUD is one of the tagged controls, so enabling the record controls also concerns it; the
  // width box has the last word on whether it can be used.
  if (valid) WidthUD->setEnabled(values_.WidthOn);
  if (valid) SelectListName(OmschrComboBox, values_.Naam);
  UpdateShownControls();
  UpdatePreview();
  CompositionCheck();
  filling_ = false;
}

// Copies the controls into values_. Colour, fonts, remark, source order and the automatic source
// type are not read here, since their dialogs write to values_ directly. Without a checked type
// button checkedId gives -1, which GroeptypeOfChoice then has to translate.
void TEditGroepForm::ReadControls() {
  values_.Naam = StdStr(OmschrEd->text());
  values_.Groeptype = static_cast<uint8_t>(GroeptypeOfChoice(GroupTypeButtons->checkedId()));
  values_.Hoofdgroep = HGCB->isChecked();
  values_.Button = GBCB->isChecked();
  values_.Dropdown = GDDCB->isChecked();
  values_.SubPagina = ChosenSubPage(SubPagCB);
  values_.WidthOn = WidthCB->isChecked();
  values_.Width = WidthUD->value();
  values_.Ticked = TickedBronnen();
  values_.Picture = Pictures->Choice();
}

// A main group appears as a button by itself, so it offers the dropdown box where an ordinary
// group offers the "show as button" box. The page and the look can be changed only if a button
// will be shown and a group is loaded.
void TEditGroepForm::UpdateShownControls() {
  const bool main = HGCB->isChecked();
  GDDCB->setVisible(main);
  GBCB->setVisible(!main);
  const bool shown = main || GBCB->isChecked();
  SubPagCB->setEnabled(shown && book_.Groepen.Valid(groep_));
  Pictures->SetLookEnabled(shown && book_.Groepen.Valid(groep_));
  QFont f = BronTypesBut->font();
  // The underline and the changed caption show that an automatic source type is set, without
  // opening its dialog.
  f.setUnderline(values_.BrontypeMasker != 0);
  BronTypesBut->setFont(f);
  BronTypesBut->setText(values_.BrontypeMasker != 0 ? "Brontype automatisch toevoegen wijzigen"
                                                     : "Brontype automatisch toevoegen");
}

// Draws the sample button from the unsaved state: the name and boxes come straight from the
// controls, the colour and fonts from values_. Nothing is stored.
void TEditGroepForm::UpdatePreview() {
  VBBut->SetLine1(StdStr(OmschrEd->text()));
  VBBut->SetColor(static_cast<TColor>(values_.Kleur));
  VBBut->SetLine1Font(FontOfRecord(values_.ButtonFont));
  VBBut->SetBronLinesFont(FontOfRecord(values_.SubFont));
  const bool shown = HGCB->isChecked() || GBCB->isChecked();
  VBBut->setVisible(shown);
  VBBut->ClearBronLines();
  // Made-up sources and amounts, so that the second font can be judged; the group's real members
  // are not used. An ordinary group gets no lines.
  if (HGCB->isChecked()) {
    VBBut->AddBronLine("Groepbron 1", false, 56.78, false, "", "");
    VBBut->AddBronLine("Groepbron 2", false, 123.45, false, "", "");
  }
  // Without the dropdown the lines are always open, as there is no button to unfold them.
  VBBut->SetAlwaysExpanded(!GDDCB->isChecked());
  ShowPictureFile(VBBut, Pictures);
  VBBut->SetBMPTransparent(Pictures->Choice().Transparent);
}

// Warns in red when the ticked sources do not suit the chosen type. It is a notice only: a
// non-zero code fills the label but does not stop the group from being stored.
void TEditGroepForm::CompositionCheck() {
  if (!book_.Groepen.Valid(groep_)) {
    Gtypewarning->clear();
    return;
  }
  const int code =
      CheckMembersComposition(book_, TickedBronnen(), GroeptypeOfChoice(GroupTypeButtons->checkedId()));
  Gtypewarning->setText(code != 0 ? EditGroepFormQ("Gemengde groep: " + GroepCompositionText(code)) : QString());
}

// Writes the controls to the book and returns false when StoreGroep refuses, in which case the
// list is left alone and the callers stay with this group.
bool TEditGroepForm::StoreCurrent() {
  ReadControls();
  // Taken before the store, because afterwards the book has the new name while the list still has
  // the old one. Renaming "Auto" to "Vervoer" finds the row "Auto" and rewrites it in place; the
  // row does not move to its alphabetical position.
  const std::string before = book_.Groepen.Valid(groep_) ? book_.Groepen[groep_].Naam : "";
  if (!StoreGroep(book_, session_, groep_, values_)) return false;
  // The list follows a new name (the list may already show the next group).
  const int i = OmschrComboBox->findText(EditGroepFormQ(before), Qt::MatchFixedString);
  if (i >= 0) OmschrComboBox->setItemText(i, EditGroepFormQ(book_.Groepen[groep_].Naam));
  HGCB->setChecked(values_.Hoofdgroep);
  GDDCB->setChecked(values_.Dropdown);
  return true;
}

// Checks the ticks against the other main groups; an ordinary group passes at once with 1. The
// result -2 means refused: the ticks are then untouched and the caller must put its own change
// back. With other results the ticks are set to what the list holds after the check.
int TEditGroepForm::ConflictCheck() {
  if (!HGCB->isChecked()) return 1;
  std::vector<int> ticked = TickedBronnen();
  const int result = CheckHoofdgroepConflicts(book_, session_, groep_, StdStr(OmschrEd->text()), ticked);
  if (result != -2) SetTicks(ticked);
  return result;
}

// --- Handlers ------------------------------------------------------------------------------

void TEditGroepForm::OKButClick() {
  // Without a group there is nothing to store, so OK just closes.
  if (!book_.Groepen.Valid(groep_)) {
    accept();
    return;
  }
  // A refused store keeps the window open with the edits still in it.
  if (!StoreCurrent()) return;
  SelectListName(OmschrComboBox, book_.Groepen[groep_].Naam);
  accept();
}

void TEditGroepForm::OmschrComboBoxChange() {
  // Read before the store, which may rewrite a row of this list. If "Auto" was renamed to
  // "Vervoer" and the user picks "Auto" again, the search below is for "Auto"; when no group has
  // that name any more, the form stays with the renamed one.
  const std::string chosen = StdStr(OmschrComboBox->currentText());
  const bool stored = !book_.Groepen.Valid(groep_) || StoreCurrent();
  if (stored) {
    const int g = FindGroepByName(book_, chosen, session_.CurBoekjaar);
    if (g > 0) LoadControls(g);
  }
  // Brings the list back to the group that is really loaded, also when the store was refused or
  // the chosen name was not found.
  if (book_.Groepen.Valid(groep_)) SelectListName(OmschrComboBox, book_.Groepen[groep_].Naam);
}


void TEditGroepForm::NieuwButClick() {
  // The new group is made and shown while the question still stands: a click that follows OK at
  // once is the new group's.
  const int year = session_.CurBoekjaar;
  std::string naam;
  AskNewItemName(this, book_, naam, "Geef een naam voor de nieuwe groep", "Nieuwe Groep",
                 "Kies een bestaande groepnaam uit de dropdown box om een groep in dit boekjaar te activeren", 2, year,
                 [this, year](const std::string& typed) {
                   // The return value decides about the question: false leaves it open for another
                   // name, true ends it. An exception is reported and also ends it.
                   try {
                     const std::string name = Trim(typed);
                     if (GroepNameTaken(book_, year, name, 0)) {
                       ShowWarning("Er bestaat al een Groep in " + std::to_string(year) + " met de naam \"" + name +
                                   "\" ! Kies een andere naam.");
                       return false;
                     }
                     // Comes before LoadControls, which replaces values_ and all controls by those
                     // of the new group.
                     if (book_.Groepen.Valid(groep_)) StoreCurrent();
                     const int g = NewGroep(book_, session_, name);
                     // Must precede LoadControls, which selects the group by its name in this
                     // list. The name is added at the end, not in its sorted place.
                     OmschrComboBox->addItem(EditGroepFormQ(name));
                     LoadControls(g);
                   } catch (const std::exception& e) {
                     ReportError(ekProcedure, kEditGroepFormModule, "NieuwButClick", e.what());
                   }
                   return true;
                 });
}

void TEditGroepForm::Button8Click() {
  try {
    const int year = session_.CurBoekjaar;
    // The new source gets the page from values_.SubPagina, so the current choice in SubPagCB has
    // to be read first.
    ReadControls();
    // The new source is made and ticked while the question still stands: a click that follows OK
    // at once finds it in the tree. A name refused keeps the question.
    std::string naam;
    AskNewItemName(this, book_, naam, "Geef een naam voor de nieuwe bron", "Nieuwe Bron", "", 1, year,
                   [this](const std::string& typed) {
                     try {
                       // The first member as stored in the book, not as ticked now; 0 if the group
                       // has no stored members.
                       const int first = book_.Groepen.Valid(groep_) && book_.Groepen[groep_].AantalLeden > 0
                                             ? book_.Groepen[groep_].Bronnr[0]
                                             : 0;
                       const int bron = NewBronForGroep(book_, session_, Trim(typed), values_.SubPagina, first);
                       if (bron == 0) return false;
                       // The ticks are taken before the tree is refilled and set again afterwards,
                       // with the new source added once. Refilling first would leave only what the
                       // tree itself keeps.
                       std::vector<int> ticks = TickedBronnen();
                       if (std::find(ticks.begin(), ticks.end(), bron) == ticks.end()) ticks.push_back(bron);
                       const bool was = filling_;
                       filling_ = true;
                       BronTree->FillTree(book_);
                       filling_ = was;
                       SetTicks(ticks);
                       // Selecting the source is also done silently, so the composition check that
                       // a click would bring is called by hand below.
                       filling_ = true;
                       BronTree->SelectBron(bron, true);
                       filling_ = was;
                       CompositionCheck();
                     } catch (const std::exception& e) {
                       ReportError(ekProcedure, kEditGroepFormModule, "Button8Click", e.what());
                     }
                     return true;
                   });
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kEditGroepFormModule, "Button8Click", e.what());
  }
}

// Deletes the group after a confirmation and moves on to the first one left in the list. The
// deleted group's edits are not stored.
void TEditGroepForm::DelButClick() {
  if (!book_.Groepen.Valid(groep_)) return;
  if (!AskConfirmation(DeleteGroepQuestion(book_.Groepen[groep_].Naam))) return;
  // The row is looked up by the group's name, so this has to happen while the group is still in
  // the book.
  const int i = OmschrComboBox->findText(EditGroepFormQ(book_.Groepen[groep_].Naam), Qt::MatchFixedString);
  if (i >= 0) OmschrComboBox->removeItem(i);
  DeleteGroep(book_, groep_, false);
  // Stays 0 when the list is empty, and LoadControls then shows the disabled form.
  int next = 0;
  if (OmschrComboBox->count() > 0)
    next = std::max(FindGroepByName(book_, StdStr(OmschrComboBox->itemText(0)), session_.CurBoekjaar), 0);
  LoadControls(next);
}

// Runs after the box has changed, so a refused question has to set it back. setChecked does not
// emit clicked, so doing that does not start this handler again.
void TEditGroepForm::HGCBClick() {
  if (filling_) return;
  if (HGCB->isChecked()) {
    if (values_.BrontypeMasker != 0) {
      if (AskConfirmation(
              "U wilt deze bron omzetten in een hoofdgroep. Deze groep heeft een Automatisch brontype toevoegen "
              "koppeling actief. Deze wordt nu vanwege mogelijke conflicten met andere hoofdgroepen uitgeschakeld. "
              "Wilt u doorgaan?" +
              std::string(LB) + LB +
              "Heractiveer de koppeling indien u zeker weet dat u deze koppeling wilt activeren voor deze "
              "Hoofdgroep.")) {
        values_.BrontypeMasker = 0;
      } else {
        HGCB->setChecked(false);
        return;
      }
    }
    bool fund = false;
    // One fund source is enough: once fund is true, the || skips the remaining lookups. This block
    // only asks; any change to the ticks comes from ConflictCheck, which runs through
    // ToonAlsRGClick at the end.
    for (const int bron : TickedBronnen()) fund = fund || BelfondsBronIndex(book_, bron, true) != 0;
    if (fund && !AskConfirmation("Deze groep bevat beleggingsfondsbronnen. Deze kunnen niet toegevoegd worden aan een "
                                 "Hoofdgroep. Als u doorgaat zullen deze bronnen uit de groep verwijderd worden. Wilt "
                                 "u doorgaan?")) {
      HGCB->setChecked(false);
      return;
    }
  } else {
    // The dropdown belongs to main groups, and its box is about to be hidden, so it must not stay
    // ticked unseen.
    GDDCB->setChecked(false);
  }
  UpdateShownControls();
  ToonAlsRGClick();
}

void TEditGroepForm::ToonAlsRGClick() {
  // On a refusal all three boxes return to what the book has for this group, not to their state
  // just before the click.
  if (ConflictCheck() == -2 && book_.Groepen.Valid(groep_)) {
    const WGroepen& g = book_.Groepen[groep_];
    HGCB->setChecked(g.Hoofdgroep != 0);
    GBCB->setChecked(g.WeergevenAlsButton != 0);
    GDDCB->setChecked(g.Dropdown != 0);
  }
  // A button needs a page to stand on, so the first page is taken if none is chosen yet; a page
  // already chosen is kept.
  if ((HGCB->isChecked() || GBCB->isChecked()) && SubPagCB->currentIndex() < 0 && SubPagCB->count() > 0)
    SubPagCB->setCurrentIndex(0);
  UpdateShownControls();
  UpdatePreview();
  CompositionCheck();
}

void TEditGroepForm::GroupTypeRGClick() { CompositionCheck(); }

// Handles a tick by the user, and is called by BronTypesButClick after its own silent change. A
// refused tick returns to savedTicks_, the last accepted state.
void TEditGroepForm::BronListBoxClick() {
  if (ConflictCheck() == -2) {
    SetTicks(savedTicks_);
    return;
  }
  // Read again after ConflictCheck, which may have changed the ticks.
  savedTicks_ = TickedBronnen();
  CompositionCheck();
  const int count = static_cast<int>(savedTicks_.size());
  // Too many members only give a warning; the ticks stay, and a count equal to the limit is still
  // accepted. A main group over its own limit gets that message alone, even if it is also over the
  // general one.
  if (HGCB->isChecked() && count > kMaxHoofdgroepLeden)
    ShowWarning("HoofdGroepen mogen maximaal 40 bronnen bevatten! Deselecteer 1 of meerdere bronnen!");
  else if (count > kMaxGroepLeden)
    ShowWarning("Groepen mogen maximaal 200 bronnen bevatten! Deselecteer 1 of meerdere bronnen!");
}

void TEditGroepForm::BronTypesButClick() {
  savedTicks_ = TickedBronnen();
  TSelBronTypeForm form(HGCB->isChecked(), values_.BrontypeMasker, this);
  if (form.exec() != QDialog::Accepted) return;
  // For a main group the conflict is tested before the mask goes into values_, so a refusal leaves
  // the earlier setting in force.
  if (HGCB->isChecked()) {
    const std::string conflict = AutoTypeConflict(book_, session_.CurBoekjaar, groep_, form.Masker);
    if (!conflict.empty()) {
      ShowWarning(conflict);
      return;
    }
  }
  values_.BrontypeMasker = form.Masker;
  // AddBronnenByType works on a list that counts from 1, hence the filler: ticks {4, 9} go in as
  // {0, 4, 9}, and the filler is cut off again when the ticks are set.
  std::vector<int> members(1, 0);
  const std::vector<int> ticked = TickedBronnen();
  members.insert(members.end(), ticked.begin(), ticked.end());
  AddBronnenByType(book_, form.Masker, session_.CurBoekjaar, members);
  SetTicks(std::vector<int>(members.begin() + 1, members.end()));
  // SetTicks is silent, so the checks that belong to a tick are started here.
  BronListBoxClick();
  UpdateShownControls();
}

void TEditGroepForm::ChangeBronOrderButClick() {
  // The order dialog must show the sources as ticked now, so values_.Ticked is refreshed first.
  // The chosen order stays in values_ until the group is stored.
  ReadControls();
  TWijzigBronVolgordeForm form(book_, OrderMembers(book_, values_.Ticked, values_.StoredOrder, values_.Gesorteerd),
                               values_.Gesorteerd, this);
  if (form.exec() != QDialog::Accepted) return;
  values_.StoredOrder = form.Bronnen;
  values_.Gesorteerd = form.Gesorteerd;
}

void TEditGroepForm::RemButClick() { EditRemark(this, values_.Remark, 200, session_.DataFolder, VBBut, '\r'); }

// Takes over the look of another group: kind of button, dropdown, picture, fonts, colour and
// width, but not its name or members. The result stays in the form until the group is stored.
void TEditGroepForm::CopyButClick() {
  try {
    TSelectedArray selection;
    int count = 0;
    // Exactly one group must be chosen. Its number is in slot 1, as the selection counts from 1,
    // so an array shorter than 2 holds none.
    if (!ChooseGroepen(book_, session_, selection, true, "Kies de groep waarvan U", "het uiterlijk wilt kopieren",
                       count, this) ||
        count != 1 || selection.size() < 2 || !book_.Groepen.Valid(selection[1]))
      return;
    const WGroepen& from = book_.Groepen[selection[1]];
    GBCB->setChecked(from.WeergevenAlsButton != 0);
    if (from.Hoofdgroep && !HGCB->isChecked()) {
      if (AskConfirmation("De groep " + from.Naam +
                          "\" is een hoofdgroep. Wilt u van de huidige groep ook een hoofdgroep maken?")) {
        // Setting the box does not run its handler, so HGCBClick is called for the questions and
        // checks of a real click. These can still turn the box off again.
        HGCB->setChecked(true);
        HGCBClick();
      } else {
        // The group stays an ordinary one, so it is shown as a button; otherwise the copied look
        // would not be visible anywhere.
        GBCB->setChecked(true);
      }
    } else if (!from.Hoofdgroep && HGCB->isChecked()) {
      if (AskConfirmation("\"" + from.Naam +
                          "\" is geen hoofdgroep! Wilt u van de huidige groep een gewone groep maken?")) {
        HGCB->setChecked(false);
        GBCB->setChecked(true);
        HGCBClick();
      }
    }
    // Set after HGCBClick, which clears this box for an ordinary group and may restore it from the
    // book after a conflict.
    GDDCB->setChecked(from.Dropdown != 0);
    values_.Picture = PictureChoiceOf(book_, from.BitmapNummer);
    Pictures->Show(values_.Picture);
    values_.ButtonFont = from.ButtonFont;
    values_.SubFont = from.SubFont;
    values_.Kleur = from.ButtonKleur;
    // A stored width of 0 means no width of its own. A width of 120 ticks the box and sets 120; 0
    // clears the box and leaves the number in the disabled field as it was.
    WidthCB->setChecked(from.ButtonBreedte != 0);
    if (from.ButtonBreedte != 0) WidthUD->setValue(from.ButtonBreedte);
    WidthUD->setEnabled(WidthCB->isChecked());
    UpdateShownControls();
    UpdatePreview();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kEditGroepFormModule, "CopyButClick", e.what());
  }
}

void TEditGroepForm::Button5Click() {
  // The dialog writes the colour straight into values_, so a true result only needs the preview
  // redrawn; the book gets it with the next store.
  if (SelectButtonColor(values_.Kleur, book_.Tables.CustomColors, this)) UpdatePreview();
}

// One handler for both font buttons: true changes the font of the source lines, false that of the
// button's own text.
void TEditGroepForm::FontClick(bool subFont) {
  if (ChooseButtonFont(this, subFont ? values_.SubFont : values_.ButtonFont)) UpdatePreview();
}

}  // namespace kv
