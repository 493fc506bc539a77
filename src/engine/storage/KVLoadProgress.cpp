/*
 * Keeps the texts and bar position of a running job and passes them to the dialog host, whose
 * progress window starts with the object and ends with it, so the object's scope decides how long
 * the window stays.
 */
#include "engine/storage/KVLoadProgress.h"

#include <algorithm>

#include "engine/platform/KVDialogHost.h"

namespace kv {

TLoadProgress::TLoadProgress(const std::string& caption, const std::string& fileName, const std::string& generalLine)
    : caption_(caption), generalLine_(generalLine), fileLine_(fileName) {
  DialogHost().ProgressStart(caption_, 100);
  ShowLines();
}

void TLoadProgress::ShowLines() const { DialogHost().ProgressLines(generalLine_, fileLine_, actionLine_); }

TLoadProgress::~TLoadProgress() { DialogHost().ProgressEnd(); }

void TLoadProgress::SetAction(int position, const std::string& action) {
  // A position outside the bar moves to its nearest end: 120 becomes 100, -5 becomes 0. The getter
  // returns this limited value.
  position_ = std::clamp(position, 0, 100);
  actionLine_ = action;
  ShowLines();
  DialogHost().ProgressPosition(position_);
}

void TLoadProgress::SetFile(int position, const std::string& fileName) {
  position_ = std::clamp(position, 0, 100);
  fileLine_ = fileName;
  ShowLines();
  DialogHost().ProgressPosition(position_);
}

void ShowLoadProgress(TLoadProgress* progress, int position, const std::string& action) {
  if (progress) progress->SetAction(position, action);
}

void ShowLoadProgressFile(TLoadProgress* progress, int position, const std::string& fileName) {
  if (progress) progress->SetFile(position, fileName);
}

}  // namespace kv
