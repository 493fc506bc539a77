// The book the program opens at start (a book or statement file named on the command line, the
// last book, or the default book) and the new-book wizard's place in the book sequence: after
// it, the new book or else the previous one or the default book is open.
#pragma once

#include <functional>
#include <string>

#include "engine/storage/KVOpenBook.h"
#include "engine/storage/KVStartup.h"

namespace kv {

// The import window on `file`, reading it with bank-format slot `slot`.
using TShowImportForm = std::function<void(int slot, const std::string& file)>;
// The new-book wizard, its name field set to `name`; true after OK, when it has made the new
// book current.
using TNewBookWizard = std::function<bool(const std::string& name)>;

// Chooses and opens the first book: a statement file on the command line is imported (after the
// question) into the direct-import book or the last book; a book file on the command line is
// opened; else the last book when AutoOpenLastFile is set and Shift is not held. When none
// could be opened the default book is made current; when the book tried was declined at the
// question about its open marker, its password was not given (Escape, "Annuleren", or no right
// one) or it could not be read, the user hears which book was not opened, why, and which one is
// open instead (see NotOpenedAtStartMessage). Neither book is written for that.
void OpenStartupFile(TOpenBookContext& ctx, TStartupSettings& startup, bool shiftDown,
                     const TShowImportForm& showImportForm);

// Runs the wizard; after OK the new book is listed and shown. When no book is loaded afterwards
// the book that was open is opened again, or else the default book made current.
void RunNewBookWizard(TOpenBookContext& ctx, const std::string& name, const TNewBookWizard& wizard);

// The word to the user when the book `notOpened` was not opened at start for `why` and `open`
// (the empty default book) is open instead; "" where the user heard the reason already (a
// refusal with its own message) or nothing was tried.
std::string NotOpenedAtStartMessage(const std::string& notOpened, TNotOpened why, const std::string& open);

}  // namespace kv
