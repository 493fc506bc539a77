// The road of a window that is thin over an engine model (the source and counterparty editors,
// the transaction window): every handler runs with what the user typed read into the model first
// and the model's state shown again after it, and none runs while the window is showing that
// state (a control's signal while the window fills it is not a user's edit).
#pragma once

namespace kv {

class TModelControls {
protected:
  virtual ~TModelControls() = default;

  // The controls into the model, and the model's state onto the controls; PushControls sets
  // pushing_ while it writes.
  virtual void PullControls() = 0;
  virtual void PushControls() = 0;
  // After the model's state is shown again (where the focus goes, for one).
  virtual void AfterRun() {}

  template <class F>
  void Run(F handler) {
    if (pushing_) return;
    PullControls();
    handler();
    PushControls();
    AfterRun();
  }

  // An editor's "OK": what the user typed goes into the model and `store` keeps it; when it
  // refuses, the model's state is shown again and the window stays. True when stored.
  template <class F>
  bool StoreControls(F store) {
    PullControls();
    if (store()) return true;
    PushControls();
    return false;
  }

  bool pushing_ = false;
};

}  // namespace kv
