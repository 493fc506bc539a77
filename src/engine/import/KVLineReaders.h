// The line readers of the built-in bank formats: each takes one data line of a statement file
// and fills ctx.CurImportRec (cleared by the reading loop before the call). A date that cannot
// be read throws EImportLine; a line the reader leaves without a booking date has failed.
#pragma once

#include <string>

#include "engine/import/KVImportContext.h"

namespace kv {

// Puts the reader of every built-in text format into ctx.LineReaders (QIF, MT940, CAMT.053 and
// the filter slots have their own road).
void InstallLineReaders(TImportContext& ctx);

// Every "|" becomes CR LF when `lineBreaks` is set and disappears otherwise; a blank right after
// a "|" goes with it.
std::string ImpBarsToLineBreaks(const std::string& text, bool lineBreaks);

void ReadFormat1(TImportContext& ctx, const std::string& line);
void ReadFormat2(TImportContext& ctx, const std::string& line);
void ReadFormat3(TImportContext& ctx, const std::string& line);
void ReadFormat4(TImportContext& ctx, const std::string& line);
void ReadFormat5(TImportContext& ctx, const std::string& line);  // also 16 and 22
void ReadFormat6(TImportContext& ctx, const std::string& line);
void ReadFormat7(TImportContext& ctx, const std::string& line);
void ReadFormat8(TImportContext& ctx, const std::string& line);  // also 13 and 26
void ReadFormat9(TImportContext& ctx, const std::string& line);
void ReadFormat10(TImportContext& ctx, const std::string& line);
void ReadFormat11(TImportContext& ctx, const std::string& line);
void ReadFormat12(TImportContext& ctx, const std::string& line);
void ReadFormat14(TImportContext& ctx, const std::string& line);
void ReadFormat15(TImportContext& ctx, const std::string& line);
// 17, 32 and 37 share the layout; 32 reads its dates by order and lets a date of 0 through.
void ReadFormat17(TImportContext& ctx, const std::string& line, int formatId);
void ReadFormat18(TImportContext& ctx, const std::string& line);
void ReadFormat19(TImportContext& ctx, const std::string& line);
// 21 and 39: "," when the line holds fewer than 6 semicolons, else ";".
void ReadFormat21(TImportContext& ctx, const std::string& line, char separator);
void ReadFormat24(TImportContext& ctx, const std::string& line);
void ReadFormat27(TImportContext& ctx, const std::string& line);
void ReadFormat29(TImportContext& ctx, const std::string& line);
void ReadFormat30(TImportContext& ctx, const std::string& line);
void ReadFormat34(TImportContext& ctx, const std::string& line);
void ReadFormat35(TImportContext& ctx, const std::string& line);
void ReadFormat36(TImportContext& ctx, const std::string& line);
void ReadFormat38(TImportContext& ctx, const std::string& line);
void ReadFormat40(TImportContext& ctx, const std::string& line);
void ReadFormat41(TImportContext& ctx, const std::string& line);
void ReadFormat43(TImportContext& ctx, const std::string& line);
void ReadFormat44(TImportContext& ctx, const std::string& line);
void ReadFormat45(TImportContext& ctx, const std::string& line);
void ReadFormat51(TImportContext& ctx, const std::string& line);
void ReadFormat52(TImportContext& ctx, const std::string& line);
void ReadFormat53(TImportContext& ctx, const std::string& line);
void ReadFormat54(TImportContext& ctx, const std::string& line);
void ReadFormat56(TImportContext& ctx, const std::string& line);
void ReadFormat58(TImportContext& ctx, const std::string& line);
void ReadFormat59(TImportContext& ctx, const std::string& line);
void ReadFormat60(TImportContext& ctx, const std::string& line);
void ReadFormat61(TImportContext& ctx, const std::string& line);
void ReadFormat62(TImportContext& ctx, const std::string& line);
void ReadFormat64(TImportContext& ctx, const std::string& line);
void ReadFormat65(TImportContext& ctx, const std::string& line);

}  // namespace kv
