/*
 * Keeps a table of the book's future transactions and runs the commands on it. The constructor
 * builds the table and the ribbon, FormShow reads the stored layout and fills the table, and done
 * writes the layout back. The four commands that change the book do so inside refill_.During and
 * then call FillToekOSGrid themselves; the same method is the callback for changes made elsewhere.
 * That fill also decides which actions are enabled, so the ribbon has to exist before it runs.
 * Column widths travel between the table and layout_ on every fill, which is how a refill keeps
 * what the user dragged.
 */
#include "ui/investments/TToekOSForm.h"

#include <QAction>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "engine/core/KVRegional.h"
#include "engine/platform/ODialog.h"
#include "engine/transactions/KZOSBewerkingen.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/grid/GridSettingsQt.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/print/KVQtPrinting.h"
#include "ui/components/ribbon/ApplyDisplaySettings.h"
#include "ui/components/ribbon/RibButton.h"
#include "ui/components/ribbon/RibbonGlyphs.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibbonHost.h"
#include "ui/platform/KVQtText.h"

namespace kv {

namespace {

constexpr QRgb kToekOSEdit = 0x2F6DB5, kToekOSRun = 0x2E8B57;
constexpr QRgb kToekOSMisc = 0x4F6272;
// These values index kToekOSGlyphs, so a new picture needs its entry at the same position in both
// lists. toiCount stays last, because it is compared with the length of the table.
enum TToekOSImage : int { toiNew, toiEdit, toiDelete, toiRun, toiPrint, toiCount };
constexpr TRibbonGlyph kToekOSGlyphs[] = {
    {"+", kToekOSEdit},                 // toiNew
    {"\xE2\x9C\x8E", kToekOSEdit},      // toiEdit
    {"\xE2\x9C\x97", kToekOSEdit},      // toiDelete
    {"\xE2\x96\xB6", kToekOSRun},       // toiRun
    {"P", kToekOSMisc},                 // toiPrint
};
static_assert(sizeof(kToekOSGlyphs) / sizeof(kToekOSGlyphs[0]) == toiCount, "one picture per index");

}  // namespace

// A factor of zero or less becomes 1, so the layout is never scaled by a useless value. refill_
// gets a callback into FillToekOSGrid, which uses TGrid and the actions that the body below
// creates.
TToekOSForm::TToekOSForm(QWidget* owner, Book& book, Session& session, TEditOSContext* road, double ppiFactor)
    : TRibbonForm(owner, kToekOSTag),
      book_(book),
      session_(session),
      road_(road),
      ppiFactor_(ppiFactor > 0 ? ppiFactor : 1),
      refill_(this, book,
              {.Kinds = KindBits({TRecordKind::Future, TRecordKind::Sources, TRecordKind::Counterparties}),
               .Sources = true},
              [this](const TBookChanges&) { FillToekOSGrid(); }) {
  setObjectName("ToekOSForm");
  setWindowTitle("Toekomstige overschrijvingen");
  setProperty("HelpContext", 4040);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setMinimumSize(640, 320);
  if (StdFormBottomPanel) StdFormBottomPanel->hide();
  TGrid = WithName(new TKVGrid(session_.Regional.UserFormatSettings, {}, ClientArea()), "TGrid");
  TGrid->Model().FiltersAllowed = false;
  ClientLayout()->addWidget(TGrid, 1);
  connect(TGrid, &TKVGrid::DoubleClicked, this, [this]() { WijzigExecute(); });
  BuildRibbon();
  resize(1000, 440);
}

TToekOSForm::~TToekOSForm() = default;

void TToekOSForm::BuildRibbon() {
  // The actions come first: the AddButtons calls below take the pointers by value and would get
  // nullptr if the ribbon were filled before this.
  MakeActions({
      {&ToekOS_Nieuw, "ToekOS_Nieuw", "Nieuw", "Nieuwe Toekomstige overschrijving aanmaken", toiNew,
       [this]() { NieuwExecute(); }},
      {&ToekOS_Wijzig, "ToekOS_Wijzig", "Wijzigen", "Toekomstige overschrijving wijzigen", toiEdit,
       [this]() { WijzigExecute(); }},
      {&ToekOS_Verwijder, "ToekOS_Verwijder", "Verwijderen", "Toekomstige overschrijving verwijderen (Annuleren)",
       toiDelete, [this]() { VerwijderExecute(); }, false, "Ctrl+W"},
      {&ToekOS_Uitvoeren, "ToekOS_Uitvoeren", "Uitvoeren",
       "Toekomstige overschrijving uitvoeren (=omzetten in een reguliere overschrijving)", toiRun,
       [this]() { UitvoerenExecute(); }},
      {&PrintTabel, "PrintTabel", "Tabel", "Print tabel met toekomstige overschrijvingen", toiPrint,
       [this]() { PrintTabelExecute(); }},
  });

  NewRibbon(kToekOSTag, session_.Regional, kToekOSGlyphs, 0.5);
  TRibPage* page = RibPageControl1->AddPage("ToekOSTab", "Toekomstige overschrijvingen");
  AddButtons(page->AddPanel("Bewerken_Panel", "Bewerken"),
             {{ToekOS_Nieuw, 'L'}, {ToekOS_Wijzig, 'L'}, {ToekOS_Verwijder, 'L'}, {ToekOS_Uitvoeren, 'L'}}, toiEdit);
  AddButtons(page->AddPanel("Opties_Panel", "Opties"), {{PrintTabel, 'L'}}, toiPrint);
  // There is just one page, so a tab row would offer no choice.
  RibPageControl1->SetRibbonHideTabs(true);
  FinishRibbon();
}

// The order matters: the general grid settings go in before the red font that must override them,
// and the layout is read before the fill, which takes widths and sort from it.
void TToekOSForm::FormShow() {
  TRibbonForm::FormShow();
  CloseOnEscape = book_.Opties.EscCloseOverzicht;
  ApplyGridSettings(*TGrid, book_.Opties, session_.ValutaMode);
  // The overdue rows are drawn in the alternative font, red whatever the table's look says.
  TGrid->Model().AltFont2.Color = gclRed;
  layout_ = ReadToekOSLayout(FormDataBuf, ppiFactor_);
  TGrid->Model().SetSortColumn(layout_.SortColumn);
  TGrid->Model().SetSortMode(static_cast<uint8_t>(layout_.SortMode));
  // From here on layout_ holds what was stored, so done may write it back.
  shown_ = true;
  FillToekOSGrid();
  ShowRibbon(book_.Opties, 0);
}

void TToekOSForm::done(int result) {
  // A window closed without having been shown never read its layout; writing then would replace
  // the stored widths and sort with defaults.
  if (shown_) {
    // The column widths and the sort as the user left them.
    const TKVGridModel& m = TGrid->Model();
    // Table column 0 has a fixed width and is not stored, so column c belongs to Widths[c - 1]:
    // column 3 goes to Widths[2]. The second bound covers a model with fewer columns than
    // expected.
    for (int c = 1; c < kToekOSColumns && c < static_cast<int>(m.ColWidths.size()); ++c)
      layout_.Widths[static_cast<std::size_t>(c - 1)] = m.ColWidths[static_cast<std::size_t>(c)];
    layout_.SortColumn = m.SortColumn();
    layout_.SortMode = m.SortMode();
    WriteToekOSLayout(FormDataBuf, layout_, ppiFactor_);
  }
  TRibbonForm::done(result);
}

bool TToekOSForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TGrid && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    // Returning true keeps a key that ran a command from reaching the table as well.
    if (RunGridKeyCommand(keys_, k->key(), k->modifiers())) return true;
  }
  return TRibbonForm::eventFilter(watched, event);
}

void TToekOSForm::FillToekOSGrid() {
  // The widths as the user left them since the window showed (at first those it showed with).
  std::vector<int>& widths = TGrid->Model().ColWidths;
  // Before the first fill the table has only its own starting widths, and copying those would wipe
  // out the ones FormShow just read. Later fills save the current widths first, so a column
  // dragged to 180 pixels is still 180 afterwards.
  if (filled_ && widths.size() >= static_cast<std::size_t>(kToekOSColumns))
    for (int c = 1; c < kToekOSColumns; ++c) layout_.Widths[static_cast<std::size_t>(c - 1)] = widths[static_cast<std::size_t>(c)];
  // The kv:: is needed: without it the name finds this member, which takes no arguments, instead
  // of the free function that fills the model.
  kv::FillToekOSGrid(book_, session_, TGrid->Model());
  filled_ = true;
  if (widths.size() >= static_cast<std::size_t>(kToekOSColumns)) {
    widths[0] = 20;
    for (int c = 1; c < kToekOSColumns; ++c) widths[static_cast<std::size_t>(c)] = layout_.Widths[static_cast<std::size_t>(c - 1)];
  }
  // Changing, deleting and carrying out need at least one row, while a new transaction can also
  // start from an empty list. Only new and change depend on the entry window's road.
  const bool any = book_.ToekWOSCount() > 0;
  ToekOS_Nieuw->setEnabled(road_ != nullptr);
  ToekOS_Wijzig->setEnabled(any && road_ != nullptr);
  ToekOS_Verwijder->setEnabled(any);
  ToekOS_Uitvoeren->setEnabled(any);
  TGrid->Invalidate();
}

bool TToekOSForm::PrintTabelExecute() {
  TQtPrinting printing(this, session_.Clock(), session_.Regional.UserFormatSettings);
  TKVGridPrinter printer(TGrid->Model(), printing.Engine);
  printer.ScreenPixelsPerInch = logicalDpiX();
  printer.CurrencySymbol = ValutaSymbol(session_, session_.ValutaMode != 0);
  return PrintToekOSTabel(book_, printing.Engine, StdStr(windowTitle()), TGrid->Model(), printer);
}

std::vector<int> TToekOSForm::ActionRows() const {
  const TKVGridModel& m = TGrid->Model();
  // A selection dragged upwards can have its Top below its Bottom, so the smaller one is the first
  // row: Top 7 and Bottom 4 give 4.
  return ToekOSActionRows(m, std::min(m.Selection.Top, m.Selection.Bottom), book_.ToekWOSCount());
}

std::vector<int> TToekOSForm::AgreedRows(const std::string& question) const {
  // The delete key calls its command without looking at the action's enabled state, so an empty
  // list is caught here.
  if (book_.ToekWOSCount() == 0) return {};
  std::vector<int> rows = ActionRows();
  // The question comes last, so the user is not asked to agree to a command that has no rows.
  if (rows.empty() || !AskConfirmation(question)) return {};
  return rows;
}

void TToekOSForm::NieuwExecute() {
  if (!road_) return;
  refill_.During([&]() {
    TCreateOSFields os;
    // The proposed date is tomorrow, with the time of day cut off: 45000.6 becomes 45001. Today
    // would already count as due in WijzigExecute.
    os.BoekDatum = std::floor(session_.Today()) + 1;
    CreateOS(*road_, os);
    return true;
  });
  FillToekOSGrid();
}

void TToekOSForm::WijzigExecute() {
  // A double click comes straight here, past the disabled action, so both conditions are tested
  // again.
  if (!road_ || book_.ToekWOSCount() == 0) return;
  // The rows to edit are kept in the book, counted from 1 with a filler at index 0: rows 2 and 5
  // give {0, 2, 5} and a count of 2. Being there, they can be renumbered while an edit changes the
  // list.
  book_.ToekWOSRows.assign(1, 0);
  for (int r : ActionRows()) book_.ToekWOSRows.push_back(r);
  book_.ToekWOSRowCount = static_cast<int32_t>(book_.ToekWOSRows.size()) - 1;
  refill_.During([&]() {
    const TDateTime today = std::floor(session_.Today());
    for (int k = 1; k <= book_.ToekWOSRowCount; ++k) {
      // A row before it moved out of the list (booked) is 0 now; the later ones followed.
      const int index = book_.ToekWOSRows[static_cast<std::size_t>(k)];
      if (index < 1 || index > book_.ToekWOSCount()) continue;
      // A copy, because the edit below may change or remove the entry it came from.
      const Overschrijvingen w = *book_.ToekWOS[static_cast<std::size_t>(index)];
      // Only whole days are compared, so a transaction dated today asks for confirmation whatever
      // its time. Answering no skips this row and goes on with the next.
      if (std::floor(w.Datum) <= today &&
          !AskConfirmation("De toekomstige overschrijving \"" + w.Omschrijving +
                           "\" heeft een datum gelijk aan of voor de huidige datum. Het wijzigen van zo'n toekomstige "
                           "overschrijving zet hem om in een normale overschrijving!" +
                           std::string(LB) + LB + "Wilt u doorgaan?"))
        continue;
      // A result of 2 ends the whole run, leaving the remaining rows unedited; other results go on
      // to the next row.
      if (EditOS(*road_, false, w, nullptr, index, false, 0) == 2) break;
    }
    // The list only has meaning during this run; emptying it keeps old row numbers from being left
    // in the book.
    book_.ToekWOSRows.clear();
    book_.ToekWOSRowCount = 0;
    return true;
  });
  FillToekOSGrid();
}

void TToekOSForm::VerwijderExecute() {
  // The user is asked before During starts, so a refusal leaves both the book and the table alone.
  const std::vector<int> rows = AgreedRows("De geselecteerde toekomstige overschrijvingen worden verwijderd! Doorgaan?");
  if (rows.empty()) return;
  refill_.During([&]() {
    DeleteToekOS(book_, rows);
    return true;
  });
  FillToekOSGrid();
}

void TToekOSForm::UitvoerenExecute() {
  const std::vector<int> rows =
      AgreedRows("De geselecteerde overschrijvingen worden uitgevoerd." + std::string(LB) + LB +
                 "Als de datum van de Toekomstige overschrijving in de toekomst ligt, zal de huidige datum "
                 "gebruikt worden!" +
                 LB + LB + "Wilt u doorgaan?");
  if (rows.empty()) return;
  // Declared outside the lambda because the message about refused rows is made after the table is
  // filled again; the user then reads it beside the new state.
  TToekOSUitvoerResult result;
  refill_.During([&]() {
    result = UitvoerenToekOS(book_, session_, rows);
    return true;
  });
  FillToekOSGrid();
  const std::string refused = ToekOSRefusedMessage(result);
  if (!refused.empty()) ShowInformation(refused);
}

}  // namespace kv
