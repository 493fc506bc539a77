// The document of a recurring transaction: the editor's document button opens the document
// chosen, or finds the one of the record's name and the current book year, or makes it from
// what the editor shows.
#pragma once

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/planning/KVAutoOverEdit.h"

namespace kv {

// The place of the document named name + " - " + the current book year (after the warning that
// it exists and is opened), or of a new one made from the fields. 0 when the name is empty.
int FindOrMakeAutoOSDigiDoc(Book& book, const Session& session, const TAutoOSFields& shown);

}  // namespace kv
