/*
 * Converts a remark between its stored form, one string with "|" between lines, and the editor's
 * lines, and handles the attachment links written in it between "[" and "]". To open one,
 * AttachmentToOpen finds the link at the cursor through LinkUnderCursor and LinkAtColumn, then
 * ResolveLinkPath makes it a path. AttachmentLinkText does the reverse for a chosen file, and
 * PlaceAttachment writes such a text into the lines. No state is kept between calls; the data
 * folder passed in must end with "/", since names are joined to it directly.
 */
#include "engine/core/KVRemarkText.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/platform/KVCp1252.h"
#include "engine/platform/KVCp1252Nearest.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

// Positions and lengths count UTF-16 units, as the editor counts its characters.

std::vector<std::string> RemarkToLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = text.find('|', start);
    if (bar == std::string::npos) {
      // Only a non-empty tail becomes a line: "a||b" gives "a", "" and "b", but "a|" gives just
      // "a", and an empty text gives no lines.
      if (start < text.size()) lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, bar - start));
    start = bar + 1;
  }
}

// The bar is written between lines only, so a single empty last line is lost on the way back: "a"
// and "" become "a|", which RemarkToLines reads as "a". A bar inside a line would split it there.
std::string LinesToRemark(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (k > 0) text += '|';
    text += lines[k];
  }
  return text;
}

int RemarkTextLength(const std::vector<std::string>& lines) {
  int n = 0;
  // One extra is counted for every line, the last included: "ab" and "c" give 3 + 2 = 5.
  for (const std::string& line : lines) n += static_cast<int>(Utf8ToUtf16(line).size()) + 1;
  return n;
}

int RemarkMemoLength(const std::vector<std::string>& lines) {
  if (lines.empty()) return 0;
  // This comes down to two units for each break between lines and none after the last: for "ab"
  // and "c", 5 + 2 - 2 = 5, which is 3 characters and one break of two.
  return RemarkTextLength(lines) + static_cast<int>(lines.size()) - 2;
}

bool LinkAtColumn(const std::string& line, int col, std::string& link) {
  std::u16string work = Utf8ToUtf16(line);
  for (;;) {
    const std::size_t open = work.find(u'[');
    const std::size_t close = work.find(u']');
    if (open == std::u16string::npos || close == std::u16string::npos) return false;
    // Positions counted from 1: the cursor stands after the "[" and not after the "]".
    const int openPos = static_cast<int>(open) + 1;
    const int closePos = static_cast<int>(close) + 1;
    // In "a [b] c" the positions are 3 and 5, so columns 3 and 4 hit the link. The test can only
    // hold when "]" follows "[", which also keeps the substr length from going negative.
    if (col >= openPos && col < closePos) {
      link = Utf16ToUtf8(work.substr(open + 1, close - open - 1));
      return true;
    }
    // Blanking the pair instead of erasing it lets the next round find the following pair while
    // all columns stay the same.
    work[open] = u' ';
    work[close] = u' ';
  }
}

bool LinkUnderCursor(const std::vector<std::string>& lines, TRemarkCursor cursor, bool tell, std::string& link) {
  // The bounds are tested first, so a cursor outside the lines counts as no link and never indexes
  // the vector.
  const bool found = cursor.Line >= 0 && cursor.Line < static_cast<int>(lines.size()) &&
                     LinkAtColumn(lines[static_cast<std::size_t>(cursor.Line)], cursor.Col, link);
  if (!found && tell) ShowWarning("De cursor bevindt zich niet tussen een \"[\" en \"]\" teken!");
  return found;
}

std::string ResolveLinkPath(const std::string& dataFolder, const std::string& link) {
  if (link.empty()) return link;
  // A leading backslash means below the data folder: with "/data/", "\x\a.pdf" becomes
  // "/data/x/a.pdf".
  if (link.front() == '\\') {
    std::string below = link.substr(1);
    std::replace(below.begin(), below.end(), '\\', '/');
    return dataFolder + below;
  }
  // A bare name lies in the data folder itself; a link with a separator or colon is used as
  // written.
  if (link.find_first_of("\\/:") == std::string::npos) return dataFolder + link;
  return link;
}

std::string AttachmentFolder(const std::string& fileName) {
  const std::size_t sep = fileName.find_last_of('/');
  // The final "/" is kept, so that the result compares equal to a data folder.
  return sep == std::string::npos ? std::string() : fileName.substr(0, sep + 1);
}

std::string LinkCharacterRefusal(const std::string& link) {
  const std::string letter = FirstCharacterOutsideCodePage(link);
  if (letter.empty()) return {};
  return "De link \"" + link + "\" bevat de letter \"" + letter +
         "\", die de boekhouding niet kan bewaren: met een andere letter zou de link een ander bestand noemen. Kies "
         "een bestand zonder die letter in de naam of de map.";
}

std::string RemarkLinkRefusal(const std::string& remark) {
  for (std::size_t open = remark.find('['); open != std::string::npos;) {
    const std::size_t close = remark.find(']', open + 1);
    // A "[" that is never closed is no link and ends the search.
    if (close == std::string::npos) break;
    if (std::string refused = LinkCharacterRefusal(remark.substr(open + 1, close - open - 1)); !refused.empty())
      return refused;
    open = remark.find('[', close + 1);
  }
  return {};
}

std::string AttachmentLinkText(const std::string& dataFolder, const std::string& fileName) {
  // Folder names compare exactly: on this system two names that differ in case are two folders.
  if (!dataFolder.empty() && AttachmentFolder(fileName) == dataFolder) return fileName.substr(dataFolder.size());
  // The "/" that ends the data folder keeps "/data2/a.pdf" from matching "/data/". The backslash
  // put in front is what ResolveLinkPath recognises.
  if (!dataFolder.empty() && fileName.size() > dataFolder.size() &&
      fileName.compare(0, dataFolder.size(), dataFolder) == 0) {
    std::string below = fileName.substr(dataFolder.size());
    std::replace(below.begin(), below.end(), '/', '\\');
    return "\\" + below;
  }
  return fileName;
}

bool AttachmentToOpen(const std::vector<std::string>& lines, TRemarkCursor cursor, const std::string& dataFolder,
                      std::string& path) {
  std::string link;
  if (!LinkUnderCursor(lines, cursor, true, link)) return false;
  // An empty pair "[]" ends here without a message.
  if (link.empty()) return false;
  path = ResolveLinkPath(dataFolder, link);
  std::error_code ec;
  // With `ec` a failing lookup does not throw but counts as not found; `path` has been filled in
  // either case.
  if (std::filesystem::exists(path, ec)) return true;
  ShowError("Bijlage \"" + path + "\" niet gevonden!");
  return false;
}

void PlaceAttachment(std::vector<std::string>& lines, TRemarkCursor& cursor, bool hadLink, const std::string& oldLink,
                     const std::string& linkText) {
  // Without at least one line the clamp below would get an upper bound of -1, under its lower
  // bound.
  if (lines.empty()) lines.emplace_back();
  cursor.Line = std::clamp(cursor.Line, 0, static_cast<int>(lines.size()) - 1);
  std::string& line = lines[static_cast<std::size_t>(cursor.Line)];
  if (hadLink && !oldLink.empty()) {
    line = ReplaceTextNoCase(line, oldLink, linkText);
    return;
  }
  // An empty pair "[]" around the cursor takes the link text itself.
  std::u16string units = Utf8ToUtf16(line);
  // For "a.pdf" at column 1 of "[]" the line becomes "[a.pdf]" with the cursor at 6, before the
  // "]". Without a link, the brackets come along and the cursor ends behind them.
  const std::u16string inserted = Utf8ToUtf16(hadLink ? linkText : "[" + linkText + "]");
  const std::size_t at = static_cast<std::size_t>(std::clamp(cursor.Col, 0, static_cast<int>(units.size())));
  units.insert(at, inserted);
  line = Utf16ToUtf8(units);
  cursor.Col = static_cast<int>(at + inserted.size());
}

}  // namespace kv
