#pragma once
// One player of a real-time room as the room screens show it: portrait, rank
// icon and level, user title, nickname and the state in the room. The room
// screens make their cells once and assign each a player, or none (hidden),
// on every redraw. A tap on another player's cell opens that player's card;
// one's own cell, or a tap without a logged-in record, does nothing. Main
// thread, except the portrait's download inside its sprite.
#include <cstdint>
#include <string>

#include "cocos2d/core/CCSize.h"
#include "cocos2d/extensions/CCControl.h"
#include "cocos2d/scene/CCLayer.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
class CCSpriteUrl;
}  // namespace cocos2d
class GameUI_imgBtn;
struct SRoomViewEntry;

class GameUI_roomPlayerCell : public cocos2d::CCLayer {
 public:
  // The state texts of the display states owner, ready, not ready, playing.
  static const char* StateTextKey(int32_t displayState);

  static GameUI_roomPlayerCell* create(const cocos2d::CCSize& size);
  explicit GameUI_roomPlayerCell(const cocos2d::CCSize& size);
  bool init() override;

  // Shows the player; null hides the cell.
  void SetPlayer(const SRoomViewEntry* player);
  void OnTap(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

  cocos2d::CCLabelTTF* GetLevelLabel() { return m_pLevelLabel; }
  cocos2d::CCLabelTTF* GetTitleLabel() { return m_pTitleLabel; }
  cocos2d::CCLabelTTF* GetNicknameLabel() { return m_pNicknameLabel; }
  cocos2d::CCLabelTTF* GetStateLabel() { return m_pStateLabel; }
  cocos2d::CCSpriteUrl* GetPortrait() { return m_pPortrait; }
  cocos2d::CCSprite* GetRankIcon() { return m_pRankIcon; }
  GameUI_imgBtn* GetTapButton() { return m_pTapButton; }
  uint64_t GetTapUid() const { return m_uTapUid; }

 private:
  void ShowRank(int32_t level);

  cocos2d::CCSize m_Size;
  cocos2d::CCSprite* m_pBackground = nullptr;
  cocos2d::CCSpriteUrl* m_pPortrait = nullptr;
  cocos2d::CCSprite* m_pRankIcon = nullptr;
  cocos2d::CCLabelTTF* m_pLevelLabel = nullptr;
  cocos2d::CCLabelTTF* m_pTitleLabel = nullptr;
  cocos2d::CCLabelTTF* m_pNicknameLabel = nullptr;
  cocos2d::CCLabelTTF* m_pStateLabel = nullptr;
  GameUI_imgBtn* m_pTapButton = nullptr;
  // The uid the tap button stands for.
  uint64_t m_uTapUid = 0;
};
