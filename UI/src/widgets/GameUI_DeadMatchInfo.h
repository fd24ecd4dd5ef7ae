#pragma once
// The death-match score at the top centre of the battle screen: the
// leader's row (portrait, rank, title and nickname, place and kills
// against the kill limit) over the local player's own row with his kills,
// and a transparent button over both that opens the in-battle score chart.
// The rules name players by runtime id; a player who left leaves his row
// as it was. The leader's portrait is fetched again only when the leader
// changes. Refreshed every drawn frame. Main thread only.
#include <cstdint>

#include "screens/framework/widgets/CBattleInfoWidget.h"

namespace cocos2d {
class CCLabelTTF;
class CCNode;
class CCObject;
class CCSprite;
class CCSpriteUrl;
}  // namespace cocos2d

class CActorPlayer;
class GameUI_customBtn;

class GameUI_DeadMatchInfo : public CBattleInfoWidget {
 public:
  struct SRow {
    cocos2d::CCSpriteUrl* m_pPortrait = nullptr;
    cocos2d::CCSprite* m_pRankIcon = nullptr;
    cocos2d::CCLabelTTF* m_pRank = nullptr;
    cocos2d::CCLabelTTF* m_pName = nullptr;
    cocos2d::CCLabelTTF* m_pPlace = nullptr;
    cocos2d::CCLabelTTF* m_pKills = nullptr;
  };

  static GameUI_DeadMatchInfo* create() { return Create<GameUI_DeadMatchInfo>(); }
  // The battle scene's factory of the death-match slot.
  static cocos2d::CCNode* CreateForFightScene();

  GameUI_DeadMatchInfo();
  ~GameUI_DeadMatchInfo() override;

  // The player of a runtime id, or null.
  static CActorPlayer* FindPlayer(int32_t id);
  // One row's nodes at the position; false when no player has the id.
  bool BuildRow(int32_t id, const cocos2d::CCPoint& position, SRow* row);
  // False (the row as it was) when no player has the id.
  bool SetRow(bool leader, int32_t id, SRow* row);
  void OnScoreChart(cocos2d::CCObject* sender, unsigned int event);

  const SRow& GetLeaderRow() const { return m_Leader; }
  const SRow& GetOwnRow() const { return m_Own; }
  int32_t GetShownLeaderId() const { return m_nShownLeaderId; }
  GameUI_customBtn* GetChartButton() const { return m_pChartButton; }

 protected:
  bool BuildNodes() override;
  void Refresh() override;

 private:
  int32_t m_nShownLeaderId = -1;
  SRow m_Leader;
  SRow m_Own;
  GameUI_customBtn* m_pChartButton = nullptr;
};
