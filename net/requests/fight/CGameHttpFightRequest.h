#pragma once
// A fight request as game logic sends it: with a completion that runs once
// on the main thread after the reply's dispatch, true only for code 0 (a
// refusal, an error code and no reply alike give false), so a caller
// waiting on it never waits forever. Also what the fight replies share: the
// level's entry of my record ("level_info": "mid", "lvl", "cnt").
#include <cstdint>
#include <functional>

#include "net/http/CGameHttpBase.h"

struct SWebSavePlayerData;

class CGameHttpFightRequest : public CGameHttpBase {
 public:
  using Completion = std::function<void(bool success)>;

  // Sends with `done`; false, with done(false) run at once, when there is
  // nothing to send or an earlier send is not yet dispatched.
  bool SendWith(Completion done);
  bool Request() override { return CanSend() && Send(); }

 protected:
  // False, with a log line, when the request has nothing to send.
  virtual bool CanSend() { return true; }
  void OnDelivered() override;
  // My logged-in record, or null.
  static SWebSavePlayerData* Mine();
  // The reply's "level_info" replaces my record's entry of that level.
  void ApplyLevelInfo(cocos2d::CCDictionary* reply) const;

 private:
  Completion m_Done;
};
