// The transaction list's attachment commands: the file a transaction's remark names between
// square brackets, opened with the desktop; the remark edited and stored or removed.
#pragma once

#include <functional>
#include <string>

#include "engine/core/KVBook.h"

namespace kv {

// "Bijlage openen" for the transaction with remark `remarkId`: tells the user when there is no
// remark, no bracketed name or no such file; opens the file otherwise (through `open`, which
// gets the full path). True when a file was handed to `open`.
bool OpenBijlageOf(const Book& book, int remarkId, const std::string& dataFolder,
                   const std::function<void(const std::string& path)>& open);

// The remark id a transaction keeps after its remark was edited to `text`: 0 after an emptied
// remark (which is deleted), the stored remark's id otherwise; `changed` false when there was no
// remark and the text is empty (nothing happens then).
int StoreEditedRemark(Book& book, int remarkId, const std::string& text, bool& changed);

}  // namespace kv
