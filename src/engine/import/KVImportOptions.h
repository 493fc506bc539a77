// The two reading options of the import ("SEPA velden importeren", "Carriage Return tekens in
// omschrijving"), which change what the line readers deliver and so ask to read the file again,
// and the rule for where a line's description is taken from when the window composes it.
#pragma once

#include <functional>

#include "engine/import/KVImportContext.h"

namespace kv {

// The click on "SEPA velden importeren": the option flips whatever the answer; on "Ja" to
// "Om de SEPA velden te verwerken moeten de overschrijvingen opnieuw ingelezen worden! Wilt u
// doorgaan?" `reread` reads the file again. True when it was read again.
bool SEPAVeldenExecute(TImportContext& ctx, const std::function<void()>& reread);

// The click on "Carriage Return tekens in omschrijving": the option (ImportUseCr of the settings)
// flips, then "Ja" to the question reads the file again. True when it was read again.
bool CarriageReturnSignsExecute(TImportContext& ctx, const std::function<void()>& reread);

// Whether the window shows the description of a line of `slot` in its single description memo
// (the formats whose readers deliver one description text, and every loaded filter).
bool ShowsDescriptionMemo(int slot, bool filterLoaded);

// Whether the composed description of a line takes its description part from the ticked line
// fields: exactly when those fields, not the memo, are shown.
bool DescriptionFromLineFields(int slot, bool filterLoaded);

}  // namespace kv
