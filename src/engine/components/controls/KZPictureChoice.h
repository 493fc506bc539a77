// The picture part of the button editors (source, group, fund, formula): "Plaatje gebruiken",
// the file chosen from the picture folder and "Transparant"; what the picture dialog starts
// with and what a chosen file must satisfy before it is taken.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/KVBook.h"

namespace kv {

inline constexpr const char* kPictureDialogTitle = "Selecteer een plaatje";
inline constexpr const char* kPictureDialogFilter =
    "Alle ondersteunde plaatjes|*.bmp;*.png|Bitmaps|*.bmp|PNG Alle|*.png|PNG 32x32|*32.png|PNG 48x48|*48.png|"
    "PNG 64x64|*64.png";

struct TPictureChoice {
  bool Used = false;         // "Plaatje gebruiken"
  std::string File;          // the file's name in the picture folder; "" = none chosen
  bool Transparent = false;  // "Transparant"
};

// The filter index the picture dialog opens with: 4, 5 or 6 for names ending in "32.PNG",
// "48.PNG" or "64.PNG" (any case), else 1.
uint8_t IconSizeFromFileName(const std::string& fileName);

// True when the file lies in the picture folder, or was copied there after the question.
bool CopyToBitmapDir(const std::string& fileName, const std::string& pictureFolder);

// The choice a stored picture id shows: used, with the entry's file and transparency, when
// the id is above 0 and its entry names a file; otherwise nothing.
TPictureChoice PictureChoiceOf(const Book& book, int32_t id);

// The picture id to store: the entry of the chosen file (added when new) with its
// transparency set, when the picture is used and a file is chosen; otherwise 0.
int32_t StorePictureChoice(Book& book, const TPictureChoice& choice);

// A file the user picked in the picture dialog: taken (the choice names it, and it is used)
// when it lies in the picture folder or was copied there; false leaves the choice as it was.
bool TakeChosenPicture(TPictureChoice& choice, const std::string& chosenFile, const std::string& pictureFolder);

}  // namespace kv
