// A dialog host for tests: records every box and input request and answers questions from a
// queue the test fills. A question with no answer queued fails the test.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/KVBookEvents.h"
#include "engine/platform/KVDialogHost.h"

namespace kv {

struct TShownBox {
  std::string message;
  std::string caption;
  TMsgDlgType type;
  TMsgDlgButtons buttons;
};

// It also plays the closed-year guard and listens to the book it is attached to, so one object
// scripts everything the user would see and answer.
// What reading a book dated after the tests' clock says once (the sample book runs to the end of
// 2024, the window tests' clock stands at 15 June 2024).
inline constexpr std::string_view kClockBehindBook = "lijkt te liggen voor de laatste boeking";

class ScriptedDialogHost : public TDialogHost, public TClosedYearGuard, public TBookListener {
public:
  ScriptedDialogHost();   // installs itself
  ~ScriptedDialogHost() override;  // restores the fallback host

  int MessageDlg(const std::string& message, const std::string& caption, TMsgDlgType type,
                 TMsgDlgButtons buttons) override;
  bool InputText(const std::string& caption, const std::string& prompt, std::string& text,
                 int maxLength) override;
  bool InputTextNotKept(const std::string& caption, const std::string& prompt, std::string& text,
                        int maxLength) override;
  void ProgressStart(const std::string& caption, int max) override;
  void ProgressPosition(int position) override;
  void ProgressEnd() override;
  void ProgressLines(const std::string& general, const std::string& file, const std::string& action) override;
  bool CheckLocked(bool showCancelAll, const std::string& what, TDateTime date) override;
  void SourceChanged(int bron) override;

  // Makes this host the guard of `book` and a listener of its changes (until it is destroyed).
  void Attach(Book& book);

  // Answers for the next questions (boxes with more than an OK button), in order.
  void Answer(int modalResult) { answers_.push_back(modalResult); }
  // Every question that finds the queue empty gets this answer from now on (a user who says "Ja"
  // to whatever a whole import asks); 0 switches it off again.
  void AnswerEvery(int modalResult) { every_ = modalResult; }
  // Every question that holds `text` gets this answer, before the queue (a user who answers one
  // kind of question always alike); an empty text switches it off again.
  void AnswerHolding(std::string text, int modalResult) {
    holding_ = std::move(text);
    holdingAnswer_ = modalResult;
  }
  // The next input dialog: the text the user leaves in the field and whether OK was pressed.
  void AnswerInput(const std::string& text, bool ok) { inputs_.push_back({text, ok, {}}); }
  // The next input dialog is played by `show` instead (a window test that shows the program's
  // own dialog and types into it), which gets what InputText got, and whether the answer is kept
  // as text (InputTextNotKept: not), and answers as it does.
  using TShowInput = std::function<bool(const std::string& caption, const std::string& prompt, std::string& text,
                                        int maxLength, bool kept)>;
  void ShowNextInput(TShowInput show) { inputs_.push_back({{}, false, std::move(show)}); }
  // The texts the input dialogs were opened with (what the program proposed), in order.
  std::vector<std::string> proposedInputs;

  const std::vector<TShownBox>& Boxes() const { return boxes_; }
  // The program's error reports among the boxes ("Fout in Procedure", "Fout in Functie": a
  // routine that failed inside), in order.
  std::vector<std::string> ErrorReports() const;
  // A test that provokes error reports on purpose says how many more it expects; without that,
  // a host made while reports are checked fails its test when it goes and reports were shown.
  void ExpectErrorReports(std::size_t count) { expectedErrorReports_ += count; }
  // Window test programs check reports in every test (their main turns this on once).
  static void CheckErrorReports(bool on) { checkErrorReports_ = on; }
  const TShownBox& LastBox() const;
  std::size_t Count() const { return boxes_.size(); }
  // How many boxes said something that holds `text` (a test that opens a book dated after its
  // fixed clock expects the reading's one warning about the computer's date, and nothing else).
  std::size_t CountHolding(std::string_view text) const {
    std::size_t n = 0;
    for (const TShownBox& b : boxes_) n += b.message.find(text) != std::string::npos;
    return n;
  }
  // Messages only, in order.
  std::vector<std::string> Messages() const;
  // The messages but those holding `text`, in order, and the last such message ("" when none).
  std::vector<std::string> MessagesWithout(std::string_view text) const {
    std::vector<std::string> out;
    for (const TShownBox& b : boxes_)
      if (b.message.find(text) == std::string::npos) out.push_back(b.message);
    return out;
  }
  std::string LastMessageWithout(std::string_view text) const {
    const std::vector<std::string> m = MessagesWithout(text);
    return m.empty() ? std::string() : m.back();
  }
  void Clear() { boxes_.clear(); }
  bool AllAnswersUsed() const { return answers_.empty() && inputs_.empty() && lockedAnswers_.empty(); }

  // The closed-year guard answers from its own queue (true = refused) and says "not locked"
  // when nothing is queued, as for a book without closed years; every call is recorded.
  void AnswerLocked(bool refused) { lockedAnswers_.push_back(refused); }
  struct TLockCheck { bool showCancelAll; std::string what; TDateTime date; };
  std::vector<TLockCheck> lockChecks;
  // Sources whose buttons were refreshed, in order.
  std::vector<int> updatedBronnen;

  std::vector<std::string> progressCaptions;
  int lastProgressPosition = 0;
  // Every state of the window's lines, in order: general, file, action.
  struct TProgressLines { std::string general, file, action; };
  std::vector<TProgressLines> progressLines;

  // What the program hands to the desktop goes to the desktop's handler, as in the program,
  // unless a test puts a recorder here (RecordingOpener).
  std::function<bool(const std::string& target)> Desktop;
  bool HandToDesktop(const std::string& target) override {
    return Desktop ? Desktop(target) : TDialogHost::HandToDesktop(target);
  }

private:
  struct Input {
    std::string text;
    bool ok;
    TShowInput show;
  };
  bool Ask(const std::string& caption, const std::string& prompt, std::string& text, int maxLength, bool kept);
  std::vector<TShownBox> boxes_;
  std::deque<int> answers_;
  int every_ = 0;
  std::string holding_;
  int holdingAnswer_ = 0;
  std::deque<Input> inputs_;
  std::deque<bool> lockedAnswers_;
  TBookEvents events_;
  Book* attached_ = nullptr;
  std::size_t expectedErrorReports_ = 0;
  static inline bool checkErrorReports_ = false;
};

}  // namespace kv
