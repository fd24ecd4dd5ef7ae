// The loading scene's construction, layout and the mode information.
#include "screens/shell/CGameUI_Scene_Loading.h"

#include <algorithm>
#include <cstdlib>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/functions/SoundFunctions.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/tables/levels/LevelTableReaders.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "UI/src/input/UIKeyInput.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/room/records/RoomValueSets.h"
#include "net/room/records/SRoomInfo.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/CCSpriteUrl.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/rooms/SnsSwitch.h"

using namespace cocos2d;

namespace {

// Builds the loading layer and fills it with the level's mode, rules, picture and tip. scene()
// stores the level id only after create() has run init(), so init() lays out just the parts that
// need no level. onEnter() then reads the level's row into m_LevelInfo, and BuildModeInfo() adds
// everything that depends on it. Rule lines share m_vecRuleLabels, whose size gives the next free
// row. Both bottom buttons start inactive and wait for the flow to turn them on.
constexpr int kArenaFirst = CGameSystem::kModeArenaChallenge;
constexpr int kArenaLast = CGameSystem::kModeArenaCooperation;

// Both ends count, so the arena modes have to stay one unbroken range of numbers.
bool IsArenaMode(int mode) { return mode >= kArenaFirst && mode <= kArenaLast; }

// The language's text of a key made from a pattern and a number.
std::string NumberedText(const char* pattern, int number) {
  // The number picks the key and is not put into the text: 101 with "GAME_UI_GLOBAL_GAMEMODE_%d"
  // looks up "GAME_UI_GLOBAL_GAMEMODE_101".
  std::string key;
  CheckedFormat(&key, pattern, {number});
  return GetUITextByKey(key.c_str());
}

// The language's format with one or two numbers; the format is data, so it
// goes through the checked formatter.
std::string FormatText(const char* key, std::initializer_list<CFormatArg> args) {
  std::string out;
  // A translation whose placeholders do not match the values is logged and gives an empty text, so
  // a rule line made from it still takes its row.
  if (CheckedFormat(&out, GetUITextByKey(key).c_str(), args)) return out;
  GameLog("Warning: text %s does not fit its values", key);
  return std::string();
}

}  // namespace

// Showing() finds the layer by this tag, so it is set before the layer can join a scene.
CGameUI_Scene_Loading::CGameUI_Scene_Loading() { setTag(kNodeTag); }

CGameUI_Scene_Loading::~CGameUI_Scene_Loading() = default;

CGameUI_Scene_Loading* CGameUI_Scene_Loading::create() {
  auto* layer = new CGameUI_Scene_Loading();
  // A layer that fails init() is not yet in the autorelease pool, so it is deleted directly. After
  // autorelease() the pool owns that reference, and the scene keeps the layer alive through
  // addChild().
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

CCScene* CGameUI_Scene_Loading::scene(int levelId, uint8_t openedByProtectorChoice) {
  CCScene* scene = CCScene::create();
  if (scene == nullptr) return nullptr;
  CGameUI_Scene_Loading* layer = create();
  if (layer == nullptr) return scene;
  layer->m_nLevelID = levelId;
  layer->m_bOpenedByProtectorChoice = openedByProtectorChoice != 0;
  scene->addChild(layer);
  // The flow reads the mode back from the game system and not from m_LevelInfo, so it has to be
  // set here, before the scene runs and loads its level.
  if (CGameSystem* system = ActiveGameSystem()) system->SetGameMode(GetLevelGameMode(RecordTables(), levelId));
  return scene;
}

CGameUI_Scene_Loading* CGameUI_Scene_Loading::Showing() {
  CCScene* running = CCDirector::sharedDirector()->getRunningScene();
  if (running == nullptr) return nullptr;
  // The tag is a plain number that another scene's child may also carry; the cast turns such a
  // node into null.
  return dynamic_cast<CGameUI_Scene_Loading*>(running->getChildByTag(kNodeTag));
}

bool CGameUI_Scene_Loading::init() {
  if (!CGameUI_SceneBase::init()) return false;
  m_bLeaving = false;
  m_bLevelLoaded = false;
  const CCSize win = GetLandscapeWinSize();
  const float s = GetUIScale();

  // A picture that cannot be made is left out and the screen is built without it. The background
  // lies at depth 0, under the frame and content layers at 2 and the buttons and tip at 10 and
  // above.
  if (CCSprite* background = CreateUIPicture("bg", "GameUI_bg_normalBg.png")) {
    ScaleNodeToSize(background, win);
    background->setAnchorPoint(CCPoint(0, 0));
    background->setPosition(CCPoint(0, 0));
    addChild(background, 0);
  }

  m_pFrameLayer = CCLayer::create();
  addChild(m_pFrameLayer, 2);
  if (CCSprite* bar = CreateUIPicture("frame", "GameUI_frame_playerBar_2.png")) {
    ScaleNodeToSize(bar, CCSize(win.width, 60 * s));
    bar->setAnchorPoint(CCPoint(0, 1));
    bar->setPosition(CCPoint(0, win.height));
    m_pFrameLayer->addChild(bar, 0);
  }
  // Kept in a member because BuildModeInfo() swaps this neutral frame for the one of the level's
  // mode.
  m_pTitleFrame = CreateUIPicture("frame", "GameUI_frame_dialogTitle_0.png");
  if (m_pTitleFrame != nullptr) {
    ScaleNodeToSize(m_pTitleFrame, CCSize(360 * s, 50 * s));
    m_pTitleFrame->setPosition(CCPoint(win.width / 2, win.height - 30 * s));
    m_pFrameLayer->addChild(m_pTitleFrame, 1);
  }
  // The text is a placeholder until BuildModeInfo() sets the mode's name, since the level is not
  // known yet.
  m_pTitleLabel = CreateUILabel("Dialog Title", 4, GetUIFontSize(4));
  m_pTitleLabel->setPosition(CCPoint(win.width / 2, win.height - 30 * s));
  m_pFrameLayer->addChild(m_pTitleLabel, 2);

  // The content area: below the title bar, above the bottom row.
  m_pContentLayer = CCLayer::create();
  // The 70 units are the 60 of the title bar and a gap of 10. A window 640 high at scale 1 gives a
  // content height of 570, and the picture and rule lines are measured down from that edge.
  m_pContentLayer->setContentSize(CCSize(win.width, win.height - 70 * s));
  m_pContentLayer->setPosition(CCPoint(0, 0));
  addChild(m_pContentLayer, 2);

  // The last numbers are the controller key, the distance from the right edge and the depth. The
  // button is 200 wide and starts 20 from the edge, so the share button at 240 leaves a gap of 20
  // between them.
  m_pContinueBtn = AddBottomButton("GAME_UI_LOADING_CONTINUE",
                                   cccontrol_selector(CGameUI_Scene_Loading::OnContinue), 9010, 20 * s, 10);
  // Sharing is offered only while the build's social networks are on.
  if (!IsSnsDisabled()) {
    m_pShareBtn = AddBottomButton("GAME_UI_REPORT_BTN_SHARE", cccontrol_selector(CGameUI_Scene_Loading::OnShare),
                                  9020, 240 * s, 11);
  }

  // The label sits in the same corner as the continue button, so the flow hides it before it turns
  // that button on.
  m_pLoadingLabel = CreateUILabel(GetUITextByKey("GAME_UI_LOADING_LOADING").c_str(), 3, GetUIFontSize(3));
  m_pLoadingLabel->setAnchorPoint(CCPoint(1, 0));
  m_pLoadingLabel->setPosition(CCPoint(win.width - 30 * s, 20 * s));
  m_pLoadingLabel->setVisible(false);
  m_pContentLayer->addChild(m_pLoadingLabel, 10);

  // The fixed box makes a long tip wrap instead of running across the bottom row.
  m_pTipLabel = CCLabelTTF::create(GetRandomLoadingTip().c_str(), CCSize(win.width - 300 * s, 80 * s),
                                   kCCTextAlignmentLeft, GetUIFontName(0), GetUIFontSize(0));
  if (m_pTipLabel != nullptr) {
    m_pTipLabel->setAnchorPoint(CCPoint(0, 0));
    m_pTipLabel->setPosition(CCPoint(20 * s, 5 * s));
    addChild(m_pTipLabel, 10);
  }

  m_bReadyToEnter = false;
  m_bReplyArrived = false;
  return true;
}

std::string CGameUI_Scene_Loading::GetRandomLoadingTip() {
  // The product is taken in double because 35 times a large rand() could overflow an int. A value
  // at half of RAND_MAX gives 17; only RAND_MAX itself gives 35, one past the last tip, and that
  // is folded back to 0.
  int index = static_cast<int>(static_cast<double>(std::rand()) * kTipCount / RAND_MAX);
  if (index >= kTipCount) index = 0;
  std::string key;
  // Two lookups: the first text is itself the pattern of the tip's key, the second is the tip.
  CheckedFormat(&key, GetUITextByKey("GAME_UI_LOADING_TIPS_FMT").c_str(), {index});
  return GetUITextByKey(key.c_str());
}

std::string CGameUI_Scene_Loading::GetRandomLoadingPicUrl() {
  IGamePlatformBridge* platform = g_GameNeighbours.platform;
  const char* format = platform != nullptr ? platform->GetLoadingPicUrlFormat() : "";
  // Without a platform, or with a null or empty format, the address is empty and the picture is
  // made with the local default alone.
  if (format == nullptr || format[0] == '\0') return std::string();
  int low = g_GameSettings.n_LoadingPicIndexMin;
  int high = g_GameSettings.n_LoadingPicIndexMax;
  // The range comes from settings and may be given in either order.
  if (high < low) std::swap(low, high);
  // Both ends can be drawn, hence the 1: 3 to 7 gives a span of 5, and a half-way rand() gives 3 +
  // 2 = 5. RAND_MAX would give 8, which falls back to 3. The subtraction is done in double so that
  // a wide range cannot overflow.
  const double span = static_cast<double>(high) - low + 1;
  int index = low + static_cast<int>(static_cast<double>(std::rand()) * span / RAND_MAX);
  if (index > high) index = low;
  std::string url;
  CheckedFormat(&url, format, {index});
  return url;
}

// Zero and negative values mean no limit. 120 seconds uses the minutes-only text with 2, and 125
// uses the longer one with 2 and 5.
std::string CGameUI_Scene_Loading::FormatTimeLimit(int seconds) {
  if (seconds < 1) return GetUITextByKey("GAME_UI_LOADING_LAB_TIME_NONE");
  const int minutes = seconds / 60;
  const int rest = seconds % 60;
  if (rest == 0) return FormatText("GAME_UI_LOADING_LAB_TIME_LIMIT_M", {minutes});
  return FormatText("GAME_UI_LOADING_LAB_TIME_LIMIT", {minutes, rest});
}

void CGameUI_Scene_Loading::onEnter() {
  // Has to come before BuildModeInfo(), which takes everything from m_LevelInfo. A missing row is
  // only logged and the scene goes on with what the structure holds.
  if (FillLevelInfoDesc(RecordTables(), m_nLevelID, &m_LevelInfo) != kTableOk) {
    GameLog("Warning: the loading scene has no row of level %d", m_nLevelID);
  }
  CGameUI_SceneBase::onEnter();
  ResetTriggerStates();
  BuildModeInfo();
  PlayBackgroundMusic(2);
  // The buttons stay inactive until AfterLevelLoaded(), so that neither can be used while the
  // level is still to load.
  if (m_pContinueBtn != nullptr) m_pContinueBtn->SetActive(false);
  if (m_pShareBtn != nullptr) m_pShareBtn->SetActive(false);
  m_pLoadingLabel->setVisible(true);
}

void CGameUI_Scene_Loading::AddRuleLine(const std::string& text) {
  const float s = GetUIScale();
  CCLabelTTF* label = CreateUILabel(text.c_str(), 0, GetUIFontSize(1));
  label->setAnchorPoint(CCPoint(0, 1));
  // Rows are 28 units apart, counted from the labels already in the list. With a content height of
  // 570 at scale 1 the first row is at 570 - 370 - 20 = 180, the next at 152, then 124. Hidden
  // lines are in the list too and keep their row.
  const float top = m_pContentLayer->getContentSize().height - kPictureHeight * s - 20 * s;
  label->setPosition(CCPoint(40 * s, top - 28 * s * static_cast<float>(m_vecRuleLabels.size())));
  m_pContentLayer->addChild(label, 10);
  m_vecRuleLabels.push_back(label);
}

void CGameUI_Scene_Loading::BuildModeInfo() {
  const int mode = m_LevelInfo.m_eGameMode;
  const int battle = m_LevelInfo.m_nCompetitionMode;
  const float s = GetUIScale();
  const CCSize area = m_pContentLayer->getContentSize();

  // The two lists share no mode, so the order of the tests does not matter; a mode in neither
  // keeps the neutral frame.
  const char* frame = "GameUI_frame_dialogTitle_0.png";
  if (mode == 101 || mode == 203) frame = "GameUI_frame_dialogTitle_3.png";
  if (mode == 201 || mode == 202 || mode == 301 || mode == 302) frame = "GameUI_frame_dialogTitle_1.png";
  if (m_pTitleFrame != nullptr) {
    // The bounding box has the scale applied, so the new frame gets the size seen on screen
    // whatever its own pixel size. The old frame is removed only once the new one exists, and its
    // size and position are read before that.
    const CCSize shown(m_pTitleFrame->boundingBox().size);
    CCSprite* replaced = CreateUIPicture("frame", frame);
    if (replaced != nullptr) {
      ScaleNodeToSize(replaced, shown);
      replaced->setPosition(m_pTitleFrame->getPosition());
      m_pFrameLayer->removeChild(m_pTitleFrame, true);
      m_pFrameLayer->addChild(replaced, 1);
      m_pTitleFrame = replaced;
    }
  }

  // The arena requests need their map and defender before the level load sends them.
  PrepareArenaRequests(mode);

  m_pTitleLabel->setString(mode == 0 && battle == 0 ? " " : NumberedText("GAME_UI_GLOBAL_GAMEMODE_%d", mode).c_str());

  const std::string pictureUrl = GetRandomLoadingPicUrl();
  m_pLoadingPicture = CCSpriteUrl::create(CheckImageFile("bg", "GameUI_bg_DefaultLoading.jpg").c_str(),
                                          pictureUrl.c_str(), 10);
  if (m_pLoadingPicture != nullptr) {
    ScaleNodeToSize(m_pLoadingPicture, CCSize(kPictureWidth * s, kPictureHeight * s));
    // With the anchor in force the picture hangs by the middle of its top edge from the top of the
    // content area.
    m_pLoadingPicture->ignoreAnchorPointForPosition(false);
    m_pLoadingPicture->setAnchorPoint(CCPoint(0.5f, 1));
    m_pLoadingPicture->setPosition(CCPoint(area.width / 2, area.height));
    m_pContentLayer->addChild(m_pLoadingPicture, 10);
  }

  const bool arena = IsArenaMode(mode);
  // Arena levels keep their score and time limits in columns of their own. The time is cut to
  // whole seconds: 90.5 becomes 90 and is shown as 1 minute 30.
  const int scoreLimit = arena ? m_LevelInfo.m_nColumn30 : m_LevelInfo.m_nColumn23;
  const int timeLimit = static_cast<int>(arena ? m_LevelInfo.m_fArenaTimeLimit : m_LevelInfo.m_fTimeLimit);
  // Mode 0 with a non-zero battle mode borrows the icon and description of mode 101; the title
  // above still uses the level's own mode.
  const int shownMode = mode == 0 && battle != 0 ? 101 : mode;
  const bool described = shownMode == 0 || shownMode == 101;
  // A limit below 1 adds no line, so the time limit moves up into the first row.
  if (scoreLimit >= 1) {
    AddRuleLine(FormatText("GAME_UI_LOADING_LAB_SCORE_LIMIT", {scoreLimit}));
    m_vecRuleLabels.back()->setVisible(!described);
  }
  AddRuleLine(FormatTimeLimit(timeLimit));
  // In described modes the description takes the place of the first rule row, so the rule lines
  // are made but hidden to keep them from overlapping it.
  m_vecRuleLabels.back()->setVisible(!described);
  // None of these modes is a described one, so the two lines never need hiding. The settings are
  // the room's, not the level's.
  if (mode == 201 || mode == 202 || mode == 301) {
    const uint16_t flags = g_RoomInfo.m_uFlags;
    AddRuleLine(GetUITextByKey((flags & kRoomFlagTeamBalance) != 0 ? "GAME_UI_LOADING_LAB_AUTO_BALANCE_ON"
                                                                   : "GAME_UI_LOADING_LAB_AUTO_BALANCE_OFF"));
    AddRuleLine(GetUITextByKey((flags & kRoomFlagAimAssist) != 0 ? "GAME_UI_LOADING_LAB_AUTO_AIM_ON"
                                                                 : "GAME_UI_LOADING_LAB_AUTO_AIM_OFF"));
  }

  // The mode's icon and name, and the level's picture and name, on the
  // right of the rule panel.
  const float rowTop = area.height - kPictureHeight * s - 20 * s;
  // Built from the shown mode: mode 0 with battle mode 2 asks for "GameUI_icon_model_101_2.png".
  // The row's top is the same sum as in AddRuleLine(), which keeps both columns level; change them
  // together.
  std::string icon;
  CheckedFormat(&icon, "GameUI_icon_model_%d_%d.png", {shownMode, battle});
  if (CCSprite* modeIcon = CreateUIPicture("icon", icon.c_str())) {
    ScaleNodeToSize(modeIcon, CCSize(48 * s, 48 * s));
    modeIcon->setAnchorPoint(CCPoint(0, 1));
    modeIcon->setPosition(CCPoint(area.width / 2, rowTop));
    m_pContentLayer->addChild(modeIcon, 10);
  }
  CCLabelTTF* battleName =
      CreateUILabel(NumberedText("GAME_UI_GLOBAL_BATTLEMODE_%d", battle).c_str(), 0, GetUIFontSize(1));
  battleName->setAnchorPoint(CCPoint(0, 1));
  // 56 is the icon's 48 and a gap of 8; the level's picture and name use the same step downwards
  // for their row.
  battleName->setPosition(CCPoint(area.width / 2 + 56 * s, rowTop));
  m_pContentLayer->addChild(battleName, 10);

  char levelIcon[128] = "";
  // A negative result or an empty name leaves the picture out; the level's name keeps its place
  // either way.
  if (MakeIconFilename(RecordTables(), levelIcon, sizeof levelIcon, m_LevelInfo.m_nIconId) >= 0 &&
      levelIcon[0] != '\0') {
    if (CCSprite* picture = CreateUIPicture("icon", levelIcon)) {
      ScaleNodeToSize(picture, CCSize(48 * s, 48 * s));
      picture->setAnchorPoint(CCPoint(0, 1));
      picture->setPosition(CCPoint(area.width / 2, rowTop - 56 * s));
      m_pContentLayer->addChild(picture, 10);
    }
  }
  char levelName[CUITexts::kBufferSize] = "";
  GetUIText(levelName, sizeof levelName, m_LevelInfo.m_nNameTextId, 0);
  CCLabelTTF* nameLabel = CreateUILabel(levelName, 0, GetUIFontSize(1));
  nameLabel->setAnchorPoint(CCPoint(0, 1));
  nameLabel->setPosition(CCPoint(area.width / 2 + 56 * s, rowTop - 56 * s));
  m_pContentLayer->addChild(nameLabel, 10);

  if (described) {
    CCLabelTTF* description =
        CCLabelTTF::create(NumberedText("GAME_UI_GLOBAL_BATTLEMODE_DESC_%d", battle).c_str(),
                           CCSize(area.width / 2 - 60 * s, 100 * s), kCCTextAlignmentLeft, GetUIFontName(0),
                           GetUIFontSize(0));
    if (description != nullptr) {
      description->setAnchorPoint(CCPoint(0, 1));
      description->setPosition(CCPoint(40 * s, rowTop));
      m_pContentLayer->addChild(description, 10);
    }
  }
}

GameUI_customBtn* CGameUI_Scene_Loading::AddBottomButton(const char* textKey,
                                                         extension::SEL_CCControlHandler action, int keyCode,
                                                         float fromRight, int zOrder) {
  const float s = GetUIScale();
  const CCSize win = GetLandscapeWinSize();
  const std::string caption = GetUITextByKey(textKey);
  GameUI_customBtn* button =
      GameUI_customBtn::create(caption.c_str(), "GameUI_components_primaryBtn_0.png",
                               "GameUI_components_primaryBtn_1.png", this, action, CCSize(200 * s, 60 * s));
  if (button == nullptr) return nullptr;
  // The lower right corner is the anchor, so fromRight is measured to the button's right edge.
  // Callers must accept null when the button cannot be made.
  button->setAnchorPoint(CCPoint(1, 0));
  button->setPosition(CCPoint(win.width - fromRight, 10 * s));
  addChild(button, zOrder);
  button->SetActive(false);
  // This only draws the key's icon. The press is handled in OnKeyDown() by the same number, so the
  // two have to change together.
  if (IUIKit* kit = GetUIKit()) {
    kit->CreateGamepadKeyIcon(keyCode, button, CCPoint(4 * s, 30 * s), CCPoint(0, 0.5f), CCSize(32 * s, 32 * s), 0,
                              nullptr);
  }
  return button;
}
