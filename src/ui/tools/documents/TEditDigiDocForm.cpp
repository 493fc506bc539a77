/*
 * Builds and runs the editor window for the book's digital documents and the small dialog that
 * names and numbers a new one. The window keeps no record itself: FillFields copies the fields of
 * one document from edit_ to the controls, Shown gathers them back, and edit_ gets that copy when
 * the user picks another document, adds one or presses OK. Build makes the controls and
 * connections once; FormShow fills the lists and then shows the current document. The list of
 * document texts has to be refilled before FillFields, which looks the document up in it. While
 * filling_ is set, changes made by the code are not taken for the user's.
 */
#include "ui/tools/documents/TEditDigiDocForm.h"

#include "ui/components/controls/NamedWidgets.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <initializer_list>

#include "engine/core/KVRegional.h"
#include "engine/core/KVRemarkText.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/core/records/KVOpties.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "ui/components/controls/EditFields.h"
#include "ui/components/controls/EnterAsTab.h"
#include "ui/components/controls/KVKalenderQt.h"
#include "ui/components/controls/RecordEditorRows.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/TBronTreeDropDown.h"
#include "ui/components/controls/TEnterdate.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/launchers/KZLaunchersQt.h"

namespace kv {

namespace {

// Makes one of the small buttons beside a link field. `parent` owns the result, so callers keep
// the pointer without deleting it; text and tip are read as UTF-8.
QToolButton* DigiDocToolButton(QWidget* parent, const char* name, const char* text, const char* tip) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(QString::fromUtf8(text));
  b->setToolTip(QString::fromUtf8(tip));
  return b;
}

}  // namespace

// ---- The editor -------------------------------------------------------------------------------

TEditDigiDocForm::TEditDigiDocForm(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender,
                                   int index)
    : TRecordEditorForm(owner, kEditDigiDocTag, book, session, "EditDigiDocForm", "Digitale Documenten"),
      edit_(std::make_unique<TEditDigiDoc>(book, session, index)) {
  // Only controls and connections are made at this point. Their contents wait for FormShow, which
  // reads them through edit_, already constructed in the initializer list.
  Build(kalender);
}

TEditDigiDocForm::~TEditDigiDocForm() = default;

// Called once, from the constructor. The handlers connected here capture `this` and use edit_ and
// the control members when they run, so a control must be assigned before a connect call that
// names it.
void TEditDigiDocForm::Build(const TKalenderContext& kalender) {
  QWidget* area = ClientArea();

  AddStepRow("Document", "OmschrCombobox", OmschrCombobox);

  OmschrCB = Named<QComboBox>(area, "OmschrCB");
  OmschrCB->setEditable(true);
  OmschrCB->setInsertPolicy(QComboBox::NoInsert);
  AddField("Omschrijving", OmschrCB);

  JMRB = Named<QRadioButton>(area, "JMRB", "Jaar");
  VMRB = Named<QRadioButton>(area, "VMRB", "Volgnummer");
  JaarNrUD = Named<QSpinBox>(area, "JaarNrUD");
  // A year is a plain number here: without this call a locale that groups digits could show 2024
  // as 2.024.
  JaarNrUD->setGroupSeparatorShown(false);
  auto* number = new QHBoxLayout();
  number->addWidget(Tagged(JMRB));
  number->addWidget(Tagged(VMRB));
  number->addWidget(Tagged(JaarNrUD));
  number->addStretch();
  AddField("Nummer", number);

  QHBoxLayout* amount = NewAmountRow("BedragEd", 12, BedragEd);
  amount->addStretch();
  AddField("Bedrag", amount);

  AddBronFields(VanBronBox, VanBronTree, NaarBronBox, NaarBronTree);

  RelCB = Named<QComboBox>(area, "RelCB");
  AddField("Relatie", RelCB);

  StartDate = new TEnterdate(kalender, area);
  StartDate->setObjectName("StartDate");
  StopDate = new TEnterdate(kalender, area);
  StopDate->setObjectName("StopDate");
  auto* dates = new QHBoxLayout();
  dates->addWidget(Tagged(StartDate));
  dates->addSpacing(12);
  dates->addWidget(Tagged(RecordCaption(area, "Einddatum")));
  dates->addWidget(Tagged(StopDate));
  dates->addStretch();
  AddField("Startdatum", dates);

  {
    PeriodUD = Named<QSpinBox>(area, "PeriodUD");
    // Setting a value outside 1 to 12 later is clamped by the spin box, so a PeriodeCounter of 0
    // would show, and be read back by Shown, as 1.
    PeriodUD->setRange(1, 12);
    PeriodCB = Named<QComboBox>(area, "PeriodCB");
    // The order of these entries is part of the data: Shown stores the index itself as PeriodeNr.
    // "per 3 Maanden" becomes PeriodeCounter 3 with PeriodeNr 1, so moving an entry would change
    // what existing documents mean.
    PeriodCB->addItems({"Jaren", "Maanden", "Weken"});
    auto* period = new QHBoxLayout();
    period->addWidget(Tagged(RecordCaption(area, "per")));
    period->addWidget(Tagged(PeriodUD));
    period->addWidget(Tagged(PeriodCB));
    period->addStretch();
    AddField("Periode", period);
  }

  const char* names[3][3] = {{"Link1Ed", "EditLink1", "PNGSpeedButton1"},
                             {"Link2Ed", "EditLink2", "PNGSpeedButton2"},
                             {"Link3Ed", "EditLink3", "PNGSpeedButton3"}};
  // These arrays hold the addresses of the members, so the loop assigns the members themselves.
  // With k = 1 it creates Link2Ed, EditLink2 and PNGSpeedButton2 under the caption "Document link
  // 2".
  QLineEdit** fields[3] = {&Link1Ed, &Link2Ed, &Link3Ed};
  QToolButton** choosers[3] = {&EditLink1, &EditLink2, &EditLink3};
  QToolButton** openers[3] = {&PNGSpeedButton1, &PNGSpeedButton2, &PNGSpeedButton3};
  for (int k = 0; k < 3; ++k) {
    *fields[k] = EditField(area, names[k][0], 200);
    *choosers[k] = DigiDocToolButton(area, names[k][1], "...", "Bestand kiezen");
    *openers[k] = DigiDocToolButton(area, names[k][2], "Open", "Het gelinkte bestand openen");
    auto* link = new QHBoxLayout();
    link->addWidget(Tagged(*fields[k]), 1);
    link->addWidget(Tagged(*choosers[k]));
    link->addWidget(Tagged(*openers[k]));
    const std::string caption = "Document link " + std::to_string(k + 1);
    auto* label = new QLabel(QStr(caption), area);
    grid_->addWidget(Tagged(label), row_, 0);
    AddRow(link);
    // The handlers below outlive this loop and its local arrays, so they capture the field's
    // pointer by value rather than a reference to `fields` or k.
    QLineEdit* field = *fields[k];
    connect(*choosers[k], &QToolButton::clicked, this, [this, field]() { ChooseLink(field); });
    connect(*openers[k], &QToolButton::clicked, this, [this, field]() { OpenLinkOf(field); });
    // textChanged also fires for text set by code, so the tip follows a link shown by FillFields
    // or picked in ChooseLink as well as one typed by hand.
    connect(field, &QLineEdit::textChanged, this, [field]() { field->setToolTip(field->text()); });
  }

  OpmEd = EditField(area, "OpmEd", 200);
  AddField("Opmerking", OpmEd);

  TypeCB = Named<QComboBox>(area, "TypeCB");
  ChangeDigiDocTypeBut = Named<QPushButton>(area, "ChangeDigiDocTypeBut", "Type naam wijzigen");
  auto* type = new QHBoxLayout();
  type->addWidget(Tagged(TypeCB), 1);
  type->addWidget(Tagged(ChangeDigiDocTypeBut));
  AddField("Type", type);
  FinishRecordLayout(640);
  Tagged(OKBut);

  // A file for a link: the file dialog of the documents, on the linked file or in the data folder.
  ChooseLinkFile = [this](const std::string& startFile, const std::string& startFolder) {
    QFileDialog dialog(this, "Selecteerhet digitale document", QStr(startFolder));
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QStringList filters{"PDF (*.PDF *.pdf)", "Scans (JPG, TIF, PNG) (*.JPG *.PNG *.TIF *.TIFF *.jpg *.png *.tif *.tiff)",
                              "Alle bestanden (*)"};
    dialog.setNameFilters(filters);
    // Starting on "Alle bestanden" keeps a linked file visible when its extension is in neither of
    // the other two filters.
    dialog.selectNameFilter(filters.last());
    if (!startFile.empty()) dialog.selectFile(QStr(startFile));
    // Cancelling gives an empty string, which ChooseLink takes as "leave the field as it is".
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::string();
    return StdStr(dialog.selectedFiles().first());
  };

  ConnectRecordRows(
      OmschrCombobox, [this]() { ComboChanged(); }, [this]() { Nieuw(); }, [this]() { Verwijder(); },
      [this]() {
        // OK stores the shown fields first, and a refused Store leaves the window open with the
        // input intact. With no current document (Current() below 1) there is nothing to store and
        // the window just closes.
        if (edit_->Current() >= 1 && !edit_->Store(Shown())) return;
        accept();
      });
  // `clicked` comes from the user and not from setChecked, so FillFields can set the buttons
  // without losing the document's number. With `toggled`, showing running number 12 would run this
  // handler and put the number back to 1.
  connect(JMRB, &QRadioButton::clicked, this, [this]() { SetNumbering(false, session_.CurBoekjaar); });
  connect(VMRB, &QRadioButton::clicked, this, [this]() { SetNumbering(true, 1); });
  connect(TypeCB, qOverload<int>(&QComboBox::activated), this, [this]() { UpdateTypeButton(); });
  connect(ChangeDigiDocTypeBut, &QPushButton::clicked, this, [this]() { RenameType(); });
  // An amount that is no amount is refused, with its field's name, when the record is stored.
  ConnectCurrencyButton({BedragEd});
  // Runs when either date field is left. It warns but changes nothing, and equal dates pass: a
  // start on 10 May with an end on 9 May warns, with an end on 10 May it does not.
  auto datesChecked = [this]() {
    if (!filling_ && StopDate->DateEntered() < StartDate->DateEntered())
      ShowWarning("De ingevoerde Einddatum valt eerder dan de ingevoerde Startdatum!");
  };
  StartDate->OnExit = datesChecked;
  StopDate->OnExit = datesChecked;
  StoreBronBoxKinds(book_.Opties, {VanBronBox, NaarBronBox});
  // Enter in the amount, the list, the source boxes, the dates and the links moves on.
  InstallEnterAsTab(this, {BedragEd, OmschrCombobox, VanBronBox, NaarBronBox, StartDate, StopDate, Link1Ed, Link2Ed,
                           Link3Ed});
}

// Prepares all lists and limits before the first document is shown. The order matters: FillFields
// selects by searching the lists, so an entry added after it would not be found, and the dates it
// sets belong within limits already in place.
void TEditDigiDocForm::FormShow() {
  TRecordEditorForm::FormShow();
  CloseOnEscape = true;
  filling_ = true;
  EuroFlBut->setText(QStr(ValutaSymbol(session_, session_.InputEuro != 0)));
  for (TEnterdate* d : {StartDate, StopDate}) d->SetMinDate(edit_->MinDate());
  StartDate->SetMaxDate(edit_->MaxStart());
  StopDate->SetMaxDate(edit_->MaxStop());
  FillTexts();
  // The boxes take the display options all source boxes share once; showing a document only
  // selects its sources, so a sort or kinds chosen in a box's menu stay while the window is open.
  const TOpties& o = book_.Opties;
  for (TBronBox* b : {VanBronBox, NaarBronBox}) {
    BuildBronList(book_, session_, b->List(), 0);
    b->Init(0, o.BronListSortMode, o.BronlistBelfBron, o.BronListDivBron, o.BronListKoersBron, o.BronListKostBron);
  }
  // The trees list the sources of every book year, as the boxes do.
  for (TBronTreeDropDown* t : {VanBronTree, NaarBronTree}) {
    t->ShowAllYears = true;
    t->DisplayYear = session_.CurBoekjaar;
  }
  TypeCB->clear();
  for (const std::string& t : DigiDocTypeBoxItems(book_)) TypeCB->addItem(QStr(t));
  FillRelatieBox(RelCB);
  OmschrCB->clear();
  for (const std::string& n : edit_->Names()) OmschrCB->addItem(QStr(n));
  // Cleared before FillFields, which sets and clears the flag for itself.
  filling_ = false;
  FillFields(edit_->Current());
  if (edit_->StartsNew()) {
    // The zero timer starts Nieuw from the event loop, after this function has returned. A direct
    // call would run the modal dialog inside the showing of the editor. Passing `this` as context
    // drops the call if the form is gone by then.
    QTimer::singleShot(0, this, [this]() { Nieuw(); });
  } else if (edit_->Current() >= 1) {
    OmschrCB->setFocus();
    OmschrCB->lineEdit()->selectAll();
  }
}

// Rebuilds the whole document list from edit_. This loses the selection, so callers follow it with
// FillFields, whose ShowTextOf selects the document again.
void TEditDigiDocForm::FillTexts() {
  OmschrCombobox->clear();
  for (const std::string& t : edit_->Texts()) OmschrCombobox->addItem(QStr(t));
}

// Finds the document by its display text, not by position, so the list may be in another order
// than book_.DigiDocs. An invalid index, such as 0 when there is no document, or a text not in the
// list leaves the selection alone.
void TEditDigiDocForm::ShowTextOf(int index) {
  if (!book_.DigiDocs.Valid(index)) return;
  const int at = OmschrCombobox->findText(QStr(DigiDocDisplayText(book_.DigiDocs[index])), Qt::MatchFixedString);
  if (at >= 0) OmschrCombobox->setCurrentIndex(at);
}

// Reads the controls without checking them: the amount goes along as typed text, and judging the
// values is left to edit_. FillFields is the reverse, so a field added to one belongs in the other
// too.
TDigiDocFields TEditDigiDocForm::Shown() const {
  TDigiDocFields f;
  f.Naam = StdStr(OmschrCB->currentText());
  f.Nummer = JaarNrUD->value();
  f.Volgnummer = VMRB->isChecked();
  f.BedragText = StdStr(BedragEd->text());
  f.VanBron = VanBronBox->BronNrSelected();
  f.NaarBron = NaarBronBox->BronNrSelected();
  // Row 0 stands for no counterparty and gives 0, as does a box without a selection (index -1). A
  // later row is turned from its name into the number.
  f.RelatieNr = RelCB->currentIndex() > 0 ? GetRelatieIdByName(book_, StdStr(RelCB->currentText())) : 0;
  f.Start = StartDate->DateEntered();
  f.Eind = StopDate->DateEntered();
  // A box without a selection has index -1; the lower bound turns that into 0, "Jaren".
  f.PeriodeNr = std::max(PeriodCB->currentIndex(), 0);
  f.PeriodeCounter = PeriodUD->value();
  f.Link1 = StdStr(Link1Ed->text());
  f.Link2 = StdStr(Link2Ed->text());
  f.Link3 = StdStr(Link3Ed->text());
  f.Opmerking = StdStr(OpmEd->text());
  f.TypeText = StdStr(TypeCB->currentText());
  return f;
}

// Sets the kind of number, its range and its value together. The range must come first because a
// spin box clamps what it is given: a running number below kDigiDocYearMin, set while the year
// range still applied, would be raised to that minimum.
void TEditDigiDocForm::SetNumbering(bool running, int nummer) {
  JMRB->setChecked(!running);
  VMRB->setChecked(running);
  JaarNrUD->setRange(running ? 1 : kDigiDocYearMin, running ? kDigiDocVolgNrMax : kDigiDocYearMax);
  JaarNrUD->setValue(nummer);
}

// Shows document `index`; below 1 it shows the fields edit_ gives for no document and disables the
// record's controls. Nothing is stored here, so whatever was typed for the previous document must
// have been handed to edit_ before the call.
void TEditDigiDocForm::FillFields(int index) {
  filling_ = true;
  const TDigiDocFields f = edit_->Fields(index);
  // A name missing from the list is added so that it can be chosen again. MatchFixedString ignores
  // case, so "polis" is not added beside "Polis".
  if (index >= 1 && OmschrCB->findText(QStr(f.Naam), Qt::MatchFixedString) < 0) OmschrCB->addItem(QStr(f.Naam));
  OmschrCB->setCurrentText(QStr(f.Naam));
  for (TBronBox* b : {VanBronBox, NaarBronBox}) {
    if (index >= 1)
      b->SelectBron(b == VanBronBox ? f.VanBron : f.NaarBron);
    else if (b->count() > 0)
      b->setCurrentIndex(0);
  }
  // The trees take their source from the boxes and not from `f`, so box and tree agree even when a
  // box could not select the wanted source.
  VanBronTree->BronSelected = VanBronBox->BronNrSelected();
  NaarBronTree->BronSelected = NaarBronBox->BronNrSelected();
  StartDate->SetDateEntered(f.Start);
  StopDate->SetDateEntered(f.Eind);
  PeriodUD->setValue(f.PeriodeCounter);
  PeriodCB->setCurrentIndex(f.PeriodeNr);
  SetText(Link1Ed, f.Link1);
  SetText(Link2Ed, f.Link2);
  SetText(Link3Ed, f.Link3);
  SetText(OpmEd, f.Opmerking);
  SetText(BedragEd, f.BedragText);
  // Number 0 goes to row 0, the same row that Shown reads back as 0.
  const int rel = f.RelatieNr ? RelCB->findText(QStr(GetRelatieName(book_, f.RelatieNr))) : 0;
  RelCB->setCurrentIndex(rel);
  SetNumbering(f.Volgnummer, f.Nummer);
  const int type = TypeCB->findText(QStr(f.TypeText), Qt::MatchFixedString);
  // A type that is not in the box gives -1 and falls back to row 0.
  TypeCB->setCurrentIndex(std::max(type, 0));
  SetRecordControlsEnabled(index >= 1);
  ShowTextOf(index);
  UpdateTypeButton();
  filling_ = false;
}

// Depends on both the current document and the chosen type, so it is called again after a document
// is shown, a type is picked or a type is renamed.
void TEditDigiDocForm::UpdateTypeButton() {
  ChangeDigiDocTypeBut->setEnabled(edit_->Current() >= 1 && edit_->TypeRenamable(StdStr(TypeCB->currentText())));
}

void TEditDigiDocForm::ComboChanged() {
  if (filling_) return;
  // The fields still hold the document being left, so Shown() has to be read here, before
  // FillFields overwrites them. Select gets the newly chosen text together with those old fields.
  edit_->Select(StdStr(OmschrCombobox->currentText()), Shown());
  FillTexts();
  FillFields(edit_->Current());
}

// Asks for name and number, has edit_ make the document and shows it. Cancelling returns before
// edit_ is touched, so the document on screen and its unsaved input stay.
void TEditDigiDocForm::Nieuw() {
  std::string naam;
  int nummer = 0;
  bool running = false;
  {
    TNewDigiDocForm dialog(this, book_, session_.CurBoekjaar);
    if (dialog.exec() != QDialog::Accepted) return;
    // The answers are copied out because the dialog is destroyed at the end of this block, before
    // the editor's own controls change.
    naam = dialog.Naam();
    nummer = dialog.Numbering().Nummer();
    running = dialog.Numbering().Volgnummer();
  }
  const TBronList& naar = NaarBronBox->List();
  // The new document gets the first source in the list of NaarBronBox, in the order that list has
  // now, or 0 when it is empty.
  const int firstNaar = naar.empty() ? 0 : naar.front().BronNr;
  edit_->New(naam, nummer, running, Shown(), firstNaar);
  FillTexts();
  if (OmschrCB->findText(QStr(naam), Qt::MatchFixedString) < 0) OmschrCB->addItem(QStr(naam));
  FillFields(edit_->Current());
  OmschrCB->setFocus();
}

// When Delete returns false, list and fields stay as they are. After a deletion the fields show
// whatever edit_ has made current, which may be no document at all.
void TEditDigiDocForm::Verwijder() {
  if (!edit_->Delete()) return;
  FillTexts();
  FillFields(edit_->Current());
}

// Picks a file and puts its link text in `field`. An empty field starts the dialog in the data
// folder; a filled one starts it on the linked file, in that file's folder. The old link stays
// when the user cancels or the new one is refused.
void TEditDigiDocForm::ChooseLink(QLineEdit* field) {
  const std::string link = StdStr(field->text());
  const std::string start = link.empty() ? std::string() : ResolveLinkPath(session_.DataFolder, link);
  const std::string chosen = ChooseLinkFile(start, start.empty() ? session_.DataFolder : AttachmentFolder(start));
  if (chosen.empty()) return;
  const std::string newLink = AttachmentLinkText(session_.DataFolder, chosen);
  // The field holds 200 characters of the book's code page: a longer link would be cut, and one
  // with a letter the code page lacks changed, to the name of another file.
  const int linkNr = field == Link1Ed ? 1 : field == Link2Ed ? 2 : 3;
  if (const std::string refused = DigiDocLinkRefusal(newLink, linkNr); !refused.empty()) {
    ShowWarning(refused);
    return;
  }
  field->setText(QStr(newLink));
}

void TEditDigiDocForm::OpenLinkOf(QLineEdit* field) {
  const std::string link = StdStr(field->text());
  if (!link.empty()) OpenLink(session_.DataFolder, link);
}

// Row 0 and an empty box are left alone. An empty result from edit_ means there is no new name to
// show.
void TEditDigiDocForm::RenameType() {
  if (TypeCB->currentIndex() <= 0) return;
  const std::string renamed = edit_->RenameType(StdStr(TypeCB->currentText()));
  if (renamed.empty()) return;
  // Changing the text in place keeps the row selected, so Shown gives the new name for the current
  // document without refilling the box.
  TypeCB->setItemText(TypeCB->currentIndex(), QStr(renamed));
  UpdateTypeButton();
}

// ---- The new-document dialog ------------------------------------------------------------------

TNewDigiDocForm::TNewDigiDocForm(QWidget* owner, const Book& book, int defaultYear)
    : TKZStandaardForm(owner, 0), numbering_(book, defaultYear) {
  setObjectName("NewDigiDocForm");
  setWindowTitle("Nieuw Digitaal Document");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  // The base form's bottom panel gives way to the OK and Cancel row added to the client area
  // below.
  if (StdFormBottomPanel) StdFormBottomPanel->hide();
  QWidget* area = ClientArea();
  auto* grid = new QGridLayout();
  grid->setContentsMargins(10, 8, 10, 4);
  NewItemCB = Named<QComboBox>(area, "NewItemCB");
  NewItemCB->setEditable(true);
  NewItemCB->setInsertPolicy(QComboBox::NoInsert);
  TStringList names;
  FillDigiDocNameList(book, names);
  // Comparing in upper case sorts without regard to case: "auto" comes before "Bank", whereas a
  // plain comparison puts capitals first.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return AnsiUpperCase(a) < AnsiUpperCase(b); });
  for (const std::string& n : names) NewItemCB->addItem(QStr(n));
  NewItemCB->setCurrentText("");
  JaarNrUD = Named<QSpinBox>(area, "JaarNrUD");
  JaarNrUD->setGroupSeparatorShown(false);
  JMRB = Named<QCheckBox>(area, "JMRB", "Jaar");
  VMRB = Named<QCheckBox>(area, "VMRB", "Volgnummer");
  grid->addWidget(new QLabel("Omschrijving", area), 0, 0);
  grid->addWidget(NewItemCB, 0, 1, 1, 3);
  grid->addWidget(new QLabel("Nummer", area), 1, 0);
  grid->addWidget(JaarNrUD, 1, 1);
  grid->addWidget(JMRB, 1, 2);
  grid->addWidget(VMRB, 1, 3);
  grid->setColumnStretch(1, 1);
  ClientLayout()->addLayout(grid);
  ClientLayout()->addLayout(NewOKCancelRow(area, "OKBut", "CancelBut", OKBut, CancelBut));
  OKBut->setDefault(true);
  resize(420, sizeHint().height());

  connect(OKBut, &QPushButton::clicked, this, [this]() { accept(); });
  connect(CancelBut, &QPushButton::clicked, this, [this]() { reject(); });
  // Check boxes do not exclude each other as radio buttons do. ShowNumbering therefore sets both
  // from numbering_ after a click, so clicking a ticked "Jaar" again does not leave both boxes
  // empty.
  connect(JMRB, &QCheckBox::clicked, this, [this]() {
    if (modeUpdating_) return;
    numbering_.ByYear();
    ShowNumbering();
  });
  connect(VMRB, &QCheckBox::clicked, this, [this]() {
    if (modeUpdating_) return;
    numbering_.Running();
    ShowNumbering();
  });
  // A name can be finished by leaving the edit line or by picking a list entry, so both signals
  // pass it to numbering_, which may then propose another number.
  connect(NewItemCB->lineEdit(), &QLineEdit::editingFinished, this, [this]() {
    numbering_.NameLeft(Naam());
    ShowNumbering();
  });
  connect(NewItemCB, qOverload<int>(&QComboBox::activated), this, [this]() {
    numbering_.NameLeft(Naam());
    ShowNumbering();
  });
}

std::string TNewDigiDocForm::Naam() const { return StdStr(NewItemCB->currentText()); }

// Copies numbering_ to the controls, replacing the number on screen. As in SetNumbering, the range
// goes before the value so that the old limits cannot clamp the new number.
void TNewDigiDocForm::ShowNumbering() {
  modeUpdating_ = true;
  JMRB->setChecked(!numbering_.Volgnummer());
  VMRB->setChecked(numbering_.Volgnummer());
  JaarNrUD->setRange(numbering_.Min(), numbering_.Max());
  JaarNrUD->setValue(numbering_.Nummer());
  modeUpdating_ = false;
}

void TNewDigiDocForm::FormShow() {
  TKZStandaardForm::FormShow();
  numbering_.ByYear();
  ShowNumbering();
  NewItemCB->setFocus();
}

// accept() ends up here, so a refused answer is stopped by returning without calling the base: the
// dialog stays open for another try. Cancelling skips the check.
void TNewDigiDocForm::done(int result) {
  if (result == QDialog::Accepted) {
    // The number on screen has to be handed over first, because Accept receives only the name.
    numbering_.SetNummer(JaarNrUD->value());
    if (!numbering_.Accept(Naam())) {
      NewItemCB->setFocus();
      return;
    }
  }
  TKZStandaardForm::done(result);
}

// ---- The launcher -------------------------------------------------------------------------------

void ShowDigiDoc(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender, int index) {
  HideFloatingWindows();
  TEditDigiDocForm form(owner, book, session, kalender, index);
  form.exec();
}

}  // namespace kv
