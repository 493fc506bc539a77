// The "Speciale Tools" of the main window: repairs and bulk changes for experienced users,
// each behind its own question. The items that open a window of their own are the main
// window's; these are the ones that work on the book, the settings folder or the ribbon
// settings directly.
#pragma once

#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/mainwindow/KVRun.h"
#include "engine/components/ribbon/RibSettings.h"
#include "engine/storage/KVInstall.h"

namespace kv {

// Shown before the menu drops down.
inline constexpr const char* kSpecialToolsWarning =
    "De functies in het Speciale Tools menu zijn voor de ervaren gebruiker. Gebruik ze alleen op aanraden van de "
    "programmeur of als u zeker weet wat u doet!";

// "Overschrijvingen op datum sorteren": after "Ja" the transactions are sorted by date again.
// True when they were.
bool ToolsDateSort(Book& book);

// "Update forceren" (kind ikUpdate) and "Installatie repareren" (kind ikFull): after "Ja" the
// settings folder is filled from the shipped files. True when the user said "Ja".
bool ToolsInstall(TInstallKind kind, const TInstallContext& ctx, const std::string& supportAddress);

// "Backup Ribbon instellingen terugzetten": the backup of the ribbon settings in the backup
// folder, after "Ja" to the question that names its date, read into the table. True when the
// table was read (a file that cannot be read leaves it as it was); without a backup an
// information names the file looked for.
bool ToolsRibbonBackup(TRibSettingsArray& table, const std::string& backupDir, const TFormatSettings& fs);

// "Standaard Ribbon instellingen terugzetten": the shipped ribbon settings of the settings
// folder (or, when it lacks them, of the program's own files) read into the table, without a
// question. True when they were read; otherwise the table stays as it was.
bool ToolsResetRibbonSettings(TRibSettingsArray& table, const std::string& settingsFolder,
                              const std::string& shippedFolder);

// "Directories bijlages relatief maken": after "Ja", in the remarks of transactions, sources,
// possessions and counterparties the data folder before an attachment in one of its sub-folders
// becomes the stored relative start "\" (and the separators of the rest "\"), so the book
// folder can move. Returns the number of remarks changed; -1 when the user said "Nee".
int ToolsDirectoriesRelatief(Book& book, const std::string& dataFolder);

// "Zoek en vervang tekst in bijlagen": after "Ja" and the two texts (neither may be empty),
// every occurrence of the first, case ignored, becomes the second in capitals in the remarks of
// transactions, possessions, sources and counterparties, each kept to its length. Returns the
// number of remarks changed; -1 when the user stopped.
int ToolsZoekEnVervangTekstBijlagen(Book& book);

// The number of bank formats the program versions 2.7 to 2.9 know.
inline constexpr int kCompatibleBankFormatCount = 59;

// "Opslaan als 2.8x/2.9x compatibel bestand": after "Ja" the open book is first saved under its
// own name (so the original that is opened again afterwards holds everything the copy holds),
// then written under a name the user chooses with the import files of the first 59 bank
// formats only, as the older versions read it; the original is then opened again. True when
// the copy was written.
bool ToolsSaveAs290comp(TKVRun& run);

}  // namespace kv
