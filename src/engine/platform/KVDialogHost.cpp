#include "engine/platform/KVDialogHost.h"

#include <cstdio>

#include "engine/platform/KVShell.h"

namespace kv {
namespace detail {

class StderrDialogHost final : public TDialogHost {
public:
  int MessageDlg(const std::string& message, const std::string& caption, TMsgDlgType,
                 TMsgDlgButtons buttons) override {
    std::string text = message;
    for (char& c : text)
      if (c == '\r') c = '\n';
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    return CarefulAnswer(buttons);
  }
};

StderrDialogHost g_fallbackHost;
TDialogHost* g_host = nullptr;

}  // namespace detail

void InstallDialogHost(TDialogHost* host) { detail::g_host = host; }

TDialogHost& DialogHost() { return detail::g_host ? *detail::g_host : detail::g_fallbackHost; }

bool TDialogHost::HandToDesktop(const std::string& target) { return DesktopHandlerOpen(target); }

int CarefulAnswer(TMsgDlgButtons buttons) {
  if (buttons & mbCancel) return mrCancel;
  if (buttons & mbNo) return mrNo;
  if (buttons & mbOK) return mrOk;
  if (buttons & mbAbort) return mrAbort;
  if (buttons & mbYes) return mrYes;
  return mrNone;
}

}  // namespace kv
