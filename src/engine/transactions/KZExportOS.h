// The export of the transactions of a period to a text file for spreadsheet programs: comma-
// separated with quoted texts, or tab-separated; one line per transaction in its booked
// direction, or the long layout that writes every transaction from the point of view of the
// account it concerns, with record numbers, main group, recurring period and start balances.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/tools/export/KVExportOSSettings.h"

namespace kv {

// The settings window "Overschrijvingen Exporteren" as the export uses it. Without the window
// nothing is exported.
class TExportOSWindow {
public:
  virtual ~TExportOSWindow() = default;
  virtual void HideFloatingWindows() {}
  // Shows the window; true, with its settings, when it closed with "&Exporteren".
  virtual bool Show(TExportOSSettings& /*settings*/) { return false; }
  // The file name field takes the full name the export writes to.
  virtual void ShowFileName(const std::string& /*fileName*/) {}
};

// 0 out of a balance source into a result source, 1 out of a result source into a balance
// source, 2 anything else; judged by the transaction's own two sources only.
uint8_t ExportOSKind(const Book& book, const Overschrijvingen& wos);

// Appends the long layout's line of the transaction, ending in CR LF; tab-separated when asked,
// else comma-separated with quoted texts.
void WriteExportLine(std::string& out, const Book& book, const Session& session, const Overschrijvingen& wos,
                     bool tab);

// Writes the export the settings describe, after the question when the file exists; a name
// without a folder goes to the book's folder (settings.FileName becomes the full name). The
// file is in Windows-1252 with CR LF line ends. True when it was written; a failure is reported
// and leaves an existing file as it was.
bool ExportOverschrijvingenNaar(const Book& book, const Session& session, TExportOSSettings& settings);

// The export command: the settings window, then the export.
void ExportOverschrijvingen(const Book& book, const Session& session, TExportOSWindow& window);

}  // namespace kv
