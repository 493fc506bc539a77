// The progress of opening, saving or installing, shown by the dialog host's progress window
// while one of these runs. A routine that may run without a window takes a null pointer and
// reports its progress all the same.
#pragma once

#include <string>

namespace kv {

// The window's general line while a book is opened.
inline constexpr const char* kLoadingGeneralLine = "Kasvolo Boekhouding wordt geladen.";

class TLoadProgress {
public:
  // Shows the window with `caption` ("Boekhouding laden", "Kasvolo Update", ...), the general
  // line and the file line.
  TLoadProgress(const std::string& caption, const std::string& fileName,
                const std::string& generalLine = kLoadingGeneralLine);
  ~TLoadProgress();  // closes the window
  TLoadProgress(const TLoadProgress&) = delete;
  TLoadProgress& operator=(const TLoadProgress&) = delete;

  const std::string& Caption() const { return caption_; }
  const std::string& GeneralLine() const { return generalLine_; }
  const std::string& FileLine() const { return fileLine_; }
  const std::string& ActionLine() const { return actionLine_; }
  int Position() const { return position_; }

  void SetAction(int position, const std::string& action);
  void SetFile(int position, const std::string& fileName);

private:
  void ShowLines() const;

  std::string caption_;
  std::string generalLine_;
  std::string fileLine_;
  std::string actionLine_;
  int position_ = 0;
};

// Bar position (per cent) and the action line; nothing without a progress window.
void ShowLoadProgress(TLoadProgress* progress, int position, const std::string& action);
// Bar position and the file line; nothing without a progress window.
void ShowLoadProgressFile(TLoadProgress* progress, int position, const std::string& fileName);

}  // namespace kv
