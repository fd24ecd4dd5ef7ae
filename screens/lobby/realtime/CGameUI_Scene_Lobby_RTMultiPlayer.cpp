// CGameUI_Scene_Lobby_RTMultiPlayer: building, entering and leaving, the
// modes and their Wi-Fi question, the controller's keys, tabs and guide.
#include "screens/lobby/realtime/CGameUI_Scene_Lobby_RTMultiPlayer.h"

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/functions/LevelEntryChecks.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/FastJoin.h"
#include "GameSystem/src/system/functions/SoundFunctions.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "UI/src/input/UIKeyInput.h"
#include "UI/src/scene/CGameUI_Dialog_GamePause.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/base/CMenuToolsBar.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/kit/WindowShape.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/lobby/campaign/CGameUI_Scene_Lobby_Campaign.h"
#include "screens/lobby/campaign/CLevelIcon.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "screens/rooms/CRTMPAgent.h"

using namespace cocos2d;

// SelectMode writes this for each valid choice and onEnter reads it back, so a lobby built anew
// opens on the mode chosen before.
int CGameUI_Scene_Lobby_RTMultiPlayer::s_nLastRTMode = 0;

namespace {

using RTLobby = CGameUI_Scene_Lobby_RTMultiPlayer;

// Passed to the screen changes here except the push of the room list, which passes 0.
constexpr float kRTFade = 0.5f;
// The hint icon is made for this code and HandleOwnKeyDown answers it, so the key drawn is the key
// that works.
constexpr int kRTAgentKey = 9020;
constexpr int kNetworkWiFi = 1;
const char* const kRTClick = "ui_click.ogg";
// The index in these four tables is the mode number that TouchMode and RunMode also take.
// Reordering one table alone would pair an icon with another mode's text or action. The places go
// to the base constructor as well as to the icons.
const CCPoint kRTModePlaces[RTLobby::kModeCount] = {CCPoint(0.42f, 0.30f), CCPoint(0.30f, 0.72f),
                                                    CCPoint(0.71f, 0.76f), CCPoint(0.81f, 0.43f)};
const char* const kRTModePictures[RTLobby::kModeCount] = {"GameUI_icon_RTMP_0_0.png", "GameUI_icon_RTMP_1_0.png",
                                                          "GameUI_icon_RTMP_2_0.png", "GameUI_icon_RTMP_3_0.png"};
const char* const kRTModeNames[RTLobby::kModeCount] = {"GAME_UI_RTMULTIPLAYER_LAB_0", "GAME_UI_RTMULTIPLAYER_LAB_1",
                                                       "GAME_UI_RTMULTIPLAYER_LAB_2", "GAME_UI_RTMULTIPLAYER_LAB_3"};
const char* const kRTModeDescs[RTLobby::kModeCount] = {"GAME_UI_RTMULTIPLAYER_DESC_0", "GAME_UI_RTMULTIPLAYER_DESC_1",
                                                       "GAME_UI_RTMULTIPLAYER_DESC_2", "GAME_UI_RTMULTIPLAYER_DESC_3"};

// Sets the first value only and leaves the others at their defaults. The settings screen tells its
// two callers apart by it: mode 0 passes 0, the agent button passes 1.
SScreenArgs RTArgs(int32_t value) {
  SScreenArgs args;
  args.values[0] = value;
  return args;
}

}  // namespace

CCScene* CGameUI_Scene_Lobby_RTMultiPlayer::scene() {
  CCScene* scene = CCScene::create();
  if (scene == nullptr) return nullptr;
  // A layer that fails to build leaves an empty scene, not null, so a caller can't take a non-null
  // result as proof that the lobby is in it.
  if (CGameUI_Scene_Lobby_RTMultiPlayer* layer = create()) scene->addChild(layer);
  return scene;
}

CGameUI_Scene_Lobby_RTMultiPlayer* CGameUI_Scene_Lobby_RTMultiPlayer::create() {
  auto* layer = new CGameUI_Scene_Lobby_RTMultiPlayer();
  // Until autorelease is called the layer belongs to this method, so a failed init deletes it
  // directly. The destructor must therefore cope with a half-built layer.
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

void CGameUI_Scene_Lobby_RTMultiPlayer::ResetProcessState() { s_nLastRTMode = 0; }

CGameUI_Scene_Lobby_RTMultiPlayer::CGameUI_Scene_Lobby_RTMultiPlayer() : CModeLobbyScene(kRTModePlaces, kModeCount) {
  setTag(kNodeTag);
}

CGameUI_Scene_Lobby_RTMultiPlayer::~CGameUI_Scene_Lobby_RTMultiPlayer() {
  // The shared guide is handed this layer by ShowGuideMessage. Forgetting it here keeps the guide
  // from calling a layer that is gone.
  GameUI_freshGuide::GetSharedInstance()->ForgetDelegate(this);
}

bool CGameUI_Scene_Lobby_RTMultiPlayer::init() {
  // When the frame can't be built nothing is added to it, and create turns the false into null.
  if (!BuildScene(kFullFrame, true, true)) return false;
  if (CCLayer* content = GetContentLayer()) {
    PlaceUIPicture(content, "bg", "GameUI_bg_RTMP.png", content->getContentSize(), CCPoint(0, 0), CCPoint(0, 0), 0);
  }
  BuildModeIcons();
  BuildLobbyKeyHints(this, "GAMEU_GAMEPAD_LAB_CHOOSE_PATTERN");
  BuildSidePanel(GetUIScale());
  const bool near3To2 = IsAspectRatioNear3To2();
  // Tabs need both no controller and a screen that is not near 3:2. Otherwise both tab pointers
  // stay null, which is why the tab handlers and OnTriggerTap check them.
  if (IsGamepadConnected() != 1 && !near3To2) BuildTabs();
  if (near3To2) SetChatButtonX(0);
  BuildShopFocusFrame();
  return true;
}

void CGameUI_Scene_Lobby_RTMultiPlayer::BuildModeIcons() {
  // One handler for each mode, because the control event carries no mode number; each handler
  // passes its own index to TouchMode.
  const extension::SEL_CCControlHandler actions[kModeCount] = {
      cccontrol_selector(CGameUI_Scene_Lobby_RTMultiPlayer::OnModeIcon0),
      cccontrol_selector(CGameUI_Scene_Lobby_RTMultiPlayer::OnModeIcon1),
      cccontrol_selector(CGameUI_Scene_Lobby_RTMultiPlayer::OnModeIcon2),
      cccontrol_selector(CGameUI_Scene_Lobby_RTMultiPlayer::OnModeIcon3)};
  SLobbyMode modes[kModeCount];
  for (int mode = 0; mode < kModeCount; ++mode) {
    modes[mode] = {kRTModePlaces[mode], kRTModePictures[mode], kRTModeNames[mode], actions[mode]};
  }
  BuildLobbyModeIcons(this, modes, kModeCount);
}

void CGameUI_Scene_Lobby_RTMultiPlayer::BuildSidePanel(float s) {
  CCLayer* panel = GetRightPanel();
  if (panel == nullptr) return;
  const CCSize size = panel->getContentSize();
  // Keeps the picture at 180 to 80 with a margin of 4 * s on each side: with s = 1 and a panel 188
  // wide it is 180 by 80.
  const CCSize picture(size.width - 8 * s, (size.width - 8 * s) * 80 / 180);
  m_pModePicture = PlaceUIPicture(panel, "icon", kRTModePictures[0], picture, CCPoint(0.5f, 1),
                                  CCPoint(size.width / 2, size.height - 4 * s), 5);
  // The agent button and its hint stand between the description and the enter button.
  const bool agent = IsGamepadConnected() != 1;
  // The controller is asked once, while building; one connected later does not change this layout.
  // The offset clears the enter button, which covers 5 to 75 when s is 1.
  const float agentBottom = 5 + 122 * s;
  const float descTop = size.height - 12 * s - picture.height;
  // The description takes what is left between the picture and the buttons. With s = 1, a panel
  // 400 high and a picture 80 high, descTop is 308. With the agent button, which covers 127 to
  // 167, descBottom is 171 and the label is 137 high; without it descBottom is 127 and the label
  // is 181 high.
  const float descBottom = agent ? agentBottom + 44 * s : 5 + 122 * s;
  // Blank until SelectMode, first called from onEnter, writes the mode's text.
  m_pDescLabel = CCLabelTTF::create(" ", CCSize(size.width - 8 * s, descTop - descBottom), kCCTextAlignmentLeft,
                                    kCCVerticalTextAlignmentTop, GetUIFontName(0), GetUIFontSize(0));
  if (m_pDescLabel != nullptr) {
    m_pDescLabel->setAnchorPoint(CCPoint(0, 1));
    m_pDescLabel->setPosition(CCPoint(4 * s, descTop));
    panel->addChild(m_pDescLabel, 10);
  }
  IUIKit* kit = GetUIKit();
  if (agent) {
    m_pAgentButton = GameUI_customBtn::create(
        GetUITextByKey("GAME_UI_RTMP_AGENT_SETTINGS_TITLE").c_str(), "GameUI_components_normalBtn_0.png",
        "GameUI_components_normalBtn_1.png", this,
        cccontrol_selector(CGameUI_Scene_Lobby_RTMultiPlayer::OnAgentSettingsButton), CCSize(180 * s, 40 * s),
        GetUIFontName(0), GetUIFontSize(0));
    if (m_pAgentButton != nullptr) {
      m_pAgentButton->setAnchorPoint(CCPoint(0.5f, 0));
      m_pAgentButton->setPosition(CCPoint(size.width / 2, agentBottom));
      panel->addChild(m_pAgentButton, 3);
      if (kit != nullptr) {
        m_pAgentKeyIcon = kit->CreateGamepadKeyIcon(kRTAgentKey, m_pAgentButton, CCPoint(0, 20 * s),
                                                    CCPoint(1, 0.5f), CCSize(32 * s, 32 * s), 0, nullptr);
      }
    }
  }
  m_pEnterButton = GameUI_customBtn::create(GetUITextByKey("GAME_UI_LOADING_CONTINUE").c_str(),
                                            "GameUI_components_primaryBtn_0.png", "GameUI_components_primaryBtn_1.png",
                                            this, cccontrol_selector(CGameUI_Scene_Lobby_RTMultiPlayer::OnEnterButton),
                                            CCSize(180 * s, 70 * s), GetUIFontName(5), GetUIFontSize(5));
  // The confirm key's icon is attached to this button, so without the button there is nothing more
  // to build.
  if (m_pEnterButton == nullptr) return;
  m_pEnterButton->setAnchorPoint(CCPoint(0.5f, 0));
  m_pEnterButton->setPosition(CCPoint(size.width / 2, 5));
  panel->addChild(m_pEnterButton, 5);
  if (kit != nullptr) {
    m_pConfirmKeyIcon = kit->CreateGamepadKeyIcon(kConfirmKey, m_pEnterButton, CCPoint(90 * s, 84 * s),
                                                  CCPoint(0.5f, 1), CCSize(32 * s, 32 * s), 0, nullptr);
  }
}

void CGameUI_Scene_Lobby_RTMultiPlayer::BuildTabs() {
  const SLobbyTabs tabs =
      BuildLobbyTabs(this, kLobbyTabRealTime, cccontrol_selector(CGameUI_Scene_Lobby_RTMultiPlayer::OnCampaignTab),
                     cccontrol_selector(CGameUI_Scene_Lobby_RTMultiPlayer::OnArenaTab), nullptr);
  m_pCampaignTab = tabs.campaign;
  m_pArenaTab = tabs.arena;
}

void CGameUI_Scene_Lobby_RTMultiPlayer::SelectMode(int mode, bool sound) {
  ShowLobbyModeChosen(this, kModeCount, mode);
  if (sound) PlayUISound(kRTClick);
  // The marks were already updated above, so -1 can clear them. The selected mode, the text, the
  // picture and the remembered mode still keep their last valid values.
  if (mode < 0 || mode >= kModeCount) return;
  m_nSelectedMode = mode;
  if (m_pDescLabel != nullptr) m_pDescLabel->setString(GetUITextByKey(kRTModeDescs[mode]).c_str());
  SwapUIPicture(m_pModePicture, "icon", kRTModePictures[mode]);
  s_nLastRTMode = mode;
}

void CGameUI_Scene_Lobby_RTMultiPlayer::OnModeIcon0(CCObject*, extension::CCControlEvent) { TouchMode(0); }
void CGameUI_Scene_Lobby_RTMultiPlayer::OnModeIcon1(CCObject*, extension::CCControlEvent) { TouchMode(1); }
void CGameUI_Scene_Lobby_RTMultiPlayer::OnModeIcon2(CCObject*, extension::CCControlEvent) { TouchMode(2); }
void CGameUI_Scene_Lobby_RTMultiPlayer::OnModeIcon3(CCObject*, extension::CCControlEvent) { TouchMode(3); }

void CGameUI_Scene_Lobby_RTMultiPlayer::TouchMode(int mode) {
  // With mode 1 selected, a touch on 3 only selects it and the next touch on 3 goes on.
  // OnEnterButton passes the mode already selected, so it always takes the second path.
  if (mode != m_nSelectedMode) {
    SelectMode(mode, false);
    return;
  }
  PlayUISound(kRTClick);
  // The mode travels in the box's tag: mode 3 asks with tag 13, and OnMsgBoxResult subtracts
  // kNoWiFiBox to get 3 back.
  if (GetNetworkStatus() != kNetworkWiFi) {
    // The flag waits for the answer: a player who stays has started nothing.
    CGameUI_messagebox::MessageBox(this, kNoWiFiBox + mode, this, "GAME_MSG_TITLE_NOTES",
                                   "GAME_UI_LOBBY_MULTIPLAYER_NO_WIFI", 2);
    return;
  }
  RunMode(mode);
}

void CGameUI_Scene_Lobby_RTMultiPlayer::RunMode(int mode) {
  // Only automatic matching starts a quick-started match.
  SetFastJoin(mode == 0);
  bool pushed = false;
  switch (mode) {
    case 0:
      pushed = PushScreen(kScreenAutoMatchSettings, RTArgs(0), kRTFade);
      break;
    case 1:
      pushed = PushScreen(kScreenRoomCreate, RTArgs(kGameMode), kRTFade);
      break;
    case 2:
      CGameUI_messagebox::ShowComingSoon(this);
      break;
    case 3:
      pushed = PushScreen(kScreenRoomList, SScreenArgs(), 0);
      break;
    default:
      break;
  }
  // Only a screen that was really pushed shuts the enter button, so that another press during the
  // fade does not push a second one. Mode 2 and a failed push leave it usable, since the player
  // stays here.
  if (pushed) SetEnterButtonActive(false);
}

void CGameUI_Scene_Lobby_RTMultiPlayer::OnEnterButton(CCObject*, extension::CCControlEvent) {
  // While the focus is in the top bar, the press belongs to the focused shop button and must not
  // start a mode.
  if (m_nFocusArea == kFocusTopBar) {
    PressLobbyShopButton(this, m_nFocusedShopTag);
    return;
  }
  // A negative value means no mode has been selected, so there is nothing to start.
  if (m_nSelectedMode >= 0) TouchMode(m_nSelectedMode);
}

void CGameUI_Scene_Lobby_RTMultiPlayer::OnAgentSettingsButton(CCObject*, extension::CCControlEvent) {
  // The button goes inactive only after a successful push; SetTopBarEnabled(true) revives it when
  // the player returns.
  if (PushScreen(kScreenAutoMatchSettings, RTArgs(1), kRTFade) && m_pAgentButton != nullptr) {
    m_pAgentButton->SetActive(false);
  }
}

void CGameUI_Scene_Lobby_RTMultiPlayer::OnCampaignTab(CCObject*, extension::CCControlEvent) {
  // Disabled before the change begins, so neither a second touch nor OnTriggerTap, which checks
  // the same state, can ask for it twice. It is enabled again only if the change failed and this
  // lobby stays.
  if (m_pCampaignTab != nullptr) m_pCampaignTab->SetEnabled(false);
  if (!ReplaceScreen(kScreenLobbyCampaign, SScreenArgs(), kRTFade) && m_pCampaignTab != nullptr) {
    m_pCampaignTab->SetEnabled(true);
  }
}

void CGameUI_Scene_Lobby_RTMultiPlayer::OnArenaTab(CCObject*, extension::CCControlEvent) {
  // Follows the same order as OnCampaignTab: disable first, restore on failure.
  if (m_pArenaTab != nullptr) m_pArenaTab->SetEnabled(false);
  if (!ReplaceScreen(kScreenLobbyArena, SScreenArgs(), kRTFade) && m_pArenaTab != nullptr) {
    m_pArenaTab->SetEnabled(true);
  }
}

void CGameUI_Scene_Lobby_RTMultiPlayer::OnBack() { OnBackButton(); }

void CGameUI_Scene_Lobby_RTMultiPlayer::OnBackButton() {
  // The controller is asked at the press, so the way back follows its present state and not the
  // one the lobby was built with.
  ReplaceScreen(IsGamepadConnected() == 1 ? kScreenGamepadLobby : kScreenMainMenu, SScreenArgs(), kRTFade);
}

void CGameUI_Scene_Lobby_RTMultiPlayer::OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) {
  CModeLobbyScene::OnMsgBoxResult(box, button, tag, jump);
  // Button 1 is the agreeing answer; with any other the reminder chain ends and no mode is
  // started.
  if (button != 1) return;
  if (tag == kReminderBox) {
    CGameUI_messagebox::MessageBox(this, kReminderOptionsBox, this, "GAME_MSG_TITLE_NOTES",
                                   "GAME_UI_NEWS_OPTION_MSG_02", 0);
  } else if (tag == kReminderOptionsBox) {
    // Agreeing to the second box spends the whole counter, so the reminder does not come back
    // whatever the player then changes in the options.
    g_GameOption.m_nAdvControlHintCount = 0;
    g_GameOption.SaveOptionFile();
    // Opened as outside a battle.
    PushScreen(kScreenOptions, RTArgs(-1), kRTFade);
  } else if (tag >= kNoWiFiBox && tag < kNoWiFiBox + kModeCount) {
    // Tags 10 to 13 stand for modes 0 to 3.
    RunMode(tag - kNoWiFiBox);
  }
}

bool CGameUI_Scene_Lobby_RTMultiPlayer::HandleOwnKeyDown(int code) {
  if (code != kRTAgentKey) return CModeLobbyScene::HandleOwnKeyDown(code);
  // The handler below is called directly, past the control's own checks, so they are repeated
  // here. A missing, hidden or disabled button leaves the key unhandled.
  if (m_pAgentButton == nullptr || !m_pAgentButton->isVisible() || !m_pAgentButton->isEnabled()) return false;
  PlayUISound(kRTClick);
  OnAgentSettingsButton(m_pAgentButton, extension::CCControlEventTouchUpInside);
  return true;
}

void CGameUI_Scene_Lobby_RTMultiPlayer::PressEnterButton() {
  // Going through the button's handler gives the controller the same top-bar rule as a touch. The
  // handler ignores its sender, so a null button does no harm.
  OnEnterButton(m_pEnterButton, extension::CCControlEventTouchUpInside);
}

bool CGameUI_Scene_Lobby_RTMultiPlayer::OnTriggerTap() {
  // No tab, or one already pressed, means the tap is not taken.
  if (m_pCampaignTab == nullptr || !m_pCampaignTab->isEnabled()) return false;
  PlayUISound(kRTClick);
  OnCampaignTab(m_pCampaignTab, extension::CCControlEventTouchUpInside);
  return true;
}

void CGameUI_Scene_Lobby_RTMultiPlayer::UpdateFrame(float dt) {
  CModeLobbyScene::UpdateFrame(dt);
  // Worked out anew each frame, so the icon returns by itself once the keys are let go.
  if (m_pAgentKeyIcon != nullptr) m_pAgentKeyIcon->setVisible(!IsLobbyTriggerOrShoulderHeld());
}

void CGameUI_Scene_Lobby_RTMultiPlayer::SetTopBarEnabled(bool enabled) {
  CModeLobbyScene::SetTopBarEnabled(enabled);
  // Enabling undoes what OnAgentSettingsButton did before the player left; disabling the bar
  // leaves the agent button as it is.
  if (enabled && m_pAgentButton != nullptr) m_pAgentButton->SetActive(true);
}

void CGameUI_Scene_Lobby_RTMultiPlayer::onEnter() {
  CModeLobbyScene::onEnter();
  if (IGameReporting* reporting = g_GameNeighbours.reporting) {
    reporting->LogAnalyticsEvent("ui_lobby_multiplayer", nullptr);
  }
  // Restored silently, and only while the focus is on the icons, so that coming back does not
  // disturb a focus left elsewhere.
  if (m_nFocusArea == kFocusIcons) SelectMode(s_nLastRTMode, false);
  // The bar stays off during the transition; onEnterTransitionDidFinish turns it on unless a guide
  // message opens.
  SetTopBarEnabled(false);
}

void CGameUI_Scene_Lobby_RTMultiPlayer::onEnterTransitionDidFinish() {
  GLI_SetGameMode(kGameMode);
  CModeLobbyScene::onEnterTransitionDidFinish();
  PlayMainMenuMusic();
  GameUI_freshGuide* guide = GameUI_freshGuide::GetSharedInstance();
  // If the message opens, the bar stays off until OnFreshGuide or OnToolsBarEvent turns it on, and
  // the hint and reminder below are left for a later entry so that they don't cover the guide.
  if (guide->GetGuideStep() >= kGuideShownFrom && guide->ShowGuideMessage(kRoomGuideStep, this, this)) {
    SetTopBarEnabled(false);
    return;
  }
  SetTopBarEnabled(true);
  StopRTMPJoinAgent();
  // At most one of the two boxes opens for each entry: the first-visit hint returns before the
  // reminder. Its flag is saved at once, so the hint is not repeated after a restart.
  if (g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_Multiplayer] == 0) {
    CGameUI_messagebox::ShowGuideMessageByKey("UI1stHint_Multiplayer", this);
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_Multiplayer] = 1;
    g_GameOption.SaveOptionFile();
    return;
  }
  ShowAdvancedControlReminder();
}

void CGameUI_Scene_Lobby_RTMultiPlayer::ShowAdvancedControlReminder() {
  // A spent counter leaves the reminder alone for good.
  if (g_GameOption.m_nAdvControlHintCount < 1) return;
  CWebSaveSystem* store = GetWebSaveSystem();
  const SWebSavePlayerData* mine = store != nullptr ? store->GetMyOnlinePlayerDataPtr() : nullptr;
  // The reminder is for players who have reached the set level and still have both control options
  // at 0. Without player data the level is unknown, so nothing is shown and no count is spent.
  if (mine == nullptr || mine->m_Role.GetLevel() < g_GameSettings.n_Adv_Ctrl_RankLevel ||
      g_GameOption.m_nCrouchMode != 0 || g_GameOption.m_nIronSightMode != 0) {
    return;
  }
  // Counted and saved before the box opens, so each showing costs one whatever the answer: a
  // counter of 3 allows three showings at most.
  --g_GameOption.m_nAdvControlHintCount;
  g_GameOption.SaveOptionFile();
  CGameUI_messagebox::MessageBox(this, kReminderBox, this, "GAME_MSG_TITLE_NOTES", "GAME_UI_NEWS_OPTION_MSG_01", 3);
}

void CGameUI_Scene_Lobby_RTMultiPlayer::onExit() {
  // cocos2d calls onExit when a scene is covered by a pushed one as well as when it is replaced,
  // so the agent gets its chance to start in both cases. StopRTMPJoinAgent is the counterpart on
  // arrival.
  TryStartRTMPJoinAgent();
  CModeLobbyScene::onExit();
}

void CGameUI_Scene_Lobby_RTMultiPlayer::OnToolsBarEvent(int tag) {
  // Once the guide has reached its pointer step, pressing the button it points at frees the rest
  // of the bar.
  if (tag == kGuideToolTag && GameUI_freshGuide::GetSharedInstance()->GetGuideStep() >= kRoomPointerStep) {
    SetTopBarEnabled(true);
  }
}

void CGameUI_Scene_Lobby_RTMultiPlayer::OnFreshGuide(int step) {
  CModeLobbyScene::OnFreshGuide(step);
  // Only the room message leads on to the pointer; after another step the player simply gets the
  // bar back.
  if (step != kRoomGuideStep) {
    SetTopBarEnabled(true);
    return;
  }
  GameUI_freshGuide* guide = GameUI_freshGuide::GetSharedInstance();
  CMenuToolsBar* tools = GetToolsBar();
  auto* button =
      tools != nullptr ? dynamic_cast<extension::CCControl*>(tools->getChildByTag(kGuideToolTag)) : nullptr;
  // Null covers a missing tool bar, a missing child and a child that is not a control.
  if (button == nullptr) {
    // Nothing to point at: the chapter ends here.
    guide->SendGuideStep(kGuideChapterDone);
    guide->SetGuideStep(kGuideChapterDone);
    SetTopBarEnabled(true);
    return;
  }
  // The bar was turned off for the message, so the button pointed at has to be enabled by itself
  // or the player could not follow the guide.
  button->setEnabled(true);
  const CCSize size = button->boundingBox().size;
  // The point is a share of the button's size: for a button 100 by 50 it is (20, 40).
  guide->ShowGuidePointer(kRoomPointerStep, button, CCPoint(0.2f * size.width, 0.8f * size.height), 3);
}
