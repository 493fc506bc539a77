// The dialog host of a benchmark: nobody is there to answer, so every question gets its careful
// answer and every input is cancelled.
#pragma once

#include <string>

#include "engine/platform/KVDialogHost.h"

namespace kv {

class TQuietHost : public TDialogHost {
public:
  int MessageDlg(const std::string&, const std::string&, TMsgDlgType, TMsgDlgButtons buttons) override {
    return CarefulAnswer(buttons);
  }
  bool InputText(const std::string&, const std::string&, std::string&, int) override { return false; }
};

}  // namespace kv
