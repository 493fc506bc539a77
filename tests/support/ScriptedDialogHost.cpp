/*
 * Stands in for the user in tests: it logs what the program shows or asks and replies from queues
 * filled beforehand. Message boxes and input requests share one log, boxes_, from which the error
 * reports, the last box and the message list are read. Constructing it installs it as the dialog
 * host, and destroying it uninstalls it and then judges the logged error reports.
 */
#include "ScriptedDialogHost.h"

#include "engine/core/KVBook.h"

#include <gtest/gtest.h>

namespace kv {

ScriptedDialogHost::ScriptedDialogHost() { InstallDialogHost(this); }

ScriptedDialogHost::~ScriptedDialogHost() {
  InstallDialogHost(nullptr);
  if (!checkErrorReports_) return;
  const std::vector<std::string> reports = ErrorReports();
  // The expected count is an upper limit: with 2 expected, 0 to 2 reports pass and a third fails
  // the test.
  if (reports.size() <= expectedErrorReports_) return;
  std::string shown;
  for (const auto& r : reports) shown += "\n  " + r;
  ADD_FAILURE() << reports.size() << " error report(s) shown, " << expectedErrorReports_ << " expected:" << shown;
}

std::vector<std::string> ScriptedDialogHost::ErrorReports() const {
  std::vector<std::string> out;
  // rfind from position 0 matches only at the start, so an error that merely quotes such a text
  // further on is not counted.
  for (const auto& b : boxes_)
    if (b.type == TMsgDlgType::mtError &&
        (b.message.rfind("Fout in Procedure", 0) == 0 || b.message.rfind("Fout in Functie", 0) == 0))
      out.push_back(b.message);
  return out;
}

int ScriptedDialogHost::MessageDlg(const std::string& message, const std::string& caption, TMsgDlgType type,
                                   TMsgDlgButtons buttons) {
  boxes_.push_back({message, caption, type, buttons});
  // An OK-only box returns before the queue is touched, so tests queue answers for real questions
  // only.
  if (buttons == mbOK) return mrOk;
  if (!holding_.empty() && message.find(holding_) != std::string::npos) return holdingAnswer_;
  // The standing answer applies only once the queue is empty; 0 means none is set.
  if (answers_.empty() && every_ != 0) return every_;
  if (answers_.empty()) {
    ADD_FAILURE() << "unexpected question [" << caption << "]: " << message;
    return CarefulAnswer(buttons);
  }
  const int a = answers_.front();
  answers_.pop_front();
  return a;
}

bool ScriptedDialogHost::InputText(const std::string& caption, const std::string& prompt, std::string& text,
                                   int maxLength) {
  return Ask(caption, prompt, text, maxLength, true);
}

bool ScriptedDialogHost::InputTextNotKept(const std::string& caption, const std::string& prompt, std::string& text,
                                          int maxLength) {
  return Ask(caption, prompt, text, maxLength, false);
}

bool ScriptedDialogHost::Ask(const std::string& caption, const std::string& prompt, std::string& text, int maxLength,
                             bool kept) {
  boxes_.push_back({prompt, caption, TMsgDlgType::mtCustom, 0});
  // Must come before the reply, which overwrites text.
  proposedInputs.push_back(text);
  if (inputs_.empty()) {
    ADD_FAILURE() << "unexpected input request [" << caption << "]: " << prompt;
    return false;
  }
  // Copied because pop_front destroys the queued element, while show still has to run.
  Input in = inputs_.front();
  inputs_.pop_front();
  if (in.show) return in.show(caption, prompt, text, maxLength, kept);
  // Cuts to maxLength bytes: "abcdef" with 4 leaves "abcd". The text is replaced even when the
  // scripted reply is a cancel.
  text = in.text.substr(0, static_cast<std::size_t>(maxLength));
  return in.ok;
}

void ScriptedDialogHost::ProgressStart(const std::string& caption, int) { progressCaptions.push_back(caption); }
void ScriptedDialogHost::ProgressPosition(int position) { lastProgressPosition = position; }
void ScriptedDialogHost::ProgressLines(const std::string& general, const std::string& file, const std::string& action) {
  progressLines.push_back({general, file, action});
}
void ScriptedDialogHost::ProgressEnd() {}

bool ScriptedDialogHost::CheckLocked(bool showCancelAll, const std::string& what, TDateTime date) {
  lockChecks.push_back({showCancelAll, what, date});
  if (lockedAnswers_.empty()) return false;
  const bool refused = lockedAnswers_.front();
  lockedAnswers_.pop_front();
  return refused;
}

void ScriptedDialogHost::SourceChanged(int bron) { updatedBronnen.push_back(bron); }

void ScriptedDialogHost::Attach(Book& book) {
  events_.Subscribe(this);
  book.Events = &events_;
  book.YearGuard = this;
  attached_ = &book;
}

const TShownBox& ScriptedDialogHost::LastBox() const {
  // Static, so the returned reference stays valid when no box was shown.
  static const TShownBox none{"", "", TMsgDlgType::mtCustom, 0};
  return boxes_.empty() ? none : boxes_.back();
}

std::vector<std::string> ScriptedDialogHost::Messages() const {
  std::vector<std::string> out;
  for (const auto& b : boxes_) out.push_back(b.message);
  return out;
}

}  // namespace kv
