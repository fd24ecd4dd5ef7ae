/*
 * Runs the layer over a battle: it places the HUD widgets, overlays, hints and aim button,
 * forwards touches to the game system and refreshes the HUD every frame. init builds what lasts as
 * long as the layer; onEnter and onExit add and remove what belongs to being on screen, such as
 * the portrait, the hit observer and post-processing. UpdateFrame polls BattleUIState(), the
 * options and a pending round result, and turns changes into visible nodes. Widgets, pictures and
 * buttons may be missing, so later steps test their pointers.
 */
#include "UI/src/scene/GameUI_fightScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/config/STestSettings.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/records/functions/PlayerRecordNotices.h"
#include "GameSystem/src/records/save/SWebSaveQuestInfo.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/CGameState.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "UI/src/effects/CGameUI_SniperView.h"
#include "UI/src/effects/CGameUI_TrainningThumbMovie.h"
#include "UI/src/input/BattleActions.h"
#include "UI/src/input/CStickUI.h"
#include "UI/src/widgets/CGameUI_BattleBanners.h"
#include "UI/src/widgets/GameUI_CountDownInfo.h"
#include "UI/src/widgets/GameUI_RightNowReviveInfo.h"
#include "cocos2d/actions/CCCallFunc.h"
#include "cocos2d/actions/CCDelayTime.h"
#include "cocos2d/actions/CCFadeIn.h"
#include "cocos2d/actions/CCFadeOut.h"
#include "cocos2d/actions/CCMoveBy.h"
#include "cocos2d/actions/CCRepeatForever.h"
#include "cocos2d/actions/CCScaleTo.h"
#include "cocos2d/actions/CCSequence.h"
#include "cocos2d/core/CCSet.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/input/CCTouch.h"
#include "cocos2d/input/CCTouchDispatcher.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/base/CCLayerContainer.h"
#include "screens/framework/base/InterfaceFlags.h"
#include "screens/framework/boxes/CGameUI_PopText.h"
#include "screens/framework/boxes/CPopTextFIFO.h"
#include "screens/framework/bridge/BattleScreenEffects.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"

using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;
using cocos2d::CCSprite;

// Points at the newest layer made and owns nothing; the constructor sets it, so it is in place
// before init runs.
GameUI_fightScene* GameUI_fightScene::s_pCurrent = nullptr;

namespace {

const char kBeHitEvent[] = "GAME_EVENT_UI_FIGHT_LOCAL_PLAYER_BE_HIT_SCRREN_EFFECT_OPEN";
const char kHintTouchMe[] = "GAME_UI_BATTLE_HINT_TOUCH_ME";
const char* const kHintKeys[3] = {"GAME_UI_BATTLE_HINT_TURN_TO_ENMEY", "GAME_UI_BATTLE_HINT_BULLET_TIME",
                                  "GAME_UI_BATTLE_HINT_MILLIATRY_SUPPORT"};
const char* const kRoundResultPictures[3] = {"GameUI_ani_battle_result_won.png", "GameUI_ani_battle_result_lost.png",
                                             "GameUI_ani_battle_result_draw.png"};
constexpr float kHintBlinkPeriod = 1.0f;
constexpr float kLowHealthFadeTime = 0.3f;
constexpr int kAimAction = 11;
constexpr int kDeadLifeState = 2;
constexpr int kTouchBegan = 0;
constexpr int kTouchMoved = 1;
constexpr int kTouchEnded = 2;

// Zero means none. Kept outside the scene, so a result set before a scene exists waits for its
// first UpdateFrame.
int32_t g_PendingRoundResult = 0;
float g_RoundEndDisplayTime = 3.8f;

int RulesType() {
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  return battle != nullptr ? battle->GetRulesType() : -1;
}

// Opacity of the low-health overlay for a damage band: 0 is full, 1 about half, 2 none. The caller
// chooses what an unknown band gives: a new fade heads for 0, a held overlay keeps its present
// opacity.
uint8_t BandOpacity(int band, uint8_t otherwise) {
  switch (band) {
    case 0:
      return 255;
    case 1:
      return 127;
    case 2:
      return 0;
    default:
      return otherwise;
  }
}

// A full-screen overlay sprite, invisible until it is faded in.
CCSprite* AddOverlay(CCNode* parent, const char* picture, const CCSize& content, int zOrder) {
  CCSprite* sprite = CreateUIPicture("icon", picture);
  if (sprite == nullptr) return nullptr;
  ScaleNodeToSize(sprite, content);
  sprite->setAnchorPoint(CCPoint(0, 0));
  sprite->setPosition(CCPoint(0, 0));
  sprite->setOpacity(0);
  parent->addChild(sprite, zOrder);
  return sprite;
}

}  // namespace

cocos2d::CCScene* GameUI_fightScene::scene() {
  cocos2d::CCScene* scene = cocos2d::CCScene::create();
  if (scene == nullptr) return nullptr;
  scene->setTag(kSceneTag);
  if (GameUI_fightScene* layer = create()) scene->addChild(layer);
  return scene;
}

GameUI_fightScene* GameUI_fightScene::create() {
  GameUI_fightScene* layer = new GameUI_fightScene();
  if (layer->init()) {
    layer->autorelease();
    return layer;
  }
  delete layer;
  return nullptr;
}

GameUI_fightScene::GameUI_fightScene() : m_pBanners(new CGameUI_BattleBanners(this)) { s_pCurrent = this; }

GameUI_fightScene::~GameUI_fightScene() {
  // A newer battle scene may already have taken the place.
  if (s_pCurrent == this) s_pCurrent = nullptr;
  m_pBanners->release();
}

void GameUI_fightScene::SetPendingRoundResult(int32_t result) { g_PendingRoundResult = result; }
int32_t GameUI_fightScene::GetPendingRoundResult() { return g_PendingRoundResult; }
void GameUI_fightScene::SetRoundEndDisplayTime(float seconds) { g_RoundEndDisplayTime = seconds; }

bool GameUI_fightScene::init() {
  const CCSize win = cocos2d::CCDirector::sharedDirector()->getWinSize();
  BattleUIState().pauseDialogOpen = false;
  if (!CGameUI_SceneBase::init()) return false;
  const float s = GetUIScale();
  const bool hudHidden = g_TestSettings.b_HideAllUI != 0;

  m_pFpsLabel = CreateUILabel(" ", 0, 0.7f * GetUIFontSize(0));
  if (m_pFpsLabel != nullptr) {
    m_pFpsLabel->setAnchorPoint(CCPoint(0, 0));
    m_pFpsLabel->setPosition(CCPoint(20 * s, 0));
    addChild(m_pFpsLabel, 100);
  }
  // With the HUD hidden the clock label stays null, and UpdateClock relies on that to do nothing.
  if (!hudHidden) {
    if (CCSprite* frame = CreateUIPicture("frame", "GameUI_frame_time.png")) {
      frame->setAnchorPoint(CCPoint(1, 0));
      frame->setPosition(CCPoint(win.width - 2, 0));
      ScaleNodeToSize(frame, CCSize(81 * s, 18 * s));
      addChild(frame, 100);
    }
    m_pClockLabel = CreateUILabel("", 0, GetUIFontSize(0));
    if (m_pClockLabel != nullptr) {
      m_pClockLabel->setAnchorPoint(CCPoint(0, 0.5f));
      // The frame is 81 units wide from the same right edge, so starting 65 units in leaves 16
      // free on its left; 9 is half its height of 18.
      m_pClockLabel->setPosition(CCPoint(win.width - 2 - 65 * s, 9 * s));
      addChild(m_pClockLabel, 100);
    }
  }
  setTouchEnabled(true);
  // This state outlives a battle; hints that an earlier one left set would otherwise show here in
  // the first frame.
  SBattleUIState& hints = BattleUIState();
  hints.moveState = 0;
  hints.rotateState = 0;
  for (SHudAnchor* anchor : {&hints.radar, &hints.rage, &hints.support}) {
    anchor->a = 0;
    anchor->b = 0;
  }
  AddWidgets(getContentSize(), hudHidden);
  return true;
}

// Runs once, from init, so a factory set later has no effect on this scene. Without a game system
// the mode is -1 and the battle counts as offline, which leaves out the quest and VXCoin widgets.
void GameUI_fightScene::AddWidgets(const CCSize& content, bool hudHidden) {
  const float s = GetUIScale();
  CGameSystem* game = ActiveGameSystem();
  const int mode = game != nullptr ? game->GetGameMode() : -1;
  const bool offline = game == nullptr || game->IsOfflineMode();
  const int rulesType = RulesType();
  // The entry in m_pWidgets is filled after the node has joined the layer, which then owns it. An
  // empty slot, a widget this battle does not show and a factory that fails all leave the entry
  // null.
  auto addSlot = [&](EFightWidget widget) {
    FightWidgetFactory factory = GetFightWidgetFactory(widget);
    if (factory == nullptr || !IsFightWidgetShown(widget, mode, rulesType, offline)) return;
    CCNode* node = factory();
    if (node == nullptr) return;
    const SFightWidgetSlot& slot = FightWidgetSlot(widget);
    if (widget == EFightWidget::GunSight) {
      node->setAnchorPoint(CCPoint(0.5f, 0.5f));
      node->setPosition(CCPoint(content.width / 2, content.height / 2));
    }
    addChild(node, slot.zOrder);
    if (slot.alwaysHidden || hudHidden) node->setVisible(false);
    m_pWidgets[static_cast<int>(widget)] = node;
  };
  // The death-match score stands below the overlays, the rest above them.
  addSlot(EFightWidget::DeadMatchInfo);
  m_pLowHealthOverlay = AddOverlay(this, "FightUI_icon_be_hit_effect_02.png", content, 460);
  m_pBeHitFlash = AddOverlay(this, "FightUI_icon_be_hit_effect_01.png", content, 461);
  // Starts at the second enum value because the first was added above; a new widget placed before
  // Count joins without a change here.
  for (int i = static_cast<int>(EFightWidget::VXCoinInfo); i < static_cast<int>(EFightWidget::Count); ++i) {
    addSlot(static_cast<EFightWidget>(i));
  }
  m_pHintFrame[0] = AddHintFrame("GameUI_frame_hint_radar.png", 107 * s, 107 * s);
  m_pHintFrame[1] = AddHintFrame("GameUI_frame_hint_buttletime.png", 200 * s, 19 * s);
  m_pHintFrame[2] = AddHintFrame("GameUI_frame_hint_milliatry_support.png", 73 * s, 73 * s);
  // Made once, hidden and disabled; UpdateAimButton gives it its real place and size. Its z-order
  // of 430 keeps it over the sniper view, which is added at 410.
  m_pAimButton = GameUI_imgBtn::create("GameUI_components_uAim_btn_0.png", "GameUI_components_uAim_btn_1.png", this,
                                       cccontrol_selector(GameUI_fightScene::OnAimButton), CCSize(40 * s, 40 * s));
  if (m_pAimButton != nullptr) {
    m_pAimButton->SetClickSound(nullptr);
    m_pAimButton->setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_pAimButton->setPosition(CCPoint(0.5f, 0.5f));
    addChild(m_pAimButton, 430);
    m_pAimButton->setVisible(false);
    m_pAimButton->SetEnabled(false);
  }
  m_pHostIcon = CreateUIPicture("icon", "GameUI_icon_hostAgent.png");
  if (m_pHostIcon != nullptr) {
    m_pHostIcon->setAnchorPoint(CCPoint(1, 1));
    m_pHostIcon->setPosition(CCPoint(content.width - 348 * s, content.height - 8 * s));
    ScaleNodeToSize(m_pHostIcon, CCSize(34 * s, 30 * s));
    addChild(m_pHostIcon, 7);
    m_pHostIcon->setVisible(false);
  }
}

// The frame hangs from its upper left corner. UpdateBattleHint places it each time it lights up,
// so the position set here is a placeholder.
CCSprite* GameUI_fightScene::AddHintFrame(const char* picture, float width, float height) {
  CCSprite* frame = CreateUIPicture("frame", picture);
  if (frame == nullptr) return nullptr;
  ScaleNodeToSize(frame, CCSize(width, height));
  frame->setAnchorPoint(CCPoint(0, 1));
  frame->setPosition(CCPoint(0, 0));
  addChild(frame, 20);
  frame->setVisible(false);
  return frame;
}

CCSprite* GameUI_fightScene::GetHintFrame(int kind) const {
  return kind >= 1 && kind <= 3 ? m_pHintFrame[kind - 1] : nullptr;
}

// Null also stands for a widget that was not added, so callers need one test.
CCNode* GameUI_fightScene::GetWidget(EFightWidget widget) const {
  const int index = static_cast<int>(widget);
  return index >= 0 && index < static_cast<int>(EFightWidget::Count) ? m_pWidgets[index] : nullptr;
}

void GameUI_fightScene::onEnter() {
  cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
  // This desktop shell has no advertising bar to hide.
  CGameUI_SceneBase::onEnter();
  director->setPostProcessingEnabled(true);
  BuildPortrait();
  // Added on entry and removed on exit, so a hit reported while another screen is up does not
  // start the flash.
  cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->addObserver(
      this, callfuncO_selector(GameUI_fightScene::OnBeHitScreenEffect), kBeHitEvent, nullptr);
  // No box or toast of an earlier screen is left over the battle; a
  // transition that is still running keeps its state.
  const bool transition = IsSceneTransitionRunning();
  ResetInterfaceFlags();
  SetSceneTransitionRunning(transition);
  EnableKeyEvents();
}

void GameUI_fightScene::onExit() {
  // UpdateSniperView passes this flag to the view on showing it; clearing it here keeps the old
  // value out of the next battle.
  BattleUIState().aimHint[1] = 0;
  m_InfoBars.ClearAllyInfoBars();
  RemovePortrait();
  cocos2d::CCDirector::sharedDirector()->setPostProcessingEnabled(false);
  CGameUI_SceneBase::onExit();
  cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, kBeHitEvent);
}

// Without a local player, or with the HUD hidden, nothing is added. The layout is in units of 800
// by 480: k is exactly 1 when the height is within about a point of 480, whatever the width, and
// otherwise the smaller ratio, so 960 by 640 gives min(1.2, 1.33) = 1.2.
void GameUI_fightScene::BuildPortrait() {
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  if (player == nullptr || g_TestSettings.b_HideAllUI != 0) return;
  const CCSize win = cocos2d::CCDirector::sharedDirector()->getWinSize();
  const float s = GetUIScale();
  const bool designHeight = win.height >= 479.1f && win.height <= 480.9f;
  const float k = designHeight ? 1.0f : std::min(win.width / 800.0f, win.height / 480.0f);
  const float width = 50 * k;
  const float height = 38 * k;
  // With k and s both 1, width is 50 and d is 38, so x is 68 + (50 - 38 - 18) / 2 = 65 and y lies
  // 4 below the top.
  const float d = std::min(width, height);
  const float x = 68 * k + (width - d - 18 * s) / 2;
  const float y = win.height - 4 * k - (height - d) / 2;
  CCSprite* portrait = CreateUIPicture("icon", "GameUI_icon_portrait_default.png");
  if (portrait != nullptr) {
    ScaleNodeToSize(portrait, CCSize(36 * s, 36 * s));
    portrait->setAnchorPoint(CCPoint(0, 1));
    portrait->setPosition(CCPoint(x, y));
    addChild(portrait, 5);
    m_PortraitNodes.push_back(portrait);
  }
  struct SBoost {
    int skill;
    const char* picture;
    float dx;
  };
  const SBoost boosts[] = {{2, "GameUI_icon_doubleRecHp.png", 0.0f}, {11, "GameUI_icon_doubleMaxHp.png", d}};
  for (const SBoost& boost : boosts) {
    if (!player->GetPassiveSkills().HasSkill(boost.skill)) continue;
    CCSprite* icon = CreateUIPicture("icon", boost.picture);
    if (icon == nullptr) continue;
    ScaleNodeToSize(icon, CCSize(d / 2, d / 2));
    icon->setAnchorPoint(CCPoint(0, 1));
    icon->setPosition(CCPoint(x + boost.dx, y - d / 2));
    addChild(icon, 5);
    m_PortraitNodes.push_back(icon);
  }
}

// onEnter builds the portrait anew, so the old nodes must go on exit or they would pile up. The
// list holds plain pointers and is cleared as soon as the parent has let go of the nodes.
void GameUI_fightScene::RemovePortrait() {
  for (CCNode* node : m_PortraitNodes) node->removeFromParentAndCleanup(true);
  m_PortraitNodes.clear();
}

void GameUI_fightScene::OnBeHitScreenEffect(cocos2d::CCObject*) {
  // A hit during the running flash, 0.1 + 0.2 + 0.1 = 0.4 seconds, is dropped: a second sequence
  // would fight the first over the opacity.
  if (m_pBeHitFlash == nullptr || m_pBeHitFlash->numberOfRunningActions() > 0) return;
  m_pBeHitFlash->runAction(cocos2d::CCSequence::create(cocos2d::CCFadeIn::create(0.1f),
                                                       cocos2d::CCDelayTime::create(0.2f),
                                                       cocos2d::CCFadeOut::create(0.1f), nullptr));
}

void GameUI_fightScene::OnAimButton(cocos2d::CCObject*, unsigned int) { BattleActionUp(kAimAction); }

// Called back by a hint text at its end with the kind it was started with. Freeing the slot lets
// UpdateBattleHint show a hint again, and the ended text is kept for Replay there.
void GameUI_fightScene::OnPopTextFinished(CGameUI_PopText* text, int kind) {
  if (kind < 1 || kind > 3) return;
  m_pHintPopText[kind - 1] = nullptr;
  m_HintTexts[kind - 1].KeepEnded(text);
}

// Touches.

void GameUI_fightScene::registerWithTouchDispatcher() {
  // A standard delegate gets its touches in sets, and ForwardTouches passes each finger's own id
  // on; the single-touch handlers below pass id 0.
  cocos2d::CCDirector::sharedDirector()->getTouchDispatcher()->addStandardDelegate(this, 0);
}

void GameUI_fightScene::ForwardTouch(cocos2d::CCTouch* touch, int touchId, int phase) {
  CGameSystem* game = ActiveGameSystem();
  if (touch == nullptr || game == nullptr) return;
  // The game gets view coordinates cut to whole points, so 12.9 becomes 12.
  const CCPoint point = touch->locationInView();
  const float x = static_cast<float>(static_cast<int>(point.x));
  const float y = static_cast<float>(static_cast<int>(point.y));
  if (phase == kTouchBegan) game->TouchBegan(x, y, touchId);
  if (phase == kTouchMoved) game->TouchMoved(x, y, touchId);
  if (phase == kTouchEnded) game->TouchEnded(x, y, touchId);
}

void GameUI_fightScene::ForwardTouches(cocos2d::CCSet* touches, int phase) {
  if (touches == nullptr) return;
  for (cocos2d::CCObject* object : *touches) {
    auto* touch = static_cast<cocos2d::CCTouch*>(object);
    if (touch != nullptr) ForwardTouch(touch, touch->getID(), phase);
  }
}

bool GameUI_fightScene::ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent*) {
  ForwardTouch(touch, 0, kTouchBegan);
  return true;
}
void GameUI_fightScene::ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent*) {
  ForwardTouch(touch, 0, kTouchMoved);
}
void GameUI_fightScene::ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent*) {
  ForwardTouch(touch, 0, kTouchEnded);
}
// A cancelled touch is reported as ended; without that the game would get a beginning with no end.
void GameUI_fightScene::ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent*) {
  ForwardTouch(touch, 0, kTouchEnded);
}
void GameUI_fightScene::ccTouchesBegan(cocos2d::CCSet* touches, cocos2d::CCEvent*) {
  ForwardTouches(touches, kTouchBegan);
}
void GameUI_fightScene::ccTouchesMoved(cocos2d::CCSet* touches, cocos2d::CCEvent*) {
  ForwardTouches(touches, kTouchMoved);
}
void GameUI_fightScene::ccTouchesEnded(cocos2d::CCSet* touches, cocos2d::CCEvent*) {
  ForwardTouches(touches, kTouchEnded);
}
void GameUI_fightScene::ccTouchesCancelled(cocos2d::CCSet* touches, cocos2d::CCEvent*) {
  ForwardTouches(touches, kTouchEnded);
}

// Drawing.

void GameUI_fightScene::visit() {
  CGameUI_SceneBase::visit();
  TakePostProcessing();
  UpdateGunSight();
}

void GameUI_fightScene::TakePostProcessing() {
  ApplyBattleScreenEffects(TakePostProcessingNode(this), ActiveGameSystem());
}

void GameUI_fightScene::UpdateGunSight() {
  CCNode* sight = GetWidget(EFightWidget::GunSight);
  if (sight == nullptr) return;
  auto* reload = dynamic_cast<IFightReloadProgress*>(GetWidget(EFightWidget::ReloadInfo));
  const bool reloading = reload != nullptr && reload->GetReloadProgress() > 0.001f;
  if (reloading == sight->isVisible()) sight->setVisible(!reloading);
}

// Per frame.

void GameUI_fightScene::UpdateFrame(float dt) {
  CGameUI_SceneBase::UpdateFrame(dt);
  UpdateFrameRate(dt);
  UpdateClock();
  const bool hudHidden = g_TestSettings.b_HideAllUI != 0;
  if (!hudHidden) m_InfoBars.UpdateBars();
  const int32_t result = g_PendingRoundResult;
  if (result != 0) {
    ShowRoundResult(result);
    g_PendingRoundResult = 0;
  }
  // Checks about every three seconds: the count starts again at 3 and the check runs in the first
  // frame that finds it below zero.
  if (m_fAchievementTimer < 0.0f) {
    m_fAchievementTimer = 3.0f;
    CheckAchievements();
  } else {
    m_fAchievementTimer -= dt;
  }
  // Set back to -1 once shown, otherwise the banner would be asked for again in the next frame.
  if (GetLastCompletedQuest() >= 1) {
    m_pBanners->ShowQuestBanner(GetLastCompletedQuest());
    SetLastCompletedQuest(-1);
  }
  CGameSystem* game = ActiveGameSystem();
  // Queued messages stand still during a pause and go on afterwards.
  if (game != nullptr && game->IsNotPaused()) {
    GetCentreMessageQueue().Update(dt);
    GetHintMessageQueue().Update(dt);
  }
  // The indices cross over: value 1 drives the left movie in slot 0, value 0 the right one in slot
  // 1.
  UpdateThumbMovie(CStickUI::GetThumbMovieValue(1), 0, CGameUI_TrainningThumbMovie::kKindLeft);
  UpdateThumbMovie(CStickUI::GetThumbMovieValue(0), 1, CGameUI_TrainningThumbMovie::kKindRight);
  if (!hudHidden) {
    const SBattleUIState& state = BattleUIState();
    // The order gives hint kinds 1, 2 and 3 and must match the array in UpdateBattleHint.
    const SHudAnchor* anchors[3] = {&state.radar, &state.rage, &state.support};
    for (int kind = 1; kind <= 3; ++kind) {
      UpdateBattleHint(anchors[kind - 1]->a != 0, anchors[kind - 1]->b != 0, kind);
    }
    UpdateSniperView();
    UpdateAimButton();
  }
  UpdateHostMarker();
  UpdateJoinPrompt();
  if (CCNode* stance = GetWidget(EFightWidget::Stance)) {
    const bool crouch = g_GameOption.m_nCrouchMode != 0;
    if (crouch != stance->isVisible()) stance->setVisible(crouch);
  }
  if (!hudHidden) {
    UpdateLowHealthOverlay();
    m_InfoBars.UpdateTaskObjectTags();
  }
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  if (CCNode* sight = GetWidget(EFightWidget::GunSight)) {
    if (player != nullptr) sight->setVisible(player->GetLifeState() != kDeadLifeState);
  }
  GameUI_RightNowReviveInfo::UpdateReviveTimer(GetWidget(EFightWidget::ReviveNow));
  // The cast gives null both for an empty slot and for a widget of another class.
  if (auto* countDown = dynamic_cast<GameUI_CountDownInfo*>(GetWidget(EFightWidget::CountDown))) {
    countDown->UpdateRoundText();
  }
}

int32_t GameUI_fightScene::CheckAchievements() {
  const int32_t id = GLI_RefreshProgressAchievements();
  if (id > 0) m_pBanners->ShowAchievementBanner(id);
  return id;
}

void GameUI_fightScene::UpdateThumbMovie(int32_t value, int slot, int kind) {
  CGameUI_TrainningThumbMovie::UpdateInSlot(this, &m_pThumbMovie[slot], value, kind);
}

void GameUI_fightScene::UpdateFrameRate(float dt) {
  const int mode = g_GameSettings.n_fps;
  if (mode < 1) return;
  m_fFpsTimer += dt;
  // The text changes about three times a second, not every frame.
  if (m_fFpsTimer <= 0.3333f) return;
  m_fFpsTimer = 0.0f;
  if (m_pFpsLabel == nullptr) return;
  cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
  char text[64];
  // Mode 1 shows twice the director's rate, capped at 60: 25 gives 50.0 and 40 gives 60.0. Higher
  // modes show the milliseconds per frame, cut to a whole number, and the rate rounded, so 59.6
  // reads 60.
  if (mode == 1) {
    std::snprintf(text, sizeof(text), "%.1f", std::min(2.0 * director->getFrameRate(), 60.0));
  } else {
    std::snprintf(text, sizeof(text), "spf:%3d  fps:%2d", static_cast<int>(director->getSecondsPerFrame() * 1000.0f),
                  static_cast<int>(director->getFrameRate() + 0.5f));
  }
  m_pFpsLabel->setString(text);
}

void GameUI_fightScene::UpdateClock() {
  if (m_pClockLabel == nullptr) return;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char text[128] = "";
  if (localtime_r(&now, &local) != nullptr) std::strftime(text, sizeof(text), "%H:%M", &local);
  m_pClockLabel->setString(text);
}

// Called every frame for each kind, so it starts the blinking and the text once and then leaves
// them to run. blink and pop work independently of each other.
void GameUI_fightScene::UpdateBattleHint(bool blink, bool pop, int kind) {
  if (kind < 1 || kind > 3) return;
  const SBattleUIState& state = BattleUIState();
  const SHudAnchor* anchors[3] = {&state.radar, &state.rage, &state.support};
  const SHudAnchor& anchor = *anchors[kind - 1];
  if (CCSprite* frame = m_pHintFrame[kind - 1]) {
    // The frame's visibility marks a running blink; without the test another endless action would
    // be added every frame. Place and scale are taken from the anchor at this moment, so a later
    // move of the anchor shows when the blink next starts.
    if (blink && !frame->isVisible()) {
      frame->setVisible(true);
      frame->setPosition(anchor.point2);
      frame->setScaleX(anchor.size.width);
      frame->setScaleY(anchor.size.height);
      frame->runAction(cocos2d::CCRepeatForever::create(static_cast<cocos2d::CCActionInterval*>(
          cocos2d::CCSequence::create(cocos2d::CCFadeIn::create(kHintBlinkPeriod / 2),
                                      cocos2d::CCFadeOut::create(kHintBlinkPeriod / 2), nullptr))));
    } else if (!blink && frame->isVisible()) {
      frame->setVisible(false);
      // The endless fade must be stopped, or the next start would run two at once.
      frame->stopAllActions();
    }
  }
  if (!pop) {
    // A text already shown runs to its end.
    m_pHintPopText[kind - 1] = nullptr;
    return;
  }
  if (m_pHintPopText[kind - 1] != nullptr) return;
  const int inputMode = g_GameOption.GetInputMode();
  std::string key;
  // Remote and gamepad input get no touch prompt; a blank takes its place in the hint.
  if (inputMode == SGameOption::kInputRemote || inputMode == SGameOption::kInputGamepad) {
    key = " ";
  } else {
    key = GetUITextByKey(kHintTouchMe) + " ";
  }
  std::string text;
  if (kind == 1 && key == " ") {
    text = key;
  } else {
    CheckedFormat(&text, GetUITextByKey(kHintKeys[kind - 1]).c_str(), {key});
  }
  // The same text again runs the last one's labels once more, unrendered.
  m_pHintPopText[kind - 1] = m_HintTexts[kind - 1].Replay(text, anchor.point1, this, this, kind);
  if (m_pHintPopText[kind - 1] == nullptr) {
    m_pHintPopText[kind - 1] = CGameUI_PopText::ShowText(
        text.c_str(), anchor.point1, this, this, kind, cocos2d::ccColor3B{255, 0, 0}, kHintBlinkPeriod,
        20 * GetUIScale(), true, kind == 2 ? 0 : 1, 0, 0);
  }
  if (CGameUI_PopText* popText = m_pHintPopText[kind - 1]) {
    popText->setAnchorPoint(kind == 2 ? CCPoint(0, 0) : CCPoint(0.5f, 0));
    // A hint beside a control at the right edge runs leftward instead of
    // off the screen.
    const float width = popText->getContentSize().width * popText->getScaleX();
    const float right = getContentSize().width;
    const float left = popText->getPositionX() - width * popText->getAnchorPoint().x;
    // A text 200 wide, centred at 750 on a screen of 800, spans 650 to 850 and moves 50 left to
    // 700. This runs once per showing, because a live text returns earlier.
    if (left + width > right && right > 0) popText->setPositionX(popText->getPositionX() - (left + width - right));
  }
}

void GameUI_fightScene::UpdateSniperView() {
  const SBattleUIState& state = BattleUIState();
  const int32_t reticule = state.aimHint[0];
  // Below 1 there is no reticule. The view is hidden, not removed, and serves again at the next
  // aim.
  if (reticule < 1) {
    if (m_pSniperView != nullptr && m_pSniperView->isVisible()) m_pSniperView->Hide();
    return;
  }
  if (m_pSniperView == nullptr) {
    m_pSniperView = CGameUI_SniperView::create();
    if (m_pSniperView == nullptr) return;
    m_pSniperView->setAnchorPoint(CCPoint(0, 0));
    m_pSniperView->setPosition(CCPoint(0, 0));
    addChild(m_pSniperView, 410);
    m_pSniperView->setVisible(false);
  }
  // Show() runs on opening and on a change of reticule, not each frame, so a change of aimHint[1]
  // alone has no effect on an open view.
  if (!m_pSniperView->isVisible() || m_pSniperView->GetReticuleId() != reticule) {
    m_pSniperView->Show(state.aimHint[1] != 0, reticule);
  }
  // Centred on the lock point once the aim system has placed it.
  if (state.aimLockPointSet) {
    // The position is the lock point's distance from the window's middle: on 800 by 480 a lock
    // point of (420, 250) gives (20, 10) and one of (400, 240) gives (0, 0).
    const CCSize win = GetLandscapeWinSize();
    m_pSniperView->setPosition(
        CCPoint(state.aimLockPoint.x - win.width / 2, state.aimLockPoint.y - win.height / 2));
  }
}

void GameUI_fightScene::UpdateAimButton() {
  if (m_pAimButton == nullptr) return;
  const bool scoped = BattleUIState().aimHint[0] >= 1;
  if (scoped && !m_pAimButton->isVisible()) {
    float x = 0;
    float y = 0;
    float size = 0;
    // The area is read when the scope opens, so a later change of it shows at the next opening.
    // Visibility and enabling are switched together, so that the hidden button is also a disabled
    // one.
    GetAimButtonArea(&x, &y, &size);
    m_pAimButton->setVisible(true);
    m_pAimButton->SetEnabled(true);
    m_pAimButton->setPosition(CCPoint(x, y));
    ScaleNodeToSize(m_pAimButton, CCSize(size, size));
  } else if (!scoped && m_pAimButton->isVisible()) {
    m_pAimButton->setVisible(false);
    m_pAimButton->SetEnabled(false);
  }
}

void GameUI_fightScene::ShowRoundResult(int result) {
  if (result < 1 || result > 3) return;
  cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
  cocos2d::CCScene* running = director->getRunningScene();
  if (running == nullptr) return;
  // The times below are shares of t. The default 3.8 is capped to 2, so the picture fades in for
  // 0.2 seconds, holds for 1.0 and fades out for 0.8, while both layers wait 1.2 and then part for
  // 0.8.
  const float t = std::min(g_RoundEndDisplayTime, 2.0f);
  const CCSize win = GetLandscapeWinSize();
  CCLayerContainer* container = CCLayerContainer::create();
  if (container == nullptr) return;
  // Distances in window widths, measured inside the container, which shrinks to a quarter: 4 times
  // 0.25 is one window width on screen, so the two copies of the picture slide fully apart to
  // either side.
  const float directions[2] = {-4.0f, 4.0f};
  for (int half = 0; half < 2; ++half) {
    cocos2d::CCLayer* layer = cocos2d::CCLayer::create();
    if (layer == nullptr) continue;
    layer->setAnchorPoint(CCPoint(0, 0));
    layer->setPosition(CCPoint(0, 0));
    container->addChild(layer, 3 + half);
    if (CCSprite* picture = CreateUIPicture("frame", kRoundResultPictures[result - 1])) {
      ScaleNodeToFit(picture, win, 1);
      picture->setAnchorPoint(CCPoint(0.5f, 0.5f));
      picture->setPosition(CCPoint(win.width / 2, win.height / 2));
      layer->addChild(picture, 100);
      picture->runAction(cocos2d::CCSequence::create(cocos2d::CCFadeIn::create(0.1f * t),
                                                     cocos2d::CCDelayTime::create(0.5f * t),
                                                     cocos2d::CCFadeOut::create(0.4f * t), nullptr));
    }
    layer->runAction(cocos2d::CCSequence::create(
        cocos2d::CCDelayTime::create(0.6f * t),
        cocos2d::CCMoveBy::create(0.4f * t, CCPoint(directions[half] * win.width, 0)), nullptr));
  }
  // The last step removes the container with both layers at 0.1t + 0.9t = t, when their own
  // actions have ended too. The actions start once the container joins the running scene, as
  // cocos2d keeps those of a node off stage paused.
  container->runAction(cocos2d::CCSequence::create(
      cocos2d::CCScaleTo::create(0.1f * t, 0.25f), cocos2d::CCDelayTime::create(0.9f * t),
      cocos2d::CCCallFunc::create(container, callfunc_selector(CCLayerContainer::RemoveSelf)), nullptr));
  container->setAnchorPoint(CCPoint(0.5f, 0.5f));
  container->setPosition(CCPoint(win.width / 2, win.height / 2));
  running->addChild(container, 100);
}

// Moves opacity by the share step of the way from start to target, cut toward zero and kept within
// 0 to 255. From 0 to 255 a step of 0.1 adds 25 (25.5 cut); from 255 to 0 it takes 25 off. A step
// too small for a whole unit changes nothing.
uint8_t GameUI_fightScene::StepOpacity(uint8_t opacity, float step, uint8_t start, uint8_t target) {
  const float moved = static_cast<float>(opacity) + std::trunc(step * (static_cast<int>(target) - start));
  // Written this way round, the test also turns NaN into 0 before it can reach the cast.
  if (!(moved > 0.0f)) return 0;
  if (moved >= 255.0f) return 255;
  return static_cast<uint8_t>(moved);
}

// Fades the overlay when the damage band changes. The first frame with a new band only records the
// fade; the frames after it move the opacity, and once the fade time is used up the band's opacity
// is set outright.
void GameUI_fightScene::UpdateLowHealthOverlay() {
  if (m_pLowHealthOverlay == nullptr) return;
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  if (player == nullptr) {
    m_pLowHealthOverlay->setOpacity(0);
    return;
  }
  // Turning gore off only hides the overlay; the opacity is still tracked, so turning it on again
  // shows the current state.
  m_pLowHealthOverlay->setVisible(g_GameOption.IsGoreOn() != 0);
  const int band = player->GetDamageThresholdLevel();
  const float now = GetBattleTime();
  // Measured in battle time, so the fade stands still whenever that clock does. A clock that has
  // gone back counts as a step of 0.001.
  float step = now - m_fLastBattleTime;
  if (step < 0.0f) step = 0.001f;
  m_fLastBattleTime = now;
  if (band == m_nLastBand) {
    if (m_fFadeLeft > 0.001f) {
      m_fFadeLeft -= step;
      m_pLowHealthOverlay->setOpacity(
          StepOpacity(m_pLowHealthOverlay->getOpacity(), step, m_FadeStart, m_FadeTarget));
    } else {
      m_fFadeLeft = 0.0f;
      m_pLowHealthOverlay->setOpacity(BandOpacity(band, m_pLowHealthOverlay->getOpacity()));
    }
  } else {
    m_fFadeLeft = kLowHealthFadeTime;
    // Starting from the opacity now on screen avoids a jump when the band changes during a fade.
    m_FadeStart = m_pLowHealthOverlay->getOpacity();
    m_FadeTarget = BandOpacity(band, 0);
  }
  m_nLastBand = band;
}
