#pragma once
// Told by the buyer about a purchase or a deliver-now it started, with the
// tag the caller gave it. Not owned by the buyer: a delegate that goes away
// calls CBuyer::ForgetDelegate in its onExit and destructor.
#include <cstdint>

struct SMSvrInfo;

class CBuyerDelegate {
 public:
  virtual ~CBuyerDelegate() = default;
  // The reply is in my record: the expiry and user item id of the goods
  // given (0 and -1 when the reply gave no goods).
  virtual void OnBuyDone(int tag, const SMSvrInfo* merchandise, int count, int expiry, int userItemId) = 0;
  // The purchase toast has gone; the buyer forgets the delegate after this.
  virtual void OnBuyToastClosed(int /*tag*/, const SMSvrInfo* /*merchandise*/, int /*count*/, int /*expiry*/,
                                int /*userItemId*/) {}
  virtual void OnDeliverToastClosed(int /*tag*/, const SMSvrInfo* /*merchandise*/, int /*userItemId*/) {}
  // The purchase or deliver-now went nowhere (refused, failed transfer or
  // refused by the server); the buyer forgets the delegate after this.
  virtual void OnBuyFailed(int /*tag*/) {}
};
