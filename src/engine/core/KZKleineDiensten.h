// Small services several windows share: the names of source types and group kinds, questions
// about groups and their member order, the budget line of a source, the placeholders of chart
// titles, opening linked documents, editing the remark of a source or group, splitting a
// bracketed text, checking an account-number entry and switching an amount field's currency.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"

namespace kv {

// The long or short name of a source type 0..13; 99 (no type) is "Geen"; other values from 14
// on give "".
std::string BrontypeNaam(uint8_t brontype, bool kort);
// "Variabel", "Inkomsten", "Uitgaven", "Geen" for 0..3; "" above.
std::string GroepSoortNaam(uint8_t soort);

// True when a member of the group entry carries its start balance over in the entry's year.
bool GroepHeeftGekoppeldeBron(const Book& book, int groep);
// Sorts the members of a group entry by source name (case ignored) when the entry is sorted;
// the range form sorts members first..last (1-based).
void SortGroepMembers(Book& book, int groep);
void SortGroepMembersRange(Book& book, int first, int last, int groep);

// The last budget line of the source and year; -1 when none.
int FindBudgetIndex(const Book& book, int bron, int year);

// What the placeholders of a chart title are filled with.
struct TCaptionParams {
  int32_t Bron = 0;
  int32_t Groep = 0;
  bool Euro = true;
  int32_t Maand = 0;  // 1..12; any other value means none
  int32_t Boekjaar = 0;
};
inline constexpr int kCaptionMax = 60;

void SetCaptionParams(TCaptionParams& params, int bron, int groep, bool euro, int maand, int boekjaar);
// Replaces, without regard to case, "#bronnaam#", "#groepnaam#", "#valuta#", "#maand#",
// "#jaar#", "#datum#" and "#boekjaar#" in this order; the caption is cut back to 60
// characters after every step.
void FillCaptionTemplate(const Book& book, const Session& session, const TCaptionParams& params,
                         std::string& caption);
void FillCaptionTemplates(const Book& book, const Session& session, const TCaptionParams& params,
                          std::array<std::string, 5>& titles);

// Opens the file a link names (relative to the data folder as ResolveLinkPath says) with the
// desktop. False for an empty link, and after the warning for a file that does not exist or
// is no document (a program, a script, a desktop entry: nothing a link names is ever run).
bool OpenLink(const std::string& dataFolder, const std::string& link);
// Opens the three files of a digital document; false after the message for no id or an
// unknown document.
bool OpenDigiDoc(const Book& book, const std::string& dataFolder, int documentId);

// The windows that editing remarks uses. Without a remark window nothing is edited; without a
// worksheet no button shows the marker.
class TRemarkWindows {
public:
  virtual ~TRemarkWindows() = default;
  // The remark window: edits the text, of at most maxLength characters; true on OK.
  virtual bool EditAttachment(std::string& /*text*/, int /*maxLength*/) { return false; }
  // The worksheet button that shows the source takes a group's remark marker and text.
  virtual void SetButtonRemark(int /*bron*/, bool /*marker*/, const std::string& /*remarkText*/) {}
};

// Edits the remark of a source (when a from source is selected on the worksheet) and
// refreshes its button.
void EditBronRemark(Book& book, const Session& session, int bron, TRemarkWindows& windows);
// Edits the remark of a group entry, kept as a transaction remark whose id the entry holds.
void EditGroepRemark(Book& book, int groep, TRemarkWindows& windows);

// Splits a text of up to three parts, each between "[" and "]", into the three results (each
// at most 200 characters). A "[" that no "]" follows ends the scan with the rest of the text.
void ParseBracketFields(const std::string& text, std::string& first, std::string& second, std::string& third);

// Checks an account-number entry: an empty text passes; a text that is no account number
// gives a warning and false; a valid one becomes the digits of its number. The text is
// trimmed in every case.
bool CheckRekeningNr(std::string& text);

// Switches an amount field between euro and guilder: the flag flips, the button's caption
// becomes the new currency's symbol and the field's number, read as a field of `decimals`
// decimals reads it (ParseFieldNumber), is converted (2 decimals). A field that holds no number
// is left as it is after the number check's message.
void ToggleValutaEdit(const Session& session, std::string& buttonCaption, std::string& editText, bool& euro,
                      int decimals = 2);

}  // namespace kv
