#pragma once
// The start screen: the cover picture with the logos, the rights notice and
// the version, and a blinking "continue" text. A touch (or A/START on a
// controller) starts the start-up sequence: game information, device
// registration with the zone list, the partner or own-account login, the
// profile and zone panels, server entry, the update list and its optional
// downloads, and at last the main menu. On a device that has not played the
// training level yet the first touch loads that level offline instead.
//
// The sequence is a numeric state behind the cover's own lock; the frame
// polls it and runs the step of the state. Each step sets the busy state
// first; replies, box buttons, shell panels and the update worker move it
// on. Everything runs on the main thread except SetCoverState, which the
// update worker calls too.
#include <cstdint>
#include <mutex>
#include <string>

#include "screens/framework/base/CGameUI_SceneBase.h"

namespace cocos2d {
class CCLabelTTF;
class CCNode;
class CCObject;
class CCScene;
class CCSprite;
}  // namespace cocos2d
class CGameHttpBase;
class GameUI_control;
class GameUI_Shell_normalUI;
class ICoverUpdateLayer;
struct SCoverUpdateKind;
struct SPartnerLoginResult;

// Set when a login reaches server entry; the main menu reads it on its
// first showing after a login. 1 at start.
extern uint8_t g_bMainMenuAfterLogin;
// The player level from which level data is offered.
extern int32_t g_nLvlUpdateMinLevel;

enum ECoverState : int32_t {
  ENUM_COVER_STATE_IDLE = 0,
  ENUM_COVER_STATE_BUSY = 1,
  ENUM_COVER_STATE_GAME_INFO = 100,
  ENUM_COVER_STATE_PARTNER = 101,
  ENUM_COVER_STATE_LOGIN = 200,
  ENUM_COVER_STATE_LOGGED_IN = 201,
  ENUM_COVER_STATE_SERVER_ENTER = 300,
  ENUM_COVER_STATE_SERVER_ENTERED = 301,
  ENUM_COVER_STATE_UPDATE_LIST = 400,
  ENUM_COVER_STATE_UPDATE_CHECK = 401,
  ENUM_COVER_STATE_LVL_DOWNLOAD = 500,
  ENUM_COVER_STATE_LVL_DOWNLOADED = 501,
  ENUM_COVER_STATE_RES_DOWNLOAD = 600,
  ENUM_COVER_STATE_RES_DOWNLOADED = 601,
  ENUM_COVER_STATE_MAIN_MENU = 700,
};

class CGameUI_Scene_Cover : public CGameUI_SceneBase {
 public:
  static constexpr int kNodeTag = 106;
  static constexpr int kContinueLabelTag = 1001;
  static constexpr int kTouchAreaTag = 1002;
  // Boxes of the sequence stand above the shell panels.
  static constexpr int kBoxZOrder = 499;
  // Box tags.
  static constexpr int kBoxError = 0;
  static constexpr int kBoxNoNetwork = 100;
  static constexpr int kBoxBackLoginError = 201;
  static constexpr int kBoxClientUpdate = 202;
  static constexpr int kBoxLvlOffWifi = 203;
  static constexpr int kBoxResOffWifi = 204;
  static constexpr int kBoxLvlNoSpace = 205;
  static constexpr int kBoxLvlFailed = 206;
  static constexpr int kBoxResFailed = 207;
  // The game type sent with game information, the area id sent with device
  // registration, and the free-space margin in MiB.
  static constexpr int32_t kGameType = 1001;
  static constexpr int32_t kAreaId = 1;
  static constexpr int64_t kFreeSpaceMarginMiB = 10;
  // The fade into the next scene.
  static constexpr float kFadeSeconds = 0.5f;

  CGameUI_Scene_Cover();
  ~CGameUI_Scene_Cover() override;

  // Autoreleased; null when init fails.
  static CGameUI_Scene_Cover* create();
  // A new scene holding a new cover.
  static cocos2d::CCScene* scene();

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void UpdateFrame(float dt) override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;

  // Any thread.
  void SetCoverState(int32_t state);
  int32_t GetCoverState();
  // Server entry again, for screens that lay a cover over the menus.
  void RequestServerEnter();
  // The user centre over the cover, for screens that lay a cover over the
  // menus; logged and nothing opens while the panel is not available.
  void OpenUserCenter();
  void ShowCoverControls();
  void HideCoverControls();
  void ShowCoverWaiting(const char* textKey);
  void HideCoverWaiting();
  // The poll: the step of the current state.
  void UpdateCoverState();

  // Notification handlers (replies of the cover's requests, the partner
  // platform's reports).
  void OnPartnerLoginResult(cocos2d::CCObject* object);
  void BackToCover(cocos2d::CCObject* object = nullptr);
  void OnCoverRequestTimeout(cocos2d::CCObject* object);
  void OnGameInfoReply(cocos2d::CCObject* object);
  void OnDeviceInitReply(cocos2d::CCObject* object);
  void OnAccountBackLoginReply(cocos2d::CCObject* object);
  void OnServerEnterReply(cocos2d::CCObject* object);
  void OnUpdateListReply(cocos2d::CCObject* object);
  void OnPartnerLoginReply(cocos2d::CCObject* object);
  void OnPartnerBackLoginReply(cocos2d::CCObject* object);

  bool AreControlsShown() const;
  bool IsWaitingShown() const;
  cocos2d::CCLabelTTF* GetContinueLabel() const { return m_pContinueLabel; }
  cocos2d::CCNode* GetKeyIcon() const { return m_pKeyIcon; }
  GameUI_control* GetTouchArea() const { return m_pTouchArea; }
  cocos2d::CCLabelTTF* GetWaitLabel() const { return m_pWaitLabel; }
  // The user centre opened by OpenUserCenter while it is on the cover.
  GameUI_Shell_normalUI* GetOpenPanel() const { return IsPanelOpen() ? m_pOpenPanel : nullptr; }
  const std::string& GetClientUrl() const { return m_strClientUrl; }
  bool IsLvlUpdateDone() const { return m_bLvlUpdateDone != 0; }

 private:
  // Layout and input.
  void BuildCoverLayout();
  void OnTouchStart(cocos2d::CCObject* sender, unsigned int event);
  void StartFromTouch();
  void TryStartOnline();
  static bool IsNetworkReachable();

  // The steps.
  void DoGameInfoStep();
  void DoPartnerStep();
  void DoLoginStep();
  void DoLoggedInStep();
  void DoServerEnterStep();
  void DoUpdateListStep();
  void DoUpdateCheckStep();
  void StartLevelDownload();
  void OnLevelDownloadDone();
  void StartResDownload();
  void OnResDownloadDone();
  void EnterMainMenu();
  // A run of the update layer after the free-space check; null when none
  // started (the state then says where the start goes on).
  ICoverUpdateLayer* StartUpdateRun(const SCoverUpdateKind& update, int64_t bytes);
  void FinishUpdateRun(const SCoverUpdateKind& update, ICoverUpdateLayer* layer);
  void SendGameInfo();
  void SendDeviceInit();
  void SendPartnerBackLogin();
  void SendPartnerLogin(const SPartnerLoginResult& result);
  void SendAccountBackLogin();
  void SendServerEnter();
  void OpenPartnerLogin();
  // A shell panel by name over the cover (no return target, back to the
  // cover); an unregistered one is logged and the cover goes back to idle.
  GameUI_Shell_normalUI* ShowShellPanel(const char* name);
  void CloseOpenPanel();
  // The user centre opened over the cover is still on it.
  bool IsPanelOpen() const;
  // Sends one of the cover's requests; a refused send ends as a failed one.
  void SendCoverRequest(CGameHttpBase* request, const char* what);

  // Replies, notifications and boxes.
  void RegisterCoverObservers();
  void RemoveCoverObservers();
  void ShowCoverBox(int tag, const char* titleKey, const char* textKey, int buttons);
  void ShowCoverCodeBox(int tag, const char* titleKey, int code, int buttons);
  void ShowCoverTextBox(int tag, const char* titleKey, const std::string& text, int buttons);
  void LogAnalytics(const char* event, const char* label);

  std::mutex m_StateLock;
  int32_t m_nState = ENUM_COVER_STATE_IDLE;
  cocos2d::CCLabelTTF* m_pContinueLabel = nullptr;
  cocos2d::CCNode* m_pKeyIcon = nullptr;
  GameUI_control* m_pTouchArea = nullptr;
  cocos2d::CCSprite* m_pWaitSprite = nullptr;
  cocos2d::CCLabelTTF* m_pWaitLabel = nullptr;
  GameUI_Shell_normalUI* m_pOpenPanel = nullptr;
  std::string m_strClientUrl;
  SPartnerLoginResult* m_pPartnerLogin = nullptr;
  ICoverUpdateLayer* m_pLvlUpdater = nullptr;
  ICoverUpdateLayer* m_pResUpdater = nullptr;
  uint8_t m_bLvlUpdateDone = 0;
};
