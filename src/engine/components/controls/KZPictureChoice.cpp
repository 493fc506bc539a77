/*
 * Carries a button editor's picture between a file the user picked, the choice shown in the editor
 * and the picture id stored in the book. TakeChosenPicture accepts a file only once
 * CopyToBitmapDir finds it in the picture folder or copies it there, and then keeps the bare name.
 * StorePictureChoice turns that name into an id and PictureChoiceOf goes the other way; in both, 0
 * stands for no picture.
 */
#include "engine/components/controls/KZPictureChoice.h"

#include "engine/core/KZBoekOpzoeken.h"
#include "engine/platform/KZFileUtils.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

uint8_t IconSizeFromFileName(const std::string& fileName) {
  // At least one character must precede the six that are compared: "a32.png" gives 4, a bare
  // "32.png" gives 1.
  if (fileName.size() < 7) return 1;
  const std::string tail = AnsiUpperCase(fileName.substr(fileName.size() - 6));
  if (tail == "32.PNG") return 4;
  if (tail == "48.PNG") return 5;
  if (tail == "64.PNG") return 6;
  return 1;
}

bool CopyToBitmapDir(const std::string& fileName, const std::string& pictureFolder) {
  const std::size_t sep = fileName.find_last_of("/\\");
  const std::string folder = sep == std::string::npos ? "" : fileName.substr(0, sep + 1);
  const std::string name = sep == std::string::npos ? fileName : fileName.substr(sep + 1);
  // The folder keeps its trailing separator here, so pictureFolder must end in one too, both to
  // compare equal and to join with the name below.
  if (SameText(folder, pictureFolder)) return true;
  if (!AskConfirmation(fileName +
                       " bevindt zich niet in de Kasvolo bitmap directory! Wilt u deze naar de bitmap directory "
                       "kopi\xC3\xAB" "ren?"))
    return false;
  return DPCopyFileWinAPI(fileName, pictureFolder + name, true);
}

TPictureChoice PictureChoiceOf(const Book& book, int32_t id) {
  TPictureChoice c;
  if (id <= 0) return c;
  c.File = GetBitmapFileName(book, id);
  if (c.File.empty()) return c;
  c.Used = true;
  c.Transparent = GetBitmapTransparent(book, id) != 0;
  return c;
}

int32_t StorePictureChoice(Book& book, const TPictureChoice& choice) {
  if (!choice.Used || choice.File.empty()) return 0;
  const int id = FindOrAddBitmap(book, choice.File);
  SetBitmapTransparent(book, id, choice.Transparent ? 1 : 0);
  return id;
}

bool TakeChosenPicture(TPictureChoice& choice, const std::string& chosenFile, const std::string& pictureFolder) {
  if (chosenFile.empty() || !CopyToBitmapDir(chosenFile, pictureFolder)) return false;
  const std::size_t sep = chosenFile.find_last_of("/\\");
  choice.File = sep == std::string::npos ? chosenFile : chosenFile.substr(sep + 1);
  choice.Used = true;
  return true;
}

}  // namespace kv
