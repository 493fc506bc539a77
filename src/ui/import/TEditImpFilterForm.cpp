// The filter editor: its controls, the filter shown in them and collected from them, the sample
// and its preview, saving and opening filters, and the test import through "Importeer
// Overschrijving".
#include "ui/import/TEditImpFilterForm.h"

#include "ui/components/controls/NamedWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QVBoxLayout>
#include <initializer_list>
#include <filesystem>

#include "engine/core/KVRegional.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/import/KVImportTextFile.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/import/TGTImpFormParts.h"
#include "ui/import/TImpVanNaarBronForm.h"
#include "ui/platform/KVQtText.h"
#include "ui/components/controls/LargeWindow.h"

namespace kv {

namespace {

constexpr int kEditImpFilterTag = 9;
// Limits the sample lines kept for the memo and the preview. The test import gets the file name
// instead, so this limit does not apply to what is handed to it.
constexpr int kMemoLines = 100;

// "Importeer Overschrijving" as the test import's question.
class TVanNaarBronDialog final : public TFilterImportDialog {
public:
  TVanNaarBronDialog(Book& book, Session& session, QWidget* owner) : book_(book), session_(session), owner_(owner) {}
  // The description and both sources come in as suggestions and go out as the user's choice. They
  // are written back after OK; when the user skips or stops, the caller's values stay as they
  // were.
  TAnswer AskVanNaarBron(int year, TDateTime date, const std::string& bedrag, std::string& omschrijving, int& van,
                         int& naar) override {
    const TFormatSettings& fs = session_.Regional.UserFormatSettings;
    TImpVanNaarBronForm dlg(book_, session_, year,
                            {FormatDateTime(fs.ShortDateFormat, date, fs), bedrag, omschrijving, van, naar}, owner_);
    const int result = dlg.exec();
    // This result has to be tested first, because the next line takes everything other than
    // Accepted as skipping one transfer, and the import would then go on.
    if (result == TImpVanNaarBronForm::mrStopImport) return Stoppen;
    if (result != QDialog::Accepted) return NietImporteren;
    van = detail::BoxBron(dlg.VanBronBox);
    naar = detail::BoxBron(dlg.NaarBronBox);
    omschrijving = StdStr(dlg.Omschr->text());
    return Boeken;
  }

private:
  Book& book_;
  Session& session_;
  QWidget* owner_;
};

// Puts the caption in column col and a read-only field in the column after it, so one caption and
// field pair takes two grid columns. The field is returned for ShowPreview to fill.
QLineEdit* PreviewEdit(QGridLayout* g, QWidget* parent, int row, int col, const char* caption, const char* name) {
  g->addWidget(new QLabel(caption, parent), row, col);
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setReadOnly(true);
  g->addWidget(e, row, col + 1);
  return e;
}

// Gives the folder with a closing slash, or an empty string for a bare name: "/data/a.KIF" gives
// "/data/" and "a.KIF" gives "". StartFolder relies on the empty result to fall back on the data
// folder.
std::string FolderOf(const std::string& file) {
  const std::filesystem::path p(file);
  return p.has_parent_path() ? p.parent_path().string() + "/" : "";
}

}  // namespace

TFilterButtonBar::TFilterButtonBar(int tag, QWidget* parent) : QWidget(parent), tag_(tag) {
  setObjectName("PaintBox1");
}

void TFilterButtonBar::paintEvent(QPaintEvent*) {
  // An image without width or height is null and cannot be drawn on.
  if (size().isEmpty()) return;
  // The ribbon's gradient when the program draws its bars so (the bottom bar's own picture).
  QImage picture(size(), QImage::Format_RGB32);
  // The host draws into the picture and reports whether it did. When it did not, the picture is
  // dropped and the widget keeps its normal background; Painted remembers the outcome of the last
  // paint.
  Painted = FormHost().PaintBottomBar(picture, tag_);
  if (!Painted) return;
  QPainter p(this);
  p.drawImage(0, 0, picture);
}

// Makes a default filter and the controls; the remembered files and the field values follow in
// FormShow. The book and session are held by reference and must outlive the window.
TEditImpFilterForm::TEditImpFilterForm(Book& book, Session& session, const std::string& dataFolder, QWidget* owner)
    : TKZStandaardForm(owner, kEditImpFilterTag), book_(book), session_(session), dataFolder_(dataFolder) {
  MarkLargeWindow(this);
  setObjectName("EditImpFilterForm");
  setWindowTitle("Importeerfilter bewerken");
  Filter = NewImpFilter(session_.Regional.UserFormatSettings);
  // Escape asks first (FormKeyUp); the user's unsaved filter is not dropped by one key.
  CloseOnEscape = false;
  BuildControls();
  resize(980, 720);
}

// Asks before closing on Escape, and only when the option for it is on. The Escape test is made
// before the base class handles the key, as that handling may change the pending state. Repeats
// from a key held down do not count.
void TEditImpFilterForm::FormKeyUp(QKeyEvent* event) {
  const bool escape = event->key() == Qt::Key_Escape && EscapePending() && !event->isAutoRepeat();
  TKZStandaardForm::FormKeyUp(event);
  if (escape && book_.Opties.EscCloseOverzicht && AskConfirmation("Venster sluiten?")) reject();
}

// Stores the two file names and the state of the note for FormShow to read next time. A name that
// is too long is stored as empty instead of cut off, since a cut path would point to another file
// or none. A filter name of 148 bytes is kept and one of 149 is dropped; for the sample the last
// length kept is 149.
TEditImpFilterForm::~TEditImpFilterForm() {
  TEditFilterMemory memory;
  memory.SampleFile = SampleFileName.size() < 150 ? SampleFileName : "";
  memory.FilterFile = FilterFileName.size() < 149 ? FilterFileName : "";
  // isHidden tells whether the note itself was hidden. isVisible would not do here, because it is
  // also false for a shown note once the window around it is closed.
  memory.NoteHidden = NotePanel->isHidden();
  WriteEditFilterMemory(FormDataBuf, memory);
}

// Creates the controls first and connects the handlers at the end. Filling a control can send
// signals, and several handlers use other controls, which must exist by then.
void TEditImpFilterForm::BuildControls() {
  QWidget* area = ClientArea();
  ButtonBar = new TFilterButtonBar(Tag(), area);
  auto* top = new QHBoxLayout(ButtonBar);
  top->setContentsMargins(4, 3, 4, 3);
  ClientLayout()->addWidget(ButtonBar);
  const auto button = [&](QHBoxLayout* l, const char* caption, const char* name) {
    auto* b = new QPushButton(caption, l->parentWidget() ? l->parentWidget() : area);
    b->setObjectName(name);
    // Push buttons in a dialog are auto-default by themselves, so Enter in a field could otherwise
    // press one of these.
    b->setAutoDefault(false);
    l->addWidget(b);
    return b;
  };
  OpenSampleBut = button(top, "&Importbestand openen", "OpenSampleBut");
  OpenFilterBut = button(top, "&Filter openen", "OpenFilterBut");
  SaveFilterBut = button(top, "&Filter &bewaren", "SaveFilterBut");
  ResetBut = button(top, "Reset Filter", "ResetBut");
  StartImpBut = button(top, "&Start Importeren", "StartImpBut");
  top->addStretch();

  NotePanel = Named<QWidget>(area, "NotePanel");
  auto* note = new QHBoxLayout(NotePanel);
  NoteLab = new QLabel(QStr("Importeerfilters zijn bedoeld voor het importeren van overschrijvingen die niet met de "
                            "standaard importeerfuncties uit het Importeren menu ge\xC3\xAFmporteerd kunnen worden."),
                       NotePanel);
  NoteLab->setWordWrap(true);
  note->addWidget(NoteLab, 1);
  HideNoteBut = Named<QPushButton>(NotePanel, "HideNoteBut", "Verberg mededeling");
  note->addWidget(HideNoteBut);
  ClientLayout()->addWidget(NotePanel);

  auto* names = new QGridLayout();
  ClientLayout()->addLayout(names);
  names->addWidget(new QLabel("Filter:", area), 0, 0);
  FilterLab = Named<QLabel>(area, "FilterLab");
  names->addWidget(FilterLab, 0, 1);
  names->addWidget(new QLabel("Import bestand:", area), 1, 0);
  SampleLab = Named<QLabel>(area, "SampleLab");
  names->addWidget(SampleLab, 1, 1);
  names->setColumnStretch(1, 1);

  Memo1 = Named<QPlainTextEdit>(area, "Memo1");
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setMaximumHeight(150);
  ClientLayout()->addWidget(Memo1);
  auto* caret = new QHBoxLayout();
  ClientLayout()->addLayout(caret);
  RegelLab = Named<QLabel>(area, "RegelLab", "Regel:");
  PosLab = Named<QLabel>(area, "PosLab", "Positie:");
  caret->addWidget(RegelLab);
  caret->addWidget(PosLab);
  caret->addStretch();

  auto* middle = new QHBoxLayout();
  ClientLayout()->addLayout(middle);
  // Layout and columns.
  auto* layoutBox = new QGroupBox("Veldvolgorde", area);
  auto* lg = new QGridLayout(layoutBox);
  FWRB = Named<QRadioButton>(layoutBox, "FWRB", "Vaste lengte/ Fixed Width");
  DeLimRB = Named<QRadioButton>(layoutBox, "DeLimRB", "Teken gescheiden/ Delimited");
  lg->addWidget(DeLimRB, 0, 0, 1, 2);
  lg->addWidget(FWRB, 1, 0, 1, 2);
  // One character at most, because the filter keeps the separator as a single byte.
  SepEd = NamedEdit(layoutBox, "SepEd", 1);
  TabCB = Named<QCheckBox>(layoutBox, "TabCB", "Tab");
  lg->addWidget(SepEd, 2, 0);
  lg->addWidget(TabCB, 2, 1);
  ListBox1 = Named<QListWidget>(layoutBox, "ListBox1");
  lg->addWidget(ListBox1, 3, 0, 1, 2);
  UpBut = new QPushButton(QStr("\xE2\x86\x91"), layoutBox);
  UpBut->setObjectName("UpBut");
  DownBut = new QPushButton(QStr("\xE2\x86\x93"), layoutBox);
  DownBut->setObjectName("DownBut");
  LeegVeldBut = Named<QPushButton>(layoutBox, "LeegVeldBut", "Voeg leeg veld toe");
  VeldNrLab = Named<QLabel>(layoutBox, "VeldNrLab");
  lg->addWidget(UpBut, 4, 0);
  lg->addWidget(DownBut, 4, 1);
  lg->addWidget(LeegVeldBut, 5, 0);
  lg->addWidget(VeldNrLab, 5, 1);
  ComboBox1 = Named<QComboBox>(layoutBox, "ComboBox1");
  // Each item carries its kind number as data, as kinds start at 1 and box indexes at 0. The first
  // item added becomes the current one, which causes no handler call since the handler is
  // connected later.
  for (int k = 1; k <= kFilterKinds; ++k) ComboBox1->addItem(QStr(FilterKindName(k)), k);
  lg->addWidget(ComboBox1, 6, 0, 1, 2);
  lg->addWidget(new QLabel("Startpositie", layoutBox), 7, 0);
  ColSPosUD = NamedSpin(layoutBox, "ColSPosUD", 0, 9999);
  lg->addWidget(ColSPosUD, 7, 1);
  lg->addWidget(new QLabel("Eindpositie", layoutBox), 8, 0);
  ColEPosUD = NamedSpin(layoutBox, "ColEPosUD", 0, 9999);
  lg->addWidget(ColEPosUD, 8, 1);
  lg->addWidget(new QLabel("Start Regel", layoutBox), 9, 0);
  StartRegelUD = NamedSpin(layoutBox, "StartRegelUD", 0, 9999);
  lg->addWidget(StartRegelUD, 9, 1);
  middle->addWidget(layoutBox);

  // Options and the panels of the selected kind.
  auto* options = new QGroupBox(area);
  auto* og = new QVBoxLayout(options);
  DubbelCB = Named<QCheckBox>(options, "DubbelCB", "Verwijder dubbele spaties");
  LFCB = Named<QCheckBox>(options, "LFCB", "Verwijder LineFeeds (#10)");
  UTF16CB = Named<QCheckBox>(options, "UTF16CB", "UTF16 formaat");
  for (QWidget* w : {static_cast<QWidget*>(DubbelCB), static_cast<QWidget*>(LFCB), static_cast<QWidget*>(UTF16CB)})
    og->addWidget(w);
  // Makes a named panel inside the options box and returns its grid. The callers get the panel
  // itself from the grid's parentWidget and keep it, so that ShowKindPanels can show or hide it.
  const auto panel = [&](const char* name) {
    auto* p = new QWidget(options);
    p->setObjectName(name);
    og->addWidget(p);
    return new QGridLayout(p);
  };
  QGridLayout* vp = panel("ValutaPanel");
  ValutaPanel = vp->parentWidget();
  EuroCodeLab = new QLabel("Euro code", ValutaPanel);
  EuroCodeEd = NamedEdit(ValutaPanel, "EuroCodeEd", 10);
  vp->addWidget(new QLabel("Standaard valuta", ValutaPanel), 0, 0);
  EuroCB = new QCheckBox(QStr("\xE2\x82\xAC"), ValutaPanel);
  EuroCB->setObjectName("EuroCB");
  FlCB = Named<QCheckBox>(ValutaPanel, "FlCB", "Fl");
  vp->addWidget(EuroCB, 0, 1);
  vp->addWidget(FlCB, 0, 2);
  vp->addWidget(EuroCodeLab, 1, 0);
  vp->addWidget(EuroCodeEd, 1, 1, 1, 2);
  // A panel of one text field after its caption, with lines that explain it below them.
  const auto fieldPanel = [&](const char* name, QWidget*& p, const char* caption, const char* editName, int maxLength,
                              std::initializer_list<const char*> notes) {
    QGridLayout* g = panel(name);
    // p refers to the caller's member, so this line is what sets AfCodePanel or DatumPanel.
    p = g->parentWidget();
    g->addWidget(new QLabel(caption, p), 0, 0);
    QLineEdit* edit = NamedEdit(p, editName, maxLength);
    g->addWidget(edit, 0, 1);
    int row = 1;
    for (const char* note : notes) g->addWidget(new QLabel(note, p), row++, 0, 1, 2);
    return edit;
  };
  AfCodeEd = fieldPanel("AfCodePanel", AfCodePanel, "Af Code", "AfCodeEd", 10,
                        {"Elke andere code wordt als Plus Code gezien"});
  DatumFormaatEd = fieldPanel("DatumPanel", DatumPanel, "Speciaal Datum Formaat:", "DatumFormaatEd", 20,
                              {"yyyy=jaar, mm=maand, dd=dag", "of volgorde (v.b: DMY, YMD)"});
  QGridLayout* decp = panel("DecimaalPanel");
  DecimaalPanel = decp->parentWidget();
  decp->addWidget(new QLabel("Decimaal Teken", DecimaalPanel), 0, 0);
  AutoRB = Named<QRadioButton>(DecimaalPanel, "AutoRB", "Automatisch");
  PuntRB = Named<QRadioButton>(DecimaalPanel, "PuntRB", "Punt");
  KommaRB = Named<QRadioButton>(DecimaalPanel, "KommaRB", "Komma");
  decp->addWidget(AutoRB, 0, 1);
  decp->addWidget(PuntRB, 0, 2);
  decp->addWidget(KommaRB, 0, 3);
  QGridLayout* sp = panel("StdBronPanel");
  StdBronPanel = sp->parentWidget();
  StdBronLab = Named<QLabel>(StdBronPanel, "StdBronLab");
  StdBronEd = Named<QLineEdit>(StdBronPanel, "StdBronEd");
  // A child of the options box and not of StdBronPanel, so it stays in view when that panel is
  // hidden.
  VraagCB = Named<QCheckBox>(options, "VraagCB", "Vraag indien onbekend");
  sp->addWidget(StdBronLab, 0, 0);
  sp->addWidget(StdBronEd, 0, 1);
  og->addWidget(VraagCB);
  og->addStretch();
  middle->addWidget(options, 1);

  // The preview.
  auto* preview = new QGroupBox(area);
  auto* pg = new QGridLayout(preview);
  PreviewBut = Named<QPushButton>(preview, "PreviewBut", "Voorbeeld: Volgende regel");
  PreviewBut->setAutoDefault(false);
  pg->addWidget(PreviewBut, 0, 0, 1, 2);
  PrevDatum = PreviewEdit(pg, preview, 1, 0, "Datum", "PrevDatum");
  PrevBedrag = PreviewEdit(pg, preview, 2, 0, "Bedrag", "PrevBedrag");
  PrevOmschr = PreviewEdit(pg, preview, 3, 0, "Omschrijving", "PrevOmschr");
  PrevVan = PreviewEdit(pg, preview, 4, 0, "Vanbron", "PrevVan");
  PrevNaar = PreviewEdit(pg, preview, 5, 0, "Naarbron", "PrevNaar");
  PrevRelatie = PreviewEdit(pg, preview, 6, 0, "Relatie", "PrevRelatie");
  PrevCode = PreviewEdit(pg, preview, 7, 0, "Code", "PrevCode");
  PrevSaldo = PreviewEdit(pg, preview, 8, 0, "Saldo", "PrevSaldo");
  PrevIncassant = PreviewEdit(pg, preview, 9, 0, "Incassant", "PrevIncassant");
  PrevMachtiging = PreviewEdit(pg, preview, 10, 0, "Machtiging", "PrevMachtiging");
  PrevKenmerk = PreviewEdit(pg, preview, 11, 0, "Kenmerk", "PrevKenmerk");
  PrevOpmerking = PreviewEdit(pg, preview, 12, 0, "Opmerking", "PrevOpmerking");
  PrevAantal = PreviewEdit(pg, preview, 13, 0, "Aantal Aandelen", "PrevAantal");
  PrevKoers = PreviewEdit(pg, preview, 14, 0, "Koers", "PrevKoers");
  PrevKosten = PreviewEdit(pg, preview, 15, 0, "Kosten", "PrevKosten");
  middle->addWidget(preview, 1);

  CancelBut = Named<QPushButton>(StdFormBottomPanel, "CancelBut", "&Annuleren");
  BottomLayout()->addStretch();
  BottomLayout()->addWidget(CancelBut);

  // The handlers.
  connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);
  connect(HideNoteBut, &QPushButton::clicked, this, [this]() { NotePanel->hide(); });
  connect(ResetBut, &QPushButton::clicked, this, [this]() { ResetFilter(); });
  connect(OpenSampleBut, &QPushButton::clicked, this, [this]() {
    QFileDialog dlg(this, "Open Sample Import File", QStr(StartFolder(SampleFileName)));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setFileMode(QFileDialog::ExistingFile);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
    // The preview starts again only after a successful load.
    if (OpenSampleFile(StdStr(dlg.selectedFiles().first()))) {
      ShowNames();
      // EersteRegel counts from 1 and PreviewLine from 0: a first line of 3 gives index 2, and a
      // first line of 0 is held at index 0.
      PreviewLine = std::max(0, Filter.EersteRegel - 1);
      ShowPreview();
    }
  });
  connect(OpenFilterBut, &QPushButton::clicked, this, [this]() {
    QFileDialog dlg(this, "Open Kasvolo Import Filter", QStr(StartFolder(FilterFileName)));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setNameFilters({"Kasvolo Import Filters (*.KIF *.kif)", "Alle bestanden (*)"});
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
    OpenFilterFile(StdStr(dlg.selectedFiles().first()));
  });
  connect(SaveFilterBut, &QPushButton::clicked, this, [this]() {
    QFileDialog dlg(this, "Bewaar Kasvolo Import Filter", QStr(StartFolder(FilterFileName)));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setNameFilters({"Kasvolo Import Filters (*.KIF *.kif)", "Alle bestanden (*)"});
    dlg.setDefaultSuffix("KIF");
    // Proposes the current file, so saving again needs no new name.
    if (!FilterFileName.empty()) dlg.selectFile(QStr(FilterFileName));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
    SaveFilterAs(StdStr(dlg.selectedFiles().first()));
  });
  connect(PreviewBut, &QPushButton::clicked, this, [this]() {
    if (SampleFileName.empty() || memoLines_.isEmpty()) return;
    // The controls are collected first, so the preview uses the settings as they are on screen,
    // saved or not.
    CollectFilter();
    PreviewLine = NextPreviewLine(Filter, PreviewLine, static_cast<int>(memoLines_.size()));
    ShowPreview();
  });
  connect(StartImpBut, &QPushButton::clicked, this, [this]() { StartImport(); });
  // Shows the effect on the preview at once. The filling_ test is needed because FillFieldList
  // also sets this box: CollectFilter would then read controls that are not filled yet, such as
  // the start line, and put their old values into the filter.
  connect(DubbelCB, &QCheckBox::toggled, this, [this]() {
    if (filling_ || SampleFileName.empty()) return;
    CollectFilter();
    ShowPreview();
  });
  // The buttons exclude each other, so a switch toggles both and the update runs for each of them.
  for (QRadioButton* rb : {FWRB, DeLimRB})
    connect(rb, &QRadioButton::toggled, this, [this]() {
      if (!filling_) UpdateLayoutControls();
    });
  // Row -1 means no selection and empties the number; row 0 is shown as 1.
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
    VeldNrLab->setText(row >= 0 ? QString::number(row + 1) : QString());
    ShowKindPanels(SelectedKind());
  });
  // Moves the current field one place. A move past either end, or without a selection, does
  // nothing.
  const auto move = [this](int by) {
    const int row = ListBox1->currentRow();
    const int to = row + by;
    if (row < 0 || to < 0 || to >= ListBox1->count()) return;
    // Taking the item out shifts the rows after it, so inserting at the target index is right in
    // both directions: with A, B, C, moving A down leaves B, C and inserting at 1 gives B, A, C.
    // takeItem also hands over ownership, which insertItem gives back to the list.
    QListWidgetItem* item = ListBox1->takeItem(row);
    ListBox1->insertItem(to, item);
    ListBox1->setCurrentRow(to);
  };
  connect(UpBut, &QPushButton::clicked, this, [move]() { move(-1); });
  connect(DownBut, &QPushButton::clicked, this, [move]() { move(1); });
  connect(LeegVeldBut, &QPushButton::clicked, this, [this]() {
    // The filter has room for kFilterColumns columns, so a full list takes no more.
    if (ListBox1->count() >= kFilterColumns) return;
    // The empty field goes in before the selected row; with no selection it goes in at the top.
    const int row = std::max(0, ListBox1->currentRow());
    ListBox1->insertItem(row, QStr(FilterKindName(kLeegVeld)));
    ListBox1->setCurrentRow(row);
  });
  // Shows the start and end position stored for the chosen kind.
  connect(ComboBox1, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
    if (index < 0) return;
    positionKind_ = ComboBox1->itemData(index).toInt();
    const auto [first, end] = FilterPositions(Filter, positionKind_);
    // Without the guard, setting the first spin box would store a mixed pair: going from a kind at
    // 1 to 8 to one at 20 to 27, the new kind would briefly get 20 to 8, and that end would stay
    // in the filter. The earlier value is put back instead of false, so a fill already under way
    // keeps its guard.
    const bool was = filling_;
    filling_ = true;
    ColSPosUD->setValue(first);
    ColEPosUD->setValue(end);
    filling_ = was;
    ShowKindPanels(positionKind_);
  });
  // Writes both positions under the kind chosen last, whichever of the two spin boxes changed.
  const auto storePositions = [this]() {
    if (!filling_) SetFilterPositions(Filter, positionKind_, ColSPosUD->value(), ColEPosUD->value());
  };
  connect(ColSPosUD, qOverload<int>(&QSpinBox::valueChanged), this, storePositions);
  connect(ColEPosUD, qOverload<int>(&QSpinBox::valueChanged), this, storePositions);
  connect(StartRegelUD, qOverload<int>(&QSpinBox::valueChanged), this, [this](int value) {
    if (filling_) return;
    Filter.EersteRegel = value;
    // Moves the preview forward to the new first line when it stands before it: with a start line
    // of 5 an index of 2 becomes 4. A lower start line does not move the preview back.
    if (PreviewLine < value - 1) PreviewLine = std::max(0, value - 1);
  });
  // The euro code and the date format are stored when their field is left or Enter is pressed,
  // because CollectFilter does not read them.
  connect(EuroCodeEd, &QLineEdit::editingFinished, this, [this]() {
    Filter.EuroCode = UpperCase(StdStr(EuroCodeEd->text())).substr(0, 10);
  });
  connect(DatumFormaatEd, &QLineEdit::editingFinished, this, [this]() {
    Filter.DatumFormaat = StdStr(DatumFormaatEd->text()).substr(0, 20);
  });
  // The currency mode is 1 for euro, 0 for Fl and 2 when neither is ticked. The clicked signal is
  // used because setChecked does not send it, so FillFieldList can set both boxes without coming
  // back here.
  connect(EuroCB, &QCheckBox::clicked, this, [this](bool on) {
    Filter.ValutaModus = on ? 1 : 2;
    FillFieldList();
  });
  connect(FlCB, &QCheckBox::clicked, this, [this](bool on) {
    Filter.ValutaModus = on ? 0 : 2;
    FillFieldList();
  });
  connect(StdBronEd, &QLineEdit::editingFinished, this, [this]() { StoreStdBron(); });
  // Both boxes change how the bytes of the sample are read, so ticking one with a sample open
  // means reading the file again. Without a sample the tick simply counts at the next opening, and
  // unticking does not reload.
  const auto askReload = [this](QCheckBox* box, const char* question) {
    connect(box, &QCheckBox::toggled, this, [this, box, question](bool on) {
      if (filling_ || !on || SampleFileName.empty()) return;
      if (AskConfirmation(question)) {
        CollectFilter();
        OpenSampleFile(SampleFileName);
        ShowPreview();
      } else {
        // The tick is taken away without a signal, so the handler is not entered again.
        const QSignalBlocker block(box);
        box->setChecked(false);
      }
    });
  };
  askReload(UTF16CB, "Het Unicode UTF16 bestand wordt omgezet naar een ASCI bestand.Sommige speciale karkters kunnen "
                     "verloren gaan. Doorgaan?");
  askReload(LFCB, "Losse linefeed karakters (#10) worden uit het bestand verwijderd.Deze geven problemen bij het "
                  "inlezen van de regels. Doorgaan?");
  // Block and position count from 0 and are shown from 1. Without line wrapping a block is exactly
  // one line on screen. ShowPreview writes RegelLab as well, so that label shows whichever changed
  // last.
  connect(Memo1, &QPlainTextEdit::cursorPositionChanged, this, [this]() {
    const QTextCursor c = Memo1->textCursor();
    RegelLab->setText("Regel: " + QString::number(c.blockNumber() + 1));
    PosLab->setText("Positie: " + QString::number(c.positionInBlock() + 1));
  });
}

// Starts from a default filter and then restores what the destructor stored. The filter comes
// before the first preview, since both the first line and the reading of its columns depend on it.
void TEditImpFilterForm::FormShow() {
  TKZStandaardForm::FormShow();
  TEditFilterMemory memory;
  const bool remembered = ReadEditFilterMemory(FormDataBuf, memory);
  Filter = NewImpFilter(session_.Regional.UserFormatSettings);
  if (remembered) {
    NotePanel->setVisible(!memory.NoteHidden);
    // The name is taken over only when the file could be read, so FilterLab does not name a filter
    // that is not loaded.
    if (!memory.FilterFile.empty() && OpenFilter(memory.FilterFile, Filter)) FilterFileName = memory.FilterFile;
    if (!memory.SampleFile.empty()) OpenSampleFile(memory.SampleFile);
  }
  ShowNames();
  FillFieldList();
  PreviewLine = std::max(0, Filter.EersteRegel - 1);
  if (!SampleFileName.empty()) ShowPreview();
}

void TEditImpFilterForm::ShowNames() {
  FilterLab->setText(QStr(FilterFileName));
  SampleLab->setText(QStr(SampleFileName));
}

// File dialogs start where the current file is, or in the data folder when there is no file or its
// name has no folder.
std::string TEditImpFilterForm::StartFolder(const std::string& file) const {
  const std::string folder = FolderOf(file);
  return folder.empty() ? dataFolder_ : folder;
}

void TEditImpFilterForm::ResetFilter() {
  Filter = NewImpFilter(session_.Regional.UserFormatSettings);
  // With its signals blocked the box does not update positionKind_, so that is set by hand below.
  // Index 0 carries kind 1, and FillFieldList then shows the positions of that kind.
  const QSignalBlocker block(ComboBox1);
  ComboBox1->setCurrentIndex(0);
  positionKind_ = 1;
  FillFieldList();
}

// Copies the filter into the controls, the reverse of CollectFilter. While filling_ is set, the
// guarded handlers leave the filter alone; otherwise half-filled controls would be written back
// into it.
void TEditImpFilterForm::FillFieldList() {
  filling_ = true;
  ListBox1->clear();
  for (int kind : FilterColumnList(Filter)) ListBox1->addItem(QStr(FilterKindName(kind)));
  FWRB->setChecked(Filter.VasteLengte == 1);
  DeLimRB->setChecked(Filter.VasteLengte != 1);
  // Character 9 is the tab. It is shown as a tick with an empty separator field, since a tab would
  // be invisible there.
  TabCB->setChecked(Filter.Scheidingsteken == 9);
  SepEd->setText(Filter.Scheidingsteken == 9 ? QString() : QString(QChar(Filter.Scheidingsteken)));
  AfCodeEd->setText(QStr(Filter.AfCode));
  DubbelCB->setChecked(Filter.DubbeleSpaties == 1);
  const auto [first, end] = FilterPositions(Filter, positionKind_);
  ColSPosUD->setValue(first);
  ColEPosUD->setValue(end);
  StartRegelUD->setValue(Filter.EersteRegel);
  EuroCodeEd->setText(QStr(Filter.EuroCode));
  EuroCB->setChecked(Filter.ValutaModus == 1);
  FlCB->setChecked(Filter.ValutaModus == 0);
  // The euro code can be edited only in mode 2, where neither currency box is ticked.
  EuroCodeEd->setEnabled(Filter.ValutaModus == 2);
  EuroCodeLab->setEnabled(Filter.ValutaModus == 2);
  LFCB->setChecked(Filter.LineFeeds == 10);
  UTF16CB->setChecked(Filter.Utf16 == 1);
  VraagCB->setChecked(Filter.VraagBronnen == 1);
  DatumFormaatEd->setText(QStr(Filter.DatumFormaat));
  AutoRB->setChecked(Filter.DecimaalTeken == 0);
  PuntRB->setChecked(Filter.DecimaalTeken == 1);
  KommaRB->setChecked(Filter.DecimaalTeken == 2);
  filling_ = false;
  // The radio button handlers did nothing during the fill, so the enabled state and the panels are
  // brought up to date here.
  UpdateLayoutControls();
  if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);
}

// Copies the controls into the filter before a preview, a save or an import. Positions, euro code,
// date format, currency mode and standard sources are not read here, because their own handlers
// store them as they are edited. A new control needs a place here or such a handler.
void TEditImpFilterForm::CollectFilter() {
  Filter.VasteLengte = FWRB->isChecked() ? 1 : 0;
  const std::string sep = StdStr(SepEd->text());
  // The tab box wins over the field, and an empty field means a comma. With ";" typed and the tab
  // unticked, the byte of ";" is stored.
  Filter.Scheidingsteken = TabCB->isChecked() ? 9 : static_cast<uint8_t>(sep.empty() ? ',' : sep[0]);
  Filter.EersteRegel = StartRegelUD->value();
  Filter.AantalSoorten = kFilterKinds;
  Filter.AfCode = CutChars(StdStr(AfCodeEd->text()), 10);
  std::vector<int> kinds;
  // The list items hold no number, so the kind is found again from the displayed name. The texts
  // must therefore stay exactly those of FilterKindName.
  for (int i = 0; i < ListBox1->count(); ++i) kinds.push_back(FilterKindOfName(StdStr(ListBox1->item(i)->text())));
  CollectFilterColumns(Filter, kinds);
  Filter.DubbeleSpaties = DubbelCB->isChecked() ? 1 : 0;
  Filter.LineFeeds = LFCB->isChecked() ? 10 : 0;
  Filter.Utf16 = UTF16CB->isChecked() ? 1 : 0;
  Filter.VraagBronnen = VraagCB->isChecked() ? 1 : 0;
  Filter.Marker1 = 255;
  Filter.Marker2 = 255;
  // Neither point nor comma gives 0, the value FillFieldList shows as automatic.
  Filter.DecimaalTeken = PuntRB->isChecked() ? 1 : KommaRB->isChecked() ? 2 : 0;
}

// Fixed width works with positions per kind, delimited with the order of the list and a separator,
// so one set of controls is enabled and the other disabled. The selected kind comes from a
// different control in each layout, so the panels are chosen again.
void TEditImpFilterForm::UpdateLayoutControls() {
  const bool fixed = FWRB->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{ListBox1, UpBut, DownBut, LeegVeldBut, SepEd, TabCB})
    w->setEnabled(!fixed);
  for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, ColSPosUD, ColEPosUD}) w->setEnabled(fixed);
  ShowKindPanels(SelectedKind());
}

// In fixed width the kind comes from the combo box, in delimited from the selected list row.
// Without a selected row the result is 0, for which no kind panel is shown.
int TEditImpFilterForm::SelectedKind() const {
  if (FWRB->isChecked()) return positionKind_;
  const QListWidgetItem* item = ListBox1->currentItem();
  return item ? FilterKindOfName(StdStr(item->text())) : 0;
}

// Shows the panel that belongs to the kind and hides the others: kind 17 shows the decimal sign,
// kind 10 the Af code. SetStdBronFields asks SelectedKind itself and does not use the argument.
void TEditImpFilterForm::ShowKindPanels(int kind) {
  ValutaPanel->setVisible(kind == 9);
  AfCodePanel->setVisible(kind == 10);
  DatumPanel->setVisible(kind == 1);
  DecimaalPanel->setVisible(kind == 2 || kind == 17 || kind == 18 || kind == 21);
  SetStdBronFields();
}

void TEditImpFilterForm::SetStdBronFields() {
  const int kind = SelectedKind();
  const bool shown = kind >= 11 && kind <= 14;
  StdBronPanel->setVisible(shown);
  if (!shown) return;
  static const char* const labels[] = {"Standard Vanbron", "Standard Naarbron", "Standard Vanbron-nummer",
                                       "Standard Naarbron-nummer"};
  // Kinds 11 to 14 map to entries 0 to 3, so kind 13 takes entry 2, "Standard Vanbron-nummer". The
  // early return above keeps the index within the table.
  StdBronLab->setText(labels[kind - 11]);
  switch (kind) {
    case 11: StdBronEd->setText(QStr(Filter.StdVanBron)); break;
    case 12: StdBronEd->setText(QStr(Filter.StdNaarBron)); break;
    case 13: StdBronEd->setText(QString::number(Filter.StdVanBronNr)); break;
    // Only kind 14 can arrive here, given the range test above.
    default: StdBronEd->setText(QString::number(Filter.StdNaarBronNr)); break;
  }
}

// Writes the shared field into the member that belongs to the selected kind. Names are cut to 40
// characters; for a number that is refused, the stored one stays.
void TEditImpFilterForm::StoreStdBron() {
  const int kind = SelectedKind();
  const std::string text = StdStr(StdBronEd->text());
  if (kind == 11) Filter.StdVanBron = CutChars(text, 40);
  if (kind == 12) Filter.StdNaarBron = CutChars(text, 40);
  if (kind == 13 || kind == 14) {
    double nr = 0;
    const std::string label = TrimRight(StdStr(StdBronLab->text()));
    // The caption serves as the field's name, with "Bron" when it is empty. The upper limit is the
    // largest 32-bit int, so the cast after it cannot overflow, and Whole asks for a number
    // without decimals.
    if (!ReadNumberField(text, {.Name = label.empty() ? std::string("Bron") : label, .Min = 0, .Max = 2147483647,
                                .Whole = true},
                         session_.Regional.UserFormatSettings, nr))
      return;
    (kind == 13 ? Filter.StdVanBronNr : Filter.StdNaarBronNr) = static_cast<int>(nr);
  }
}

// Reads the sample into the memo and memoLines_. An empty SampleFileName means that no sample is
// open, which the other methods test, so each failure clears it.
bool TEditImpFilterForm::OpenSampleFile(const std::string& fileName) {
  std::error_code ec;
  // With the error code, exists does not throw; a path that cannot be checked counts as missing.
  if (!std::filesystem::exists(fileName, ec)) {
    SampleFileName.clear();
    return false;
  }
  try {
    std::string bytes = ReadImportFileBytes(fileName);
    // The order matters: UTF-16 uses at least two bytes per character, so conversion comes before
    // the steps that look at single bytes. Loose line feeds go before the split, which could
    // otherwise break a record in two.
    if (UTF16CB->isChecked()) ConvertUTF16(bytes);
    if (LFCB->isChecked()) RemoveChr10fromfile(bytes);
    StripBomBytes(bytes);
    const std::vector<std::string> lines = SplitImportLines(bytes);
    memoLines_.clear();
    for (std::size_t i = 0; i < lines.size() && i < static_cast<std::size_t>(kMemoLines); ++i)
      memoLines_ << QStr(lines[i]);
    Memo1->setPlainText(memoLines_.join('\n'));
    Memo1->moveCursor(QTextCursor::Start);
    // Set after everything that can throw while reading, so a name here means its lines are
    // loaded.
    SampleFileName = fileName;
    return true;
  } catch (const std::exception& e) {
    // Report before clearing: on a reload fileName refers to SampleFileName itself, and the
    // message would otherwise get an empty name.
    ReportError(ekRead, "KVEditImpFilter", "OpenSampleFile", e.what(), fileName);
    SampleFileName.clear();
    return false;
  }
}

bool TEditImpFilterForm::OpenFilterFile(const std::string& fileName) {
  // Reads into a copy, so a file that cannot be opened leaves the current filter, its name and the
  // controls as they were.
  ImpFilterRec f = Filter;
  if (!OpenFilter(fileName, f)) return false;
  Filter = f;
  FilterFileName = fileName;
  ShowNames();
  FillFieldList();
  return true;
}

bool TEditImpFilterForm::SaveFilterAs(const std::string& fileName) {
  CollectFilter();
  // The new name is taken over only after a successful save. The filter itself has by then been
  // collected from the controls, whatever the outcome.
  if (!SaveFilter(fileName, Filter)) return false;
  FilterFileName = fileName;
  ShowNames();
  return true;
}

// Runs one sample line through the current filter and shows the result. It uses Filter as it
// stands, so a caller that wants the values on screen calls CollectFilter first.
void TEditImpFilterForm::ShowPreview() {
  if (memoLines_.isEmpty()) return;
  PreviewLine = std::clamp(PreviewLine, 0, static_cast<int>(memoLines_.size()) - 1);
  RegelLab->setText("Regel: " + QString::number(PreviewLine + 1));
  // A new record for each preview, so no field of the line shown before is left in it.
  TFilterLine t;
  ImportLine(book_, session_, Filter, StdStr(memoLines_[PreviewLine]), t);
  const TFilterPreview p = FilterPreview(book_, session_, t);
  // Pairs each field with its text in p. The pointers refer to the local p, so the table cannot be
  // kept beyond this call.
  const std::pair<QLineEdit*, const std::string*> fields[] = {
      {PrevDatum, &p.Datum},         {PrevBedrag, &p.Bedrag},   {PrevOmschr, &p.Omschrijving},
      {PrevVan, &p.VanBron},         {PrevNaar, &p.NaarBron},   {PrevRelatie, &p.Relatie},
      {PrevCode, &p.Code},           {PrevSaldo, &p.Saldo},     {PrevIncassant, &p.Incassant},
      {PrevMachtiging, &p.Machtiging}, {PrevKenmerk, &p.Kenmerk}, {PrevOpmerking, &p.Opmerking},
      {PrevAantal, &p.Aantal},       {PrevKoers, &p.Koers},     {PrevKosten, &p.Kosten}};
  for (const auto& [edit, text] : fields) edit->setText(QStr(*text));
}

// Imports the whole sample file by name with the settings on screen, asking through
// TVanNaarBronDialog where needed. Without a sample it warns and the window stays open.
void TEditImpFilterForm::StartImport() {
  if (SampleFileName.empty()) {
    ShowWarning("Er is geen \"Import bestand\" opgegeven!");
    return;
  }
  CollectFilter();
  TVanNaarBronDialog dialog(book_, session_, this);
  ImportResult = StartFilterImport(book_, session_, Filter, SampleFileName, dialog);
  // Set before the window closes and without looking at ImportResult, so it tells that an import
  // was run, not how it ended.
  Imported = true;
  accept();
}

// Returns whether a test import was run and does not use the result of exec. The form lives on the
// stack, so its destructor stores the remembered files on the way out, also after a cancel.
bool ShowEditImpFilterForm(Book& book, Session& session, const std::string& dataFolder, QWidget* owner) {
  TEditImpFilterForm form(book, session, dataFolder, owner);
  form.exec();
  return form.Imported;
}

}  // namespace kv
