// The cover's construction, layout, input and waiting indicator.
#include "screens/shell/CGameUI_Scene_Cover.h"

#include <string>

#include "GameSystem/src/records/functions/LevelEntryChecks.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/functions/SoundFunctions.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "UI/src/input/UIKeyInput.h"
#include "cocos2d/actions/CCFadeTo.h"
#include "cocos2d/actions/CCRepeatForever.h"
#include "cocos2d/actions/CCRotateBy.h"
#include "cocos2d/actions/CCSequence.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/scene/CCTransitionFade.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CGameHttpBase.h"
#include "net/http/SAccountInfo.h"
#include "net/room/IRoomFlowController.h"
#include "net/room/RoomFlowControllerSlot.h"
#include "net/room/functions/RoomFunctions.h"
#include "screens/framework/base/InterfaceFlags.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/bridge/IJoinAgent.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/GameBase_language.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_control.h"
#include "screens/shell/GameUI_Shell_normalUI.h"
#include "screens/shell/ShellPanels.h"

using namespace cocos2d;

uint8_t g_bMainMenuAfterLogin = 1;
int32_t g_nLvlUpdateMinLevel = 11;

namespace {

// The training level and its offline mode.
constexpr int kTrainingLevel = 100;
// The option record's first-run training flag: 1 until the training level
// has been finished.
bool IsTrainingPending() { return g_GameOption.m_nSettingA != 0; }

IGamePlatformBridge* Platform() { return g_GameNeighbours.platform; }

}  // namespace

// The observers registered here are removed in the destructor, so a cover that create deletes
// after a failed init leaves none registered.
CGameUI_Scene_Cover::CGameUI_Scene_Cover() {
  setTag(kNodeTag);
  // A new start: the lists asked before and the rooms offered before are
  // asked and offered again.
  ClearAllHttpRequestCaches();
  if (IJoinAgent* agent = GetJoinAgent()) agent->ClearOfferedRooms();
  RegisterCoverObservers();
}

CGameUI_Scene_Cover::~CGameUI_Scene_Cover() {
  RemoveCoverObservers();
  // Balances the retain in OpenUserCenter. Thanks to that reference the pointer stays valid even
  // if the panel has left the cover on its own.
  if (m_pOpenPanel != nullptr) m_pOpenPanel->release();
}

CGameUI_Scene_Cover* CGameUI_Scene_Cover::create() {
  auto* cover = new CGameUI_Scene_Cover();
  if (!cover->init()) {
    delete cover;
    return nullptr;
  }
  cover->autorelease();
  return cover;
}

CCScene* CGameUI_Scene_Cover::scene() {
  CCScene* scene = CCScene::create();
  if (scene == nullptr) return nullptr;
  // If the cover cannot be made, the caller gets a scene without it; null means that the scene
  // itself failed.
  if (CGameUI_Scene_Cover* cover = create()) scene->addChild(cover);
  return scene;
}

bool CGameUI_Scene_Cover::init() {
  // Called ahead of the base init, so the room is left even when init then fails.
  GLI_ExitRoom(0);
  if (!CGameUI_SceneBase::init()) return false;
  BuildCoverLayout();
  return true;
}

// Creates the fixed nodes once, from init. ShowCoverControls and HideCoverControls use the prompt
// label and the touch area without a null check, so both must exist before either method runs.
// Sizes multiplied by s follow the interface scale; positions taken from w and h follow the
// window.
void CGameUI_Scene_Cover::BuildCoverLayout() {
  const CCSize win = GetLandscapeWinSize();
  const float w = win.width;
  const float h = win.height;
  const float s = GetUIScale();

  if (CCSprite* background = CreateUIPicture("bg", "GameUI_bg_cover_1136x640.jpg")) {
    ScaleNodeToFit(background, win, 1);
    background->setAnchorPoint(CCPoint(0, 1));
    // The picture's top left corner is pinned to the window's, so any difference in size falls on
    // the right and bottom edges.
    background->setPosition(CCPoint(0, h));
    addChild(background, 0);
  }

  if (GameBase_language::GetInstance()->GetLanguageIndex() == 1) {
    CCLabelTTF* notes = CreateUILabel(GetUITextByKey("GAME_UI_COVER_HEXIE_NOTES").c_str(), 0, GetUIFontSize(0));
    notes->setAnchorPoint(CCPoint(0.5f, 0));
    // Placed above the rights text, which starts at 5 scaled units from the bottom edge.
    notes->setPosition(CCPoint(w / 2, 50 * s));
    addChild(notes, 5);
  }

  // The language's texts are data: they go through the checked formatter.
  std::string rights;
  CheckedFormat(&rights, GetUITextByKey("GAME_UI_COVER_COPYRIGHT").c_str(),
                {GetUITextByKey("GAME_UI_GLOBAL_COMPANY_FULLNAME")});
  CCLabelTTF* rightsLabel = CreateUILabel(rights.c_str(), 0, GetUIFontSize(0));
  rightsLabel->setAnchorPoint(CCPoint(0.5f, 0));
  rightsLabel->setPosition(CCPoint(w / 2, 5 * s));
  addChild(rightsLabel, 1);

  const bool gamepad = IsGamepadConnected() == 1;
  const std::string prompt =
      GetUITextByKey(gamepad ? "GAME_UI_COVER_PRESS_A_TO_CONTINUE" : "GAME_UI_COVER_TOUCH_TO_CONTINUE");
  m_pContinueLabel = CreateUILabel(prompt.c_str(), 2, GetUIFontSize(2));
  m_pContinueLabel->setPosition(CCPoint(w / 2, 0.26f * h));
  // Two fades of one second make a two-second pulse that repeats without end. The lower opacity of
  // 80 out of 255 keeps the prompt faintly visible at its weakest.
  m_pContinueLabel->runAction(CCRepeatForever::create(
      CCSequence::createWithTwoActions(CCFadeTo::create(1.0f, 80), CCFadeTo::create(1.0f, 255))));
  addChild(m_pContinueLabel, 1, kContinueLabelTag);

  if (IUIKit* kit = GetUIKit()) {
    // 32 * 1.6 is 51.2 units before scaling, so a scale of 2 gives an icon box of 102.4. The icon
    // is made for key 9010, one of the two codes that OnKeyDown treats as a start.
    const float side = 32 * 1.6f * s;
    m_pKeyIcon = kit->CreateGamepadKeyIcon(9010, this, CCPoint(w / 2, 0.2f * h), CCPoint(0.5f, 0.5f),
                                           CCSize(side, side), 0, nullptr);
    if (m_pKeyIcon != nullptr) m_pKeyIcon->runAction(PulseActionSmall());
  }

  // An area as large as the window, so a touch released anywhere on it starts the game. Its
  // enabled flag is also the record of whether the controls are shown, which AreControlsShown
  // reads.
  m_pTouchArea = GameUI_control::create(win);
  m_pTouchArea->setAnchorPoint(CCPoint(0, 0));
  m_pTouchArea->setPosition(CCPoint(0, 0));
  m_pTouchArea->addTargetWithActionForControlEvents(this, cccontrol_selector(CGameUI_Scene_Cover::OnTouchStart),
                                                    extension::CCControlEventTouchUpInside);
  m_pTouchArea->setTouchEnabled(true);
  addChild(m_pTouchArea, 0, kTouchAreaTag);

  IGamePlatformBridge* platform = Platform();
  std::string version;
  // Without a platform bridge both version parts are empty strings, and the label is still made.
  CheckedFormat(&version, GetUITextByKey("GAME_UI_GLOBAL_VERSION").c_str(),
                {platform != nullptr ? platform->GetBundleShortVersion() : "",
                 platform != nullptr ? platform->GetBundleVersion() : ""});
  CCLabelTTF* versionLabel = CreateUILabel(version.c_str(), 0, GetUIFontSize(0));
  versionLabel->setAnchorPoint(CCPoint(1, 1));
  versionLabel->setPosition(CCPoint(w - 25, h - 5));
  addChild(versionLabel, 1);

  const std::string logoFile = GetLocalizedImageFile("GameUI_localizable_logo", "png");
  if (CCSprite* logo = CCSprite::create(logoFile.c_str())) {
    const CCSize own = logo->getContentSize();
    // The content size is in points, so the scale factor brings it back to pixels. An image 400
    // pixels wide at a factor of 2 measures 200 points; with s at 1, the target is 200 * 1.8 =
    // 360, or 0.9 of its pixels.
    const float fit = 0.9f * s * CCDirector::sharedDirector()->getContentScaleFactor();
    ScaleNodeToFit(logo, CCSize(own.width * fit, own.height * fit), 0);
    logo->setAnchorPoint(CCPoint(1, 1));
    logo->setPosition(CCPoint(w - 18 * s, h - 10 * s));
    addChild(logo, 1);
  }

  if (CCSprite* maker = CreateUIPicture("bg", "GameUI_bg_logoVo.png")) {
    ScaleNodeToSize(maker, CCSize(70 * s, 70 * s));
    maker->setAnchorPoint(CCPoint(0, 0));
    maker->setPosition(CCPoint(10, 10));
    addChild(maker, 1);
  }
}

void CGameUI_Scene_Cover::onEnter() {
  CGameUI_SceneBase::onEnter();
  LogAnalytics("state_cover", nullptr);
}

void CGameUI_Scene_Cover::onEnterTransitionDidFinish() {
  CGameUI_SceneBase::onEnterTransitionDidFinish();
  PlayMainMenuMusic();
  // With the controls hidden, an entry or a panel may already be under way, so the entered flag
  // and the game mode are reset only while the cover waits for a start.
  if (AreControlsShown()) {
    g_bServerEntered = 0;
    GLI_SetGameMode(-1);
  }
}

void CGameUI_Scene_Cover::onExit() { CGameUI_SceneBase::onExit(); }

void CGameUI_Scene_Cover::UpdateFrame(float dt) {
  CGameUI_SceneBase::UpdateFrame(dt);
  // No matchmaking on the cover (without a controller there is no agent).
  if (IRoomFlowController* flow = GetRoomFlowController()) {
    // Repeated on every frame, so an agent started while the cover is up is stopped again by the
    // next one.
    flow->StopRTMPAgent(1);
    flow->ClearAgentJoinedFlag();
  }
  // SetCoverState only stores a number; this call, once per frame, is where the cover gets to act
  // on it.
  UpdateCoverState();
  // Controller keys work on the cover from its first frame.
  SetSceneTransitionRunning(false);
}

// The start and exit keys return true even while the controls are hidden. They then do nothing and
// do not reach the base class, so a press during an entry can neither start twice nor quit.
bool CGameUI_Scene_Cover::OnKeyDown(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  switch (code) {
    case 9010:
    case 9060:
      if (AreControlsShown()) StartFromTouch();
      return true;
    case 9061:
    case 9062:
    case 9063:
    case 9065:
      if (AreControlsShown() && Platform() != nullptr) Platform()->ExitApplication();
      return true;
    default:
      return CGameUI_SceneBase::OnKeyDown(event);
  }
}

void CGameUI_Scene_Cover::OnTouchStart(CCObject*, unsigned int) { StartFromTouch(); }

// Shared by touch and keys. While the training flag is set, the start leads to the loading screen
// for level 100 and needs no network; otherwise it goes on to the online entry.
void CGameUI_Scene_Cover::StartFromTouch() {
  PlayUISound("ui_click.ogg");
  if (IsTrainingPending()) {
    SScreenArgs args;
    args.values[0] = kTrainingLevel;
    CCScene* loading = BuildScreen(kScreenLoading, args);
    // Returning before the game mode is set leaves the cover as it was, ready for another start.
    if (loading == nullptr) return;
    GLI_SetGameMode(0);
    CCDirector::sharedDirector()->replaceScene(CCTransitionFade::create(kFadeSeconds, loading));
    return;
  }
  TryStartOnline();
}

// Offline, the cover state is not changed and the controls stay as they are, so the player can try
// again after the message.
void CGameUI_Scene_Cover::TryStartOnline() {
  if (IsNetworkReachable()) {
    SetCoverState(ENUM_COVER_STATE_GAME_INFO);
    return;
  }
  CGameUI_messagebox::MessageBox(nullptr, kBoxNoNetwork, this, GetUITextByKey("GAME_MSG_TITLE_ARE_YOU_SURE").c_str(),
                                 GetUITextByKey("GameHttp_message_NoneNet").c_str(), 2);
}

// A missing platform bridge counts as no network, as does a status of 0.
bool CGameUI_Scene_Cover::IsNetworkReachable() { return Platform() != nullptr && Platform()->GetNetworkStatus() != 0; }

void CGameUI_Scene_Cover::SetCoverState(int32_t state) {
  std::lock_guard<std::mutex> hold(m_StateLock);
  // There is one slot and no queue: of two states set before the next read, only the later one is
  // seen.
  m_nState = state;
}

int32_t CGameUI_Scene_Cover::GetCoverState() {
  std::lock_guard<std::mutex> hold(m_StateLock);
  return m_nState;
}

void CGameUI_Scene_Cover::RequestServerEnter() { SetCoverState(ENUM_COVER_STATE_SERVER_ENTER); }

void CGameUI_Scene_Cover::OpenUserCenter() {
  // The controls go first, so that no touch or key can start the game beneath the panel; they come
  // back at once if no panel can be made.
  HideCoverControls();
  HideCoverWaiting();
  GameUI_Shell_normalUI* panel = CreateShellPanel(kShellPanelUserCenter);
  if (panel == nullptr) {
    ShowCoverControls();
    return;
  }
  // Done only after the new panel exists, so a failed creation leaves the stored panel alone. It
  // also has to precede the assignment below, which would otherwise overwrite a pointer still
  // holding a reference.
  CloseOpenPanel();
  panel->ShowPanel(this, nullptr, true);
  // Kept while stored: the panel may leave the cover on its own (its return
  // gives the controls back), and then it counts as closed.
  panel->retain();
  m_pOpenPanel = panel;
}

// False before the layout is built, because there is no touch area yet.
bool CGameUI_Scene_Cover::AreControlsShown() const { return m_pTouchArea != nullptr && m_pTouchArea->isEnabled(); }

// Undoes HideCoverControls and also ends the waiting display, so the prompt and the waiting text
// are not shown together.
void CGameUI_Scene_Cover::ShowCoverControls() {
  HideCoverWaiting();
  m_pContinueLabel->setVisible(true);
  m_pTouchArea->setEnabled(true);
  m_pTouchArea->setTouchEnabled(true);
  if (m_pKeyIcon != nullptr) m_pKeyIcon->setVisible(true);
  // Giving the controls back means starting over, so the server no longer counts as entered.
  g_bServerEntered = 0;
  EnableKeyEvents();
}

void CGameUI_Scene_Cover::HideCoverControls() {
  m_pContinueLabel->setVisible(false);
  m_pTouchArea->setEnabled(false);
  m_pTouchArea->setTouchEnabled(false);
  if (m_pKeyIcon != nullptr) m_pKeyIcon->setVisible(false);
  DisableKeyEvents();
}

// Replaces the controls with a spinning picture and a text. The nodes are made on the first call
// and kept; later calls change the text and show them again.
void CGameUI_Scene_Cover::ShowCoverWaiting(const char* textKey) {
  HideCoverControls();
  const std::string text = GetUITextByKey(textKey);
  // The label marks that the nodes were made. If the picture failed to load the first time, it is
  // not tried again and the text appears alone.
  if (m_pWaitLabel != nullptr) {
    m_pWaitLabel->setString(text.c_str());
    m_pWaitLabel->setVisible(true);
    if (m_pWaitSprite != nullptr) m_pWaitSprite->setVisible(true);
    return;
  }
  const CCSize win = GetLandscapeWinSize();
  const float s = GetUIScale();
  m_pWaitSprite = CreateUIPicture("components", "GameUI_components_loading.png");
  if (m_pWaitSprite != nullptr) {
    ScaleNodeToFit(m_pWaitSprite, CCSize(80 * s, 80 * s), 1);
    m_pWaitSprite->setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_pWaitSprite->setPosition(CCPoint(win.width / 2, 100 * s));
    // One full turn per second. The action is started once and never stopped here, so showing the
    // sprite again needs no new one.
    m_pWaitSprite->runAction(CCRepeatForever::create(CCRotateBy::create(1.0f, 360)));
    addChild(m_pWaitSprite, 2);
  }
  m_pWaitLabel = CreateUILabel(text.c_str(), 2, GetUIFontSize(2));
  m_pWaitLabel->setAnchorPoint(CCPoint(0.5f, 0.5f));
  // At a scale of 1 the sprite is centred at 100 and fitted to a box of 80, while the text is
  // centred at 180, above it.
  m_pWaitLabel->setPosition(CCPoint(win.width / 2, 100 * s + 80 * s));
  addChild(m_pWaitLabel, 2);
}

// Both pointers are null until the first ShowCoverWaiting, and ShowCoverControls may run before
// that.
void CGameUI_Scene_Cover::HideCoverWaiting() {
  if (m_pWaitLabel != nullptr) m_pWaitLabel->setVisible(false);
  if (m_pWaitSprite != nullptr) m_pWaitSprite->setVisible(false);
}

// Tests the label and not the sprite, since the sprite can be missing while the waiting text is
// shown.
bool CGameUI_Scene_Cover::IsWaitingShown() const { return m_pWaitLabel != nullptr && m_pWaitLabel->isVisible(); }

void CGameUI_Scene_Cover::LogAnalytics(const char* event, const char* label) {
  // Without a reporting service the event is dropped, and the caller is not told.
  if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent(event, label);
}
