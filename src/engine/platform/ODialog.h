// The program's Dutch message boxes, its one-line input dialog and the central error report
// through which every failure reaches the user. Every routine shows a modal box through the
// installed dialog host and returns; nothing here throws or ends the program.
#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/KVDialogHost.h"

namespace kv {

// The line break inside every text the program builds: a single carriage return.
inline constexpr const char* LB = "\r";

int ShowMessageBox(const std::string& message, const std::string& caption, TMsgDlgType type,
                   TMsgDlgButtons buttons);

// The button a question has as its default (Enter): "Ja", or "Nee" where "Ja" may do what the
// user cannot see undone.
enum class TDefaultAnswer { Ja, Nee };
// "Bevestiging", Ja/Nee; true on "Ja"
bool AskConfirmation(const std::string& message, TDefaultAnswer byDefault = TDefaultAnswer::Ja);
// "Bevestiging", Ja/Nee/Annuleren: 6, 7 or 2
int AskYesNoCancel(const std::string& message, TDefaultAnswer byDefault = TDefaultAnswer::Ja);
void ShowWarning(const std::string& message);      // "Waarschuwing"
void ShowError(const std::string& message);        // "Fout"
void ShowInformation(const std::string& message);  // "Informatie"
void ShowInternalError(const std::string& text, const std::string& detail);

// Error kinds: the text that follows "Fout " and whether the file name is shown. A scoped enum,
// so a bare number does not compile where a kind is asked; the names stay in reach unqualified.
enum class TErrorKind : uint8_t {
  ekRead = 0,       // bij het openen van/lezen uit
  ekWrite = 1,      // bij het openen van/schrijven naar
  ekProcedure = 2,  // in Procedure
  ekFunction = 3,   // in Functie
  ekDelete = 4,     // bij het verwijderen van
  ekRename = 5,     // bij het hernoemen van
  ekCopy = 6,       // bij het Kopieren van
};
using enum TErrorKind;

// The text of the error report, without showing it.
std::string BuildErrorReport(TErrorKind kind, const std::string& moduleName, const std::string& routineName,
                             const std::string& errorMessage, const std::string& fileName,
                             const std::string& extraText);

// The central error report: builds the text above and shows it with ShowError.
void ReportError(TErrorKind kind, const std::string& moduleName, const std::string& routineName,
                 const std::string& errorMessage, const std::string& fileName = "",
                 const std::string& extraText = "");

// direction 1: writing, anything else: reading.
void ReportIOError(const std::string& fileName, uint8_t direction, const std::string& errorMessage);

// What becomes of an answer typed into the input dialog: text the book or a file keeps (letters
// the book's code page lacks are told as the field is left), or text that is only looked for, or
// refused whole when it holds such a letter, which tells nothing of them.
enum class TInputUse { Kept, NotKept };

// The input dialog: `text` receives the field's contents whichever button closed it;
// true only when it closed with OK. Callers pass maximum lengths of 2 to 255.
bool InputText(const std::string& caption, const std::string& prompt, std::string& text, uint8_t maxLength,
               TInputUse use = TInputUse::Kept);

}  // namespace kv
