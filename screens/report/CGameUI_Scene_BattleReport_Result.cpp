// The battle report's building, buttons, keys, routes and revive.
#include "screens/report/CGameUI_Scene_BattleReport_Result.h"

#include <string>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/player/SBattleStatistics.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordProgress.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSaveItemInfo.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/functions/SoundFunctions.h"
#include "GameSystem/src/system/hooks/GameFlowHooks.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/progress/RankExpTableReaders.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/scene/CCTransitionFade.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CMSvrInfoMng.h"
#include "net/room/functions/RoomFunctions.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/boxes/CPopTextFIFO.h"
#include "screens/framework/bridge/CBuyer.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/actions/ReportSharedFunctions.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/labels/GamepadKeyHint.h"
#include "screens/framework/util/labels/RankUtilities.h"
#include "screens/framework/widgets/CCSpriteUrl.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "screens/report/ReportRoutes.h"
#include "screens/rooms/SnsSwitch.h"

using cocos2d::CCLabelTTF;
using cocos2d::CCLayer;
using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCScene;
using cocos2d::CCSize;
using cocos2d::CCSprite;

namespace {

const cocos2d::ccColor3B kResultGreen = {100, 255, 100};
const cocos2d::ccColor3B kResultRed = {255, 0, 0};
const cocos2d::ccColor3B kResultWhite = {255, 255, 255};
const cocos2d::ccColor3B kResultYellow = {255, 255, 0};
constexpr float kResultToastSeconds = 4.0f;
// BuildOnce passes the first when the report opens, ReturnToBattle the second when the battle
// takes over again.
constexpr int kResultMusicMenu = 1;
constexpr int kResultMusicNone = 0;

// Read from the save at each call, so the answer follows a purchase or a use. Without a save the
// count is 0.
int32_t ResultReviveItemCount() {
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  return mine != nullptr ? mine->GetItemCount(g_GameSettings.n_FAD_MerchID) : 0;
}

// `font` picks both the face and its size. With the default anchorX of 0 the text grows to the
// right from `at`, so a column stays aligned at its left edge; the title passes 0.5 to be centred.
// The parent owns the label, and the result is null when it could not be made, so a kept pointer
// needs a test before use.
CCLabelTTF* ResultLabel(CCNode* parent, const std::string& text, const CCPoint& at, int font,
                        const cocos2d::ccColor3B& colour, float anchorX = 0.0f) {
  CCLabelTTF* label = CreateUILabel(text.c_str(), font, GetUIFontSize(font));
  if (label == nullptr) return nullptr;
  label->setAnchorPoint(CCPoint(anchorX, 0.5f));
  label->setPosition(at);
  label->setColor(colour);
  parent->addChild(label, 2);
  return label;
}

// The caption is a text key, not the text itself. The button is handed back inactive, so building
// the report does not yet let the player press it. The parent owns it; null means it could not be
// made, and the members that hold these buttons may therefore be null too.
GameUI_customBtn* ResultButton(CCNode* parent, const char* caption, bool primary, cocos2d::CCObject* target,
                               cocos2d::extension::SEL_CCControlHandler action, const CCPoint& at, float s, int key) {
  const char* up = primary ? "GameUI_components_primaryBtn_0.png" : "GameUI_components_normalBtn_0.png";
  const char* down = primary ? "GameUI_components_primaryBtn_1.png" : "GameUI_components_normalBtn_1.png";
  GameUI_customBtn* button =
      GameUI_customBtn::create(GetUITextByKey(caption).c_str(), up, down, target, action, CCSize(180 * s, 56 * s));
  if (button == nullptr) return nullptr;
  button->setPosition(at);
  parent->addChild(button, 3);
  AddGamepadKeyHint(key, button, CCPoint(0, 28 * s), s);
  button->SetActive(false);
  return button;
}

// Reporting is an optional neighbour: without it the event is dropped silently.
void ResultLogEvent(const char* name, const char* label) {
  if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent(name, label);
}

// The argument order is mode, result, dead (nonzero for true), the same order in which Leave fills
// the arguments for the screens that follow.
cocos2d::CCScene* ResultBuildScreen(const SScreenArgs& args) {
  return CGameUI_Scene_BattleReport_Result::scene(args.values[0], args.values[1], args.values[2] != 0);
}

}  // namespace

// The battle's outcome is set only after create(), so init() cannot depend on it; whatever needs
// mode, result or dead is built from onEnter. If the layer fails, the caller still gets a scene,
// but an empty one.
CCScene* CGameUI_Scene_BattleReport_Result::scene(int mode, int result, bool dead) {
  CCScene* scene = CCScene::create();
  if (scene == nullptr) return nullptr;
  CGameUI_Scene_BattleReport_Result* layer = create();
  if (layer == nullptr) return scene;
  layer->m_nMode = mode;
  layer->m_nResult = result;
  layer->m_bDead = dead;
  scene->addChild(layer);
  return scene;
}

// A layer whose init() fails was not yet autoreleased, so it is deleted here. A good one is
// autoreleased and lives on through the scene that adds it.
CGameUI_Scene_BattleReport_Result* CGameUI_Scene_BattleReport_Result::create() {
  auto* layer = new CGameUI_Scene_BattleReport_Result();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

// Ties the screen's name to its builder, so that other code can open the report by name and
// arguments without including this class.
void CGameUI_Scene_BattleReport_Result::Register() {
  RegisterScreenBuilder(kScreenBattleReport, &ResultBuildScreen);
}

// Ratings run from 1 to 5, and the two lowest share the c picture: 1 and 2 give c, 3 gives b, 4
// gives a, 5 gives s. `stamp` chooses the _0 set instead of the _1 set.
const char* CGameUI_Scene_BattleReport_Result::RatingPicture(int rating, bool stamp) {
  static const char* const kIcons[] = {"GameUI_icon_pingjia_c_1.png", "GameUI_icon_pingjia_c_1.png",
                                       "GameUI_icon_pingjia_b_1.png", "GameUI_icon_pingjia_a_1.png",
                                       "GameUI_icon_pingjia_s_1.png"};
  static const char* const kStamps[] = {"GameUI_icon_pingjia_c_0.png", "GameUI_icon_pingjia_c_0.png",
                                        "GameUI_icon_pingjia_b_0.png", "GameUI_icon_pingjia_a_0.png",
                                        "GameUI_icon_pingjia_s_0.png"};
  // Must stay before the lookup, which uses rating - 1 as its index. A grade of 0 ends here, and
  // the caller then shows no picture.
  if (rating < 1 || rating > 5) return nullptr;
  return stamp ? kStamps[rating - 1] : kIcons[rating - 1];
}

// The buyer and the guide are shared objects that were handed this layer as their delegate. Both
// must drop the pointer before the layer's memory goes, or a late answer would call into a deleted
// object.
CGameUI_Scene_BattleReport_Result::~CGameUI_Scene_BattleReport_Result() {
  if (CBuyer* buyer = CBuyer::GetSharedInstance()) buyer->ForgetDelegate(this);
  GameUI_freshGuide::GetSharedInstance()->ForgetDelegate(this);
}

bool CGameUI_Scene_BattleReport_Result::init() {
  if (!BuildScene(kFrameWithoutTopButtons, false, false)) return false;
  setTag(kLayerTag);
  // The coin and experience texts that flew during the battle are done.
  GetCentreMessageQueue().Clear();
  GetHintMessageQueue().Clear();
  m_nStep = 0;
  m_nAchievementId = -1;
  return true;
}

CCLayer* CGameUI_Scene_BattleReport_Result::MainLayer() { return this; }

void CGameUI_Scene_BattleReport_Result::onEnter() {
  GameUI_normalScene::onEnter();
  // cocos2d enters a scene again when one pushed above it is popped. The nodes still exist then,
  // so nothing is built twice, and the report goes straight to its final step instead of replaying
  // the earlier ones.
  if (m_bBuilt) {
    m_nStep = kStepFinal;
    return;
  }
  BuildOnce();
}

void CGameUI_Scene_BattleReport_Result::BuildOnce() {
  // Set before anything else, so that a later onEnter takes the short way.
  m_bBuilt = true;
  ClearBattleShownFlags();
  SetChatButtonEnabled(false);
  GameUI_playerBar* bar = GameUI_playerBar::sharedPlayerBar();
  bar->SetEnabled(false);
  bar->SetKeysActive(false);
  PlayBackgroundMusic(kResultMusicMenu);
  // These are pointers to the local player's data, not copies, so they hold only as long as that
  // data does. Without a local player neither is set here, which is why the builders and
  // LogBattleEnd test them. They must be set before BuildTitle, the first to read them.
  if (CActorPlayer* local = CActorPlayer::GetLocalPlayer()) {
    m_pStatistics = &local->GetStatistics();
    m_pIdentity = &local->GetPlayerInfo();
  }
  const float s = GetUIScale();
  CCLayer* layer = MainLayer();
  BuildTitle(layer, s);
  BuildPanels(layer, s);
  BuildButtons(layer, s);
  LogBattleEnd();
  // Comes last because it disables the controls found under this layer: the buttons have to be
  // there already.
  SetTopBarEnabled(false);
}

// In versus modes result 1 is a win, 3 a draw and everything else a loss. In the other modes there
// is no draw title, so a 3 reads as lost, or as dead when m_bDead is set.
void CGameUI_Scene_BattleReport_Result::BuildTitle(CCNode* layer, float s) {
  const CCSize win = GetLandscapeWinSize();
  const char* key = nullptr;
  cocos2d::ccColor3B colour = kResultRed;
  // From two rounds up, the versus titles also give the score.
  const bool rounds = m_pStatistics != nullptr && m_pStatistics->m_anRounds[0] >= 2;
  if (IsReportVersusMode(m_nMode)) {
    if (m_nResult == 1) {
      key = rounds ? "GAME_UI_MP_REPORT_TITLE_WIN_ROUNDS" : "GAME_UI_MP_REPORT_TITLE_WIN";
      colour = kResultGreen;
    } else if (m_nResult == 3) {
      key = rounds ? "GAME_UI_MP_REPORT_TITLE_DRAW_ROUNDS" : "GAME_UI_MP_REPORT_TITLE_DRAW";
      colour = kResultWhite;
    } else {
      key = rounds ? "GAME_UI_MP_REPORT_TITLE_LOST_ROUNDS" : "GAME_UI_MP_REPORT_TITLE_LOST";
    }
  } else if (m_nResult == 1) {
    key = "GAME_UI_REPORT_TITLE_WIN";
    colour = kResultGreen;
  } else {
    key = m_bDead ? "GAME_UI_REPORT_TITLE_DEAD" : "GAME_UI_REPORT_TITLE_LOST";
  }
  // Only the versus round titles take numbers, so the mode is tested again here. Rounds of {3, 2,
  // 1} put 2 and 1 into the text. `rounds` is false without statistics, which keeps the pointer
  // from being followed when null.
  const std::string text = rounds && IsReportVersusMode(m_nMode)
                               ? FormatUIText(key, {m_pStatistics->m_anRounds[1], m_pStatistics->m_anRounds[2]})
                               : GetUITextByKey(key);
  m_pTitleLabel = ResultLabel(layer, text, CCPoint(ContentMiddleX(s), win.height - 90 * s), 1, colour, 0.5f);
}

// Centres the content in the width left of that frame, 240 being frame plus margin. At scale 1 and
// a width of 1280 the middle is (1280 - 240) / 2 = 520, not 640.
float CGameUI_Scene_BattleReport_Result::ContentMiddleX(float s) {
  // The right frame is 230 wide with a margin of 10.
  return (GetLandscapeWinSize().width - 240 * s) / 2;
}

void CGameUI_Scene_BattleReport_Result::BuildPanels(CCNode* layer, float s) {
  // The panels stand above the offer cards (140 to 260 from the bottom).
  const float middle = ContentMiddleX(s);
  // At scale 1 a panel centred at 403 and 270 high reaches from 268 to 538, which leaves 8 above
  // the offer cards. The centres are 340 apart and the panels 300 wide, so 40 stay free between
  // them.
  const CCSize panel(300 * s, 270 * s);
  const CCPoint left(middle - 170 * s, 403 * s);
  const CCPoint right(middle + 170 * s, 403 * s);
  for (const CCPoint& at : {left, right}) {
    PlaceUIPicture(layer, "frame", "GameUI_frame_normal_2.png", panel, CCPoint(0.5f, 0.5f), at, 1);
  }
  // The rows are counted down from `top`: 0 is the heading, 1 to 3 the icons, 4 to 7 the captions.
  // At scale 1 `top` is 508 and row 7 lies at 298, still 30 above the panel's lower edge. Another
  // row would end up on that edge.
  const float x0 = left.x - panel.width / 2 + 20 * s;
  const float top = left.y + panel.height / 2 - 30 * s;
  const float row = 30 * s;
  const bool won = m_nResult == 1;
  // Versus modes head the panel with the placing, a win elsewhere with the rating. A loss
  // elsewhere has neither, so row 0 stays empty.
  const char* heading = IsReportVersusMode(m_nMode) ? "GAME_DLG_HERORANK_COL_1" : (won ? "GAME_UI_REPORT_LAB_EVALUATE" : nullptr);
  if (heading != nullptr) ResultLabel(layer, GetUITextByKey(heading), CCPoint(x0, top), 2, kResultYellow);
  const char* icons[] = {"GameUI_icon_pop.png", "GameUI_icon_coin.png", "GameUI_icon_exp.png"};
  for (int i = 0; i < 3; ++i) {
    PlaceUIPicture(layer, "icon", icons[i], CCSize(28 * s, 28 * s), CCPoint(0, 0.5f), CCPoint(x0, top - row * (i + 1)), 2);
  }
  const char* captions[] = {"GAME_UI_REPORT_LAB_KILL", "GAME_UI_REPORT_LAB_DEATH", "GAME_UI_REPORT_LAB_MAX_COMBO",
                            "GAME_UI_REPORT_LAB_HEADSHOT"};
  for (int i = 0; i < 4; ++i) {
    ResultLabel(layer, GetUITextByKey(captions[i]), CCPoint(x0, top - row * (i + 4)), 2, kResultWhite);
  }
  // Without a local player the captions stand alone: no values, no player panel, and the label
  // members stay unset. Code that updates those labels has to allow for null.
  if (m_pStatistics == nullptr || m_pIdentity == nullptr) return;
  const SBattleStatistics& stats = *m_pStatistics;
  const float x1 = x0 + 200 * s;
  if (IsReportVersusMode(m_nMode)) {
    ResultLabel(layer, std::to_string(stats.m_nPlacing), CCPoint(x1, top), 2, kResultYellow);
  } else if (won) {
    if (const char* icon = RatingPicture(stats.m_nGrade, false)) {
      m_pRatingIcon = PlaceUIPicture(layer, "icon", icon, CCSize(36 * s, 36 * s), CCPoint(0.5f, 0.5f),
                                     CCPoint(x1 + 20 * s, top), 2);
      // The rating icon starts hidden, with its resting place remembered in m_RatingIconAt. A
      // grade outside 1 to 5 leaves no icon at all.
      if (m_pRatingIcon != nullptr) {
        m_pRatingIcon->setVisible(false);
        m_RatingIconAt = m_pRatingIcon->getPosition();
      }
    }
  }
  m_nPop = 0;
  m_nCoins = stats.m_nCoins;
  // Experience counts in the online modes only, as time plus kills: 120 and 45 show 165. In other
  // modes the row shows 0.
  m_nExp = IsReportOnlineMode(m_nMode) ? stats.m_nTimeExp + stats.m_nKillExp : 0;
  m_pPopLabel = ResultLabel(layer, std::to_string(m_nPop), CCPoint(x1, top - row), 2, kResultWhite);
  m_pCoinsLabel = ResultLabel(layer, std::to_string(m_nCoins), CCPoint(x1, top - row * 2), 2, kResultWhite);
  m_pExpLabel = ResultLabel(layer, std::to_string(m_nExp), CCPoint(x1, top - row * 3), 2, kResultWhite);
  const int32_t values[] = {stats.m_nKills, stats.m_nDeaths, stats.m_nBestCombo, stats.m_nHeadshotKills};
  for (int i = 0; i < 4; ++i) {
    CCLabelTTF* label = ResultLabel(layer, std::to_string(values[i]), CCPoint(x1, top - row * (i + 4)), 2, kResultWhite);
    // Of the four counters only the kills label is kept for later changes; the others are final
    // once built.
    if (i == 0) m_pKillsLabel = label;
  }
  // The player's panel: the record's experience, which the battle's
  // settlement has already raised.
  const float x2 = right.x - panel.width / 2 + 20 * s;
  const float top2 = right.y + panel.height / 2 - 30 * s;
  if (cocos2d::CCSpriteUrl* portrait = cocos2d::CCSpriteUrl::create(
          CheckImageFile("icon", "GameUI_icon_portrait_default.png").c_str(), m_pIdentity->m_szAvatarUrl, 10)) {
    // Hung from its top left corner, so the portrait's 96 units reach down from top2. The rank
    // icon, 40 high and centred 130 below top2, starts at 110 and so clears it by 14.
    portrait->setAnchorPoint(CCPoint(0, 1));
    portrait->setPosition(CCPoint(x2, top2));
    ScaleNodeToFit(portrait, CCSize(96 * s, 96 * s), 0);
    layer->addChild(portrait, 2);
  }
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  // The rank is worked out from the experience rather than read from the save. A missing save
  // counts as 0 experience, so the icon and number below can still be built.
  m_nRank = GetRankByExp(RecordTables(), mine != nullptr ? mine->m_Role.GetExp() : 0,
                         g_GameSettings.n_PlayerMaxRankLevel);
  m_pRankIcon = PlaceUIPicture(layer, "icon", MakeRankIconFilename(m_nRank).c_str(), CCSize(40 * s, 40 * s),
                               CCPoint(0, 0.5f), CCPoint(x2, top2 - 130 * s), 2);
  m_pRankLabel = ResultLabel(layer, std::to_string(m_nRank), CCPoint(x2 + 50 * s, top2 - 130 * s), 2, kResultYellow);
  ResultLabel(layer, m_pIdentity->m_szTitle, CCPoint(x2, top2 - 180 * s), 2, kResultYellow);
  ResultLabel(layer, m_pIdentity->m_szNickname, CCPoint(x2, top2 - 220 * s), 2, kResultYellow);
}

// Share and exit exist only in some modes, and their members are left unset otherwise, so users of
// these pointers must test them. Positions lie 200 apart for buttons 180 wide, a gap of 20 at
// scale 1.
void CGameUI_Scene_BattleReport_Result::BuildButtons(CCNode* layer, float s) {
  const CCSize win = GetLandscapeWinSize();
  const float middle = ContentMiddleX(s);
  const float y = 110 * s;
  if (m_nMode != CGameSystem::kModeSinglePlayerOffline && !IsSnsDisabled()) {
    m_pShareButton = ResultButton(layer, "GAME_UI_REPORT_LAB_SHARE", false, this,
                                  cccontrol_selector(CGameUI_Scene_BattleReport_Result::OnBtnShare),
                                  CCPoint(middle - 200 * s, y), s, kKeyShare);
  }
  if (HasReportExitButton(m_nMode, m_bDead)) {
    m_pExitButton = ResultButton(layer, "GAME_UI_REPORT_BTN_EXIT", false, this,
                                 cccontrol_selector(CGameUI_Scene_BattleReport_Result::OnBtnExit), CCPoint(middle, y),
                                 s, kKeyExitOther);
  }
  const CCPoint continueAt(middle + 200 * s, y);
  m_pContinueButton = ResultButton(layer, GetReportContinueCaption(m_nMode, m_bDead), true, this,
                                   cccontrol_selector(CGameUI_Scene_BattleReport_Result::OnBtnContinue), continueAt, s,
                                   kKeyContinue);
  // Reviving is offered to a dead player outside versus modes and offline single play.
  if (m_bDead && !IsReportVersusMode(m_nMode) && m_nMode != CGameSystem::kModeSinglePlayerOffline) {
    // In the right frame, 10 inside its left edge, above the clock.
    BuildRevivePanel(layer, CCPoint(win.width - 230 * s, y + 40 * s), s);
  }
}

// The count is read once, while the panel is built; m_pReviveCountLabel is kept so that the text
// can be changed later.
void CGameUI_Scene_BattleReport_Result::BuildRevivePanel(CCNode* layer, const CCPoint& at, float s) {
  PlaceUIPicture(layer, "components", "GameUI_components_FAD_0.png", CCSize(48 * s, 48 * s), CCPoint(0, 0.5f), at, 2);
  ResultLabel(layer, GetUITextByKey("GAME_UI_REPORT_LAB_HAVE_FAD"), CCPoint(at.x, at.y + 50 * s), 2, kResultWhite);
  m_pReviveCountLabel = ResultLabel(layer, FormatUIText("GAME_UI_REPORT_LAB_FAD_NUM", ResultReviveItemCount()),
                                    CCPoint(at.x + 60 * s, at.y), 2, kResultYellow);
  // Wrapped within the frame.
  const CCSize box(210 * s, 3.6f * GetUIFontSize(2));
  if (CCLabelTTF* buy = CCLabelTTF::create(GetUITextByKey("GAME_UI_REPORT_MSG_BUY_FAD").c_str(), box, 0,
                                           GetUIFontName(2), GetUIFontSize(2))) {
    buy->setAnchorPoint(CCPoint(0, 1));
    buy->setPosition(CCPoint(at.x, at.y - 30 * s));
    buy->setColor(kResultWhite);
    layer->addChild(buy, 2);
  }
}

// Runs once per report, since only BuildOnce calls it. Without a level design, or with mode -1,
// nothing is sent. The achievements go out for wins and losses alike, with rating 0 when there are
// no statistics.
void CGameUI_Scene_BattleReport_Result::LogBattleEnd() {
  CLevelDesign* design = GetLevelDesign();
  if (m_nMode == -1 || design == nullptr) return;
  const int32_t level = design->GetLevelInfo().m_nLevelId;
  const int32_t competition = design->GetLevelInfo().m_nCompetitionMode;
  const int32_t rating = m_pStatistics != nullptr ? m_pStatistics->m_nGrade : 0;
  GLI_SendBattleAchievements(m_nMode, competition, rating);
  const bool won = m_nResult == 1;
  const char* event = nullptr;
  // Campaign and the default modes report wins only, while arena and multiplayer report every end.
  // In the default case competition mode 0 is logged as training, any other as an offline level.
  switch (m_nMode) {
    case CGameSystem::kModeCampaign: event = won ? "state_sp_level_finished" : nullptr; break;
    case CGameSystem::kModeArenaChallenge: event = "state_duel_level_finished"; break;
    case CGameSystem::kModeArenaVS: event = "state_atvs_level_finished"; break;
    case CGameSystem::kModeArenaCooperation: event = "state_atco_level_finished"; break;
    case CGameSystem::kModeMultiPlayerVS:
    case CGameSystem::kModeMultiPlayerCooperation: event = "state_rtmp_level_finished"; break;
    default:
      if (won) event = competition == 0 ? "state_training_finished" : "state_offline_level_finished";
      break;
  }
  if (event != nullptr) ResultLogEvent(event, std::to_string(level).c_str());
}

void CGameUI_Scene_BattleReport_Result::onEnterTransitionDidFinish() {
  GameUI_normalScene::onEnterTransitionDidFinish();
  GameUI_playerBar* bar = GameUI_playerBar::sharedPlayerBar();
  // The bar gets ReturnToBattle as its back action, but the back button is hidden right after
  // attaching, so the player leaves through the report's own buttons.
  bar->AttachToScene(this, this, callfunc_selector(CGameUI_Scene_BattleReport_Result::ReturnToBattle));
  bar->HideBackButton();
  // The report's steps start only when the fade has finished. After a return from another screen
  // this runs again, with the step that onEnter has set to the final one.
  m_bReady = true;
  NextStep();
}

void CGameUI_Scene_BattleReport_Result::onExit() {
  // Asks first whether the bar exists, so that leaving does not create it. This undoes the
  // disabling done in BuildOnce.
  if (GameUI_playerBar::IsCreated()) GameUI_playerBar::sharedPlayerBar()->SetEnabled(true);
  // The flag keeps the removal paired with a registration, and clearing it makes a second exit
  // harmless.
  if (m_bShopListObserved) {
    cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->removeObserver(
        this, "game_event_MerchandiseSvrInfo");
    m_bShopListObserved = false;
  }
  if (CBuyer* buyer = CBuyer::GetSharedInstance()) buyer->ForgetDelegate(this);
  // A count cut short by leaving must not loop on.
  StopCountingSound();
  GameUI_normalScene::onExit();
}

void CGameUI_Scene_BattleReport_Result::UpdateFrame(float dt) {
  GameUI_normalScene::UpdateFrame(dt);
  RunStep(dt);
}

// Finds the button and handler for a key, then runs both through one check, so keys obey the same
// limits as touches. kKeyMain is a second continue key, except where IgnoresReportMainKey rules it
// out. Keys without a usable button do nothing, but are still reported as handled.
bool CGameUI_Scene_BattleReport_Result::OnKeyDown(CUIKeyEvent* event) {
  const int key = event->GetKeyCode();
  GameUI_customBtn* button = nullptr;
  void (CGameUI_Scene_BattleReport_Result::*action)(CCObject*, cocos2d::extension::CCControlEvent) = nullptr;
  if (key == kKeyContinue || (key == kKeyMain && !IgnoresReportMainKey(m_nMode, m_bDead))) {
    button = m_pContinueButton;
    action = &CGameUI_Scene_BattleReport_Result::OnBtnContinue;
  } else if (key == kKeyOffer2) {
    button = m_pOfferButton2;
    action = &CGameUI_Scene_BattleReport_Result::OnBtnBuyOffer2;
  } else if (key == kKeyOffer1) {
    button = m_pOfferButton1;
    action = &CGameUI_Scene_BattleReport_Result::OnBtnBuyOffer1;
  } else if (key == kKeyShare) {
    button = m_pShareButton;
    action = &CGameUI_Scene_BattleReport_Result::OnBtnShare;
  } else if (key == kKeyExit || key == kKeyExitOther) {
    button = m_pExitButton;
    action = &CGameUI_Scene_BattleReport_Result::OnBtnExit;
  }
  if (button != nullptr && IsControlUsable(button)) {
    PlayUISound("ui_click.ogg");
    (this->*action)(button, cocos2d::extension::CCControlEventTouchUpInside);
  }
  return true;
}

// Wider than its name: it also switches the controls of the whole report. Chat, the back button
// and the bar's keys are turned off whatever `enabled` says, and after the enabling calls, so that
// passing true does not bring them back.
void CGameUI_Scene_BattleReport_Result::SetTopBarEnabled(bool enabled) {
  SetNodeControlsEnabled(this, enabled);
  GameUI_normalScene::SetTopBarEnabled(enabled);
  GameUI_playerBar* bar = GameUI_playerBar::sharedPlayerBar();
  bar->SetEnabled(enabled);
  SetChatButtonEnabled(false);
  bar->HideBackButton();
  bar->SetKeysActive(false);
}

void CGameUI_Scene_BattleReport_Result::OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) {
  GameUI_normalScene::OnMsgBoxResult(box, button, tag, jump);
  // Button 1 is the consent to buy. The shop entry is looked up again because the one in TryRevive
  // was local to that call. The purchase is answered in OnBuyDone, which recognises it by
  // kReviveBuyTag.
  if (tag == kBuyReviveBoxTag && button == 1) {
    SMSvrInfo entry;
    CMSvrInfoMng* prices = CMSvrInfoMng::GetSharedInstance();
    CBuyer* buyer = CBuyer::GetSharedInstance();
    if (prices != nullptr && buyer != nullptr &&
        prices->GetMerchInfo(&entry, 5, g_GameSettings.n_FAD_MerchID) == 1) {
      buyer->TryBuyMerchandise(this, &entry, 1, this, kReviveBuyTag, 1, -1);
    }
  } else if (tag == kRateMeBoxTag) {
    OnRateMeResult(button);
  }
  // Set after whichever box and answer, so refusing a purchase does not leave the report waiting.
  m_bReady = true;
}

// The guide calls back with the step just reached, and each branch starts the next: share,
// message, pointer, done. Without a share button there is nothing to point at, so the pointer step
// is marked and sent at once instead of being shown.
void CGameUI_Scene_BattleReport_Result::OnFreshGuide(int step) {
  GameUI_freshGuide* guide = GameUI_freshGuide::GetSharedInstance();
  if (step == kGuideShare) {
    guide->ShowGuideMessage(kGuideShareMessage, this, this);
  } else if (step == kGuideShareMessage) {
    if (m_pShareButton != nullptr) {
      // The report's controls may still be off during the guide, so the button it points at is
      // enabled by itself.
      m_pShareButton->SetEnabled(true);
      const CCSize size = m_pShareButton->getContentSize();
      const CCPoint at = m_pShareButton->getPosition();
      // The pointer stands a fifth of the button's size right of and above its position: 36 and
      // 11.2 for a size of 180 by 56.
      guide->ShowGuidePointer(kGuideSharePointer, this, CCPoint(at.x + size.width / 5, at.y + size.height / 5), 0);
    } else {
      guide->SetGuideStep(kGuideSharePointer);
      guide->SendGuideStep(kGuideSharePointer);
    }
  } else if (step == kGuideSharePointer) {
    // Sharing needs an SNS service, which this build has none of.
    guide->SetGuideStep(kGuideDone);
    guide->SendGuideStep(kGuideDone);
    // The guide is over, so the controls are given back.
    SetTopBarEnabled(true);
  }
}

// A bought revive item is used at once, without a further press. Other purchases keep the report
// open and only refresh the offers.
void CGameUI_Scene_BattleReport_Result::OnBuyDone(int tag, const SMSvrInfo*, int, int, int) {
  if (tag == kReviveBuyTag) {
    UseReviveItem();
    return;  // the report is gone
  }
  RefreshOffers();
}

void CGameUI_Scene_BattleReport_Result::OnBtnShare(CCObject*, cocos2d::extension::CCControlEvent) {
  if (m_pShareButton == nullptr) return;
  m_pShareButton->SetActive(false);
  // While the guide waits on its pointer step, this press counts as the guide's answer and goes no
  // further.
  if (GameUI_freshGuide::GetSharedInstance()->CheckGuideStep(kGuideSharePointer, this)) return;
  GameLog("Waring: the report's share has no SNS service to share to");
}

void CGameUI_Scene_BattleReport_Result::OnBtnContinue(CCObject*, cocos2d::extension::CCControlEvent) {
  // Disabled before the route is taken, so that a second press during the fade cannot leave twice.
  if (m_pContinueButton != nullptr && m_pContinueButton->isVisible()) m_pContinueButton->SetEnabled(false);
  CGameSystem* system = ActiveGameSystem();
  // The running system's mode is passed beside the report's own, as the route depends on both;
  // without a system it is kModeInvalid.
  const int current = system != nullptr ? system->GetGameMode() : CGameSystem::kModeInvalid;
  Leave(GetReportContinueRoute(m_nMode, m_nResult, m_bDead, current));
}

// Unlike Leave, this always ends the battle. Routes other than the three lobbies lead to the cover
// screen. For the real-time lobby the room is left before the lobby is built.
void CGameUI_Scene_BattleReport_Result::OnBtnExit(CCObject*, cocos2d::extension::CCControlEvent) {
  const EReportRoute route = GetReportExitRoute(m_nMode);
  const char* screen = kScreenCover;
  if (route == EReportRoute::kArenaLobby) {
    screen = kScreenLobbyArena;
  } else if (route == EReportRoute::kCampaignLobby) {
    screen = kScreenLobbyCampaign;
  } else if (route == EReportRoute::kRealTimeLobby) {
    GLI_ExitRoom(0);
    screen = kScreenLobbyRealTime;
  }
  CCScene* next = BuildScreen(screen, SScreenArgs());
  if (route == EReportRoute::kCampaignLobby) ReportFightEnd();
  cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
  // Popping to the root and then replacing the root takes the battle's scene off the stack as
  // well, so no later pop can return to it. The battle itself is ended after that.
  director->popToRootScene();
  if (next != nullptr) director->replaceScene(cocos2d::CCTransitionFade::create(kReportSceneFade, next));
  if (CGameSystem* system = ActiveGameSystem()) system->ExitBattle(0);
}

// Cases that end in `return` do not reach ExitBattle below: the revive and the follow-up report
// screens go on with the battle state, and the campaign lobby has its own way out. Cases that end
// in `break` leave the battle here. A new route must pick the right one of the two.
void CGameUI_Scene_BattleReport_Result::Leave(EReportRoute route) {
  SScreenArgs args;
  args.values[0] = m_nMode;
  args.values[1] = m_nResult;
  args.values[2] = m_bDead ? 1 : 0;
  CGameSystem* system = ActiveGameSystem();
  switch (route) {
    case EReportRoute::kRevive:
      TryRevive();
      return;
    case EReportRoute::kCampaignLobby:
      ReturnToLobbyAfterReport(CGameSystem::kModeCampaign);
      return;
    case EReportRoute::kLottery:
      ReplaceScreen(kScreenBattleReportLottery, args, kReportSceneFade);
      return;
    case EReportRoute::kWinnerTab:
      ReplaceScreen(kScreenBattleReportWinner, args, kReportSceneFade);
      return;
    case EReportRoute::kCoopChart:
      // The cooperation chart gets 0 in the place where the other report screens get the dead
      // flag.
      args.values[2] = 0;
      ReplaceScreen(kScreenBattleReportChartCoop, args, kReportSceneFade);
      return;
    // The ways out of the battle replace the whole stack: the battle's scene
    // at its root would otherwise be there to go back to.
    case EReportRoute::kArenaLobby:
      ReplaceRootScreen(kScreenLobbyArena, SScreenArgs(), kReportSceneFade);
      break;
    case EReportRoute::kRealTimeLobby:
      ReplaceRootScreen(kScreenLobbyRealTime, SScreenArgs(), kReportSceneFade);
      break;
    case EReportRoute::kCoverOrOffline:
      // With a network the player goes to the cover screen, without one to the offline lobby.
      ReplaceRootScreen(GameUI_normalScene::GetNetworkStatus() != 0 ? kScreenCover : kScreenLobbyOffline,
                        SScreenArgs(), kReportSceneFade);
      break;
  }
  if (system != nullptr) system->ExitBattle(0);
}

// An owned item is used straight away without asking. Otherwise a box shows the price, and the
// revive goes on through OnMsgBoxResult, the buyer and OnBuyDone.
void CGameUI_Scene_BattleReport_Result::TryRevive() {
  if (GLI_GetPlayerSave() == nullptr) return;
  if (ResultReviveItemCount() > 0) {
    UseReviveItem();
    return;
  }
  SMSvrInfo entry;
  CMSvrInfoMng* prices = CMSvrInfoMng::GetSharedInstance();
  if (prices == nullptr || prices->GetMerchInfo(&entry, 5, g_GameSettings.n_FAD_MerchID) != 1) {
    GameLog("Waring: the revive item %d is not in the shop's list", g_GameSettings.n_FAD_MerchID);
    return;
  }
  // The price the buyer will charge.
  CGameUI_messagebox::MessageBoxBuyWithIcon(this, kBuyReviveBoxTag, this,
                                            GetUITextByKey("GAME_UI_VIGOUR_LAB_ARE_YOU_SURE").c_str(),
                                            GetUITextByKey("GAME_UI_REPORT_MSG_BUY_FAD").c_str(),
                                            entry.GetPointPrice(), false, nullptr, 0, "GameUI_components_FAD_0.png");
}

void CGameUI_Scene_BattleReport_Result::UseReviveItem() {
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr) return;
  // Marks one item as used up on the save's entry instead of removing the entry.
  if (SWebSaveItemInfo* item = mine->FindUsablePropByMerchandise(g_GameSettings.n_FAD_MerchID)) item->AddUsed(1);
  const float s = GetUIScale();
  CGameUI_popMessage::ShowPopMessage(GetUITextByKey("GAME_UI_REPORT_BTN_REVIVE").c_str(), this, 0,
                                     kResultToastSeconds, CCSize(480 * s, 160 * s), nullptr, nullptr, 0, 0, 0, 0);
  // The player is revived before the battle resumes, so the game does not run on with a dead one.
  // ReturnToBattle takes this screen away and has to stay the last call.
  RevivePlayerInPlace();
  ReturnToBattle();
}

// The report lies on top of the battle's scene, so one pop uncovers it. This is also the action
// given to the player bar, so it must work without the revive before it.
void CGameUI_Scene_BattleReport_Result::ReturnToBattle() {
  ResumeGame();
  cocos2d::CCDirector::sharedDirector()->popScene();
  PlayBackgroundMusic(kResultMusicNone);
}
