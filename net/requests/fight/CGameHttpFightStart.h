#pragma once
// A fight start: the level as "map_id". A code-0 reply's "user_fight_id"
// is kept for the fight's end (and the campaign's gift); its experience and
// coin-pack ratios become the formula constants, its "level_info" my
// record's entry of the level (the plays of today) and its "role_info" (the
// arena challenges of today) my role's.
#include <cstdint>

#include "net/requests/fight/CGameHttpFightRequest.h"

class CGameHttpFightStart : public CGameHttpFightRequest {
 public:
  void SetMapId(int32_t levelId) { m_nMapId = levelId; }
  int32_t GetMapId() const { return m_nMapId; }
  // "user_fight_id" of the last code-0 reply; 0 before one.
  int64_t GetUserFightId() const { return m_nUserFightId; }

 protected:
  void FillFields(CWireWriter& fields) override;
  // What a kind sends beside the level.
  virtual void FillStartFields(CWireWriter& fields) { (void)fields; }
  void ParseResponse(cocos2d::CCDictionary* reply) override;
  void ApplyResponse(cocos2d::CCDictionary* reply) override;
  // A refusal (1 to 999) goes to the failure callback when one waits for
  // it, instead of the common box: the screen waiting for the fight's start
  // would otherwise wait for ever.
  void ShowErrorMessage() override;

 private:
  int32_t m_nMapId = -1;
  int64_t m_nUserFightId = 0;
};
