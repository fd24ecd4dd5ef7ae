#pragma once
// A fight request as game logic sends it (with a completion, see
// CGameHttpRecordRequest), and what the fight replies share: the level's
// entry of my record ("level_info": "mid", "lvl", "cnt").
#include "net/requests/CGameHttpRecordRequest.h"

class CGameHttpFightRequest : public CGameHttpRecordRequest {
 protected:
  // The reply's "level_info" replaces my record's entry of that level.
  void ApplyLevelInfo(cocos2d::CCDictionary* reply) const;
};
