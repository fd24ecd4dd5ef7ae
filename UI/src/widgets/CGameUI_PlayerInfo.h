#pragma once
// A small card presenting one player: portrait (downloaded from the avatar
// address), rank picture and level, nickname and title, and in battle a
// VIP mark (green for a team mate, red for a foe). The menus' player lists
// use it with a full-size button that makes it selectable; a selected card
// pulses and shows the controller's A key. Nicknames, titles and avatar
// addresses come from other players: they are shown as plain text, and the
// portrait loads only what the URL sprite accepts (http and https).
// Main thread only.
#include <cstdint>

#include "cocos2d/core/CCSize.h"
#include "cocos2d/core/ccTypes.h"
#include "cocos2d/extensions/CCInvocation.h"
#include "UI/src/widgets/CInfoCardLayer.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
class CCSpriteUrl;
}  // namespace cocos2d
struct SPlayerRoomAttrib;
struct SPlayerRoomRecord;

class CGameUI_PlayerInfo : public CInfoCardLayer {
 public:
  // Layout 1: the portrait alone, centred.
  static constexpr int kPortraitOnly = 1;
  // Seconds a portrait download may take to connect.
  static constexpr int kConnectTimeout = 10;

  // Autoreleased; never null. Null texts and URL leave the labels blank
  // and the default portrait; a negative portrait x is the default.
  static CGameUI_PlayerInfo* create(const cocos2d::CCSize& size, cocos2d::CCObject* target,
                                    cocos2d::extension::SEL_CCControlHandler action, const char* portraitUrl,
                                    const char* name, const char* title, int rank, const cocos2d::ccColor3B& normal,
                                    bool hasButton, float portraitX, intptr_t userData,
                                    const cocos2d::ccColor3B& selectedColour, bool selected, int layout);

  // Nothing without a record. With showVip set, the mark follows the camp
  // relation between the local player and the record's player in this
  // battle; a colour recolours both texts.
  void SetFromRoomPlayer(const SPlayerRoomRecord* record, int showVip, const cocos2d::ccColor3B* colour);
  // The card of a room player as the score charts show it: portrait, names,
  // rank and level, the record's 64-bit user id kept, both team marks
  // hidden (the only marker mode, 0). Nothing without a record; a colour
  // recolours both texts.
  void SetPlayerInfo(const SPlayerRoomAttrib* record, int markerMode, const cocos2d::ccColor3B* colour);
  void SetSelected(bool selected);

  int64_t GetUserId() const { return m_nUserId; }
  bool IsSelected() const { return m_bSelected; }
  intptr_t GetUserData() const { return m_UserData; }
  cocos2d::CCSpriteUrl* GetPortrait() const { return m_pPortrait; }
  cocos2d::CCSprite* GetRankIcon() const { return m_pRankIcon; }
  cocos2d::CCLabelTTF* GetLevelLabel() const { return m_pLevelLabel; }
  cocos2d::CCLabelTTF* GetNameLabel() const { return m_pNameLabel; }
  cocos2d::CCLabelTTF* GetTitleLabel() const { return m_pTitleLabel; }
  cocos2d::CCSprite* GetFriendlyVipMark() const { return m_pFriendlyVip; }
  cocos2d::CCSprite* GetHostileVipMark() const { return m_pHostileVip; }
  cocos2d::CCNode* GetKeyIcon() const { return m_pKeyIcon; }

 private:
  CGameUI_PlayerInfo() = default;
  void Init(const cocos2d::CCSize& size, cocos2d::CCObject* target, cocos2d::extension::SEL_CCControlHandler action,
            int rank, bool hasButton, float portraitX, int layout);
  void SetTexts(const char* name, const char* title);
  // What both records fill: picture, texts, colour, rank and the user id,
  // with the team marks hidden.
  void ShowPerson(int64_t uid, const char* url, const char* name, const char* title, int level,
                  const cocos2d::ccColor3B* colour);
  void SetRank(int rank);
  void ApplyTextColour();

  int64_t m_nUserId = -1;
  // The rank shown, once set.
  int m_nRank = 0;
  bool m_bRankSet = false;
  cocos2d::CCSpriteUrl* m_pPortrait = nullptr;
  cocos2d::CCSprite* m_pRankIcon = nullptr;
  cocos2d::CCLabelTTF* m_pLevelLabel = nullptr;
  cocos2d::CCLabelTTF* m_pNameLabel = nullptr;
  cocos2d::CCLabelTTF* m_pTitleLabel = nullptr;
  cocos2d::CCSprite* m_pFriendlyVip = nullptr;
  cocos2d::CCSprite* m_pHostileVip = nullptr;
  cocos2d::CCNode* m_pKeyIcon = nullptr;
  bool m_bSelected = false;
  intptr_t m_UserData = 0;
  cocos2d::ccColor3B m_Normal = {255, 255, 255};
  cocos2d::ccColor3B m_SelectedColour = {255, 255, 0};
};
