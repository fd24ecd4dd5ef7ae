// CGameUI_Scene_Lobby_AsyncMultiPlayer: building, entering, the mode icons,
// the controller's keys and focus, the tabs and the guide.
#include "screens/lobby/arena/CGameUI_Scene_Lobby_AsyncMultiPlayer.h"

#include <string>
#include <vector>

#include "GameSystem/src/records/functions/LevelEntryChecks.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/functions/SoundFunctions.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "UI/src/input/UIKeyInput.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/scene/CCTransitionFade.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/relation/CGameHttp_Get_Relation_List.h"
#include "net/room/functions/RoomFunctions.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/base/CMenuToolsBar.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/kit/WindowShape.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/lobby/LobbyControls.h"
#include "screens/lobby/arena/CGameUI_Dialog_AreanDeathMatch.h"
#include "screens/lobby/campaign/CGameUI_Scene_Lobby_Campaign.h"
#include "screens/lobby/campaign/CLevelIcon.h"
#include "screens/lobby/menu/GameUI_playerBar.h"

using namespace cocos2d;

// Runs a lobby in which one of four mode icons is selected and then entered. Touches, the enter
// button and the key presses end in SelectMode, which updates the side panel, or in EnterMode,
// which opens the chosen mode's screen. The last selected mode is kept in a static, so it outlives
// the layer and is selected again on the next entry. The top bar is locked on entering and
// released after the transition, unless the shared guide has a message to show; then OnFreshGuide
// or OnToolsBarEvent releases it.
int CGameUI_Scene_Lobby_AsyncMultiPlayer::s_nLastArenaMode = 0;

namespace {

// Seconds, as CCTransitionFade takes its duration; the screen changes here all use it.
constexpr float kArenaFade = 0.5f;
const char* const kArenaClick = "ui_click.ogg";
// The icons' places as fractions of the main area.
const CCPoint kModePositions[CGameUI_Scene_Lobby_AsyncMultiPlayer::kModeCount] = {
    CCPoint(0.44f, 0.20f), CCPoint(0.30f, 0.72f), CCPoint(0.66f, 0.66f), CCPoint(0.82f, 0.39f)};
// This table and the names, descriptions and positions are parallel: index 2 in each belongs to
// the same mode, and EnterMode switches on that index too. Reordering one means reordering them
// all.
const char* const kModePictures[CGameUI_Scene_Lobby_AsyncMultiPlayer::kModeCount] = {
    "GameUI_icon_AMP_0_0.png", "GameUI_icon_AMP_1_0.png", "GameUI_icon_AMP_2_0.png", "GameUI_icon_AMP_3_0.png"};
const char* const kModeNames[CGameUI_Scene_Lobby_AsyncMultiPlayer::kModeCount] = {
    "GAME_UI_ASYNMULTIPLAYER_LAB_0", "GAME_UI_ASYNMULTIPLAYER_LAB_1", "GAME_UI_ASYNMULTIPLAYER_LAB_2",
    "GAME_UI_ASYNMULTIPLAYER_LAB_3"};
const char* const kModeDescs[CGameUI_Scene_Lobby_AsyncMultiPlayer::kModeCount] = {
    "GAME_UI_ASYNMULTIPLAYER_DESC_0", "GAME_UI_ASYNMULTIPLAYER_DESC_1", "GAME_UI_ASYNMULTIPLAYER_DESC_2",
    "GAME_UI_ASYNMULTIPLAYER_DESC_3"};

}  // namespace

// A layer that fails to build still yields a scene, only an empty one; null comes back just when
// the scene itself could not be created.
CCScene* CGameUI_Scene_Lobby_AsyncMultiPlayer::scene() {
  CCScene* scene = CCScene::create();
  if (scene == nullptr) return nullptr;
  if (CGameUI_Scene_Lobby_AsyncMultiPlayer* layer = create()) scene->addChild(layer);
  return scene;
}

CGameUI_Scene_Lobby_AsyncMultiPlayer* CGameUI_Scene_Lobby_AsyncMultiPlayer::create() {
  auto* layer = new CGameUI_Scene_Lobby_AsyncMultiPlayer();
  // Until autorelease is called the layer is owned here alone, so a failed init deletes it
  // directly. On success the caller gets an autoreleased layer and has to add it to a parent to
  // keep it alive, as scene() does.
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

void CGameUI_Scene_Lobby_AsyncMultiPlayer::ResetProcessState() { s_nLastArenaMode = 0; }

// An index outside the table gives (0, 0) instead of reading past its end.
CCPoint CGameUI_Scene_Lobby_AsyncMultiPlayer::ModePosition(int mode) {
  return mode >= 0 && mode < kModeCount ? kModePositions[mode] : CCPoint(0, 0);
}

CGameUI_Scene_Lobby_AsyncMultiPlayer::CGameUI_Scene_Lobby_AsyncMultiPlayer() : CModeLobbyScene(kModePositions, kModeCount) {
  setTag(kNodeTag);
}

// The guide is a shared instance that outlives this layer and is handed it as a delegate in
// several places, so it has to drop the pointer before the layer is gone.
CGameUI_Scene_Lobby_AsyncMultiPlayer::~CGameUI_Scene_Lobby_AsyncMultiPlayer() {
  GameUI_freshGuide::GetSharedInstance()->ForgetDelegate(this);
}

// The frame comes first because the later steps place their parts in its content layer and right
// panel. If it cannot be built, the false return makes create() delete the layer.
bool CGameUI_Scene_Lobby_AsyncMultiPlayer::init() {
  if (!BuildScene(kFullFrame, true, true)) return false;
  const float s = GetUIScale();
  if (CCLayer* content = GetContentLayer()) {
    PlaceUIPicture(content, "bg", "GameUI_bg_RTMP.png", content->getContentSize(), CCPoint(0, 0), CCPoint(0, 0), 0);
  }
  BuildModeIcons();
  BuildLobbyKeyHints(this, "GAMEU_GAMEPAD_LAB_CHOOSE_PATTERN");
  BuildSidePanel(s);
  const bool near3To2 = IsAspectRatioNear3To2();
  // With a gamepad connected, or on a screen near 3:2, no tabs are built. The tab handlers and
  // OnTriggerTap therefore have to check their tab for null.
  if (IsGamepadConnected() != 1 && !near3To2) BuildTabs();
  if (near3To2) SetChatButtonX(0);
  BuildShopFocusFrame();
  return true;
}

// One handler per icon, because a control's action receives only the sender and the event, not a
// mode number. Each handler passes its own index on to TouchMode.
void CGameUI_Scene_Lobby_AsyncMultiPlayer::BuildModeIcons() {
  const extension::SEL_CCControlHandler actions[kModeCount] = {
      cccontrol_selector(CGameUI_Scene_Lobby_AsyncMultiPlayer::OnModeIcon0),
      cccontrol_selector(CGameUI_Scene_Lobby_AsyncMultiPlayer::OnModeIcon1),
      cccontrol_selector(CGameUI_Scene_Lobby_AsyncMultiPlayer::OnModeIcon2),
      cccontrol_selector(CGameUI_Scene_Lobby_AsyncMultiPlayer::OnModeIcon3)};
  SLobbyMode modes[kModeCount];
  for (int mode = 0; mode < kModeCount; ++mode) {
    modes[mode] = {kModePositions[mode], kModePictures[mode], kModeNames[mode], actions[mode]};
  }
  BuildLobbyModeIcons(this, modes, kModeCount);
}

void CGameUI_Scene_Lobby_AsyncMultiPlayer::BuildSidePanel(float s) {
  CCLayer* panel = GetRightPanel();
  if (panel == nullptr) return;
  const CCSize size = panel->getContentSize();
  // The picture spans the panel less 4 units a side and keeps a 180 to 80 shape. With a scale of 1
  // and a panel 188 by 500 it is 180 by 80.
  const CCSize picture(size.width - 8 * s, (size.width - 8 * s) * 80 / 180);
  m_pModePicture = PlaceUIPicture(panel, "icon", kModePictures[0], picture, CCPoint(0.5f, 1),
                                  CCPoint(size.width / 2, size.height - 4 * s), 5);
  // The text starts 8 units under the picture: with a panel height of 500 and a picture height of
  // 80 the picture covers 496 down to 416, and descTop is 500 - 12 - 80 = 408. The label's box is
  // also descTop high, so it reaches the panel's bottom edge.
  const float descTop = size.height - 12 * s - picture.height;
  m_pDescLabel = CCLabelTTF::create(" ", CCSize(size.width - 8 * s, descTop), kCCTextAlignmentLeft,
                                    kCCVerticalTextAlignmentTop, GetUIFontName(0), GetUIFontSize(0));
  if (m_pDescLabel != nullptr) {
    m_pDescLabel->setAnchorPoint(CCPoint(0, 1));
    m_pDescLabel->setPosition(CCPoint(4 * s, descTop));
    panel->addChild(m_pDescLabel, 10);
  }
  m_pEnterButton = GameUI_customBtn::create(GetUITextByKey("GAME_UI_LOADING_CONTINUE").c_str(),
                                            "GameUI_components_primaryBtn_0.png", "GameUI_components_primaryBtn_1.png",
                                            this,
                                            cccontrol_selector(CGameUI_Scene_Lobby_AsyncMultiPlayer::OnEnterButton),
                                            CCSize(180 * s, 70 * s), GetUIFontName(5), GetUIFontSize(5));
  // Without the button there is nothing to attach the key icon to. The rest of the panel stays
  // usable, and OnFreshGuide checks for the missing button itself.
  if (m_pEnterButton == nullptr) return;
  m_pEnterButton->setAnchorPoint(CCPoint(0.5f, 0));
  m_pEnterButton->setPosition(CCPoint(size.width / 2, 5));
  panel->addChild(m_pEnterButton, 3);
  if (IUIKit* kit = GetUIKit()) {
    // The x of 90 is half the button's width of 180, so with the anchor at 0.5 the icon is centred
    // on it.
    m_pConfirmKeyIcon = kit->CreateGamepadKeyIcon(kConfirmKey, m_pEnterButton, CCPoint(90 * s, 84 * s),
                                                  CCPoint(0.5f, 1), CCSize(32 * s, 32 * s), 0, nullptr);
  }
}

void CGameUI_Scene_Lobby_AsyncMultiPlayer::BuildTabs() {
  // The arena's own tab gets no handler, as this lobby is the screen it stands for.
  const SLobbyTabs tabs =
      BuildLobbyTabs(this, kLobbyTabArena, cccontrol_selector(CGameUI_Scene_Lobby_AsyncMultiPlayer::OnCampaignTab),
                     nullptr, cccontrol_selector(CGameUI_Scene_Lobby_AsyncMultiPlayer::OnMultiplayerTab));
  m_pCampaignTab = tabs.campaign;
  m_pMultiplayerTab = tabs.realTime;
}

extension::CCControl* CGameUI_Scene_Lobby_AsyncMultiPlayer::GetModeIcon(int mode) {
  return GetLobbyModeIcon(this, mode);
}

CCNode* CGameUI_Scene_Lobby_AsyncMultiPlayer::GetSelectFrame(int mode) { return GetLobbyModeFrame(this, mode); }

// Moves the selection without opening anything. The icons are marked before the range check, so a
// mode such as -1 still reaches the marking and the sound, but leaves the selected mode, the panel
// and the remembered mode as they were. That keeps s_nLastArenaMode a valid index for the next
// onEnter.
void CGameUI_Scene_Lobby_AsyncMultiPlayer::SelectMode(int mode, bool sound) {
  ShowLobbyModeChosen(this, kModeCount, mode);
  if (sound) PlayUISound(kArenaClick);
  if (mode < 0 || mode >= kModeCount) return;
  m_nSelectedMode = mode;
  if (m_pDescLabel != nullptr) m_pDescLabel->setString(GetUITextByKey(kModeDescs[mode]).c_str());
  SwapUIPicture(m_pModePicture, "icon", kModePictures[mode]);
  s_nLastArenaMode = mode;
}

void CGameUI_Scene_Lobby_AsyncMultiPlayer::OnModeIcon0(CCObject*, extension::CCControlEvent) { TouchMode(0); }
void CGameUI_Scene_Lobby_AsyncMultiPlayer::OnModeIcon1(CCObject*, extension::CCControlEvent) { TouchMode(1); }
void CGameUI_Scene_Lobby_AsyncMultiPlayer::OnModeIcon2(CCObject*, extension::CCControlEvent) { TouchMode(2); }
void CGameUI_Scene_Lobby_AsyncMultiPlayer::OnModeIcon3(CCObject*, extension::CCControlEvent) { TouchMode(3); }

// The first touch on an icon selects it, a touch on the already selected one enters it. With mode
// 0 selected, touching icon 2 only shows its description; touching it again plays the click and
// calls EnterMode(2).
void CGameUI_Scene_Lobby_AsyncMultiPlayer::TouchMode(int mode) {
  if (mode != m_nSelectedMode) {
    SelectMode(mode, false);
    return;
  }
  PlayUISound(kArenaClick);
  EnterMode(mode);
}

void CGameUI_Scene_Lobby_AsyncMultiPlayer::EnterMode(int mode) {
  switch (mode) {
    case 0:
      // Disabled before the change of screen, so that a second press during the fade cannot start
      // another one.
      SetEnterButtonActive(false);
      // Nothing opened: the lobby stays usable.
      if (!ReplaceScreen(kScreenLobbyArenaChallenge, SScreenArgs(), kArenaFade)) SetEnterButtonActive(true);
      break;
    case 1: {
      // The protector choice after the dialog offers the bodyguards: their list is fetched afresh.
      CGameHttp_Get_Relation_List* list = CGameHttp_Get_Relation_List::GetSharedInstance();
      // The request object is shared, so its type is set right before sending and does not depend
      // on an earlier use.
      list->SetRelationType(ApiNames::Relation::kBodyguard);
      list->Send();
      CCScene* dialog = CGameUI_Dialog_AreanDeathMatch::scene();
      if (dialog == nullptr) break;
      SetEnterButtonActive(false);
      // Pushed, not replaced: this lobby stays beneath the dialog, and its onEnter runs again when
      // the dialog is popped.
      CCDirector::sharedDirector()->pushScene(CCTransitionFade::create(kArenaFade, dialog));
      break;
    }
    case 2:
    case 3:
      CGameUI_messagebox::ShowComingSoon(this);
      break;
    default:
      break;
  }
}

void CGameUI_Scene_Lobby_AsyncMultiPlayer::OnEnterButton(CCObject*, extension::CCControlEvent) {
  // The confirm key arrives here as well, through PressEnterButton. While the focus is on the top
  // bar the press belongs to the focused shop button, and no mode is entered.
  if (m_nFocusArea == kFocusTopBar) {
    PressLobbyShopButton(this, m_nFocusedShopTag);
    return;
  }
  if (m_nSelectedMode < 0) return;
  // A true result means the guide has taken the press, so the mode is not entered here as well;
  // OnFreshGuide opens the same arena screen for this step.
  if (m_nSelectedMode == 0 && GameUI_freshGuide::GetSharedInstance()->CheckGuideStep(kArenaEnterStep, this)) return;
  EnterMode(m_nSelectedMode);
}

void CGameUI_Scene_Lobby_AsyncMultiPlayer::OnCampaignTab(CCObject*, extension::CCControlEvent) {
  // Disabled first against a second tap during the fade, and enabled again only if the campaign
  // lobby could not be opened.
  if (m_pCampaignTab != nullptr) m_pCampaignTab->SetEnabled(false);
  if (!ReplaceScreen(kScreenLobbyCampaign, SScreenArgs(), kArenaFade) && m_pCampaignTab != nullptr) {
    m_pCampaignTab->SetEnabled(true);
  }
}

void CGameUI_Scene_Lobby_AsyncMultiPlayer::OnMultiplayerTab(CCObject*, extension::CCControlEvent) {
  if (m_pMultiplayerTab != nullptr) m_pMultiplayerTab->SetEnabled(false);
  if (GLI_IsInRoom()) {
    GameLog("Waring: returning to the room is not available yet");
    return;
  }
  if (!ReplaceScreen(kScreenLobbyRealTime, SScreenArgs(), kArenaFade) && m_pMultiplayerTab != nullptr) {
    m_pMultiplayerTab->SetEnabled(true);
  }
}

void CGameUI_Scene_Lobby_AsyncMultiPlayer::OnBack() { OnBackButton(); }

void CGameUI_Scene_Lobby_AsyncMultiPlayer::OnBackButton() {
  ReplaceScreen(IsGamepadConnected() == 1 ? kScreenGamepadLobby : kScreenMainMenu, SScreenArgs(), kArenaFade);
}

// The handler ignores its sender, so this works even when the button was never created.
void CGameUI_Scene_Lobby_AsyncMultiPlayer::PressEnterButton() {
  OnEnterButton(m_pEnterButton, extension::CCControlEventTouchUpInside);
}

// Returns whether the tap was used. It is false when the tab was not built or is disabled, for
// instance because a change of screen is already under way.
bool CGameUI_Scene_Lobby_AsyncMultiPlayer::OnTriggerTap() {
  if (m_pMultiplayerTab == nullptr || !m_pMultiplayerTab->isEnabled()) return false;
  PlayUISound(kArenaClick);
  OnMultiplayerTab(m_pMultiplayerTab, extension::CCControlEventTouchUpInside);
  return true;
}

// Also runs when a pushed screen is popped. The remembered mode is selected without a sound, and
// only while the focus is on the icons. The top bar stays locked until the transition has
// finished.
void CGameUI_Scene_Lobby_AsyncMultiPlayer::onEnter() {
  CModeLobbyScene::onEnter();
  if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent("ui_lobby_arena", nullptr);
  if (m_nFocusArea == kFocusIcons) SelectMode(s_nLastArenaMode, false);
  SetTopBarEnabled(false);
}

void CGameUI_Scene_Lobby_AsyncMultiPlayer::onEnterTransitionDidFinish() {
  // Set here and not in onEnter: in a cocos2d transition the leaving scene gets its onExit just
  // before this call, so this value is set last.
  GLI_SetGameMode(kGameMode);
  // The frame attaches and refreshes the shared player bar, whose back is OnBack.
  CModeLobbyScene::onEnterTransitionDidFinish();
  PlayMainMenuMusic();
  GameUI_freshGuide* guide = GameUI_freshGuide::GetSharedInstance();
  // The order matters: the quest message is tried first, and the arena message only if that one
  // was not shown. Up to step 33 neither is tried.
  if (guide->GetGuideStep() > 33 &&
      (guide->ShowGuideMessage(kQuestGuideStep, this, this) || guide->ShowGuideMessage(kArenaGuideStep, this, this))) {
    SetTopBarEnabled(false);
    // Leaves with the top bar locked and the first visit hint untouched, so the hint can still
    // appear on a later visit.
    return;
  }
  SetTopBarEnabled(true);
  if (g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_Arena] == 0) {
    CGameUI_messagebox::ShowGuideMessageByKey("UI1stHint_Arena", this);
    // Marked and saved at once, so the hint appears only on the first visit, even across restarts.
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_Arena] = 1;
    g_GameOption.SaveOptionFile();
  }
}

// Tag 1 is the child the quest step points at. The comparison is strict: while the guide is still
// at the quest step itself, the bar stays locked.
void CGameUI_Scene_Lobby_AsyncMultiPlayer::OnToolsBarEvent(int tag) {
  if (tag == 1 && GameUI_freshGuide::GetSharedInstance()->GetGuideStep() > kQuestGuideStep) SetTopBarEnabled(true);
}

// Carries out the guide's steps. The top bar may still be locked from onEnterTransitionDidFinish,
// so each path that does not lead on to another pointer or message has to unlock it, or the player
// could not use it.
void CGameUI_Scene_Lobby_AsyncMultiPlayer::OnFreshGuide(int step) {
  CModeLobbyScene::OnFreshGuide(step);
  GameUI_freshGuide* guide = GameUI_freshGuide::GetSharedInstance();
  auto pointAt = [guide](extension::CCControl* button, int32_t pointerStep) {
    // The pointer's place is taken from the button's size: for one of 180 by 70 it is (36, 56),
    // near the upper left corner.
    const CCSize size = button->boundingBox().size;
    guide->ShowGuidePointer(pointerStep, button, CCPoint(0.2f * size.width, 0.8f * size.height), 3);
  };
  switch (step) {
    case kArenaEnterStep:
      // The step is moved on before the arena screen is opened. That screen is pushed here, unlike
      // in EnterMode, so this lobby remains below it.
      guide->SetGuideStep(kArenaDoneStep);
      PushScreen(kScreenLobbyArenaChallenge, SScreenArgs(), kArenaFade);
      SetTopBarEnabled(true);
      break;
    case kArenaGuideStep:
      if (m_pEnterButton == nullptr) {
        SetTopBarEnabled(true);
        break;
      }
      // The guide leads into mode 0, whatever mode was selected before, and the button may have
      // been left disabled, so both are set before pointing at it.
      SelectMode(0, false);
      m_pEnterButton->SetEnabled(true);
      pointAt(m_pEnterButton, kArenaEnterStep);
      break;
    case kQuestGuideStep: {
      CMenuToolsBar* tools = GetToolsBar();
      // The cast gives null for a missing child as well as for one that is not a control. Either
      // way the guide skips the quests and goes on to the arena message, and the bar is unlocked
      // if that is not shown either.
      auto* quests = tools != nullptr ? dynamic_cast<extension::CCControl*>(tools->getChildByTag(1)) : nullptr;
      if (quests != nullptr) {
        quests->setEnabled(true);
        pointAt(quests, kQuestPointerStep);
      } else if (!guide->ShowGuideMessage(kArenaGuideStep, this, this)) {
        SetTopBarEnabled(true);
      }
      break;
    }
    default:
      SetTopBarEnabled(true);
      break;
  }
}
