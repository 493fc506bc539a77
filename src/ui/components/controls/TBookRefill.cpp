/*
 * Listener calls only mark in gathered_ what concerns the window. ChangesDone, the release of the
 * last hold and the window's show event all end in Post, which queues one Run at most, and Run
 * hands the gathered changes to the refill callback. During and an outermost RunAndRefill empty
 * gathered_ before their own hold ends, so its release finds nothing left to post.
 */
#include "ui/components/controls/TBookRefill.h"

#include <QEvent>
#include <QMetaObject>

#include <algorithm>
#include <utility>

#include "engine/core/KVBook.h"

namespace kv {

TBookRefill::TBookRefill(QWidget* view, const Book& book, TBookConcerns concerns, TRefill refill)
    : view_(view), events_(book.Events), concerns_(std::move(concerns)), refill_(std::move(refill)) {
  if (events_) events_->Subscribe(this);
  view->installEventFilter(this);
}

TBookRefill::~TBookRefill() {
  // The channel is kept as a plain pointer, so it must still exist when this object goes.
  if (events_) events_->Unsubscribe(this);
}

void TBookRefill::SourceChanged(int bron) {
  if (!concerns_.Sources || (concerns_.Source && !concerns_.Source(bron))) return;
  if (std::find(gathered_.Sources.begin(), gathered_.Sources.end(), bron) == gathered_.Sources.end())
    gathered_.Sources.push_back(bron);
}

// The mask drops kinds that do not concern the window: kind value 3 is bit 8, which stays out when
// concerns_.Kinds lacks it.
void TBookRefill::RecordsChanged(TRecordKind kind) { gathered_.Kinds |= concerns_.Kinds & KindBit(kind); }
void TBookRefill::SettingsChanged() { gathered_.Settings |= concerns_.Settings; }
void TBookRefill::YearsChanged() { gathered_.Years |= concerns_.Years; }
void TBookRefill::BookReplaced() { gathered_.Replaced |= concerns_.Replaced; }

void TBookRefill::ChangesDone() { Post(); }

bool TBookRefill::During(const std::function<bool()>& command) {
  const THold hold(*this);
  const bool changed = command() || Pending();
  Refilled();
  return changed;
}

void TBookRefill::RunAndRefill(const std::function<void()>& command, bool always) {
  const bool outer = holds_ == 0;
  TBookChanges changes;
  {
    const THold hold(*this);
    command();
    if (!outer) return;
    changes = std::exchange(gathered_, {});
  }
  if ((always || !changes.Empty()) && view_ && view_->isVisible()) refill_(changes);
}

void TBookRefill::Release() {
  if (--holds_ == 0) Post();
}

void TBookRefill::Post() {
  // A hidden window waits for its show; one posted refill answers every operation before it.
  if (posted_ || holds_ > 0 || gathered_.Empty() || !view_ || !view_->isVisible()) return;
  posted_ = true;
  QMetaObject::invokeMethod(this, [this]() { Run(); }, Qt::QueuedConnection);
}

void TBookRefill::Run() {
  // Cleared first, so that a change told during the refill can post another one.
  posted_ = false;
  // A hold or a hide may have come since Post; the changes then stay gathered for the next release
  // or show.
  if (holds_ > 0 || gathered_.Empty() || !view_ || !view_->isVisible()) return;
  const TBookChanges changes = std::exchange(gathered_, {});
  refill_(changes);
}

bool TBookRefill::eventFilter(QObject* watched, QEvent* event) {
  // Posted, so the window's own show (which may fill it and say so) comes first.
  if (watched == view_ && event->type() == QEvent::Show) Post();
  return QObject::eventFilter(watched, event);
}

}  // namespace kv
