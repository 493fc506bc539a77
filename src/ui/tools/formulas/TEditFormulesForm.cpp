/*
 * Edits the formulas of one book year: their names, the look of their worksheet buttons and the
 * lines they are calculated from. ShowFormula loads a formula into the working copies look_ and
 * lines_, the handlers change those or the controls, and StoreShown writes them to the book when
 * the user presses OK or goes to another formula. Making and deleting a formula act on the book at
 * once. FormulaIndex 0 means that no formula is shown. While fillingLine_ is set, the line
 * handlers take changes in the controls as the window's own and leave the line alone.
 */
#include "ui/tools/formulas/TEditFormulesForm.h"

#include "ui/components/controls/EditFields.h"
#include "ui/components/controls/NamedWidgets.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QKeyEvent>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/components/grid/KVCellValue.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZFormules.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/core/records/KVFontRecord.h"
#include "engine/storage/KZYearButtonStyles.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "ui/components/controls/HexaColorPicker_Dialog.h"
#include "ui/components/controls/KVKalenderQt.h"
#include "ui/components/controls/RecordFontDialog.h"
#include "ui/components/controls/EnterAsTab.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/TBronTreeDropDown.h"
#include "ui/components/controls/TEnterdate.h"
#include "ui/components/controls/TNBGroupBut.h"
#include "ui/components/controls/TPictureControls.h"
#include "ui/components/controls/TYearSelector.h"
#include "ui/platform/QtCanvas.h"
#include "ui/platform/KVQtText.h"
#include "ui/storage/YearButtonStyleQt.h"
#include "ui/tools/choosers/KZChoosersQt.h"
#include "ui/tools/launchers/KZLaunchersQt.h"
#include "ui/tools/choosers/TKiesBelfForm.h"

namespace kv {

namespace {

// The module name that goes with the errors reported from this window.
const char* const kEditFormulesModule = "KV_Formules";
// The values of FormulaTerm::Type. The engine gets the same numbers through FormulaFiguresOffered,
// so they cannot be renumbered here alone. The type also decides how SaldoType is read: as the
// kind of number for kFormulesGetal, as the figure asked for with the other three.
enum : uint8_t { kFormulesBron = 1, kFormulesGroep = 2, kFormulesFonds = 3, kFormulesGetal = 4 };

QString FormulesQ(const std::string& s) { return QString::fromStdString(s); }

// The up-down of the day count: only its two arrows; the count is typed in the field beside it.
class TFormulesUpDown : public QSpinBox {
public:
  // Without focus of its own, a click on an arrow leaves the keyboard in the count field beside
  // it.
  explicit TFormulesUpDown(QWidget* parent) : QSpinBox(parent) {
    lineEdit()->hide();
    setFocusPolicy(Qt::NoFocus);
    setFixedWidth(18);
  }
};

// The small list window "Kopieer formule".
class TCopyFormulaForm : public TKZStandaardForm {
public:
  // OK and a double click both accept without looking at the selection, so the caller has to test
  // for a current item.
  TCopyFormulaForm(QWidget* owner, const std::vector<std::string>& entries) : TKZStandaardForm(owner, 0) {
    setObjectName("CopyFormulaForm");
    setWindowTitle("Kopieer formule");
    StdFormBottomPanel->hide();
    ClientLayout()->addWidget(new QLabel("  Selecteer de te kopieren formule en klik op OK", this));
    FormulaList = Named<QListWidget>(this, "FormulaList");
    for (const std::string& e : entries) FormulaList->addItem(FormulesQ(e));
    ClientLayout()->addWidget(FormulaList, 1);
    auto* buttons = new QHBoxLayout;
    auto* ok = Named<QPushButton>(this, "OKBut", "&OK");
    auto* cancel = Named<QPushButton>(this, "CancelBut", "&Annuleren");
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    ClientLayout()->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this]() { accept(); });
    connect(cancel, &QPushButton::clicked, this, [this]() { reject(); });
    connect(FormulaList, &QListWidget::itemDoubleClicked, this, [this]() { accept(); });
    resize(360, 420);
  }
  QListWidget* FormulaList = nullptr;
};

}  // namespace

// Returns 0 when the window is cancelled, when no entry is selected and when the chosen text leads
// to no formula. The entry is looked up by its text, so CopyFormulaEntries and FormulaOfCopyEntry
// must agree on how an entry is written.
int ChooseFormulaToCopy(QWidget* owner, const Book& book, int shown) {
  TCopyFormulaForm form(owner, CopyFormulaEntries(book, shown));
  if (form.exec() != QDialog::Accepted || !form.FormulaList->currentItem()) return 0;
  return std::max(0, FormulaOfCopyEntry(book, StdStr(form.FormulaList->currentItem()->text())));
}

void ShowFormuleEditorWindow(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender,
                             int formula, bool doDelete, bool doNew, int year) {
  HideFloatingWindows();
  // An existing formula brings its own year, whatever `year` says; `year` counts only when the
  // number is not valid, as for a new formula. A year of 0 or less becomes the current book year
  // in the constructor.
  const int editYear = book.Formules.Valid(formula) ? book.Formules[formula].Jaar : year;
  TEditFormulesForm form(book, session, kalender, formula, editYear, doDelete, doNew, owner);
  form.exec();
}

// Creates, places and connects the controls. Their contents depend on the year and the formula and
// are filled in FormShow, while DoDelete and DoNew wait until the window is shown.
TEditFormulesForm::TEditFormulesForm(Book& book, Session& session, const TKalenderContext& kalender, int formula,
                                     int year, bool doDelete, bool doNew, QWidget* owner)
    : TRecordEditorForm(owner, 0, book, session, "EditFormulesForm"), FormulaIndex(formula),
      EditYear(year > 0 ? year : session.CurBoekjaar), DoDelete(doDelete), DoNew(doNew) {
  setProperty("HelpContext", kHelpContext);
  // The four buttons for the type of a line and the three for its date end up under one parent,
  // where Qt would make them a single exclusive group. With that switched off, ShowLine sets the
  // state of each button from the line.
  const auto radio = [this](const char* name, const char* text) {
    auto* b = Named<QRadioButton>(this, name, text);
    b->setAutoExclusive(false);
    return b;
  };

  // The formula and its look.
  QHBoxLayout* nav = NewStepRowAround("OmschrComboBox", "PrevBut", "NextBut", OmschrComboBox);
  OmschrEd = NamedEdit(this, "OmschrEd", 40);
  ShowAsButtonCB = Named<QCheckBox>(this, "ShowAsButtonCB", "Toon als button");
  SubPagCB = Named<QComboBox>(this, "SubPagCB");
  Button5 = Named<QPushButton>(this, "Button5", "&Achtergrondkleur");
  Button6 = Named<QPushButton>(this, "Button6", "&Font");
  WidthCB = Named<QCheckBox>(this, "WidthCB", "Breedte button");
  WidthUD = NewWidthUpDown();
  Pictures = NewPictureControls([this]() { UpdateLook(); });
  Copybut = Named<QPushButton>(this, "Copybut", "&Uiterlijk kopiëren");
  DecUD = Named<QSpinBox>(this, "DecUD");
  DecUD->setRange(0, 6);
  AltUnitCB = Named<QCheckBox>(this, "AltUnitCB", "Andere eenheid");
  EenhEd = NamedEdit(this, "EenhEd", 10);
  Panel1 = Named<QWidget>(this, "Panel1");
  Panel1->setAutoFillBackground(true);
  VBBut = new TNBGroupBut(Panel1);
  VBBut->setObjectName("VBBut");
  VBBut->SetFormulaMarker(true);
  VBBut->Loaded();

  // The lines.
  FormList = Named<QListWidget>(this, "FormList");
  ErrorLabel = Named<QLabel>(this, "ErrorLabel");
  ErrorLabel->setStyleSheet("color: red");
  ErrorLabel->setWordWrap(true);
  Button7 = Named<QPushButton>(this, "Button7", "Regel invoegen");
  Button8 = Named<QPushButton>(this, "Button8", "Regel verwijderen");
  Button10 = Named<QPushButton>(this, "Button10", "Formule invoegen");
  LinePanel = Named<QGroupBox>(this, "LinePanel", "Regel");
  BronRB = radio("BronRB", "Bron");
  GroepRB = radio("GroepRB", "Groep");
  BelfRB = radio("BelfRB", "Beleggingsfonds");
  ConstRB = radio("ConstRB", "Getal");
  BronCB = new TBronBox(this);
  BronCB->setObjectName("BronCB");
  BronTree = new TBronTreeDropDown(book_, this);
  BronTree->setObjectName("BronTree");
  GroepCB = Named<QComboBox>(this, "GroepCB");
  BelfCB = Named<QComboBox>(this, "BelfCB");
  ConstCB = Named<QComboBox>(this, "ConstCB");
  // Added in order from 1, so the entry at index i stands for kind i + 1. The handlers and
  // ShowLine count on this shift.
  for (uint8_t k = 1; k <= 7; ++k) ConstCB->addItem(FormulesQ(FormulaNumberKindName(k)));
  ConstEd = NumberField(NamedEdit(this, "ConstEd", 12));
  ConstLabel = Named<QLabel>(this, "ConstLabel", "Getal");
  STypeCB = Named<QComboBox>(this, "STypeCB");
  HOCB = Named<QCheckBox>(this, "HOCB", "(");
  HSCB = Named<QCheckBox>(this, "HSCB", ")");
  TTypeCB = Named<QComboBox>(this, "TTypeCB");
  // The same shift as for the kinds of number: index 0 is operator 1 and index 4 is operator 5.
  for (uint8_t op = 1; op <= 5; ++op) TTypeCB->addItem(FormulesQ(FormulaOperatorText(op)));
  HDateRB = radio("HDateRB", "Huidige Datum");
  DateYearRB = radio("DateYearRB", "Op datum");
  DVDRB = radio("DVDRB", "Dag v.d. maand");
  YearSelector = new TYearSelector(session_.Clock(), this);
  YearSelector->setObjectName("YearSelector");
  DateEd = new TEnterdate(kalender, this);
  DateEd->setObjectName("DateEd");
  DateLabel = new QLabel(QString::fromUtf8("Kies een datum \xC2\xBB\xC2\xBB\xC2\xBB"), this);
  DateLabel->setObjectName("DateLabel");
  HJCB = Named<QCheckBox>(this, "HJCB", "Datum in boekjaar");
  DeltaDEd = NamedEdit(this, "DeltaDEd", 3);
  DeltaDEd->setFixedWidth(48);
  DeltaDUD = new TFormulesUpDown(this);
  DeltaDUD->setObjectName("DeltaDUD");
  // 366 is the limit for a count of days; it is lowered to 31 while a line holds a day of the
  // month.
  DeltaDUD->setRange(0, 366);
  QHBoxLayout* bottom = NewButtonRow(true);
  OKBut->setDefault(true);

  auto* look = new QGridLayout;
  // The returned row is the first one below the controls, where the preview goes.
  int row = AddGridRows(look, this,
                        {{"Naam", OmschrEd},
                         {ShowAsButtonCB, SubPagCB},
                         {Button5, Button6},
                         {WidthCB, WidthUD},
                         {Pictures->PicCB, Pictures->ChangePicBut},
                         {Pictures->TransBMPCB, Pictures->BMPimportBut},
                         {Copybut, nullptr},
                         {"Decimalen", DecUD},
                         {AltUnitCB, EenhEd}});
  auto* preview = new QHBoxLayout(Panel1);
  preview->setContentsMargins(12, 12, 12, 12);
  preview->addWidget(VBBut, 0, Qt::AlignCenter);
  Panel1->setMinimumHeight(90);
  look->addWidget(Panel1, row++, 0, 1, 2);
  // The empty row under the preview takes the spare height, which keeps the rows above it
  // together.
  look->setRowStretch(row, 1);

  auto* lineGrid = new QGridLayout(LinePanel);
  // In the grid below, `row` goes up with the last control placed on a row, so a control put in
  // between must come before that one.
  row = 0;
  lineGrid->addWidget(BronRB, row, 0);
  auto* bron = new QHBoxLayout;
  bron->addWidget(BronCB, 1);
  bron->addWidget(BronTree);
  lineGrid->addLayout(bron, row++, 1, 1, 2);
  lineGrid->addWidget(GroepRB, row, 0);
  lineGrid->addWidget(GroepCB, row++, 1, 1, 2);
  lineGrid->addWidget(BelfRB, row, 0);
  lineGrid->addWidget(BelfCB, row++, 1, 1, 2);
  lineGrid->addWidget(ConstRB, row, 0);
  lineGrid->addWidget(ConstCB, row, 1);
  auto* number = new QHBoxLayout;
  number->addWidget(ConstLabel);
  number->addWidget(ConstEd, 1);
  lineGrid->addLayout(number, row++, 2);
  lineGrid->addWidget(STypeCB, row++, 1, 1, 2);
  lineGrid->addWidget(HDateRB, row, 0);
  auto* dayCount = new QHBoxLayout;
  dayCount->setSpacing(0);
  dayCount->addWidget(DeltaDEd);
  dayCount->addWidget(DeltaDUD);
  dayCount->addStretch();
  lineGrid->addLayout(dayCount, row, 1);
  lineGrid->addWidget(DVDRB, row++, 2);
  lineGrid->addWidget(DateYearRB, row, 0);
  auto* dated = new QHBoxLayout;
  dated->addWidget(YearSelector);
  dated->addWidget(DateLabel);
  dated->addStretch();
  lineGrid->addLayout(dated, row, 1);
  lineGrid->addWidget(DateEd, row++, 2);
  lineGrid->addWidget(HJCB, row++, 1, 1, 2);
  lineGrid->addWidget(HOCB, row, 0);
  lineGrid->addWidget(TTypeCB, row, 1);
  lineGrid->addWidget(HSCB, row++, 2);

  auto* lineButtons = new QHBoxLayout;
  lineButtons->addWidget(Button7);
  lineButtons->addWidget(Button8);
  lineButtons->addWidget(Button10);
  auto* lines = new QVBoxLayout;
  lines->addWidget(FormList, 1);
  lines->addWidget(ErrorLabel);
  lines->addLayout(lineButtons);
  lines->addWidget(LinePanel);
  auto* middle = new QHBoxLayout;
  middle->addLayout(look);
  middle->addLayout(lines, 1);
  ClientLayout()->addLayout(nav);
  ClientLayout()->addLayout(middle, 1);
  ClientLayout()->addLayout(bottom);
  resize(900, 640);

  ConnectRecordRows(
      OmschrComboBox, [this]() { ChooseFormula(StdStr(OmschrComboBox->currentText())); },
      [this]() { NieuwButClick(); }, [this]() { DelButClick(); }, [this]() { OKButClick(); });
  // The preview takes a new name when the field is left or Enter is pressed, but the unit below at
  // each key.
  connect(OmschrEd, &QLineEdit::editingFinished, this, [this]() { UpdateLook(); });
  connect(EenhEd, &QLineEdit::textEdited, this, [this]() { UpdateLook(); });
  connect(DecUD, qOverload<int>(&QSpinBox::valueChanged), this, [this]() { UpdateLook(); });
  connect(ShowAsButtonCB, &QCheckBox::clicked, this, [this]() { UpdateLook(); });
  connect(AltUnitCB, &QCheckBox::clicked, this, [this]() { UpdateLook(); });
  connect(WidthCB, &QCheckBox::clicked, this, [this]() {
    UpdateLook();
    // Cleared: the width the preview takes by itself is offered for the next time.
    if (!WidthCB->isChecked()) {
      // UpdateLook has just let the preview size itself, so its width is now the natural one. The
      // blocker keeps this setValue from starting UpdateLook once more.
      const QSignalBlocker quiet(WidthUD);
      WidthUD->setValue(std::clamp(VBBut->width(), WidthUD->minimum(), WidthUD->maximum()));
    }
  });
  connect(WidthUD, qOverload<int>(&QSpinBox::valueChanged), this, [this]() { UpdateLook(); });
  connect(Button5, &QPushButton::clicked, this, [this]() {
    // The colour, like the font below, is held in look_ and in no control, so it is changed there
    // directly and ReadLook leaves it alone.
    if (SelectButtonColor(look_.Kleur, book_.Tables.CustomColors, this)) UpdateLook();
  });
  connect(Button6, &QPushButton::clicked, this, [this]() {
    if (ChooseButtonFont(this, look_.Font)) UpdateLook();
  });
  connect(Copybut, &QPushButton::clicked, this, [this]() { CopyLook(); });
  connect(FormList, &QListWidget::currentRowChanged, this, [this](int r) {
    // Row -1 is reported when the list has no current row, for instance while it is being cleared.
    if (fillingLine_ || r < 0) return;
    // The number of the line shown is mended before another line is shown.
    if (!ConstantTaken()) {
      // The list has already moved to the clicked row. It is put back on the line still shown,
      // under the flag so that this move does not come back here as a choice of the user.
      fillingLine_ = true;
      FormList->setCurrentRow(lines_.CurLine - 1);
      fillingLine_ = false;
      return;
    }
    // List rows count from 0 and formula lines from 1.
    SelectLine(r + 1);
  });
  connect(Button7, &QPushButton::clicked, this, [this]() { InsertLine(); });
  connect(Button8, &QPushButton::clicked, this, [this]() { DeleteLine(); });
  connect(Button10, &QPushButton::clicked, this, [this]() { InsertFormula(); });

  // The line's handlers; none runs while the window fills the controls.
  const auto onLine = [this](auto&& change) {
    // Wraps a change of one term into a complete handler: it finds the current line, applies the
    // change and has LineChanged show the result. On the "<Nieuwe regel>" entry Cur() gives null
    // and nothing happens.
    return [this, change]() {
      FormulaTerm* t = Cur();
      if (fillingLine_ || !t) return;
      change(*t);
      LineChanged();
    };
  };
  const auto typeClick = [this, onLine](uint8_t type) {
    return onLine([this, type](FormulaTerm& t) {
      // The new type at once takes what stands in its own box, so the line does not keep a number
      // that belonged to the old type. For a number, an empty choice (index -1) gives kind 1.
      t.Type = type;
      switch (type) {
        case kFormulesBron: t.TypeNummer = BronCB->BronNrSelected(); break;
        case kFormulesGroep: t.TypeNummer = FindGroepByName(book_, StdStr(GroepCB->currentText()), EditYear); break;
        case kFormulesFonds: t.TypeNummer = FindBelfondsByName(book_, StdStr(BelfCB->currentText())); break;
        default: t.SaldoType = static_cast<uint8_t>(std::max(0, ConstCB->currentIndex()) + 1); break;
      }
      // The figure is kept when the new type offers it too; otherwise the line gets the first one
      // offered. This relies on FormulaFiguresOffered returning at least one figure for each of
      // these types.
      if (type != kFormulesGetal) {
        const std::vector<uint8_t> offered = FormulaFiguresOffered(type);
        if (std::find(offered.begin(), offered.end(), t.SaldoType) == offered.end()) t.SaldoType = offered.front();
      }
    });
  };
  connect(BronRB, &QRadioButton::clicked, this, typeClick(kFormulesBron));
  connect(GroepRB, &QRadioButton::clicked, this, typeClick(kFormulesGroep));
  connect(BelfRB, &QRadioButton::clicked, this, typeClick(kFormulesFonds));
  connect(ConstRB, &QRadioButton::clicked, this, typeClick(kFormulesGetal));
  // A source chosen in the box, or in the tree, which hands it to the box.
  const auto sourceChosen = onLine([this](FormulaTerm& t) { t.TypeNummer = BronCB->BronNrSelected(); });
  // The box and the tree show the same source. Whichever is used, the box has the final word: the
  // tree takes its number from it, and the line is then set from the box.
  BronCB->OnChange = [this, sourceChosen]() {
    BronTree->BronSelected = BronCB->BronNrSelected();
    sourceChosen();
  };
  BronTree->OnSelectionChanged = [this, sourceChosen](int nr) {
    BronCB->SetBronNrSelected(nr);
    BronTree->BronSelected = BronCB->BronNrSelected();
    sourceChosen();
  };
  // `activated` comes only from a choice by the user, not from setCurrentIndex. The name is looked
  // up in the formula's year, the year the box was filled for.
  connect(GroepCB, &QComboBox::activated, this, onLine([this](FormulaTerm& t) {
            t.TypeNummer = FindGroepByName(book_, StdStr(GroepCB->currentText()), EditYear);
          }));
  connect(BelfCB, &QComboBox::activated, this, onLine([this](FormulaTerm& t) {
            t.TypeNummer = FindBelfondsByName(book_, StdStr(BelfCB->currentText()));
          }));
  connect(ConstCB, &QComboBox::activated, this, onLine([this](FormulaTerm& t) {
            t.SaldoType = static_cast<uint8_t>(ConstCB->currentIndex() + 1);
          }));
  connect(ConstEd, &QLineEdit::textEdited, this, [this]() {
    // What is typed stays as typed (the line is not shown again over it). A text that is no
    // number leaves the constant as it was, and is refused when the formula is stored or another
    // line is shown.
    FormulaTerm* t = Cur();
    double v = 0;
    if (fillingLine_ || !t || Trim(StdStr(ConstEd->text())).empty() ||
        !ParseNumber(StdStr(ConstEd->text()), v, false, session_.Regional.UserFormatSettings))
      return;
    t->Constante = v;
    if (QListWidgetItem* item = FormList->item(lines_.CurLine - 1))
      item->setText(FormulesQ(FormulaTermToText(book_, session_, *t)));
    UpdateErrorLabel();
  });
  connect(STypeCB, &QComboBox::activated, this, onLine([this](FormulaTerm& t) {
            const std::vector<uint8_t> offered = FormulaFiguresOffered(t.Type);
            const int i = STypeCB->currentIndex();
            // The figures offered need not be consecutive, so the index is looked up in the list
            // that LayoutLinePanel filled the box from, instead of being counted from 1 as with
            // the other two boxes.
            if (i >= 0 && i < static_cast<int>(offered.size())) t.SaldoType = offered[static_cast<std::size_t>(i)];
          }));
  connect(TTypeCB, &QComboBox::activated, this, onLine([this](FormulaTerm& t) {
            t.Bewerkingsteken = static_cast<uint8_t>(TTypeCB->currentIndex() + 1);
          }));
  connect(HOCB, &QCheckBox::clicked, this, onLine([this](FormulaTerm& t) { t.HaakjeOpen = HOCB->isChecked(); }));
  connect(HSCB, &QCheckBox::clicked, this, onLine([this](FormulaTerm& t) { t.HaakjeSluiten = HSCB->isChecked(); }));
  const auto relative = [this, onLine](bool dayOfMonth) {
    return onLine([this, dayOfMonth](FormulaTerm& t) {
      // Year 0 marks a line without a fixed date. For figure 8 the sign of Constante then tells
      // the two choices apart: a count of 10 is stored as -10 for "Over x dagen" and as 10 for
      // "Dag v.d. maand". A day of the month is at least 1, since 0 would be read as a count of
      // days.
      t.Jaar = 0;
      if (t.Type != kFormulesGetal && t.SaldoType == 8) {
        DeltaDUD->setMaximum(dayOfMonth ? 31 : 366);
        t.Constante = dayOfMonth ? std::max(1, DeltaDUD->value()) : -DeltaDUD->value();
      }
    });
  };
  connect(HDateRB, &QRadioButton::clicked, this, relative(false));
  connect(DVDRB, &QRadioButton::clicked, this, relative(true));
  connect(DateYearRB, &QRadioButton::clicked, this, onLine([this](FormulaTerm& t) {
            // A line that already has a date, or -1 for the formula's year, keeps it. The click
            // may have cleared the button, as it is not exclusive, but LineChanged sets it again
            // from the line. Otherwise the line starts on today's date.
            if (t.Jaar != 0) return;
            int y = 0, m = 0, d = 0;
            DecodeDate(session_.Today(), y, m, d);
            t.Jaar = static_cast<int16_t>(y);
            t.Maand = static_cast<uint16_t>(m);
            t.Dag = static_cast<uint16_t>(d);
          }));
  // Only the year changes; the month and day stored in the line stay as they were.
  YearSelector->OnClick = onLine([this](FormulaTerm& t) { t.Jaar = static_cast<int16_t>(YearSelector->Yearsel()); });
  // A date typed or picked in the calendar; "Datum in boekjaar" keeps only its day and month.
  const auto dateChosen = onLine([this](FormulaTerm& t) {
    // 15 March 2023 is stored as year 2023, month 3, day 15, or with "Datum in boekjaar" ticked as
    // year -1 with the same month and day.
    int y = 0, m = 0, d = 0;
    DecodeDate(DateEd->DateEntered(), y, m, d);
    t.Jaar = HJCB->isChecked() ? -1 : static_cast<int16_t>(y);
    t.Maand = static_cast<uint16_t>(m);
    t.Dag = static_cast<uint16_t>(d);
  });
  DateEd->OnDateChanged = [dateChosen](TDateTime) { dateChosen(); };
  // Leaving the field puts a date out of bounds back within them: the line takes the date shown.
  DateEd->OnExit = [this, dateChosen]() {
    const FormulaTerm* t = Cur();
    if (t && t->Jaar != 0 && DateOf(DateEd->DateEntered()) != LineDate(*t)) dateChosen();
  };
  // Ticking or clearing leaves the date shown as it is, when it lies in the formula's year:
  // LineDate reads -1 as EditYear, and clearing the box stores EditYear itself.
  connect(HJCB, &QCheckBox::clicked, this,
          onLine([this](FormulaTerm& t) { t.Jaar = HJCB->isChecked() ? -1 : static_cast<int16_t>(EditYear); }));
  connect(DeltaDUD, qOverload<int>(&QSpinBox::valueChanged), this, [this]() { DeltaClick(); });

  InstallEnterAsTab(this, {OmschrComboBox, OmschrEd, SubPagCB});
  // Each flag is cleared before its question opens, so showing the window again does not ask a
  // second time. With both set, the deletion comes first.
  RunOnceShown([this]() {
    if (DoDelete) {
      DoDelete = false;
      DelButClick();
    }
    if (DoNew) {
      DoNew = false;
      NieuwButClick();
    }
  });
}

// Fills what depends on the book and the year: limits, lists, the style of the preview and the
// names. ShowFormula comes last, because it selects entries in the boxes filled before it. An
// exception is reported here and does not leave the event.
void TEditFormulesForm::FormShow() {
  TRecordEditorForm::FormShow();
  CloseOnEscape = true;
  try {
    setWindowTitle("Formules " + QString::number(EditYear));
    YearSelector->SetEndYear(book_.LastBoekjaar);
    YearSelector->SetStartYear(book_.FirstBoekjaar);
    YearSelector->SetEndYear(book_.LastBoekjaar);
    DateEd->SetMinDate(EncodeDate(book_.FirstBoekjaar, 1, 1));
    DateEd->SetMaxDate(EncodeDate(book_.LastBoekjaar, 12, 31));
    DateEd->SetFixedYear(EditYear);
    // The sources of the year, in the display options all source boxes share; the tree shows
    // the same year.
    BuildBronList(book_, session_, BronCB->List(), EditYear);
    BronCB->InitWithSettings(CurrentBronIndex(book_, session_), book_.Opties);
    BronTree->DisplayYear = EditYear;
    BronTree->BronSelected = BronCB->BronNrSelected();
    TStringList names;
    FillGroepList(book_, names, EditYear, false, false);
    GroepCB->clear();
    for (const std::string& n : names) GroepCB->addItem(FormulesQ(n));
    // The group chosen here is what a line gets when it is switched to "Groep", because that click
    // reads the box. The investment fund below works the same way.
    if (const int g = CurrentGroepIndex(book_, EditYear); book_.Groepen.Valid(g))
      GroepCB->setCurrentIndex(GroepCB->findText(FormulesQ(book_.Groepen[g].Naam), Qt::MatchFixedString));
    FillBelfondsList(book_, names, EditYear);
    BelfCB->clear();
    for (const std::string& n : names) BelfCB->addItem(FormulesQ(n));
    if (const int fonds = FirstBelfondsIndex(book_, session_); book_.Belfondsen.Valid(fonds))
      BelfCB->setCurrentIndex(BelfCB->findText(FormulesQ(book_.Belfondsen[fonds].Naam), Qt::MatchFixedString));
    ConstEd->setText("0");
    FillSubPageBox(SubPagCB);
    // The preview looks as the button will on the worksheet of its year, on the worksheet's colour.
    const TYearButtonStyle style = YearButtonStyleOf(book_.Tables, EditYear);
    ApplyYearButtonStyle(*VBBut, style);
    QPalette sheet = Panel1->palette();
    sheet.setColor(QPalette::Window, ToQColor(static_cast<TColor>(style.BackgroundColor), SystemColorsFromPalette(palette())));
    Panel1->setPalette(sheet);
    if (EditYear == session_.CurBoekjaar)
      ShowAsButtonCB->setToolTip(
          "Alleen actief indien het jaar van de formule gelijk is aan het actieve boekjaar.");
    OmschrComboBox->clear();
    for (const std::string& n : FormulaNamesOfYear(book_, EditYear)) OmschrComboBox->addItem(FormulesQ(n));
    // A formula that does not exist or belongs to another year is replaced by the first name in
    // the list, or by 0 when the year has no formulas.
    if (!book_.Formules.Valid(FormulaIndex) || book_.Formules[FormulaIndex].Jaar != EditYear)
      FormulaIndex = OmschrComboBox->count() > 0
                         ? std::max(0, FindFormulaByName(book_, StdStr(OmschrComboBox->itemText(0)), EditYear))
                         : 0;
    ShowFormula(FormulaIndex);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kEditFormulesModule, "FormShow", e.what());
  }
}

// Runs for the arrows and, through DeltaDEdKeyUp, for a typed count. The field follows the up-down
// even while a line is being filled in, but the line is changed only outside that. A count of 7 is
// stored as 7 with "Dag v.d. maand" chosen and as -7 otherwise, the signs ShowLine reads back.
void TEditFormulesForm::DeltaClick() {
  DeltaDEd->setText(QString::number(DeltaDUD->value()));
  FormulaTerm* t = Cur();
  if (fillingLine_ || !t) return;
  t->Constante = DVDRB->isChecked() ? DeltaDUD->value() : -DeltaDUD->value();
  LineChanged();
}

// Takes the typed count after a key is released. An empty field is no whole number either and
// gives the same warning, with the line left as it was.
void TEditFormulesForm::DeltaDEdKeyUp() {
  bool whole = false;
  const int typed = DeltaDEd->text().trimmed().toInt(&whole);
  if (!whole) {
    ShowWarning("Geen getal ingevoerd!");
    return;
  }
  // A number outside the limits is brought back within them: 400 becomes 366, or 31 for a day of
  // the month. DeltaClick then writes the accepted number into the field.
  const int position = std::clamp(typed, DeltaDUD->minimum(), DeltaDUD->maximum());
  {
    // Blocked, and followed by a direct call of DeltaClick, so the change is handled exactly once.
    // Without the call, a value equal to the old one would give no signal and the field would keep
    // the text as typed.
    const QSignalBlocker quiet(DeltaDUD);
    DeltaDUD->setValue(position);
  }
  DeltaClick();
}

void TEditFormulesForm::FormKeyUp(QKeyEvent* event) {
  TKZStandaardForm::FormKeyUp(event);
  // The count field has no key handler of its own, so the form passes its key releases on. Those
  // that come from a key being held down are skipped.
  if (QApplication::focusWidget() == DeltaDEd && !event->isAutoRepeat()) DeltaDEdKeyUp();
}

// The current line in the working copy, or null on "<Nieuwe regel>" and when the formula has no
// lines. The pointer leads into lines_, so do not keep it across a call that loads, inserts or
// deletes lines.
FormulaTerm* TEditFormulesForm::Cur() { return lines_.IsLine(lines_.CurLine) ? &lines_.Line(lines_.CurLine) : nullptr; }

// Replaces look_ and lines_ by what the book holds, and with them any change not yet stored; a
// caller that wants to keep those calls StoreShown first. A number that is not valid shows the
// empty state.
void TEditFormulesForm::ShowFormula(int n) {
  FormulaIndex = book_.Formules.Valid(n) ? n : 0;
  look_ = LoadFormulaLook(book_, FormulaIndex);
  lines_ = LoadFormulaLines(book_, FormulaIndex);
  const bool valid = FormulaIndex > 0;
  // This silences the line handlers. UpdateLook can still run halfway, from DecUD or WidthUD, but
  // it only reads the controls and look_, and the call at the end finds them complete.
  fillingLine_ = true;
  OmschrEd->setText(FormulesQ(look_.Naam));
  ShowSubPage(SubPagCB, look_.SubPagina);
  // With no formula shown the box reads as a new formula will be (a button on the worksheet of
  // the current book year) and takes no click: naming a formula does not turn it under the user,
  // whose next click then does what the box showed it would.
  const bool buttonYear = EditYear == session_.CurBoekjaar;
  ShowAsButtonCB->setChecked(valid ? look_.Button : buttonYear);
  ShowAsButtonCB->setEnabled(valid && buttonYear);
  WidthCB->setChecked(valid && look_.WidthOn);
  WidthUD->setValue(look_.Width);
  Pictures->Show(look_.Picture);
  DecUD->setValue(look_.Decimalen);
  AltUnitCB->setChecked(valid && look_.GebruikEenheid);
  EenhEd->setText(FormulesQ(look_.Eenheid));
  fillingLine_ = false;
  // The name list is not among these, so with no formula shown the user can still choose one. The
  // controls of the button's look are left to UpdateLook, which also depends on "Toon als button".
  for (QWidget* w : std::initializer_list<QWidget*>{OmschrEd, Copybut, DecUD, AltUnitCB, EenhEd, FormList, Button7,
                                                    Button8, Button10, DelBut, OKBut})
    w->setEnabled(valid);
  if (valid) SelectListName(OmschrComboBox, look_.Naam);
  UpdateLook();
  RebuildLineList();
}

// Gathers the look from the controls just before it is stored. The colour and the font are not
// read, because look_ already has them.
void TEditFormulesForm::ReadLook() {
  look_.Naam = StdStr(OmschrEd->text());
  look_.Button = ShowAsButtonCB->isChecked();
  look_.SubPagina = ChosenSubPage(SubPagCB);
  look_.WidthOn = WidthCB->isChecked();
  look_.Width = WidthUD->value();
  look_.Picture = Pictures->Choice();
  look_.Decimalen = DecUD->value();
  look_.GebruikEenheid = AltUnitCB->isChecked();
  look_.Eenheid = StdStr(EenhEd->text());
}

// Brings the controls of the look and the preview in line with what is now entered. It writes
// neither look_ nor the book, so it can run after any change.
void TEditFormulesForm::UpdateLook() {
  const bool valid = FormulaIndex > 0;
  const bool button = valid && ShowAsButtonCB->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{SubPagCB, Button5, Button6, WidthCB}) w->setEnabled(button);
  WidthUD->setEnabled(button && WidthCB->isChecked());
  Pictures->SetLookEnabled(button);
  EenhEd->setVisible(AltUnitCB->isChecked());
  Panel1->setVisible(button);
  // Lifts the fixed size that the previous call ended with; otherwise the button could not take a
  // new width.
  VBBut->setMinimumSize(0, 0);
  VBBut->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  VBBut->BeginUpdate();
  VBBut->SetLine1(StdStr(OmschrEd->text()));
  VBBut->SetLine2(AltUnitCB->isChecked() ? StdStr(EenhEd->text()) : std::string());
  VBBut->SetColor(static_cast<TColor>(look_.Kleur));
  VBBut->SetLine1Font(FontOfRecord(look_.Font));
  VBBut->SetDigits(static_cast<uint8_t>(DecUD->value()));
  // The preview shows the stored formula's value of its year, when it can be worked out.
  double value = 0;
  if (valid) {
    const WFormula& f = book_.Formules[FormulaIndex];
    // Keeps the count within the array of terms, whatever number the book holds, so the span
    // passed on stays inside it.
    const int terms = std::clamp(f.TermCount, 0, WFormula::kMaxTerms);
    // Code 0 means that no error was found; only then is the formula calculated, and otherwise the
    // preview shows 0. The check is on the stored terms, so a line changed in this window does not
    // count until it has been stored.
    if (CheckFormula(book_, {f.Terms.data(), static_cast<std::size_t>(terms)}, terms, EditYear) == 0)
      value = CalcFormulaForYear(book_, session_, FormulaIndex, EditYear);
  }
  VBBut->SetBedrag(value);
  VBBut->SetAutoSize(!WidthCB->isChecked());
  if (WidthCB->isChecked()) VBBut->resize(WidthUD->value(), VBBut->height());
  ShowPictureFile(VBBut, Pictures);
  VBBut->EndUpdate();
  // Fixed only after EndUpdate, when the button has its final size, so that the layout does not
  // stretch it.
  VBBut->setFixedSize(VBBut->size());
  VBBut->SetBMPTransparent(Pictures->Choice().Transparent);
}

// Fills the list from lines_ with one entry more than there are lines: 3 lines give 4 rows, and
// CurLine 4 then means "<Nieuwe regel>". Needed after any insertion or deletion, as the rows below
// it shift.
void TEditFormulesForm::RebuildLineList() {
  fillingLine_ = true;
  FormList->clear();
  for (int n = 1; n <= lines_.Count; ++n) FormList->addItem(FormulesQ(FormulaTermToText(book_, session_, lines_.Line(n))));
  FormList->addItem("<Nieuwe regel>");
  fillingLine_ = false;
  // Without lines there is nothing to edit, so the line panel is switched off and CurLine becomes
  // 0.
  if (lines_.Count == 0) {
    lines_.CurLine = 0;
    LinePanel->setEnabled(false);
  } else {
    // With 3 lines, positions 1 to 4 are kept; any other goes back to the first line.
    if (lines_.CurLine > lines_.Count + 1 || lines_.CurLine < 1) lines_.CurLine = 1;
    SelectLine(lines_.CurLine);
  }
  UpdateErrorLabel();
}

// Makes line n the current one and keeps n between 1 and the "<Nieuwe regel>" position. On that
// last entry the panel is disabled and goes on showing the line before it.
void TEditFormulesForm::SelectLine(int n) {
  lines_.CurLine = std::clamp(n, 1, lines_.Count + 1);
  fillingLine_ = true;
  FormList->setCurrentRow(lines_.CurLine - 1);
  fillingLine_ = false;
  LinePanel->setEnabled(lines_.IsLine(lines_.CurLine) && FormulaIndex > 0);
  if (lines_.IsLine(lines_.CurLine)) ShowLine(lines_.CurLine);
}

// Copies a line into the controls. Of the four boxes for the type, only the one of the line's own
// type is set; the others keep their last choice, which a later click on their button takes over.
void TEditFormulesForm::ShowLine(int n) {
  if (!lines_.IsLine(n)) return;
  fillingLine_ = true;
  const FormulaTerm& t = lines_.Line(n);
  HOCB->setChecked(t.HaakjeOpen);
  HSCB->setChecked(t.HaakjeSluiten);
  BronRB->setChecked(t.Type == kFormulesBron);
  GroepRB->setChecked(t.Type == kFormulesGroep);
  BelfRB->setChecked(t.Type == kFormulesFonds);
  ConstRB->setChecked(t.Type == kFormulesGetal);
  if (t.Type == kFormulesBron) {
    BronCB->SelectBron(t.TypeNummer);
    BronTree->BronSelected = t.TypeNummer;
  }
  // A group that no longer exists leaves the box empty, while the line keeps its number. The same
  // goes for the fund below.
  if (t.Type == kFormulesGroep)
    GroepCB->setCurrentIndex(book_.Groepen.Valid(t.TypeNummer)
                                 ? GroepCB->findText(FormulesQ(book_.Groepen[t.TypeNummer].Naam), Qt::MatchFixedString)
                                 : -1);
  if (t.Type == kFormulesFonds)
    BelfCB->setCurrentIndex(book_.Belfondsen.Valid(t.TypeNummer)
                                ? BelfCB->findText(FormulesQ(book_.Belfondsen[t.TypeNummer].Naam), Qt::MatchFixedString)
                                : -1);
  if (t.Type == kFormulesGetal) {
    // Only the box is kept within its entries: a kind of 0 shows the first one, but the line
    // itself is not changed.
    ConstCB->setCurrentIndex(std::clamp<int>(t.SaldoType, 1, 7) - 1);
    ConstEd->setText(FormulesQ(FloatToStr(t.Constante, session_.Regional.UserFormatSettings)));
  }
  TTypeCB->setCurrentIndex(std::clamp<int>(t.Bewerkingsteken, 1, 5) - 1);
  HJCB->setChecked(t.Jaar == -1);
  ShowLineDate(t);
  const bool dayOfMonth = t.Constante > 0;
  // Set before HDateRB, whose state is derived from it. With year 0 and figure 8, Constante 15 is
  // the 15th of the month and -15 a count of 15 days. The type is tested too, because for a number
  // Constante is its value and may be positive as well.
  DVDRB->setChecked(t.Jaar == 0 && dayOfMonth && t.SaldoType == 8 && t.Type != kFormulesGetal);
  HDateRB->setChecked(t.Jaar == 0 && !DVDRB->isChecked());
  DateYearRB->setChecked(t.Jaar != 0);
  // The limit goes before the value: a count of 200 shown after a day of the month would otherwise
  // be cut to 31.
  DeltaDUD->setMaximum(dayOfMonth ? 31 : 366);
  DeltaDUD->setValue(static_cast<int>(std::lround(std::fabs(t.Constante))));
  // Set here as well, because the up-down gives no signal when its value stays the same.
  DeltaDEd->setText(QString::number(DeltaDUD->value()));
  LayoutLinePanel();
  fillingLine_ = false;
}

// The date the field shows for a line. Years 0 and -1 stand for the formula's year, and a missing
// month or day becomes 1: year -1 with month 0 and day 0 in a formula of 2024 gives 1 January
// 2024.
TDateTime TEditFormulesForm::LineDate(const FormulaTerm& t) const {
  const int year = t.Jaar > 0 ? t.Jaar : EditYear;
  return SafeEncodeDate(year, std::clamp<int>(t.Maand, 1, 12), std::max<int>(1, t.Dag));
}

// The date field and the year selector show the line's date and year; "Datum in boekjaar" (year
// -1) keeps the field on the formula's own year, otherwise it spans the book years.
void TEditFormulesForm::ShowLineDate(const FormulaTerm& t) {
  DateEd->SetFixedYear(EditYear);
  DateEd->SetUseFixedYear(t.Jaar == -1);
  if (t.Jaar != -1) {
    DateEd->SetMinDate(EncodeDate(book_.FirstBoekjaar, 1, 1));
    DateEd->SetMaxDate(EncodeDate(book_.LastBoekjaar, 12, 31));
  }
  // A line with year 0 gets a date here too, but LayoutLinePanel then hides or disables the field.
  DateEd->SetDateEntered(LineDate(t));
  YearSelector->SetYearsel(t.Jaar > 0 ? t.Jaar : EditYear);
}

// Decides which controls the current line needs, first by its type and then by its kind of number
// or its figure. Figures up to 4 need a year, 5 to 7 a date, and the rest a date, a count of days
// or a day of the month. The radio buttons for the date are shared by these cases and get other
// captions.
void TEditFormulesForm::LayoutLinePanel() {
  const FormulaTerm* t = Cur();
  if (!t) return;
  // The flag is put back as it was found, because ShowLine calls this while it is still filling
  // the controls.
  const bool was = fillingLine_;
  fillingLine_ = true;
  BronCB->setEnabled(t->Type == kFormulesBron);
  BronTree->setEnabled(t->Type == kFormulesBron);
  GroepCB->setEnabled(t->Type == kFormulesGroep);
  BelfCB->setEnabled(t->Type == kFormulesFonds);
  ConstCB->setEnabled(t->Type == kFormulesGetal);
  if (t->Type == kFormulesGetal) {
    const uint8_t kind = t->SaldoType;
    STypeCB->hide();
    YearSelector->hide();
    DVDRB->hide();
    DeltaDUD->hide();
    DeltaDEd->hide();
    // Only kind 1 has a value to type in; kinds 2 to 5 go with a date.
    ConstEd->setVisible(kind == 1);
    ConstLabel->setVisible(kind == 1);
    const bool dated = kind >= 2 && kind <= 5;
    HDateRB->setVisible(dated);
    DateYearRB->setVisible(dated);
    DateEd->setVisible(dated);
    DateLabel->setVisible(dated);
    HJCB->setVisible(kind == 2);
    if (!dated) {
      // The possessions' totals and a plain number have no date to choose.
      HDateRB->setChecked(false);
      DateYearRB->setChecked(false);
    }
    HDateRB->setText("Huidige Datum");
    DateYearRB->setText("Op datum");
    DateEd->setEnabled(t->Jaar != 0);
    HJCB->setEnabled(t->Jaar != 0);
  } else {
    ConstEd->hide();
    ConstLabel->hide();
    DateLabel->hide();
    STypeCB->show();
    // Clearing and refilling moves the current index, so the figure of the line is selected again
    // from the same list.
    STypeCB->clear();
    const std::vector<uint8_t> offered = FormulaFiguresOffered(t->Type);
    for (uint8_t f : offered) STypeCB->addItem(FormulesQ(FormulaFigureName(f)));
    const auto it = std::find(offered.begin(), offered.end(), t->SaldoType);
    STypeCB->setCurrentIndex(it == offered.end() ? 0 : static_cast<int>(it - offered.begin()));
    // When the type does not offer the line's figure, the box and the layout use the first one
    // offered. The line keeps its own SaldoType until the user makes a choice.
    const uint8_t figure = it == offered.end() ? offered.front() : *it;
    HDateRB->show();
    DateYearRB->show();
    if (figure <= 4) {
      HDateRB->setText("Boekjaar");
      DateYearRB->setText("In jaar");
      YearSelector->show();
      DateEd->hide();
      HJCB->hide();
      DVDRB->hide();
      DeltaDUD->hide();
      DeltaDEd->hide();
      // With "Boekjaar" chosen the year is 0 and the selector only shows the formula's year; it
      // opens when "In jaar" is chosen.
      YearSelector->setEnabled(t->Jaar != 0);
    } else if (figure <= 7) {
      HDateRB->setText("Huidige Datum");
      DateYearRB->setText("Op datum");
      YearSelector->hide();
      DateEd->show();
      HJCB->show();
      DVDRB->hide();
      DeltaDUD->hide();
      DeltaDEd->hide();
      DateEd->setEnabled(t->Jaar != 0);
      HJCB->setEnabled(t->Jaar != 0);
    } else {
      HDateRB->setText("Over x dagen");
      DateYearRB->setText("Op datum");
      YearSelector->hide();
      DVDRB->show();
      // With year 0 the count field is in sight, shared by "Over x dagen" and "Dag v.d. maand";
      // with a fixed date the date field takes its place.
      DeltaDUD->setVisible(t->Jaar == 0);
      DeltaDEd->setVisible(t->Jaar == 0);
      DateEd->setVisible(t->Jaar != 0);
      DateEd->setEnabled(true);
      HJCB->setVisible(t->Jaar != 0);
    }
  }
  fillingLine_ = was;
}

// Follows each change of a line through its handlers: the text in the list, the controls and the
// message are renewed. Showing the line again also sets the radio buttons right, since a click
// changes just the one that was clicked.
void TEditFormulesForm::LineChanged() {
  if (QListWidgetItem* item = FormList->item(lines_.CurLine - 1); item && Cur())
    item->setText(FormulesQ(FormulaTermToText(book_, session_, *Cur())));
  ShowLine(lines_.CurLine);
  UpdateErrorLabel();
}

// Checks the working copy, so the message follows the lines before they are stored. It only
// informs: StoreShown does not look at it.
void TEditFormulesForm::UpdateErrorLabel() {
  const uint8_t code = CheckFormula(book_, lines_.InUse(), lines_.Count, EditYear);
  ErrorLabel->setText(FormulesQ(FormulaErrorText(code)));
}

// Tells whether the number field can be left. The value read here is dropped, because typing has
// already put it in the line; what matters is a text that is no number, which the line did not
// take. For kinds without a visible field, the text is the one ShowLine wrote.
bool TEditFormulesForm::ConstantTaken() {
  const FormulaTerm* t = Cur();
  if (!t || t->Type != kFormulesGetal) return true;
  double v = 0;
  if (!ReadNumberField(StdStr(ConstEd->text()), {.Name = "Getal", .Decimals = 8}, session_.Regional.UserFormatSettings, v)) {
    ConstEd->setFocus();
    return false;
  }
  return true;
}

// Writes look_ and lines_ to the book. False means that nothing is shown, that the number typed is
// refused or that StoreFormula refuses; OKButClick and ChooseFormula then stay with this formula.
bool TEditFormulesForm::StoreShown() {
  if (FormulaIndex <= 0) return false;
  if (!ConstantTaken()) return false;
  ReadLook();
  // Taken before storing, because storing can change the name while the list still has the old
  // one. The new entry is read back from the book and not from the field.
  const std::string before = book_.Formules[FormulaIndex].Naam;
  if (!StoreFormula(book_, FormulaIndex, EditYear, look_, lines_)) return false;
  const int i = OmschrComboBox->findText(FormulesQ(before), Qt::MatchFixedString);
  if (i >= 0) OmschrComboBox->setItemText(i, FormulesQ(book_.Formules[FormulaIndex].Naam));
  return true;
}

// The formula shown is stored before another is loaded; if that fails, the window does not move
// on.
void TEditFormulesForm::ChooseFormula(const std::string& naam) {
  if (FormulaIndex <= 0 || StoreShown()) {
    const int f = FindFormulaByName(book_, naam, EditYear);
    if (f > 0) ShowFormula(f);
  }
  // The box already has the name the user picked. This puts it back on the formula really shown
  // when storing was refused or the name was not found.
  if (FormulaIndex > 0) SelectListName(OmschrComboBox, book_.Formules[FormulaIndex].Naam);
}

void TEditFormulesForm::OKButClick() {
  // With no formula shown there is nothing to store and the window just closes; a refused store
  // keeps it open.
  if (FormulaIndex > 0 && !StoreShown()) return;
  accept();
}

void TEditFormulesForm::NieuwButClick() {
  // The new formula is made and shown while the question still stands (a name refused is told
  // and the question stays): a click on the window that follows OK at once is the new formula's.
  std::string naam;
  AskNewItemName(this, book_, naam, "Geef een naam voor de nieuwe Formule", "Nieuwe Formule",
                 "Kies een bestaande Formulenaam uit de dropdown box om een Formule in dit boekjaar te activeren",
                 nkFormule, EditYear, [this](const std::string& typed) {
                   try {
                     // Returning false keeps the question open for another name, true closes it.
                     // The name is checked without the spaces around it and is also stored that
                     // way.
                     const std::string name = Trim(typed);
                     const std::string refusal = NewFormulaNameRefusal(book_, EditYear, name);
                     if (!refusal.empty()) {
                       ShowWarning(refusal);
                       return false;
                     }
                     // The formula shown so far is written first, because ShowFormula below loads
                     // look_ and lines_ anew.
                     if (FormulaIndex > 0) StoreShown();
                     const int f = NewFormula(book_, session_, EditYear, name);
                     // The list stays sorted; ShowFormula selects the new name.
                     OmschrComboBox->clear();
                     for (const std::string& n : FormulaNamesOfYear(book_, EditYear))
                       OmschrComboBox->addItem(FormulesQ(n));
                     ShowFormula(f);
                   } catch (const std::exception& e) {
                     // After an error the question closes as well, since the function goes on to
                     // return true.
                     ReportError(ekProcedure, kEditFormulesModule, "NieuwButClick", e.what());
                   }
                   return true;
                 });
}

void TEditFormulesForm::DelButClick() {
  if (FormulaIndex <= 0) return;
  // Copied before the deletion, as both the question and the search in the list need the name.
  const std::string naam = book_.Formules[FormulaIndex].Naam;
  if (!AskConfirmation(DeleteFormulaQuestion(naam))) return;
  const int i = OmschrComboBox->findText(FormulesQ(naam), Qt::MatchFixedString);
  if (i >= 0) OmschrComboBox->removeItem(i);
  DeleteFormula(book_, FormulaIndex);
  int next = 0;
  // The window goes on with the first remaining formula, or with the empty state when none is
  // left. The deleted formula's changes are not stored, for ShowFormula is called directly.
  if (OmschrComboBox->count() > 0)
    next = std::max(0, FindFormulaByName(book_, StdStr(OmschrComboBox->itemText(0)), EditYear));
  ShowFormula(next);
}

void TEditFormulesForm::InsertLine() {
  if (FormulaIndex <= 0) return;
  // The source now in the box is handed over for the new line. When the engine inserts nothing,
  // the list needs no rebuilding.
  if (!InsertFormulaLine(lines_, BronCB->BronNrSelected())) return;
  RebuildLineList();
}

void TEditFormulesForm::DeleteLine() {
  if (!DeleteFormulaLine(lines_)) return;
  RebuildLineList();
}

void TEditFormulesForm::InsertFormula() {
  if (FormulaIndex <= 0) return;
  // 0 means that the user chose nothing. The lines go into the working copy, so the book changes
  // only when the formula is stored.
  const int from = ChooseFormulaToCopy(this, book_, FormulaIndex);
  if (from <= 0) return;
  if (InsertFormulaLines(book_, lines_, from, EditYear)) RebuildLineList();
}

void TEditFormulesForm::CopyLook() {
  try {
    // The kv:: is needed: inside the class, the plain name finds the member ChooseFormula, which
    // switches to another formula.
    const int from = kv::ChooseFormula(this, book_, session_, "Kies de formule waarvan U", "het uiterlijk wilt kopieren");
    if (!book_.Formules.Valid(from)) return;
    const WFormula& f = book_.Formules[from];
    look_.Picture = PictureChoiceOf(book_, f.BitmapNummer);
    Pictures->Show(look_.Picture);
    // Font and colour go straight into look_. The picture and the width must also reach their
    // controls, because ReadLook takes them from there when storing.
    look_.Font = f.ButtonFont;
    look_.Kleur = f.Achtergrondkleur;
    // A stored width of 0 means that the button sizes itself. So 120 ticks the box and sets 120,
    // while 0 clears the box and leaves the old number standing.
    WidthCB->setChecked(f.ButtonBreedte != 0);
    if (f.ButtonBreedte != 0) WidthUD->setValue(f.ButtonBreedte);
    // Called by hand, because setChecked does not give the `clicked` signal that WidthCB is
    // connected to.
    UpdateLook();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kEditFormulesModule, "CopyButClick", e.what());
  }
}

}  // namespace kv
