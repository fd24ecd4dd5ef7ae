#pragma once
// What the versus and co-operative rooms share: the menu frame with the
// shared player bar, the level panel with its rules, the settings button
// (usable by the room owner, judged again on every room update), one row of
// action buttons of which only the active one shows (refusing Start, Start,
// Ready, Join, Ready-state), their controller keys and hints, the two room
// countdowns, and leaving the room, with the host agent offered to the
// owner. All room logic lives in the room functions; the screen calls them
// and redraws on their notifications. The room's automatic countdown runs
// while the screen is on stage. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "cocos2d/extensions/CCControl.h"
#include "screens/framework/base/GameUI_normalScene.h"

namespace cocos2d {
class CCLabelTTF;
class CCNode;
class CCSprite;
}  // namespace cocos2d
class GameUI_customBtn;
class GameUI_imgBtn;
class GameUI_roomPlayerCell;
struct SLevelInfoDesc;
struct SRoomViewEntry;

class CRoomSceneBase : public GameUI_normalScene {
 public:
  // The action buttons, in the order the confirm key tries them.
  enum EAction { kRefusingStart = 0, kStart, kReady, kJoin, kReadyState, kActionCount };
  // Box tags: leaving, the refusing Start.
  static constexpr int kExitBoxTag = 0;
  static constexpr int kNotEnoughReadyBoxTag = 10;
  static constexpr float kRoomFade = 0.5f;
  static constexpr int kCellsPerPanel = 6;

  // The time-limit text of a level's limit in seconds (below 1: none).
  static std::string TimeLimitText(float seconds);

  CRoomSceneBase();
  ~CRoomSceneBase() override;

  void onEnter() override;
  void OnBack() override;
  void onExit() override;
  void UpdateFrame(float dt) override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;

  // Observers of the room logic's notifications.
  void OnRoomUpdate(cocos2d::CCObject* object);
  void OnStartTimer(cocos2d::CCObject* object);
  void OnPlayerStateTimer(cocos2d::CCObject* object);
  void ShowStartTimer(int seconds);
  void ShowPlayerStateTimer(int seconds);

  // Button actions.
  void OnSettingsButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void ShowNotEnoughReadyBox(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnStartButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnReadyButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnJoinButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnUnreadyButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  // The player bar's back.
  void OnExitButton();

  GameUI_customBtn* GetActionButton(int action) { return m_pActions[action]; }
  GameUI_imgBtn* GetSettingsButton() { return m_pSettingsButton; }
  cocos2d::CCSprite* GetLevelPicture() { return m_pLevelPicture; }
  cocos2d::CCLabelTTF* GetLevelName() { return m_pLevelName; }
  cocos2d::CCLabelTTF* GetBalanceLabel() { return m_pBalanceLabel; }
  cocos2d::CCLabelTTF* GetTimeLabel() { return m_pTimeLabel; }
  cocos2d::CCLabelTTF* GetScoreLabel() { return m_pScoreLabel; }
  cocos2d::CCLabelTTF* GetModeLabel() { return m_pModeLabel; }
  cocos2d::CCLabelTTF* GetModeDescription() { return m_pModeDescription; }
  const std::vector<cocos2d::CCNode*>& GetKeyHints() const { return m_vecKeyHints; }

 protected:
  // Builds the frame, the level panel, the settings button and the action
  // row; the player area is left to the derived screen, between the level
  // panel's right edge and the window's.
  bool BuildRoomScene(const cocos2d::CCSize& playerArea);
  cocos2d::CCPoint PlayerAreaOrigin() const { return m_PlayerAreaOrigin; }
  // Six cells stacked downwards in the panel (retained in the vector).
  void BuildCells(cocos2d::CCNode* panel, const cocos2d::CCSize& size, float top,
                  std::vector<GameUI_roomPlayerCell*>* cells);
  static void ReleaseCells(std::vector<GameUI_roomPlayerCell*>* cells);
  // Cell i gets the i-th player of the list, or none.
  static void FillCells(const std::vector<GameUI_roomPlayerCell*>& cells, const std::vector<SRoomViewEntry>& players);
  void AddKeyHint(int keyCode, cocos2d::CCNode* button);

  // The players of the view into the cells.
  virtual void ShowPlayers() = 0;
  virtual void RefreshTeamLayout() {}
  // Whether OK on the exit box offers the host agent first.
  virtual bool OffersHostAgent() = 0;
  // The host agent's box: its tag and button set.
  virtual int HostAgentBoxTag() const = 0;
  virtual int HostAgentBoxType() const = 0;
  // The refusing Start's box buttons.
  virtual int NotEnoughReadyBoxType() const = 0;
  // A key the derived screen takes before the shared ones; true when taken.
  virtual bool OnOwnKey(int) { return false; }
  // Whether the modifiers also pause the player bar's keys.
  virtual bool ModifiersPausePlayerBar() const { return false; }
  // Presses the button as a key would when it is shown and usable: click
  // sound, then the action. False when it is not available.
  static bool PressIfUsable(cocos2d::extension::CCControl* button);
  // The owner, with the host agent switched on (and, when asked, alone in
  // the room).
  static bool OffersHostAgentToOwner(bool aloneOnly);

 private:
  void BuildLevelPanel(float s);
  void BuildActionRow(float s, const cocos2d::CCSize& playerArea);
  void ShowLevel(const SLevelInfoDesc& level);
  // Hides what the local player's role never shows (the owner: Ready, Join
  // and Ready-state; others: both Starts; outside a room: all); the role.
  int HideActionsOfOtherRoles();
  void SetActionActive(int action, bool on);
  void SetActionCaption(int action, const char* key, int seconds);
  void LeaveFor(const char* screen);
  void RegisterObservers();
  void RemoveObservers();
  bool OnConfirmKey();

  cocos2d::CCSprite* m_pLevelPicture = nullptr;
  cocos2d::CCLabelTTF* m_pLevelName = nullptr;
  cocos2d::CCLabelTTF* m_pBalanceLabel = nullptr;
  cocos2d::CCLabelTTF* m_pTimeLabel = nullptr;
  cocos2d::CCLabelTTF* m_pScoreLabel = nullptr;
  cocos2d::CCLabelTTF* m_pModeLabel = nullptr;
  cocos2d::CCLabelTTF* m_pModeDescription = nullptr;
  GameUI_imgBtn* m_pSettingsButton = nullptr;
  GameUI_customBtn* m_pActions[kActionCount] = {};
  std::vector<cocos2d::CCNode*> m_vecKeyHints;
  cocos2d::CCPoint m_PlayerAreaOrigin;
  bool m_bObserving = false;
};
