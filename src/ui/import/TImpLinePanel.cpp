// The import window's line panel: building the fields, showing the session's line in them and
// handing the user's edits back. The decisions are the import session's (KVImportSession) and the
// recognition's; the panel sets texts, colours and what is visible.
#include "ui/import/TImpLinePanel.h"

#include "ui/components/controls/NamedWidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/core/KVBook.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KVSelSelectie.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/import/KVImpFormCommands.h"
#include "engine/import/KVImportOptions.h"
#include "engine/import/KVStatementSaldo.h"
#include "engine/import/recognition/KVRaadRelatie.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/platform/KZUtilsText.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/TBronTreeDropDown.h"
#include "ui/components/controls/TElideLabel.h"
#include "ui/import/TGTImpForm.h"
#include "ui/import/TGTImpFormParts.h"
#include "ui/platform/KVQtText.h"

namespace kv {

namespace {

// Shows the current import line in widgets and copies the user's changes back to the import
// session. Show writes the session's fields to the controls; an edit of a description part is
// reported through links_.Edited, and ReadInto reads the controls back and has the description
// composed. Two flags guard this round trip: filling_ mutes the edit handler while code writes to
// the controls, and RegelGetoond tells whether they hold a line. ReadInto therefore takes line
// values only after Show, and Clear ends that state.
bool HasFocusIn(const QWidget* w) {
  const QWidget* f = QApplication::focusWidget();
  return f && w && (f == w || w->isAncestorOf(f));
}

}  // namespace

// The order counts: Connect uses widgets from both builders, such as OmschrMemo and OpmEd, so it
// must come last.
TImpLinePanel::TImpLinePanel(Book& book, Session& session, TImportContext& ctx, TImportSession& imp,
                             TImpFormOpties& opties, TImpFormCalls& calls, QWidget* form, QWidget* fieldsParent,
                             QWidget* panelsParent, TLinks links)
    : QObject(form), book_(book), session_(session), ctx_(ctx), imp_(imp), opties_(opties), calls_(calls),
      form_(form), links_(std::move(links)) {
  BuildFields(fieldsParent);
  BuildPanels(panelsParent);
  Connect();
}

// Read from the form's palette at each call, so a field that loses its green returns to the colour
// the form uses at that moment.
QColor TImpLinePanel::TextColour() const { return form_->palette().color(QPalette::Text); }

// Creates the widgets once, for whatever format comes; SetFormatControls later hides the ones a
// format does not use.
void TImpLinePanel::BuildFields(QWidget* parent) {
  Fields = new QWidget(parent);
  QWidget* fields = Fields;
  auto* g = new QGridLayout(fields);
  g->setContentsMargins(2, 2, 2, 2);
  g->setVerticalSpacing(3);
  const auto label = [&](const char* name, const QString& text) {
    auto* l = new QLabel(text, fields);
    l->setObjectName(name);
    return l;
  };
  const auto edit = [&](const char* name, bool readOnly) {
    auto* e = new QLineEdit(fields);
    e->setObjectName(name);
    e->setReadOnly(readOnly);
    return e;
  };
  // The current grid row. A caption's addWidget raises it with ++r and the widgets beside it use
  // plain r, so a row put in between moves the later ones down by itself.
  int r = 0;
  g->addWidget(label("RekLabel", "Rekeningnummer:"), r, 0);
  EigenRekLab = Named<TElideLabel>(fields, "EigenRekLab", QString());
  g->addWidget(EigenRekLab, r, 1, 1, 2);
  g->addWidget(label("SaldoLabel", "Saldo:"), ++r, 0);
  SaldoLab = Named<TElideLabel>(fields, "SaldoLab", QString());
  g->addWidget(SaldoLab, r, 1, 1, 3);
  // The statements of the file that do not add up, which no line may show (one left without
  // lines): shown, in red, only while there are any.
  AfschriftLabel = label("AfschriftLabel", "Afschrift:");
  g->addWidget(AfschriftLabel, ++r, 0);
  AfschriftLab = Named<TElideLabel>(fields, "AfschriftLab", QString());
  // The red is set once here; ShowMismatches afterwards changes only the text and the visibility.
  detail::SetTextColour(AfschriftLab, Qt::red);
  g->addWidget(AfschriftLab, r, 1, 1, 3);
  AfschriftLabel->hide();
  AfschriftLab->hide();

  // Builds one row for either side and hands the caption, box and tree back through the reference
  // parameters, which are the panel's members. The name serves as the caption's text and as its
  // object name.
  const auto sourceRow = [&](const char* name, const char* boxName, const char* treeName, const QString& hint,
                             QLabel*& caption, TBronBox*& box, TBronTreeDropDown*& tree) {
    ++r;
    caption = label(name, name);
    // Underlined because the caption reacts to clicks, which Connect attaches.
    QFont f = caption->font();
    f.setUnderline(true);
    caption->setFont(f);
    g->addWidget(caption, r, 0);
    box = new TBronBox(fields);
    box->setObjectName(boxName);
    tree = new TBronTreeDropDown(book_, fields);
    tree->setObjectName(treeName);
    auto* link = new QLabel("<a href=\"#\">Overschrijvingen</a>", fields);
    link->setObjectName(QString(name) + "Lijst");
    link->setToolTip(hint);
    g->addWidget(box, r, 1);
    g->addWidget(tree, r, 2);
    g->addWidget(link, r, 3);
    // The handlers below outlive this call, while box is a reference parameter, so they capture a
    // copy of the pointer.
    TBronBox* b = box;
    const std::string word = std::string(name) == "VanBron" ? "Van" : "Naar";
    connect(link, &QLabel::linkActivated, this, [this, b, word]() { links_.BronLijst(detail::BoxBron(b), word); });
    // A choice in the tree is passed on to the box, because Boxes and ReadInto take the source
    // from the box and not from the tree.
    tree->OnSelectionChanged = [b](int bron) { b->SelectBron(bron); };
  };
  sourceRow("VanBron", "VanBronBox", "VanBronTree", "Overschrijvingenlijst van geselecteerde VanBron tonen",
            VanBronLabel, VanBronBox, VanBronTree);
  sourceRow("NaarBron", "NaarBronBox", "NaarBronTree", "Overschrijvingenlijst van geselecteerde NaarBron tonen",
            NaarBronLabel, NaarBronBox, NaarBronTree);
  // The to-source decides whether the line records a car's refuelling or a possession.
  NaarBronBox->OnChange = [this]() { links_.NaarBronChanged(); };

  g->addWidget(label("BoekDatumLabel", "Boekdatum"), ++r, 0);
  BoekDatumEd = edit("BoekDatumEd", true);
  g->addWidget(BoekDatumEd, r, 1);
  g->addWidget(label("BedragLabel", "Bedrag"), ++r, 0);
  BedragEd = edit("BedragEd", true);
  g->addWidget(BedragEd, r, 1);
  // Only the starting text; Show sets the sign or the currency of each line.
  ValutaLab = label("ValutaLab", QStr("\xE2\x82\xAC"));
  g->addWidget(ValutaLab, r, 2);
  g->addWidget(label("RenteDatumLabel", "Rentedatum"), ++r, 0);
  RenteDatumEd = edit("RenteDatumEd", true);
  g->addWidget(RenteDatumEd, r, 1);
  RelatieLabel = label("RelatieLabel", "Relatie");
  g->addWidget(RelatieLabel, ++r, 0);
  RelatieBox = Named<QComboBox>(fields, "RelatieBox");
  g->addWidget(RelatieBox, r, 1, 1, 3);
  CodeLabel = label("CodeLabel", "Code");
  g->addWidget(CodeLabel, ++r, 0);
  CodeEd = edit("CodeEd", false);
  g->addWidget(CodeEd, r, 1);
  CodeCB = Named<QCheckBox>(fields, "CodeCB", "Code importeren");
  g->addWidget(CodeCB, r, 2, 1, 2);
  TegenRekLabel = label("TegenRekLabel", "Tegenrekening");
  g->addWidget(TegenRekLabel, ++r, 0);
  TegenRekEd = edit("TegenRekEd", true);
  g->addWidget(TegenRekEd, r, 1);
  TegenRekCB = Named<QCheckBox>(fields, "TegenRekCB", "Tegenrekening opnemen in de omschrijving");
  g->addWidget(TegenRekCB, r, 2, 1, 2);
  NaamLabel = label("NaamLabel", QStr("Geïmporteerde relatie"));
  g->addWidget(NaamLabel, ++r, 0);
  NaamEd = edit("NaamEd", false);
  g->addWidget(NaamEd, r, 1);
  RelatieCB = Named<QCheckBox>(fields, "RelatieCB", "Relatie opnemen in de omschrijving");
  g->addWidget(RelatieCB, r, 2, 1, 2);
  {
    // The label with the remark button below it.
    auto* cell = new QWidget(fields);
    auto* cl = new QVBoxLayout(cell);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->addWidget(label("OmschrLabel", "Omschrijving"));
    OpmBut = Named<QToolButton>(cell, "OpmBut");
    OpmBut->setText("...");
    OpmBut->setToolTip("Opmerking");
    OpmBut->setFocusPolicy(Qt::NoFocus);
    cl->addWidget(OpmBut);
    g->addWidget(cell, ++r, 0, Qt::AlignTop);
  }
  auto* descr = new QWidget(fields);
  auto* dl = new QVBoxLayout(descr);
  dl->setContentsMargins(0, 0, 0, 0);
  OmschrMemo = Named<QPlainTextEdit>(descr, "OmschrMemo");
  OmschrMemo->setFixedHeight(123);
  dl->addWidget(OmschrMemo);
  // Each field and its check box share a small row widget, so that SetFormatControls can hide the
  // pair at once through the field's parent. The object names count from 1: index 0 becomes OmsEd1
  // and OmsCB1.
  for (std::size_t i = 0; i < 4; ++i) {
    auto* line = new QWidget(descr);
    auto* ll = new QHBoxLayout(line);
    ll->setContentsMargins(0, 0, 0, 0);
    OmsEd[i] = new QLineEdit(line);
    OmsEd[i]->setObjectName(QString("OmsEd%1").arg(i + 1));
    OmsCB[i] = new QCheckBox(line);
    OmsCB[i]->setObjectName(QString("OmsCB%1").arg(i + 1));
    ll->addWidget(OmsEd[i]);
    ll->addWidget(OmsCB[i]);
    dl->addWidget(line);
    line->hide();
  }
  g->addWidget(descr, r, 1, 1, 3);
  g->addWidget(label("KarLabel", "Karakters in omschrijving:"), ++r, 0);
  KarLab = label("KarLab", "0");
  KarLab->setToolTip("Een omschrijving mag maximaal 150 karakters bevatten");
  g->addWidget(KarLab, r, 1);
  BelfLabel = Named<TElideLabel>(fields, "BelfLabel", QString());
  BelfLabel->hide();
  g->addWidget(BelfLabel, ++r, 1, 1, 3);
  // The empty row below the last one takes the spare height, so the fields stay together at the
  // top.
  g->setRowStretch(r + 1, 1);
  fields->setMinimumWidth(470);
}

// Makes the three panels that stand apart from the fields. The AOS and remark panels start hidden
// and appear when a line or the user needs them; PanelsHeight adds up the ones in use.
void TImpLinePanel::BuildPanels(QWidget* parent) {
  SepaPanel = Named<QWidget>(parent, "SepaPanel");
  auto* sl = new QHBoxLayout(SepaPanel);
  sl->setContentsMargins(2, 0, 2, 0);
  // Adds a caption and an edit field and returns both. A null labelName leaves the caption without
  // an object name, as for the reference field, whose caption has no click handler either.
  const auto sepa = [&](const char* caption, const char* labelName, const char* name) {
    auto* l = new QLabel(caption, SepaPanel);
    if (labelName) l->setObjectName(labelName);
    sl->addWidget(l);
    auto* e = new QLineEdit(SepaPanel);
    e->setObjectName(name);
    sl->addWidget(e);
    return std::pair{l, e};
  };
  QLabel* incassant = nullptr;
  QLabel* machtiging = nullptr;
  std::tie(incassant, IncassantEd) = sepa("Incassant ID", "IncassantLabel", "IncassantEd");
  std::tie(machtiging, MachtigingEd) = sepa("Machtiging ID", "MachtigingLabel", "MachtigingEd");
  KenmerkEd = sepa("Kenmerk", nullptr, "KenmerkEd").second;
  // The captions of the two IDs work as buttons, and the mouse button used makes no difference.
  new detail::TLabelClick(incassant, [this](Qt::MouseButton) { IncassantIDClick(); });
  new detail::TLabelClick(machtiging, [this](Qt::MouseButton) { MachtigingIDClick(); });

  AOSPanel = Named<QWidget>(parent, "AOSPanel");
  auto* al = new QHBoxLayout(AOSPanel);
  al->setContentsMargins(2, 0, 2, 0);
  AutoOrToekOSCB = Named<QCheckBox>(AOSPanel, "AutoOrToekOSCB", "Automatische overschrijving:");
  AOSLabel = Named<TElideLabel>(AOSPanel, "AOSLabel", "-");
  al->addWidget(AutoOrToekOSCB);
  al->addWidget(AOSLabel, 1);
  AOSPanel->hide();

  OpmPanel = Named<QWidget>(parent, "OpmPanel");
  auto* ol = new QHBoxLayout(OpmPanel);
  ol->setContentsMargins(2, 0, 2, 0);
  ol->addWidget(new QLabel("Opmerking:", OpmPanel));
  OpmEd = NamedEdit(OpmPanel, "OpmEd", static_cast<int>(kOpmerkingLen));
  ol->addWidget(OpmEd, 1);
  OpmPanel->hide();
}

void TImpLinePanel::Connect() {
  // Any change of a description part composes the description anew.
  const auto recompose = [this]() {
    // setText and setChecked give off the same signals as the user does. Without filling_ a single
    // Show would report an edit many times over, with half of the fields still holding the
    // previous line; without RegelGetoond cleared fields would count as an edit.
    if (filling_ || !RegelGetoond) return;
    links_.Edited();
  };
  connect(OmschrMemo, &QPlainTextEdit::textChanged, this, recompose);
  for (QLineEdit* e : OmsEd) connect(e, &QLineEdit::textChanged, this, recompose);
  for (QCheckBox* c : OmsCB) connect(c, &QCheckBox::toggled, this, recompose);
  for (QLineEdit* e : {NaamEd, CodeEd}) connect(e, &QLineEdit::textChanged, this, recompose);
  for (QCheckBox* c : {RelatieCB, TegenRekCB, CodeCB}) connect(c, &QCheckBox::toggled, this, recompose);

  // Leaving a description line, the memo, the counter account or the imported name keeps its
  // selection for "Selectie naar importeerlabel".
  const auto keepSelection = [this](QLineEdit* e) {
    connect(e, &QLineEdit::selectionChanged, this, [this, e]() {
      // Only a selection with text is passed on, so one that merely disappears does not overwrite
      // the text kept before.
      if (e->hasSelectedText()) links_.Selected(StdStr(e->selectedText()));
    });
  };
  for (QLineEdit* e : OmsEd) keepSelection(e);
  keepSelection(TegenRekEd);
  keepSelection(NaamEd);
  connect(OmschrMemo, &QPlainTextEdit::selectionChanged, this, [this]() {
    // QTextCursor separates selected paragraphs with U+2029 instead of a newline, so a selection
    // across lines carries that character along.
    const QString t = OmschrMemo->textCursor().selectedText();
    if (!t.isEmpty()) links_.Selected(StdStr(t));
  });

  // The first argument tells the side, true for from and false for to, and the mouse button goes
  // along so that the receiver can tell left from right.
  new detail::TLabelClick(VanBronLabel, [this](Qt::MouseButton b) { links_.BronLabel(true, b); });
  new detail::TLabelClick(NaarBronLabel, [this](Qt::MouseButton b) { links_.BronLabel(false, b); });
  new detail::TLabelClick(RelatieLabel, [this](Qt::MouseButton b) { links_.RelatieLabel(b); });
  new detail::TLabelClick(NaamLabel, [this](Qt::MouseButton b) {
    if (b == Qt::LeftButton) links_.NaamLabel();
  });
  // editingFinished comes on Enter and on loss of focus, so the remark reaches the record without
  // a separate store step.
  connect(OpmEd, &QLineEdit::editingFinished, this, [this]() { OpmEdExit(); });
  connect(OpmBut, &QToolButton::clicked, this, [this]() { OpmButClick(); });
  // The remark editor is the program's: without it the button stays disabled.
  OpmBut->setEnabled(calls_.Offers(TImpFormCalls::TWindow::EditOpmerking));
}

// --- Showing and reading the line -------------------------------------------------------------------

void TImpLinePanel::Show(int slot) {
  // The former value is put back at the end instead of a plain false, so a Show called while
  // filling is already on does not unmute the handler too early.
  const bool was = filling_;
  filling_ = true;
  const ImportRec& rec = ctx_.CurImportRec;
  const TImportLineFields& f = imp_.Fields;
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;
  // This comes first because it decides which controls are hidden, and the name block below tests
  // that.
  SetFormatControls(slot);
  // A line without a value date, stored as 0, gets an empty field instead of a formatted zero
  // date.
  RenteDatumEd->setText(rec.ValutaDatum > 0 ? QStr(FormatDateTime(fs.ShortDateFormat, rec.ValutaDatum, fs)) : "");
  BoekDatumEd->setText(QStr(FormatDateTime(fs.ShortDateFormat, rec.BoekDatum, fs)));
  // The amount as the file states it, beside the sign of its currency: a guilder line of 12,50
  // reads "ƒ 12,50" (it is booked as 12,50 / 2,20371 euro), never converted a second time; an
  // amount in another currency likewise, with its currency.
  BedragEd->setText(QStr(FormatBedragIn(session_, true, rec.Bedrag)));
  ValutaLab->setText(!rec.Munt.empty() ? QStr(rec.Munt) : rec.Euro ? QStr("\xE2\x82\xAC") : QStr("\xC6\x92"));
  const std::string fund = FundLabelText(session_, rec);
  BelfLabel->setText(QStr(fund));
  BelfLabel->setVisible(!fund.empty());
  // The memo gives up 18 pixels, from 123 to 105, when the fund label appears below it.
  OmschrMemo->setFixedHeight(fund.empty() ? 123 : 105);

  CodeEd->setText(QStr(f.Code));
  detail::SetTextColour(CodeEd, imp_.CodeGroen ? QColor(Qt::darkGreen) : TextColour());
  OpmEd->setText(QStr(f.Opmerking));
  IncassantEd->setText(QStr(f.IncassantID));
  // The recognition looks at the record, not at the text in the field, and yields both the hint
  // and the colour.
  const TIncassantHerkenning inc = ShowIncassantID(book_, rec);
  IncassantEd->setToolTip(QStr(inc.Hint));
  detail::SetTextColour(IncassantEd, inc.Groen ? QColor(Qt::darkGreen) : TextColour());
  MachtigingEd->setText(QStr(f.MachtigingID));
  MachtigingEd->setToolTip(QStr(imp_.AutoOS.MachtigingHint));
  KenmerkEd->setText(QStr(f.Kenmerk));
  EigenRekLab->setText(QStr(f.EigenRekening));
  TegenRekEd->setText(QStr(f.TegenRekening));
  TegenRekEd->setToolTip(QStr(f.TegenRekeningHint));
  // A text wider than its box shows its beginning (an account number is read from the left).
  for (QLineEdit* e : {CodeEd, IncassantEd, MachtigingEd, KenmerkEd, TegenRekEd}) e->setCursorPosition(0);

  // isHidden tells whether the field itself was hidden. isVisible would also be false while the
  // window is not on screen yet, and the name would then be skipped.
  if (!NaamEd->isHidden()) {
    NaamEd->setText(QStr(f.Naam));
    QFont bold = NaamLabel->font();
    bold.setBold(true);
    // For a PIN line the caption changes and loses the underline that marks it as a link; the
    // colour and the hint about the relation are set for other lines only.
    if (f.PinRegel) {
      NaamLabel->setText("Pin details");
      bold.setUnderline(false);
    } else {
      NaamLabel->setText(QStr("Geïmporteerde relatie"));
      bold.setUnderline(true);
      // One lookup decides the colour and the hint together: a name found in the book is green and
      // offers to change the relation, an unknown one is black and offers to create it.
      const bool known = FindRelatieByName(book_, rec.Naam) > 0;
      detail::SetTextColour(NaamEd, known ? QColor(Qt::darkGreen) : QColor(Qt::black));
      NaamLabel->setToolTip(QStr("Klik om de relatie \"" + rec.Naam + (known ? "\" te wijzigen" : "\" aan te maken")));
    }
    NaamLabel->setFont(bold);
    RelatieCB->setChecked(f.RelatieInOmschr);
  }

  // The same test as in SetFormatControls, so the text goes to the controls that it chose to show.
  if (detail::DescriptionInMemo(slot, ctx_.FilterLoaded)) {
    OmschrMemo->setPlainText(QStr(f.Omschrijving));
  } else {
    for (std::size_t i = 0; i < 4; ++i) {
      OmsEd[i]->setText(QStr(f.OmsRegels[i]));
      OmsCB[i]->setChecked(f.OmsRegelAan[i]);
    }
  }

  // The own source in the box of its side, the other side as the recognition guessed it.
  OwnSource = imp_.EigenBron;
  // Kept here so that ReadInto can hand the value back to the session.
  NoOwnSourceShown = imp_.GeenEigenBronGemeld;
  detail::ShowBoxBron(VanBronBox, f.VanBron);
  detail::ShowBoxBron(NaarBronBox, f.NaarBron);
  // findText gives -1 for a text that is not in the list; the first entry is then selected.
  const int at = RelatieBox->findText(QStr(f.RelatieTekst));
  RelatieBox->setCurrentIndex(at >= 0 ? at : 0);

  const TAutoOSHerkenning& aos = imp_.AutoOS;
  // The recurring-transaction panel follows the result the session holds; when the panel is hidden
  // its texts are left as they were, since nothing shows them.
  AOSPanel->setVisible(aos.PanelTonen);
  if (aos.PanelTonen) {
    AutoOrToekOSCB->setText(QStr(aos.CheckCaption + ":"));
    AutoOrToekOSCB->setChecked(f.AutoOrToekOS);
    AOSLabel->setText(QStr(aos.Label));
    AOSLabel->setToolTip(QStr(aos.LabelHint));
  }
  // Set before filling_ is restored, so that edits are reported as soon as the line stands
  // complete in the fields.
  RegelGetoond = true;
  filling_ = was;
}

// Takes the controls over into imp_.Fields and composes the description from them. The slot must
// be the one the line was shown with, because it decides whether the relation box is remembered as
// an option.
void TImpLinePanel::ReadInto(int slot) {
  imp_.GeenEigenBronGemeld = NoOwnSourceShown;
  TImportLineFields& f = imp_.Fields;
  f.TegenRekeningInOmschr = TegenRekCB->isChecked() && !TegenRekCB->isHidden();
  // Without a shown line the controls hold nothing to read: the session gets the remembered
  // options, and the other field values stay as they are.
  if (!RegelGetoond) {
    imp_.RelatieInOmschr = opties_.RelatieInOmschr;
    imp_.RelatieInOmschrPin = opties_.RelatieInOmschrPin;
    return;
  }
  // The box "Relatie opnemen in de omschrijving" is kept apart for PIN lines of format 1.
  if (slot == 1 && !NaamEd->isHidden()) {
    if (f.PinRegel) opties_.RelatieInOmschrPin = RelatieCB->isChecked();
    else opties_.RelatieInOmschr = RelatieCB->isChecked();
  }
  // Copied after the box was read, so the session composes the description with the choice just
  // made.
  imp_.RelatieInOmschr = opties_.RelatieInOmschr;
  imp_.RelatieInOmschrPin = opties_.RelatieInOmschrPin;
  f.VanBron = detail::BoxBron(VanBronBox);
  f.NaarBron = detail::BoxBron(NaarBronBox);
  // A box without a current entry counts as "<Geen>", so the field does not become an empty
  // string.
  f.RelatieTekst = RelatieBox->currentIndex() >= 0 ? StdStr(RelatieBox->currentText()) : "<Geen>";
  f.Code = StdStr(CodeEd->text());
  f.Omschrijving = StdStr(OmschrMemo->toPlainText());
  for (std::size_t i = 0; i < 4; ++i) {
    f.OmsRegels[i] = StdStr(OmsEd[i]->text());
    f.OmsRegelAan[i] = OmsCB[i]->isChecked();
  }
  // A hidden name counts as empty and, below, a hidden box as not ticked. Otherwise text left from
  // an earlier line could enter a line whose format has no name.
  f.Naam = NaamEd->isHidden() ? "" : StdStr(NaamEd->text());
  f.RelatieInOmschr = RelatieCB->isChecked() && !RelatieCB->isHidden();
  f.Opmerking = StdStr(OpmEd->text());
  f.IncassantID = StdStr(IncassantEd->text());
  f.MachtigingID = StdStr(MachtigingEd->text());
  f.Kenmerk = StdStr(KenmerkEd->text());
  f.AutoOrToekOS = !AOSPanel->isHidden() && AutoOrToekOSCB->isChecked();
  // Must stay last, since it works on the field values and options set above.
  imp_.MakeOmschrijving();
}

// Empties the controls without reporting an edit. With RegelGetoond off, ReadInto then takes no
// line values, OpmEdExit stores no remark and ShowAutoOS does nothing until Show runs again.
void TImpLinePanel::Clear() {
  const bool was = filling_;
  filling_ = true;
  RegelGetoond = false;
  KarLab->setText("0");
  for (QLineEdit* e : OmsEd) e->clear();
  for (QLineEdit* e : {CodeEd, RenteDatumEd, TegenRekEd, NaamEd, KenmerkEd, MachtigingEd, IncassantEd}) e->clear();
  OmschrMemo->clear();
  SaldoLab->clear();
  ShowMismatches();
  for (TBronBox* box : {VanBronBox, NaarBronBox}) detail::ShowBoxBron(box, 0);
  // In Qt -1 means no selection, which is the only valid index while the list is empty.
  RelatieBox->setCurrentIndex(RelatieBox->count() > 0 ? 0 : -1);
  filling_ = was;
}

// Shows and hides fields by format. ctx_.Format may give null for a slot, so each use of f tests
// it first.
void TImpLinePanel::SetFormatControls(int slot) {
  // The layout depends on the slot, so a run of lines in the same format skips the work;
  // ControlsSlot is set at the end for that purpose.
  if (slot == ControlsSlot) return;
  const WBankFormat* f = ctx_.Format(slot);
  // The code fields appear for slot 51, for a format that has codes, or when the book replaces
  // codes.
  const bool codes = slot == 51 || (f && f->MetCode) || CodeVervangenInBoek(book_);
  CodeLabel->setText(slot == 51 ? "Budget Post" : "Code");
  for (QWidget* w : std::initializer_list<QWidget*>{CodeLabel, CodeEd, CodeCB}) w->setVisible(codes);
  const bool memo = detail::DescriptionInMemo(slot, ctx_.FilterLoaded);
  OmschrMemo->setVisible(memo);
  // Hides the row widget and not just the field, so the check box beside it goes too.
  for (QLineEdit* e : OmsEd) e->parentWidget()->setVisible(!memo);
  // With "none" as filter the name shows except for four slots: slot 4 hides it, slot 5 shows it.
  // With a named filter MetNaam decides, and an empty filter name hides it. Without a format the
  // last test overrules this and shows it.
  bool naam;
  if (f && f->FilterBestand == "none") naam = slot != 4 && slot != 29 && slot != 45 && slot != 65;
  else naam = f && !f->FilterBestand.empty() && f->MetNaam;
  if (!f) naam = true;
  for (QWidget* w : std::initializer_list<QWidget*>{NaamLabel, NaamEd, RelatieCB}) w->setVisible(naam);
  for (QWidget* w : std::initializer_list<QWidget*>{TegenRekLabel, TegenRekEd, TegenRekCB}) w->setVisible(slot != 54);
  ControlsSlot = slot;
}

// Shows what the session worked out last, so it belongs after MakeOmschrijving; called earlier it
// would count the previous description.
void TImpLinePanel::ShowSaldoAndLength() {
  const QColor normal = form_->palette().color(QPalette::WindowText);
  SaldoLab->setText(QStr(imp_.Saldo.Tekst));
  detail::SetTextColour(SaldoLab, imp_.Saldo.Rood ? QColor(Qt::red) : normal);
  ShowMismatches();
  // Counted on the QString, not on the bytes of the std::string: an é takes two bytes in UTF-8 but
  // counts as one character here.
  const qsizetype length = QStr(imp_.OSOmschrijving).length();
  KarLab->setText(QString::number(length));
  // The limit itself is already red, as the comparison includes it.
  detail::SetTextColour(KarLab, length >= static_cast<qsizetype>(kOmschrijvingRedFrom) ? QColor(Qt::red) : normal);
  OmschrMemo->setToolTip(QStr(imp_.OSOmschrijving));
}

void TImpLinePanel::ShowMismatches() {
  const std::string mismatches = StatementMismatchesText(ctx_);
  // The engine separates the statements with carriage returns: the label joins them on one line
  // with spaces, the hint puts each on its own line.
  AfschriftLab->setText(QStr(mismatches).replace('\r', ' '));
  AfschriftLab->setToolTip(QStr(mismatches).replace('\r', '\n'));
  AfschriftLabel->setVisible(!mismatches.empty());
  AfschriftLab->setVisible(!mismatches.empty());
}

// Switches to the memo whatever the format says, hiding each description field together with its
// check box.
void TImpLinePanel::ShowMemoOnly() {
  OmschrMemo->setVisible(true);
  for (QLineEdit* e : OmsEd) e->parentWidget()->setVisible(false);
}

void TImpLinePanel::ShowSepa(bool on) { SepaPanel->setVisible(on); }

// Counterpart of TakeOptions, with the same three pairs. If a line is shown, a box whose tick
// changes here reports an edit, because filling_ is not set.
void TImpLinePanel::ApplyOptions() {
  CodeCB->setChecked(opties_.CodeImporteren);
  TegenRekCB->setChecked(opties_.TegenrekeningInOmschr);
  RelatieCB->setChecked(opties_.RelatieInOmschrCB);
}

// RelatieInOmschrCB keeps the bare state of the box; the separate choices for PIN and other lines
// are written by ReadInto.
void TImpLinePanel::TakeOptions() {
  opties_.CodeImporteren = CodeCB->isChecked();
  opties_.TegenrekeningInOmschr = TegenRekCB->isChecked();
  opties_.RelatieInOmschrCB = RelatieCB->isChecked();
}

void TImpLinePanel::ShowOpmPanel(bool on) {
  // A remark being written keeps its panel.
  if (on) OpmPanel->show();
  else if (OpmEd->text().isEmpty()) OpmPanel->hide();
}

// Adds the preferred height and one spacing for each panel that is not hidden: two panels of 30
// with spacing 6 give 72, none gives 0. isHidden makes the sum right before the window is on
// screen as well.
int TImpLinePanel::PanelsHeight(int spacing) const {
  int h = 0;
  for (const QWidget* w : {OpmPanel, AOSPanel, SepaPanel})
    if (!w->isHidden()) h += w->sizeHint().height() + spacing;
  return h;
}

// --- The lists ----------------------------------------------------------------------------------------

void TImpLinePanel::SetBronListsYear(int year) {
  // Jaar is the year the lists hold now, so asking for the same year again costs nothing;
  // RefillBronLists resets it to get past this.
  if (year == Jaar) return;
  for (TBronBox* box : {VanBronBox, NaarBronBox}) {
    // Read before the list is cleared, so that the user's source can be selected again in the new
    // list.
    const int selected = detail::BoxBron(box);
    box->List().clear();
    BuildBronList(book_, session_, box->List(), year);
    box->Init(selected, 0, true, true, true, true);
    detail::ShowBoxBron(box, selected);
  }
  VanBronTree->DisplayYear = year;
  NaarBronTree->DisplayYear = year;
  Jaar = year;
}

// Rebuilds the lists for the year they already show, for when the sources themselves changed. With
// Jaar 2023 that year is saved, Jaar becomes 0 and the lists are built for 2023 again; without a
// year yet it is the session's. The year used is returned.
int TImpLinePanel::RefillBronLists() {
  const int year = Jaar > 0 ? Jaar : session_.CurBoekjaar;
  Jaar = 0;
  SetBronListsYear(year);
  return year;
}

TImportBronBoxes TImpLinePanel::Boxes() const { return {detail::BoxBron(VanBronBox), detail::BoxBron(NaarBronBox)}; }

void TImpLinePanel::SelectBron(bool van, int bron) { (van ? VanBronBox : NaarBronBox)->SelectBron(bron); }

void TImpLinePanel::FillRelatieBox() {
  TStringList list;
  FillRelatieList(book_, list, true, false, true);
  // Sorts from the second entry on, so the first keeps its place as the default that Show and
  // Clear fall back to. The test for an empty list keeps the start from passing the end.
  std::sort(list.begin() + (list.empty() ? 0 : 1), list.end());
  RelatieBox->clear();
  for (const std::string& s : list) RelatieBox->addItem(QStr(s));
  RelatieBox->setCurrentIndex(0);
}

std::string TImpLinePanel::RelatieText() const { return StdStr(RelatieBox->currentText()); }

// A text that is not in the list leaves the selection alone, whereas Show falls back to the first
// entry.
void TImpLinePanel::SelectRelatie(const std::string& text) {
  const int at = RelatieBox->findText(QStr(text));
  if (at >= 0) RelatieBox->setCurrentIndex(at);
}

std::string TImpLinePanel::ImportedName() const { return StdStr(NaamEd->text()); }

// Finds the car whose fuel source is the chosen to-source, or 0 if there is none. Should two cars
// share the source, the later one in the list wins, since the loop runs on.
int TImpLinePanel::AutoVanNaarBron() const {
  const int naar = NaarBronBox ? detail::BoxBron(NaarBronBox) : 0;
  int autonummer = 0;
  for (const WAuto& a : book_.Autos)
    if (naar > 0 && a.BrandstofverbruikBron == naar) autonummer = a.Autonummer;
  return autonummer;
}

// Focus on a child widget, such as the edit field inside a combo box, counts as focus in the box;
// no focus widget at all gives false.
bool TImpLinePanel::FocusInBoxes() const { return HasFocusIn(VanBronBox) || HasFocusIn(NaarBronBox); }

bool TImpLinePanel::FocusInMemo() const { return HasFocusIn(OmschrMemo); }

// --- Recurring transactions, the remark and the SEPA IDs --------------------------------------------

void TImpLinePanel::ShowAutoOS() {
  // Without a shown line the current record does not belong to what the fields show.
  if (!RegelGetoond) return;
  // The sources come from the boxes as they stand, so a source the user changed counts in the
  // recognition.
  const TImportBronBoxes boxes = Boxes();
  imp_.AutoToekOs = book_.Opties.AutoToekOs;
  const TAutoOSHerkenning aos = ShowMachtigingID(book_, session_, ctx_.CurImportRec, boxes, book_.Opties.AutoToekOs);
  // Kept in the session so that a later Show starts from this result.
  imp_.AutoOS = aos;
  MachtigingEd->setToolTip(QStr(aos.MachtigingHint));
  detail::SetTextColour(MachtigingEd, aos.MachtigingGroen ? QColor(Qt::darkGreen) : TextColour());
  AOSPanel->setVisible(aos.PanelTonen);
  if (aos.PanelTonen) {
    AutoOrToekOSCB->setText(QStr(aos.CheckCaption + ":"));
    AutoOrToekOSCB->setChecked(aos.Aangevinkt);
    // Written by hand, because no handler is connected to this check box.
    imp_.Fields.AutoOrToekOS = aos.Aangevinkt;
    AOSLabel->setText(QStr(aos.Label));
    AOSLabel->setToolTip(QStr(aos.LabelHint));
  }
  // The remark is replaced only when the recognition set one; otherwise the user's text stays.
  if (aos.OpmerkingGezet) OpmEd->setText(QStr(aos.Opmerking));
  // The panel may have appeared or gone, which changes what PanelsHeight returns.
  links_.HeightChanged();
}

// Cuts the remark to kOpmerkingLen and stores it for the current line. The hint shows the text
// with its bars turned into line breaks.
void TImpLinePanel::OpmEdExit() {
  const std::string text = CutChars(StdStr(OpmEd->text()), kOpmerkingLen);
  OpmEd->setToolTip(DisplayText(BarsToLineBreaks(text)));
  // Only a line the fields show takes the remark (cleared fields belong to no line).
  if (!RegelGetoond || ctx_.CurIndex < 0 || ctx_.CurIndex > ctx_.ImportRecCount) return;
  ctx_.ImportRecs[static_cast<std::size_t>(ctx_.CurIndex)].Opmerking = text;
  // The current record is a copy next to the list, so list, copy and session fields get the same
  // text; left out of one, the old remark could return at the next Show or compose.
  ctx_.CurImportRec.Opmerking = text;
  imp_.Fields.Opmerking = text;
}

void TImpLinePanel::OpmButClick() {
  if (!calls_.Offers(TImpFormCalls::TWindow::EditOpmerking)) return;
  OpmPanel->show();
  links_.HeightChanged();
  std::string text = StdStr(OpmEd->text());
  // On a cancelled edit the remark stays as it was, though the panel remains open.
  if (!calls_.EditOpmerking(text, static_cast<int>(kOpmerkingLen))) return;
  OpmEd->setText(QStr(text));
  // setText does not give off editingFinished, so the store step is called here.
  OpmEdExit();
}

// Links the ID in the field to a relation. The engine gets the chosen relation's text and a
// callback through which it can ask the user to pick one. The recognition then runs again, so that
// the hint and colour show the new state.
void TImpLinePanel::IncassantIDClick() {
  AssignIncassantID(book_, StdStr(IncassantEd->text()), StdStr(RelatieBox->currentText()),
                    [this]() { return calls_.SelSel(ssRelaties, 0); });
  const TIncassantHerkenning inc = ShowIncassantID(book_, ctx_.CurImportRec);
  IncassantEd->setToolTip(QStr(inc.Hint));
  detail::SetTextColour(IncassantEd, inc.Groen ? QColor(Qt::darkGreen) : TextColour());
}

void TImpLinePanel::MachtigingIDClick() {
  const TImportBronBoxes boxes = Boxes();
  // Run before the assignment because its AOSGevonden is what AssignMachtigingID needs.
  const TAutoOSHerkenning before = ShowMachtigingID(book_, session_, ctx_.CurImportRec, boxes, book_.Opties.AutoToekOs);
  // The year of the line's booking date, not the session's, is given for the choice of a recurring
  // transaction.
  const int year = static_cast<int>(YearOf(ctx_.CurImportRec.BoekDatum));
  AssignMachtigingID(book_, StdStr(MachtigingEd->text()), before.AOSGevonden, year,
                     [this](int y) { return calls_.SelSel(ssAutoOS, y); });
  // Run a second time because the assignment may have changed the book. Only the hint and colour
  // of the mandate field are refreshed; the AOS panel is left to ShowAutoOS.
  const TAutoOSHerkenning after = ShowMachtigingID(book_, session_, ctx_.CurImportRec, boxes, book_.Opties.AutoToekOs);
  MachtigingEd->setToolTip(QStr(after.MachtigingHint));
  detail::SetTextColour(MachtigingEd, after.MachtigingGroen ? QColor(Qt::darkGreen) : TextColour());
}

}  // namespace kv
