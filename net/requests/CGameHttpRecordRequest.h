#pragma once
// A request that game logic sends with a completion: the completion runs
// once on the main thread after the reply's dispatch, with true only for
// code 0 (a refusal, an error code and no reply alike give false), so a
// caller waiting on it never waits forever.
#include <cstdint>
#include <functional>

#include "net/http/CGameHttpBase.h"

struct SWebSavePlayerData;

class CGameHttpRecordRequest : public CGameHttpBase {
 public:
  using Completion = std::function<void(bool success)>;

  // Sends with `done`; false, with done(false) run at once, when the record
  // lacks what the request sends or an earlier send is not yet dispatched.
  bool SendWith(Completion done);
  // The request operation: false (nothing sent) when the record lacks what
  // the request sends.
  bool Request() override;

 protected:
  // False, with a log line, when the request has nothing to send.
  virtual bool CanSend() { return true; }
  void OnDelivered() override;

 private:
  Completion m_Done;
};
