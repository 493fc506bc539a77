// What the list of possessions and the digital documents overview open elsewhere in the
// program: the possession editor and the recurring transactions editor (on floors above this
// one) and the entry window for a listed transaction. Each call does nothing unless the program
// offers it; a window made without the program opens nothing and pretends nothing.
#pragma once

class QWidget;

namespace kv {

class TBezDocCalls {
public:
  virtual ~TBezDocCalls() = default;
  virtual bool OffersBezitting() const { return false; }
  // The possession editor on possession `index` (-1: a new one), over `owner`.
  virtual void EditBezitting(int /*index*/, QWidget* /*owner*/) {}
  virtual bool OffersAutoOS() const { return false; }
  // The recurring transactions editor on record `index`, over `owner`.
  virtual void EditAutoOS(int /*index*/, QWidget* /*owner*/) {}
  virtual bool OffersOS() const { return false; }
  // The entry window on the listed transaction with number `osNummer`.
  virtual void EditOS(int /*osNummer*/) {}
};

}  // namespace kv
