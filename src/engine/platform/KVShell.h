// Handing files, folders, web addresses and mail links to the desktop, and starting other
// programs. Everything goes through the desktop's default handler ("xdg-open") or the program
// itself, started directly with its arguments: no text ever passes through a shell command
// line. The started programs run on their own; the program does not wait for them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

// Starts argv[0] (searched in PATH when it holds no "/") with the other entries as its
// arguments, in `workFolder` when not empty. Returns 0 once the program runs, else the
// system's error number (ENOENT when there is no such program).
int SpawnProgram(const std::vector<std::string>& argv, const std::string& workFolder = "");
// Runs a program as SpawnProgram does, its output going nowhere, and waits for it: its exit
// status, or -1 when it could not be started or did not end normally.
int RunProgramAndWait(const std::vector<std::string>& argv);

// The desktop's default handler ("xdg-open") asked to open `target`: true when a program took
// it. The handler says no when it is missing or finds no program for the target; one that is
// still busy after a moment started the program itself and counts as taken. The dialog host's
// HandToDesktop calls this; everything else goes through ShellHandOver.
bool DesktopHandlerOpen(const std::string& target);

// What the user is told when the desktop has no program for a file, folder or address; `what`
// names it ("tekstbestanden", or a name in double quotes). The same words for the text editor,
// documents, help pages, mail links and the file manager.
std::string NoProgramMessage(const std::string& what);

// Opens the folder in the desktop's file manager; says so when there is none.
void ExploreFolder(const std::string& folder);
// Hands a file, web address or mail link to the desktop's default handler; nothing happens
// for an empty text. True when a program took it; otherwise NoProgramMessage is shown.
bool ShellOpenDocument(const std::string& text);
// As ShellOpenDocument, without a message: the caller says why. The one door to the desktop:
// it hands the text to the dialog host's HandToDesktop (the desktop's handler, or a test's
// recorder).
bool ShellHandOver(const std::string& text);
// A text a book or the user stored as an e-mail address, as one plain address (blanks around it
// dropped): exactly one "@" between a name and a domain, and nothing a mail link could read as
// more than its address (no "?" or "&" that start headers, no "#", "%", ",", ";", ":", "<", ">",
// quotes, brackets, backslashes, blanks or control characters). "" when the text is none.
std::string PlainMailAddress(const std::string& text);
// The mail link of such an address alone: "mailto:" + the address, its characters outside
// letters, digits and "-._~!$'*+=" (and its "@") as %XX. "" when the text is no plain address.
std::string MailToLink(const std::string& text);
// Opens the mail program on one address a book or the user stored (MailToLink), nothing more; a
// text that is no plain address is refused with a warning and nothing reaches the mail program.
// The program's own links with a subject or body go through ShellOpenDocument. True when a
// program took it.
bool SendMailTo(const std::string& address);
// A text as a link carries it: every byte outside the letters, digits and "-_.~" as %XX (UTF-8),
// so that a blank, "&", "#", "%" or "?" in it cannot end or garble the link's part it stands in.
// The characters of `alsoKeep` stay as they are too.
std::string PercentEncode(const std::string& text, std::string_view alsoKeep = {});
// An address without "http://", "https://" or "file://" (in any case) gets "HTTP://" in front.
std::string URLWithScheme(const std::string& address);
// Hands a web address (URLWithScheme) to the desktop as ShellOpenDocument does. A "file:" address
// goes only when the file it names may open as a document (DocumentRefusal); otherwise the
// warning DocumentNotOpenedText says why and nothing is handed over.
void OpenURL(const std::string& address);

// Runs a program or opens a document; for the program's own programs and files only: a name a
// book or the user stores (an attachment, a link, a website) goes the documents' road
// (OpenDocumentFile in KVDocumentOpen.h), which never starts a program. A document (anything that is not an executable file)
// goes to the desktop's default handler and `parameters` are ignored; a program gets
// `parameters` split into words (double quotes group words). "NOTEPAD.EXE" stands for the
// user's text editor ($VISUAL, $EDITOR; without one the desktop's program for text files, and
// for a file the desktop's default handler) and "CHARMAP.EXE" for the desktop's character map.
// Returns 0 when it started; otherwise the system's error number, after the plain box "Fout bij
// het opstarten van het externe programma: " + `fileName` for a program, or NoProgramMessage
// when the desktop has no program for the document or for text files.
int StartExternalProgram(const std::string& fileName, const std::string& parameters, const std::string& folder,
                         int showMode);

// Splits a parameter text into words: blanks separate, double quotes group (and are dropped).
std::vector<std::string> SplitParameters(const std::string& parameters);

// The text editor to start for a file: $VISUAL, else $EDITOR, as a word list; empty when
// neither is set (the desktop's program for text files is started then).
std::vector<std::string> TextEditorCommand();
// The command line of the desktop's default program for a MIME type ("text/plain") with
// `files` in the places its desktop entry names: the first entry of the type found in the
// mimeapps.list files (user's before the system's), else the first in the applications'
// mimeinfo.cache; entries that run in a terminal do not count. Empty when the desktop has none.
std::vector<std::string> DesktopApplicationFor(const std::string& mimeType, const std::vector<std::string>& files);
// The path of an installed character-map program, or "" when there is none.
std::string CharacterMapProgram();

// The full path of a program found in PATH, or "" when it is not there.
std::string FindInPath(const std::string& program);

}  // namespace kv
