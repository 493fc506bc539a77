// The transaction list window's record actions and their one level of undo: a new
// transaction, editing, copying, splitting and deleting the marked transactions, changing one
// field of all marked transactions at once, replacing text in their descriptions, and undoing
// the last of these. The window (ui/transactions/TKZOverlijstFormEdit.cpp) hands over the
// marked transactions in list order and shows the values' dialogs through TOverLijstDialogs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/core/KZBelfondsen.h"
#include "engine/transactions/KZEditOS.h"

namespace kv {

// What the last undoable action was.
enum TUndoKind : uint8_t {
  ukNone = 0,
  ukDatum = 1,
  ukOmschrijving = 2,
  ukVanBron = 3,
  ukNaarBron = 4,
  ukBedrag = 5,
  ukRelatie = 6,
  ukCode = 7,
  ukTegenRekNr = 8,
  ukRekNr = 9,
  ukIncassantID = 10,
  ukMachtigingID = 11,
  ukKenmerk = 12,
  ukDelete = 13,
  ukEdit = 14,
  ukCopy = 15,
  ukSplit = 16,
};

// An old value: empty, a number or date, a 64-bit integer or a text.
using TUndoValue = std::variant<std::monostate, double, int64_t, std::string>;
struct UndoRec {
  TUndoValue OldValue;
  TUndoValue OldValue2;
  // Where a change that books the transaction anew took it from: its undo puts it back there.
  TWOSStood Stood = {};
};

// The items of the field box (ChangeCB), in their order.
inline constexpr const char* kChangeFieldItems[14] = {
    "Boek + Rentedatum", "Boekdatum", "Rentedatum", "VanBron",        "NaarBron",
    "Bedrag",            "Omschrijving", "Relatie",  "Code",           "Rekeningnummer",
    "Tegenrekening",     "Incassant ID", "Machtiging ID", "Kenmerk"};

// The dialogs that collect one value. The defaults show nothing and count as cancelled.
class TOverLijstDialogs {
public:
  virtual ~TOverLijstDialogs() = default;
  // "Wijzig Datum": the question, the proposal in and the answer out; not after `maxDate`.
  virtual bool SelectDate(const std::string& /*question*/, TDateTime& /*datum*/, TDateTime /*maxDate*/) {
    return false;
  }
  // "Bedrag wijzigen": the amount in euro in and out (the dialog shows the input currency).
  virtual bool EdBedrag(double& /*bedrag*/) { return false; }
  // "Relatie Wijzigen": the counterparty id in and out (0 none).
  virtual bool ChangeRel(int32_t& /*relatieNr*/) { return false; }
  // "Code wijzigen" and its kin: 1 code, 2 account, 3 counter-account, 4 creditor id,
  // 5 mandate id, 6 reference; the text in and out.
  virtual bool ChangeCode(int /*soort*/, std::string& /*text*/) { return false; }
  // The source chooser with its two caption lines; 0 when nothing was chosen.
  virtual int ChooseBron(int /*proposal*/, const std::string& /*line1*/, const std::string& /*line2*/) { return 0; }
  // "Zoeken en Vervangen": the search text, the replacement and "Hoofdletter gevoelig".
  virtual bool SearchAndReplace(std::string& /*van*/, std::string& /*naar*/, bool& /*caseSensitive*/) {
    return false;
  }
  // The price-change window over a listed price change.
  virtual bool EditKoerswijziging(TKoerswijziging& /*values*/) { return false; }
};

class TOverLijstBewerk {
public:
  TOverLijstBewerk(Book& book, Session& session) : book_(book), session_(session) {}

  uint8_t UndoKind = ukNone;
  int32_t UndoCount = 0;
  std::vector<UndoRec> UndoValues;  // entry n belongs to the transaction with marker n
  bool UndoEnabled = false;
  std::string UndoHint = "Laatste bewerking ongedaan maken";
  bool OSGewijzigd = false;  // some action changed transactions

  // Every transaction's marker 0 and no undo.
  void ClearChangeMarks();
  // Empties the core's undo buffer (remarks of deleted transactions go with it when nothing
  // else uses them) and forgets the undo: when the window closes.
  void Close();

  // The actions. `rows` are the marked stored rows of the list in list order, `futureRows`
  // the marked future transactions (indices into ToekWOS) in grid order.
  uint8_t NewOS(TEditOSContext& ctx, int bronNr);
  void EditOSs(TEditOSContext& ctx, const std::vector<int>& rows, const std::vector<int>& futureRows,
               TOverLijstDialogs& dialogs);
  void CopyOSs(TEditOSContext& ctx, const std::vector<int>& rows, const std::vector<int>& futureRows,
               bool showStopButton);
  // Splits the transaction of `row` (the top of the selection).
  void SplitOS(TEditOSContext& ctx, int row, const std::vector<int>& rows);
  // True when anything was deleted.
  bool DeleteOSs(const std::vector<int>& rows, const std::vector<int>& futureRows);

  // Changes field `item` (the index in kChangeFieldItems) of the marked transactions.
  // `currentBron` is the proposal of the source chooser when nothing is marked.
  void ChangeField(int item, const std::vector<int>& rows, TOverLijstDialogs& dialogs, int currentBron);
  // Replaces a text in the descriptions of the marked transactions. `showChanges` lets the list
  // show the new texts before the count is told, so the box stands over what it counts.
  void SearchAndReplace(const std::vector<int>& rows, TOverLijstDialogs& dialogs,
                        const std::function<void()>& showChanges = {});

  // Undoes the last action after the question; true when something was undone. When the
  // closed-year guard keeps a copy or a split's part, the undo stops there: copies removed
  // stay removed, a split stays whole as it was, and the rest can be undone again. An undone
  // split gives back the action before it to undo, as does a split that stored no part.
  bool Undo();

private:
  WOSPointer Row(int row) const { return ListWOSAt(book_, row); }
  std::vector<WOSHandle> Handles(const std::vector<int>& rows) const;
  WOSPointer ListedForChange(WOSHandle h);
  bool ClosedYearRefused(const std::vector<int>& rows, const std::string& what);
  void EmptyUndoBuffer();
  void SetHint(const std::string& prefix, const std::string& suffix);
  // A part of a fund booking is not changed here: warns once per change (`warned`) and
  // returns true for one.
  bool FundRefused(const Overschrijvingen& w, const std::string& field, bool& warned);
  void NotifyAllSources();
  void Store(WOSPointer p, const UndoRec& old);
  // Books a changed copy of the transaction in its place, where the change may move it in the
  // list: `old` goes into the undo buffer, and the copy, changed by `change`, carries the mark.
  template <class Change>
  void Rebook(WOSPointer p, const UndoRec& old, Change change);
  bool RemoveCopies(std::vector<WOSHandle>* taken);
  bool UndoSplit();
  bool RestoreFields();

  // The undo of the action before a split, held aside while the split can still be undone: its
  // kind, count, old values and hint, the marks ("Gewijzigd") of the listed transactions, and
  // the blocks of the core's undo buffer (taken out of it, so that the split's undo puts back
  // only its own). An undone split, or one that stored no part, gives it back; any other action
  // lets it go.
  struct THeldUndo {
    bool Holds = false;
    uint8_t Kind = ukNone;
    int32_t Count = 0;
    std::vector<UndoRec> Values;
    bool Enabled = false;
    std::string Hint;
    std::vector<std::pair<WOSHandle, int32_t>> Marks;
    std::vector<WOSHandle> Buffer;  // oldest first
  };
  THeldUndo held_;
  void HoldUndo();
  void GiveBackUndo();
  void DropHeldUndo();

  Book& book_;
  Session& session_;
};

}  // namespace kv
