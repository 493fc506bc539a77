// The transaction list's attachment commands: the file a transaction's remark names between
// square brackets, opened with the desktop; the remark edited and stored or removed.
#pragma once

#include <string>

#include "engine/core/KVBook.h"

namespace kv {

// "Bijlage openen" for the transaction with remark `remarkId`: tells the user when there is no
// remark, no bracketed name or no such file; otherwise the file goes the documents' road
// (OpenDocumentFile): a program, a script or a desktop entry is refused with its warning and
// never started. True when the desktop took the file.
bool OpenBijlageOf(const Book& book, int remarkId, const std::string& dataFolder);

// The remark id a transaction keeps after its remark was edited to `text`: 0 after an emptied
// remark (which is deleted), the stored remark's id otherwise; `changed` false when there was no
// remark and the text is empty (nothing happens then).
int StoreEditedRemark(Book& book, int remarkId, const std::string& text, bool& changed);

}  // namespace kv
