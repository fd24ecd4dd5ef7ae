/*
 * Builds one shared layer, lays its widgets out along the top edge of the window and moves that
 * layer from scene to scene. sharedPlayerBar creates it once; after that a screen calls
 * AttachToScene, which stores the back target, and onEnter then fills the texts from the player's
 * record. Button taps and key events end in the same handlers, which consult the enabled and
 * locked flags where these matter. draw polls what it shows from outside: hosting, network reach
 * and the key hints. Leaving the stage clears the back target, so a screen that comes back has to
 * attach again.
 */
#include "screens/lobby/menu/GameUI_playerBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/LevelEntryChecks.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/tables/progress/RankExpTableReaders.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "UI/src/input/UIKeyInput.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "cocos2d/textures/CCTextureCache.h"
#include "screens/framework/base/CMenuFriendPanel.h"
#include "screens/framework/base/GameUI_normalScene.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/labels/RankUtilities.h"
#include "screens/framework/widgets/CCSpriteUrl.h"
#include "screens/framework/widgets/GameUI_control.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/framework/widgets/GameUI_progress.h"
#include "screens/rooms/CRTMPAgent.h"
#include "screens/shell/CGameUI_Scene_Cover.h"

using namespace cocos2d;

namespace {

constexpr const char* kBarClickSound = "ui_click.ogg";
// Seconds between two looks at the network for the friends button.
constexpr float kBarNetworkCheckSeconds = 1.0f;
constexpr int kPortraitTimeout = 14;
constexpr size_t kMaxBarText = 256;

// Holds the reference that came from new; PurgeSharedPlayerBar gives it up.
GameUI_playerBar* s_pSharedBar = nullptr;
// Set before init runs, so a nested sharedPlayerBar call during init gets the bar under
// construction, not a second one.
bool s_bBarCreated = false;

// Returns null when the label cannot be created. Members that store the result may therefore be
// null, and later code tests them before use. The parent's reference keeps the label alive.
CCLabelTTF* PlaceBarLabel(CCNode* parent, const char* text, float size, const CCPoint& anchor,
                          const CCPoint& position, int z) {
  CCLabelTTF* label = CCLabelTTF::create(text, GetUIFontName(0), size);
  if (label == nullptr) return nullptr;
  label->setAnchorPoint(anchor);
  label->setPosition(position);
  parent->addChild(label, z);
  return label;
}

// The base name gives both pictures: "GameUI_components_gamepad" becomes
// GameUI_components_gamepad_0.png for the normal state and GameUI_components_gamepad_1.png for the
// pressed one.
GameUI_imgBtn* PlaceBarButton(CCNode* parent, const char* base, CCObject* target,
                              extension::SEL_CCControlHandler action, const CCSize& size, const CCPoint& anchor,
                              const CCPoint& position, int z) {
  const std::string normal = std::string(base) + "_0.png";
  const std::string pressed = std::string(base) + "_1.png";
  GameUI_imgBtn* button = GameUI_imgBtn::create(normal.c_str(), pressed.c_str(), target, action, size);
  if (button == nullptr) return nullptr;
  button->setAnchorPoint(anchor);
  button->setPosition(position);
  parent->addChild(button, z);
  return button;
}

// Changes visibility and enablement together, so a button hidden this way is disabled too.
void ShowBarButton(GameUI_imgBtn* button, bool shown) {
  if (button == nullptr) return;
  button->setVisible(shown);
  button->SetEnabled(shown);
}

void SetBarNodeShown(CCNode* node, bool shown) {
  if (node != nullptr) node->setVisible(shown);
}

// Compares first, because a CCLabelTTF has to render a new texture for a new string; a refresh
// with the same figures then costs next to nothing.
void SetBarText(CCLabelTTF* label, const std::string& text) {
  if (label != nullptr && text != label->getString()) label->setString(text.c_str());
}

// A language text used as a format of two integers.
std::string FormatBarPair(const char* key, int32_t value, int32_t maximum) {
  std::string text;
  CheckedFormat(&text, GetUITextByKey(key).c_str(), {value, maximum}, kMaxBarText);
  return text;
}

// Mode 0 counts as offline; any other value is online.
bool IsBarOnline() { return GLI_GetGameMode() != 0; }

// Asked only during a battle. A mode outside this list hides the friends button until the battle
// is over.
bool FriendsAllowedInBattleMode(int mode) {
  return mode == 101 || mode == 201 || mode == 202 || mode == 203 || mode == 301 || mode == 302;
}

}  // namespace

GameUI_playerBar::GameUI_playerBar() = default;
// Pays back the extra retain that BuildLeftSide takes on the progress bar.
GameUI_playerBar::~GameUI_playerBar() {
  if (m_pExpProgress != nullptr) m_pExpProgress->release();
}

// The bar is not autoreleased: the reference from new keeps it alive between scenes, when no
// parent holds it.
GameUI_playerBar* GameUI_playerBar::sharedPlayerBar() {
  if (!s_bBarCreated) {
    s_bBarCreated = true;
    s_pSharedBar = new GameUI_playerBar();
    s_pSharedBar->init();
  }
  return s_pSharedBar;
}

bool GameUI_playerBar::IsCreated() { return s_bBarCreated; }

// Removal drops the parent's reference and, if the bar is on stage, runs onExit, which clears the
// back target; release then drops the reference from new. Pointer and flag are reset together,
// since sharedPlayerBar looks only at the flag. A pointer to the bar kept elsewhere must not be
// used afterwards.
void GameUI_playerBar::PurgeSharedPlayerBar() {
  if (s_pSharedBar != nullptr) {
    s_pSharedBar->removeFromParentAndCleanup(true);
    s_pSharedBar->release();
  }
  s_pSharedBar = nullptr;
  s_bBarCreated = false;
}

// s is the UI scale, h the bar's scaled height and p that height less two scaled units, used as
// the side of the portrait. With s = 2 and a top bar height of 50, h is 100 and p is 96. The sizes
// are read only here, so a new window size needs a purge and a new bar.
bool GameUI_playerBar::init() {
  if (!CCLayer::init()) return false;
  const float s = GetUIScale();
  const CCSize win = GetLandscapeWinSize();
  const float h = GetTopBarHeight() * s;
  const float p = h - 2 * s;
  // A CCLayer ignores its anchor when positioned unless told otherwise. With that off and the
  // anchor at (0, 0), the position is the bottom-left corner, and win.height - h puts the bar's
  // top on the window's top edge.
  ignoreAnchorPointForPosition(false);
  setAnchorPoint(CCPoint(0, 0));
  setContentSize(CCSize(win.width, h));
  setPosition(CCPoint(0, win.height - h));
  BuildLeftSide(s, h, p);
  BuildRightSide(s, win.width, h);
  // Comes last because the hints hang on the back and friends buttons made by the two calls above.
  BuildKeyHints(s, p);
  return true;
}

void GameUI_playerBar::BuildLeftSide(float s, float h, float p) {
  const float w = getContentSize().width;
  PlaceUIPicture(this, "frame", "GameUI_frame_playerBar_2.png", CCSize(w, h), CCPoint(0, 0), CCPoint(0, 0), 0);
  PlaceUIPicture(this, "frame", "GameUI_frame_playerBar_0.png", CCSize(450 * s, h), CCPoint(0, 1), CCPoint(0, h),
                  0);
  // Anchored by its top-right corner at 450 * s and 300 * s wide, the button covers x from 150 * s
  // to 450 * s, over the left frame.
  m_pUserCenterBtn = PlaceBarButton(this, "GameUI_components_usercenter", this,
                                    cccontrol_selector(GameUI_playerBar::OnUserCenterButton), CCSize(300 * s, h),
                                    CCPoint(1, 1), CCPoint(450 * s, h), 0);
  PlaceUIPicture(this, "frame", "GameUI_frame_playerBar_1.png", CCSize(300 * s, h), CCPoint(1, 1), CCPoint(w, h),
                  0);
  m_pBackBtn = PlaceBarButton(this, "GameUI_components_playerBarBack", this,
                              cccontrol_selector(GameUI_playerBar::OnBackButton), CCSize(120 * s, p),
                              CCPoint(0, 0.5f), CCPoint(2 * s, h / 2), 1);
  // The default picture stays until RefreshPlayerInfo finds an avatar address in the record. The
  // portrait starts at 122 * s, exactly where the back button (2 * s plus 120 * s) ends.
  m_pPortrait = CCSpriteUrl::create(CheckImageFile("icon", "GameUI_icon_portrait_default.png").c_str(), "", 0);
  if (m_pPortrait != nullptr) {
    ScaleNodeToSize(m_pPortrait, CCSize(p, p));
    m_pPortrait->ignoreAnchorPointForPosition(false);
    m_pPortrait->setAnchorPoint(CCPoint(0, 0.5f));
    m_pPortrait->setPosition(CCPoint(122 * s, h / 2));
    addChild(m_pPortrait, 1);
  }
  m_pRankIcon = PlaceUIPicture(this, "icon", MakeRankIconFilename(1).c_str(), CCSize(26 * s, 34 * s),
                                CCPoint(0, 0), CCPoint(122 * s + p, s + 0.4f * p), 1);
  // Has to match the picture just placed, because ShowRankIcon does nothing when asked for the
  // rank stored here.
  m_nShownRank = 1;
  const float font0 = GetUIFontSize(0);
  // Shrinks the number to the height left beside the 34 * s icon, but never below 1. With s = 1, p
  // = 48 and a font of 16, 48 - 34 leaves 14, so the size is 14.
  const float rankSize = std::max(1.0f, std::min(font0, p - 34 * s));
  // 135 * s + p is the middle of the rank icon: its left edge at 122 * s + p plus half its width
  // of 26 * s.
  m_pRankLabel = PlaceBarLabel(this, "1", rankSize, CCPoint(0.5f, 0), CCPoint(135 * s + p, -2 * s), 1);
  m_pNicknameLabel = PlaceBarLabel(this, "LocalPlayer", font0, CCPoint(0, 0), CCPoint(156 * s + p, 17 * s), 1);
  CCSprite* track = CreateUIPicture("components", "GameUI_components_progress_0.png");
  CCSprite* fill = CreateUIPicture("components", "GameUI_components_progress_1.png");
  // Both pictures are needed; otherwise the pointer stays null and the later updates skip the
  // progress bar.
  m_pExpProgress = track != nullptr && fill != nullptr
                       ? GameUI_progress::create(track, fill, CCSize(160 * s, 12 * s))
                       : nullptr;
  if (m_pExpProgress != nullptr) {
    m_pExpProgress->retain();
    // The range 0 to 1 lets callers set a share of the current rank, whatever experience that rank
    // needs.
    m_pExpProgress->setMinimumValue(0);
    m_pExpProgress->setMaximumValue(1);
    m_pExpProgress->setValue(0);
    m_pExpProgress->ignoreAnchorPointForPosition(false);
    m_pExpProgress->setAnchorPoint(CCPoint(0, 0.5f));
    // The fallback is the x the rank label would have had, so the progress bar keeps its place
    // without the label.
    const float rankX = m_pRankLabel != nullptr ? m_pRankLabel->getPositionX() : 135 * s + p;
    m_pExpProgress->setPosition(CCPoint(rankX + 10 * s, 8 * s));
    addChild(m_pExpProgress, 1);
  }
}

void GameUI_playerBar::BuildRightSide(float s, float w, float h) {
  const float font0 = GetUIFontSize(0);
  // Not made through PlaceBarLabel, which is fixed to font 0.
  m_pVipLabel = CCLabelTTF::create("VIP", GetUIFontName(1), GetUIFontSize(1));
  if (m_pVipLabel != nullptr) {
    m_pVipLabel->setColor(ccc3(200, 0, 0));
    m_pVipLabel->setAnchorPoint(CCPoint(0.5f, 1));
    m_pVipLabel->setPosition(CCPoint(w - 62 * s, h - s));
    addChild(m_pVipLabel, 7);
  }
  // The 2 beside the icons is in points, not scaled.
  const float iconX = w - 122 * s - 2;
  m_pCoinIcon = PlaceUIPicture(this, "icon", "GameUI_icon_coin.png", CCSize(22 * s, 22 * s), CCPoint(1, 0.5f),
                                CCPoint(iconX, 0.25f * h), 1);
  // Anchored on its right side, so a longer number grows to the left, away from the icon. With s =
  // 1 and w = 1000 the icon's right edge is at 876 and the number ends at 876 - 22 - 2 = 852.
  m_pCoinsLabel = PlaceBarLabel(this, "0", font0, CCPoint(1, 0.5f), CCPoint(iconX - 22 * s - 2, 0.25f * h), 1);
  if (m_pCoinsLabel != nullptr) m_pCoinsLabel->setColor(ccc3(95, 200, 0));
  m_pCreditIcon = PlaceUIPicture(this, "icon", "GameUI_icon_credit.png", CCSize(22 * s, 22 * s), CCPoint(1, 0.5f),
                                  CCPoint(iconX, 0.7f * h), 1);
  m_pCreditsLabel = PlaceBarLabel(this, "0", font0, CCPoint(1, 0.5f), CCPoint(iconX - 22 * s - 2, 0.7f * h), 1);
  if (m_pCreditsLabel != nullptr) m_pCreditsLabel->setColor(ccc3(255, 255, 100));
  m_pHostAgentIcon = PlaceUIPicture(this, "icon", "GameUI_icon_hostAgent.png", CCSize(34 * s, 30 * s),
                                     CCPoint(0, 1), CCPoint(w - 300 * s, -8 * s), 7);
  // Stays hidden until draw finds the RTMP agent in host mode.
  SetBarNodeShown(m_pHostAgentIcon, false);
  m_pFriendsBtn = PlaceBarButton(this, "GameUI_components_jumpBtn_friends_bar", this,
                                 cccontrol_selector(GameUI_playerBar::ToggleFriendPanel), CCSize(48 * s, 48 * s),
                                 CCPoint(1, 1), CCPoint(w - 426 * s, h), 3);
  if (m_pFriendsBtn != nullptr) {
    const std::string caption = GetUITextByKey("GAME_UI_GLOBAL_LAB_FRIENDS");
    // A child of the button, so it hides and moves with it; 24 * s is the middle of the 48 * s
    // width.
    PlaceBarLabel(m_pFriendsBtn, caption.c_str(), 0.8f * font0, CCPoint(0.5f, 0), CCPoint(24 * s, -2 * s), 10);
  }
  // Its right edge, w - 474 * s, is the friends button's left edge: w - 426 * s less 48 * s.
  m_pGamepadBtn = PlaceBarButton(this, "GameUI_components_gamepad", this,
                                 cccontrol_selector(GameUI_playerBar::OpenGamepadHelp), CCSize(32 * s, 22 * s),
                                 CCPoint(1, 0.5f), CCPoint(w - 474 * s, h / 2), 3);
  m_pStaminaLabel = PlaceBarLabel(this, "0/0", font0, CCPoint(0, 0.5f), CCPoint(w - 410 * s, 0.7f * h), 1);
  m_pSpiritLabel = PlaceBarLabel(this, "0/0", font0, CCPoint(0, 0.5f), CCPoint(w - 410 * s, 0.25f * h), 1);
  // A touch area over the stamina and spirit labels; at z 5 it lies above them and its height
  // spans both rows.
  m_pStaminaArea = GameUI_control::create(CCSize(100, h));
  if (m_pStaminaArea != nullptr) {
    m_pStaminaArea->ignoreAnchorPointForPosition(false);
    m_pStaminaArea->setAnchorPoint(CCPoint(0, 0));
    m_pStaminaArea->setPosition(CCPoint(w - 410 * s, 0));
    m_pStaminaArea->setTouchEnabled(true);
    m_pStaminaArea->addTargetWithActionForControlEvents(this, cccontrol_selector(GameUI_playerBar::OnStaminaArea),
                                                        extension::CCControlEventTouchUpInside);
    addChild(m_pStaminaArea, 5);
  }
}

// The key numbers match the input handlers: 9063 is one of OnKeyDown's back keys and 9051 one of
// OnKeyUp's friends keys. Icons are listed without a null test, so draw tests each entry.
void GameUI_playerBar::BuildKeyHints(float s, float p) {
  IUIKit* kit = GetUIKit();
  if (kit == nullptr) return;
  if (m_pBackBtn != nullptr) {
    m_pBackKeyIcon = kit->CreateGamepadKeyIcon(9063, m_pBackBtn, CCPoint(118 * s, p / 2), CCPoint(1, 0.5f),
                                               CCSize(25.6f * s, 25.6f * s), 0, nullptr);
    m_vecKeyHints.push_back(m_pBackKeyIcon);
  }
  if (m_pFriendsBtn != nullptr) {
    m_vecKeyHints.push_back(kit->CreateGamepadKeyIcon(9051, m_pFriendsBtn, CCPoint(0.6f * 48 * s, 48 * s),
                                                      CCPoint(0.5f, 1), CCSize(32 * s, 32 * s), 0, nullptr));
  }
}

// Screens call this whenever they take the stage, even when the bar is already their child: onExit
// has cleared the target by then, so target and handler are stored ahead of the early return. Only
// a real change of parent rereads the controller state, shows the back button and turns the keys
// on again.
void GameUI_playerBar::AttachToScene(CCNode* scene, CCObject* backTarget, BackHandler backHandler) {
  if (scene == nullptr) {
    GameLog("Waring: the player bar has no scene to join");
    return;
  }
  SetEnabled(true);
  // cocos2d accepts only a child without a parent, so the bar has to leave its old scene first.
  // Passing false keeps its actions and schedules.
  CCNode* parent = getParent();
  // Leaving the old parent drops the old target; the new one is stored after.
  if (parent != nullptr && parent != scene) removeFromParentAndCleanup(false);
  m_pBackTarget = backTarget;
  m_pfnBackHandler = backHandler;
  if (parent == scene) return;
  m_bGamepadConnected = IsGamepadConnected() == 1;
  if (m_pGamepadBtn != nullptr) m_pGamepadBtn->SetActive(m_bGamepadConnected);
  SetBarNodeShown(m_pBackKeyIcon, m_bGamepadConnected);
  m_bLocked = false;
  m_bEnabled = true;
  ShowBarButton(m_pBackBtn, true);
  // When the scene is already running, this calls onEnter at once; otherwise onEnter follows when
  // the scene starts.
  scene->addChild(this, kZOrder);
  m_bKeysActive = true;
}

// Sets the lock as the opposite of the enabled flag, so enabling also lifts a lock left by
// HideBackButton, yet does not make a hidden back button visible. The user-centre button and the
// stamina area need online mode as well.
void GameUI_playerBar::SetEnabled(bool enabled) {
  m_bEnabled = enabled;
  m_bLocked = !enabled;
  if (m_pBackBtn != nullptr) m_pBackBtn->SetEnabled(enabled);
  const bool online = IsBarOnline();
  if (m_pUserCenterBtn != nullptr) {
    m_pUserCenterBtn->SetEnabled(enabled && online);
    m_pUserCenterBtn->setVisible(online);
  }
  if (m_pStaminaArea != nullptr) {
    m_pStaminaArea->setEnabled(enabled && online);
    m_pStaminaArea->setVisible(online);
  }
  SetBarNodeShown(m_pVipLabel, online);
}

// The lock reaches beyond the button: it stops the plain pop in DoBack and the user-centre and
// stamina handlers. A stored back handler still runs.
void GameUI_playerBar::HideBackButton() {
  m_bLocked = true;
  ShowBarButton(m_pBackBtn, false);
}

// Lifts the lock but leaves m_bEnabled alone, so on a disabled bar DoBack still refuses the plain
// pop.
void GameUI_playerBar::ShowBackButton() {
  m_bLocked = false;
  ShowBarButton(m_pBackBtn, true);
}

// Affects touches only. Neither flag changes, so the back keys still reach DoBack.
void GameUI_playerBar::SetBackButtonEnabled(bool enabled) {
  if (m_pBackBtn != nullptr) m_pBackBtn->SetEnabled(enabled);
}

// The stored handler comes before the enabled and locked tests, so a screen with its own handler
// gets back even on a locked bar. False means that nothing happened, and OnKeyDown then reports
// the key as unused.
bool GameUI_playerBar::DoBack() {
  // A handler that hands back to the bar (the frame's own back) gets the
  // plain back, not itself again.
  if (HasBackHandler() && !m_bInBackHandler) {
    m_bInBackHandler = true;
    (m_pBackTarget->*m_pfnBackHandler)();
    // Writes to the bar after the handler returns, so a back handler must not purge the bar.
    m_bInBackHandler = false;
    return true;
  }
  if (!m_bEnabled || m_bLocked) return false;
  // Popping the director's last scene ends the director.
  CCDirector::sharedDirector()->popScene();
  return true;
}

// Ignores m_bEnabled, so a refresh may enable these two controls on a disabled bar; their handlers
// test the flags themselves.
void GameUI_playerBar::ShowOnline(bool online) {
  if (m_pUserCenterBtn != nullptr) m_pUserCenterBtn->SetEnabled(online);
  if (m_pStaminaArea != nullptr) {
    m_pStaminaArea->setVisible(online);
    m_pStaminaArea->setEnabled(online);
  }
  // The portrait and nickname are left out and stay visible offline with whatever they last
  // showed.
  CCNode* const shown[] = {m_pVipLabel,  m_pRankIcon,   m_pRankLabel,    m_pExpProgress,  m_pCreditIcon,
                           m_pCreditsLabel, m_pCoinIcon, m_pCoinsLabel, m_pStaminaLabel, m_pSpiritLabel};
  for (CCNode* node : shown) SetBarNodeShown(node, online);
}

// Visibility follows the game mode even when there is no record; the texts change only with both
// online mode and a record. While online this also brings back what HideStaminaInfo hid, so that
// call has to come after a refresh.
void GameUI_playerBar::RefreshPlayerInfo() {
  const bool online = IsBarOnline();
  ShowOnline(online);
  CWebSaveSystem* store = GetWebSaveSystem();
  const SWebSavePlayerData* mine = store != nullptr ? store->GetMyOnlinePlayerDataPtr() : nullptr;
  if (!online || mine == nullptr) return;
  const SWebSaveRoleInfo& role = mine->m_Role;
  if (m_pPortrait != nullptr && !role.m_sAvatarUrl.empty()) {
    m_pPortrait->SetUrl(role.m_sAvatarUrl.c_str(), kPortraitTimeout, false);
  }
  const int rank = role.GetLevel();
  ShowRankIcon(rank);
  SetBarText(m_pRankLabel, std::to_string(rank));
  SetBarText(m_pNicknameLabel, role.m_sTitle + " " + role.m_sNickname);
  const int maxRank = g_GameSettings.n_PlayerMaxRankLevel;
  const int32_t needed = GetRankExpNeeded(RecordTables(), rank, maxRank);
  // A need of 0 or less leaves the fill as it was and avoids a division by zero. Otherwise 150
  // points into a rank that needs 600 give 0.25.
  if (m_pExpProgress != nullptr && needed > 0) {
    const int64_t into = GetExpIntoRank(RecordTables(), role.GetExp(), maxRank);
    m_pExpProgress->setValue(static_cast<float>(static_cast<double>(into) / needed));
  }
  SetBarText(m_pCreditsLabel, std::to_string(role.GetCredits()));
  SetBarText(m_pCoinsLabel, std::to_string(role.GetCoins()));
  SetBarText(m_pStaminaLabel, FormatBarPair("GAME_UI_PLAYERBAR_STAMINA", role.m_nPower, g_RecordServerConfig.m_nPowerMax));
  SetBarText(m_pSpiritLabel, FormatBarPair("GAME_UI_PLAYERBAR_SPIRIT", role.m_nEnergy, g_RecordServerConfig.m_nEnergyMax));
  // A negative level is shown as "VIP 0".
  SetBarText(m_pVipLabel, "VIP " + std::to_string(std::max(0, role.m_nVIPLevel)));
}

// Works out the rank from the experience passed in, where RefreshPlayerInfo takes the level from
// the record. It changes widgets only, so the next online refresh puts the record's figures back.
void GameUI_playerBar::ShowRankProgress(int64_t experience, int coins) {
  const int maxRank = g_GameSettings.n_PlayerMaxRankLevel;
  const int rank = GetRankByExp(RecordTables(), experience, maxRank);
  const int32_t needed = GetRankExpNeeded(RecordTables(), rank, maxRank);
  if (m_pExpProgress != nullptr && needed > 0) {
    const int64_t into = GetExpIntoRank(RecordTables(), experience, maxRank);
    m_pExpProgress->setValue(static_cast<float>(static_cast<double>(into) / needed));
  }
  SetBarText(m_pCoinsLabel, std::to_string(coins));
  ShowRankIcon(rank);
  SetBarText(m_pRankLabel, std::to_string(rank));
}

void GameUI_playerBar::ShowRankIcon(int rank) {
  if (m_pRankIcon == nullptr || rank == m_nShownRank) return;
  const std::string file = CheckImageFile("icon", MakeRankIconFilename(rank).c_str());
  CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(file.c_str());
  // m_nShownRank keeps its old value here, so the next call for this rank tries to load the
  // picture again.
  if (texture == nullptr) {
    GameLog("Waring: no rank icon %s", file.c_str());
    return;
  }
  // The icon keeps its scale: every rank picture has one size.
  m_pRankIcon->setTexture(texture);
  m_nShownRank = rank;
}

// Lasts only until the next online refresh, which onEnter also triggers. SetEnabled can bring back
// the touch area by itself.
void GameUI_playerBar::HideStaminaInfo() {
  SetBarNodeShown(m_pStaminaLabel, false);
  SetBarNodeShown(m_pSpiritLabel, false);
  if (m_pStaminaArea != nullptr) {
    m_pStaminaArea->setVisible(false);
    m_pStaminaArea->setEnabled(false);
  }
}

// Also runs when a scene pushed on top is popped, so the figures are read again on return. The
// back button is shown because onExit hid it; a screen that wants it hidden calls HideBackButton
// after this.
void GameUI_playerBar::onEnter() {
  CCLayer::onEnter();
  RefreshPlayerInfo();
  ShowBarButton(m_pBackBtn, true);
}

// Also runs when another scene is pushed over this one, not only when the bar moves to a new
// parent.
void GameUI_playerBar::onExit() {
  ShowBarButton(m_pBackBtn, false);
  // The target is not retained: a screen that left the stage may be gone.
  m_pBackTarget = nullptr;
  m_pfnBackHandler = nullptr;
  CCLayer::onExit();
}

void GameUI_playerBar::draw() {
  CCLayer::draw();
  if (m_pHostAgentIcon != nullptr) {
    CRTMPAgent* agent = GetRTMPAgent();
    const bool hosting = agent != nullptr && agent->GetMode() == CRTMPAgent::kModeHost;
    // Touches the node only when the state has changed, as this runs every frame.
    if (m_pHostAgentIcon->isVisible() != hosting) m_pHostAgentIcon->setVisible(hosting);
  }
  UpdateFriendsButton();
  // Without a controller the hints keep the visibility they have; AttachToScene sets that of the
  // back hint.
  if (IsGamepadConnected() != 1) return;
  for (CCNode* hint : m_vecKeyHints) {
    if (hint != nullptr && hint->isVisible() != m_bKeysActive) hint->setVisible(m_bKeysActive);
  }
}

void GameUI_playerBar::UpdateFriendsButton() {
  if (m_pFriendsBtn == nullptr) return;
  // The network is asked once a game second, not every frame.
  const float now = GetGameTime();
  // The starting value of -1 forces the first look. A clock that has jumped back forces one too,
  // or the old answer would stand until the earlier time was passed again. After a look at 12.0, a
  // frame at 12.9 keeps the answer and one at 13.0 asks again.
  if (m_fNetworkCheckTime < 0 || now < m_fNetworkCheckTime || now - m_fNetworkCheckTime >= kBarNetworkCheckSeconds) {
    m_fNetworkCheckTime = now;
    m_bNetworkReachable = GameUI_normalScene::IsNetworkReachable();
  }
  // Needs a friend layer, the network and, in battle only, a listed mode: a battle in mode 101
  // keeps the button, one in mode 102 hides it.
  const bool allowed = m_pFriendLayer != nullptr && m_bNetworkReachable &&
                       !(IsInBattle() && !FriendsAllowedInBattleMode(GLI_GetGameMode()));
  if (m_pFriendsBtn->isEnabled() != allowed) m_pFriendsBtn->SetEnabled(allowed);
  if (m_pFriendsBtn->isVisible() != allowed) m_pFriendsBtn->setVisible(allowed);
}

// True tells the caller the key was used. The friends keys act on release, the back and help keys
// on press. The enabled state tested here is the one UpdateFriendsButton last set.
bool GameUI_playerBar::OnKeyUp(CUIKeyEvent* event) {
  if (!m_bKeysActive || event == nullptr) return false;
  const int code = event->GetKeyCode();
  if ((code == 9041 || code == 9051) && m_pFriendsBtn != nullptr && m_pFriendsBtn->isEnabled()) {
    PlayUISound(kBarClickSound);
    ToggleFriendPanel(m_pFriendsBtn, extension::CCControlEventTouchUpInside);
    return true;
  }
  return false;
}

bool GameUI_playerBar::OnKeyDown(CUIKeyEvent* event) {
  if (!m_bKeysActive || event == nullptr) return false;
  const int code = event->GetKeyCode();
  if (code == 9062 || code == 9063) {
    // A refused back makes no sound and leaves the key unused.
    if (!DoBack()) return false;
    PlayUISound(kBarClickSound);
    return true;
  }
  if (code == 9064 && m_pGamepadBtn != nullptr && m_pGamepadBtn->isEnabled()) {
    PlayUISound(kBarClickSound);
    OpenGamepadHelp(m_pGamepadBtn, extension::CCControlEventTouchUpInside);
    return true;
  }
  return false;
}

// Results with other tags are ignored. Passing this on as the delegate makes any follow-up box
// report to the bar again.
void GameUI_playerBar::OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) {
  if (tag == kReplenishBox || tag == kBuyStaminaBox || tag == kInviteBox) {
    OnMessageBoxResult(this, box, button, tag, jump);
  }
}

void GameUI_playerBar::OnBackButton(CCObject*, extension::CCControlEvent) { DoBack(); }

void GameUI_playerBar::OnUserCenterButton(CCObject*, extension::CCControlEvent) {
  if (m_bLocked || !m_bEnabled || IsInBattle()) return;
  CGameUI_Scene_Cover* cover = CGameUI_Scene_Cover::create();
  // A missing cover leaves the scene null as well, so the one test below handles both failures.
  CCScene* scene = cover != nullptr ? CCScene::create() : nullptr;
  if (scene == nullptr) return;
  scene->addChild(cover);
  CCDirector::sharedDirector()->pushScene(scene);
  cover->OpenUserCenter();
}

void GameUI_playerBar::ToggleFriendPanel(CCObject*, extension::CCControlEvent) {
  // The cast gives null both for no layer and for a layer of another type. The bar does not own
  // the layer, so its owner has to call SetFriendLayer with null before the layer goes away.
  auto* panel = dynamic_cast<CMenuFriendPanel*>(m_pFriendLayer);
  if (m_bEnabled && panel != nullptr) panel->Toggle();
}

void GameUI_playerBar::OpenGamepadHelp(CCObject*, extension::CCControlEvent) {
  PushScreen(kScreenGamepadHelp, SScreenArgs(), 0.5f);
}

// The bar is its own delegate here, so the answer returns through OnMsgBoxResult.
void GameUI_playerBar::OnStaminaArea(CCObject*, extension::CCControlEvent) {
  if (m_bLocked || !m_bEnabled) return;
  ShowReplenishBox(this);
}
