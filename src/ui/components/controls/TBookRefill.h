// How a window that shows book data follows the book: it owns one TBookRefill, which listens to
// the book's change channel for as long as the window exists, gathers what the book was told
// that concerns the window, and once the operation is over (ChangesDone) posts one refill to the
// event loop, never running it inside the operation. The refill runs while the window is shown;
// a hidden window keeps what was gathered and refills once it is shown again. A window's own
// command that fills the window itself afterwards holds the refill while it runs.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/core/KVBookEvents.h"

namespace kv {

// A bit per record kind, for TBookChanges and TBookConcerns.
constexpr uint32_t KindBit(TRecordKind kind) { return 1u << static_cast<unsigned>(kind); }
constexpr uint32_t KindBits(std::initializer_list<TRecordKind> kinds) {
  uint32_t bits = 0;
  for (TRecordKind k : kinds) bits |= KindBit(k);
  return bits;
}

// What the book was told since the last refill, as far as it concerns the window.
struct TBookChanges {
  std::vector<int> Sources;  // each source once, in the order told
  uint32_t Kinds = 0;        // KindBit per record kind
  bool Settings = false;
  bool Years = false;
  bool Replaced = false;

  bool Has(TRecordKind kind) const { return (Kinds & KindBit(kind)) != 0; }
  bool Empty() const { return Sources.empty() && Kinds == 0 && !Settings && !Years && !Replaced; }
};

// What concerns a window: the record kinds it shows and whether the figures of sources, the
// settings, the book years and another book do. `Source`, when set, picks the sources whose
// figures concern it (else every source does).
struct TBookConcerns {
  uint32_t Kinds = 0;
  bool Sources = false;
  bool Settings = false;
  bool Years = false;
  bool Replaced = false;
  std::function<bool(int bron)> Source = {};

  // Every change the book can be told.
  static TBookConcerns All() { return {~0u, true, true, true, true, {}}; }
};

class TBookRefill final : public QObject, private TBookListener {
public:
  using TRefill = std::function<void(const TBookChanges&)>;

  // Follows `book` for `view`, whose member it is (it stops listening before the rest of the
  // view goes); `refill` fills the view again from what was gathered. A book without a channel
  // tells nothing.
  TBookRefill(QWidget* view, const Book& book, TBookConcerns concerns, TRefill refill);
  ~TBookRefill() override;
  TBookRefill(const TBookRefill&) = delete;
  TBookRefill& operator=(const TBookRefill&) = delete;

  // While a hold lives (the window's own command that fills the window itself when it is done)
  // what the book is told is gathered but not refilled; at its end what is left is posted.
  class THold {
  public:
    explicit THold(TBookRefill& refill) : refill_(refill) { ++refill_.holds_; }
    ~THold() { refill_.Release(); }
    THold(const THold&) = delete;
    THold& operator=(const THold&) = delete;

  private:
    TBookRefill& refill_;
  };
  [[nodiscard]] THold Hold() { return THold(*this); }

  // Runs the window's own command `command` (one that opens a window over it, say) with the
  // refill held, for the window fills itself once the command is over. True when it must:
  // `command` returned true, or the book was told meanwhile what concerns the window (which is
  // then answered, so it is not refilled twice).
  bool During(const std::function<bool()>& command);

  // Runs the window's own command `command` with the refill held and refills the window at once
  // afterwards when `always` or when the book was told meanwhile what concerns it. A command run
  // inside another leaves the refill to the outer one.
  void RunAndRefill(const std::function<void()>& command, bool always = false);

  // The window has just filled itself from the book: what was gathered is answered.
  void Refilled() { gathered_ = {}; }
  // A hold or a command of the window's is running.
  bool Held() const { return holds_ > 0; }
  // Something that concerns the window was told and is not refilled yet.
  bool Pending() const { return !gathered_.Empty(); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void SourceChanged(int bron) override;
  void RecordsChanged(TRecordKind kind) override;
  void SettingsChanged() override;
  void YearsChanged() override;
  void BookReplaced() override;
  void ChangesDone() override;

  void Release();
  void Post();
  void Run();

  QPointer<QWidget> view_;
  TBookEvents* events_;
  TBookConcerns concerns_;
  TRefill refill_;
  TBookChanges gathered_;
  bool posted_ = false;
  int holds_ = 0;
};

}  // namespace kv
