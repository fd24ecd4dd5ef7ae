#pragma once
// The matchmaking agent's offer of one room: its battle mode, map, name and
// player count over the agent's frame, with a blinking invitation. A touch
// (or the accept key through the callers) joins the room, the close button
// refuses it, and it hides by itself after "f_JoinAgent_TimeToClose"
// seconds of game time and leaves its parent on the next frame. At most one
// prompt is live; showing another removes the older one. Main thread only.
#include <cstdint>
#include <string>

#include "cocos2d/core/ccTypes.h"
#include "cocos2d/scene/CCLayer.h"
#include "net/room/records/SRoomListItem.h"
#include "screens/framework/boxes/CMsgBoxDelegate.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d
class GameUI_control;
class GameUI_imgBtn;

class CGameUI_PopJoinRoom : public cocos2d::CCLayer, public CMsgBoxDelegate {
 public:
  static constexpr int kZOrder = 500;
  // 0.75 of 510 x 120, times the UI scale.
  static constexpr float kWidth = 382.5f;
  static constexpr float kHeight = 90.0f;

  static CGameUI_PopJoinRoom* create();
  // A new live prompt whose top-right corner lies at the anchor, in the
  // parent (the running scene without one).
  static CGameUI_PopJoinRoom* Show(cocos2d::CCNode* parent, const SRoomListItem& room,
                                   const cocos2d::CCPoint& anchor);
  static CGameUI_PopJoinRoom* GetInstance();
  // The game mode of a competition mode, for rooms the list gave without one.
  static int32_t GameModeOfCompetition(int32_t competitionMode);

  CGameUI_PopJoinRoom();
  ~CGameUI_PopJoinRoom() override;

  void InitWithRoom(const SRoomListItem& room);
  // True when the entry was tried (the prompt is then closed); false when
  // the energy is short (the prompt stays).
  bool JoinRoom();
  // Removed from the parent, or only hidden and no longer live.
  void Close(bool remove);
  void OnClose(cocos2d::CCObject* sender, unsigned int event);
  void OnJoin(cocos2d::CCObject* sender, unsigned int event);

  void onExit() override;
  void update(float dt) override;
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;

  const SRoomListItem& GetRoom() const { return m_Room; }
  int32_t GetGameMode() const { return m_nGameMode; }
  const std::string& GetModePicture() const { return m_ModePicture; }
  cocos2d::CCLabelTTF* GetInvitation() { return m_pInvitation; }
  GameUI_imgBtn* GetCloseButton() { return m_pCloseButton; }
  GameUI_control* GetTouchArea() { return m_pTouchArea; }

 private:
  void GiveUpLive();
  std::string InvitationText() const;
  cocos2d::CCLabelTTF* AddLabel(const std::string& text, const cocos2d::CCPoint& anchor,
                                const cocos2d::CCPoint& at, const cocos2d::ccColor3B& colour);
  void BuildModeAndLevel(float s);

  cocos2d::CCSprite* m_pModeIcon = nullptr;
  cocos2d::CCSprite* m_pLevelIcon = nullptr;
  cocos2d::CCLabelTTF* m_pModeName = nullptr;
  cocos2d::CCLabelTTF* m_pLevelName = nullptr;
  cocos2d::CCLabelTTF* m_pInvitation = nullptr;
  cocos2d::CCLabelTTF* m_pAgentName = nullptr;
  GameUI_imgBtn* m_pCloseButton = nullptr;
  GameUI_control* m_pTouchArea = nullptr;
  float m_fCreatedAt = 0.0f;
  SRoomListItem m_Room;
  int32_t m_nGameMode = -1;
  std::string m_ModePicture;
  // Hidden on time-out; leaves its parent on the next update.
  bool m_bTimedOut = false;
};
