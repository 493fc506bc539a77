// Handing files, folders, web addresses and mail links to the desktop, and starting other
// programs. Everything goes through the desktop's default handler ("xdg-open") or the program
// itself, started directly with its arguments: no text ever passes through a shell command
// line. The started programs run on their own; the program does not wait for them.
#pragma once

#include <string>
#include <vector>

namespace kv {

// Starts argv[0] (searched in PATH when it holds no "/") with the other entries as its
// arguments, in `workFolder` when not empty. Returns 0 once the program runs, else the
// system's error number (ENOENT when there is no such program).
int SpawnProgram(const std::vector<std::string>& argv, const std::string& workFolder = "");
// Runs a program as SpawnProgram does, its output going nowhere, and waits for it: its exit
// status, or -1 when it could not be started or did not end normally.
int RunProgramAndWait(const std::vector<std::string>& argv);

// The desktop's default handler, the one door through which files, folders, web pages and mail
// links reach the desktop. The program keeps the desktop's own ("xdg-open"); tests install a
// recorder of their own, so that nothing leaves the test.
class TDesktopOpener {
public:
  virtual ~TDesktopOpener() = default;
  // Hands `target` to the desktop's default program: true when a program took it. The
  // desktop's handler says no when it is missing or finds no program for the target; one that
  // is still busy after a moment started the program itself and counts as taken.
  virtual bool Open(const std::string& target);
};
// Installs the opener the program uses from now on; nullptr restores the desktop's own.
void InstallDesktopOpener(TDesktopOpener* opener);
TDesktopOpener& DesktopOpener();

// What the user is told when the desktop has no program for `target`: "Er is geen programma
// gevonden om de pagina te openen:" (a web or help page; "de map" for a folder, "een
// e-mailbericht" for a mail link, "het bestand" for anything else), a line break and the target.
std::string NoProgramMessage(const std::string& target);

// Opens the folder in the desktop's file manager; says so when the desktop has none.
void ExploreFolder(const std::string& folder);
// Hands a file, web address or mail link to the desktop's default handler; nothing happens
// for an empty text. True when a program took it; otherwise the user is told (NoProgramMessage).
bool ShellOpenDocument(const std::string& text);
void SendMailTo(const std::string& address);
// A text as a link carries it: every byte outside the letters, digits and "-_.~" as %XX (UTF-8),
// so that a blank, "&", "#", "%" or "?" in it cannot end or garble the link's part it stands in.
std::string PercentEncode(const std::string& text);
// An address without "http://", "https://" or "file://" (in any case) gets "HTTP://" in front.
std::string URLWithScheme(const std::string& address);
void OpenURL(const std::string& address);

// Runs a program or opens a document. A document (anything that is not an executable file)
// goes to the desktop's default handler and `parameters` are ignored; a program gets
// `parameters` split into words (double quotes group words). "NOTEPAD.EXE" stands for the
// user's text editor ($VISUAL, $EDITOR; without one the files go to the desktop's default
// program, as ShellOpenDocument hands them) and "CHARMAP.EXE" for the desktop's character map.
// Returns 0 when it started; otherwise the plain box "Fout bij het opstarten van het externe
// programma: " + `fileName` is shown and the system's error number returned.
int StartExternalProgram(const std::string& fileName, const std::string& parameters, const std::string& folder,
                         int showMode);

// Splits a parameter text into words: blanks separate, double quotes group (and are dropped).
std::vector<std::string> SplitParameters(const std::string& parameters);

// The text editor to start for a file: $VISUAL, else $EDITOR, as a word list; empty when
// neither is set (the file then goes to the desktop's default handler).
std::vector<std::string> TextEditorCommand();
// The path of an installed character-map program, or "" when there is none.
std::string CharacterMapProgram();

// The full path of a program found in PATH, or "" when it is not there.
std::string FindInPath(const std::string& program);

}  // namespace kv
