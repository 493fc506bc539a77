// The bug report: the block of book and system information that goes with the user's
// description, the "mailto:" link and the clipboard text made of both (the anonymised copy of
// the book is KVAnonymousCopy). The window that shows them is thin over this.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/storage/KVBookFile.h"
#include "engine/storage/KVFolders.h"
#include "engine/tools/fileinfo/KVFileInfo.h"

namespace kv {

// What the machine and the run tell about themselves; the window gathers it.
struct TBugReportSystem {
  std::string ProgramVersion;
  std::string OSDescription;  // the operating system's name and version
  std::string Processor;      // "" when unknown: the "Proc: " line is left out
  std::string DocumentsFolder;
  int ScreenPPI = 96;
  double PPIFactor = 1;  // the screen's pixels per inch against the 96 the program is laid out for
  bool UAC = false;      // a prompt guards administrative changes
  bool Admin = false;
  int ScreenWidth = 0, ScreenHeight = 0, Monitor = 0;  // the main window's monitor
  int DeskLeft = 0, DeskTop = 0, DeskWidth = 0, DeskHeight = 0;  // its work area
  bool Online = false;
  std::string ConnectionText;
  int64_t StartupMs = 0, OpenMs = 0, SaveMs = 0;
  int ButtonCount = 0;  // the worksheet's buttons of the current book year
};

// The information block, one line each in the report's order.
std::vector<std::string> BugReportInfoLines(const Book& book, const Session& session, const TKVFolders& folders,
                                            const TBookFileState& fileState, const TBugReportSystem& system);

// The "mailto:" link to `address` with the subject "Kasvolo Bug report" and the body made of the
// description's lines, an empty line and the information lines. Every character outside the
// unreserved ones is percent-encoded in UTF-8 (a "&", "#" or "%" in the texts would otherwise end
// or garble the body); the link is cut to at most 2040 characters, never inside an escape or a
// character.
std::string BugReportMailLink(const std::string& address, const std::vector<std::string>& description,
                              const std::vector<std::string>& info);
inline constexpr std::size_t kBugReportMailLinkMax = 2040;

// The description's lines, an empty line and the information lines, each ended by CR LF.
std::string BugReportClipboardText(const std::vector<std::string>& description, const std::vector<std::string>& info);

// The description of a transaction made by a recurring transaction: among the recurring
// transactions of `occurrenceYear` whose name (in capitals) occurs in the description (in
// capitals), the last one i gives "KVA i (occurrence/year)"; none gives "Onbekende automatische
// overschrijving" and `found` 0.
std::string RecurringLabel(const Book& book, const std::string& description, int occurrenceYear, int occurrence,
                           int& found);

}  // namespace kv
