#pragma once
// Told by the buyer when a purchase it started has been applied to the
// player record, with the tag the caller gave it.
#include <cstdint>

class CBuyerDelegate {
 public:
  virtual ~CBuyerDelegate() = default;
  virtual void OnBuyDone(int32_t tag) = 0;
  virtual void OnBuyToastClosed(int32_t /*tag*/) {}
  virtual void OnDeliverToastClosed(int32_t /*tag*/) {}
};
