/*
 * Fills and runs the support dialog: it looks up the server's offers for combo strikes and UAVs,
 * lays out a call button for each, and keeps the boost times and the pops current. The mode set by
 * scene() must be in place before onEnter, which reads it to decide whether the strikes are laid
 * out. Per-frame updates fetch the player's online record afresh and rewrite a label when its
 * shown value changes. The open-dialog pointer and the shared battle UI state announce the dialog;
 * onExit clears both and resumes a battle that can be paused.
 */
#include "UI/src/scene/CGameUI_Dialog_MillitarySupport.h"

#include <cstdio>

#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IGameServerRequests.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "UI/src/scene/CCallButton.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/scene/CCTransitionFade.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "cocos2d/textures/CCTextureCache.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"

using namespace cocos2d;

namespace {

// The server's merchandise classes of support units and combo strikes.
constexpr int32_t kClassUAV = 10;
constexpr int32_t kClassComboRewards = 6;
constexpr float kScreenFade = 0.5f;
const ccColor3B kBoostColour = {255, 200, 50};

// Not owned. It is set once the opening transition has finished and cleared in onExit, so during
// the fade GetOpenDialog() still gives null.
CGameUI_Dialog_MillitarySupport* g_pOpenDialog = nullptr;

struct SBoostLook {
  const char* normal;
  const char* pressed;
  const char* descriptionKey;
};
// Indexed by EBoost, so the rows must keep the enum's order.
const SBoostLook kBoostLooks[3] = {
    {"GameUI_components_ComboDec_0.png", "GameUI_components_ComboDec_1.png", "GAME_UI_MILITARY_SUPPORT_LAB_COMBO_SUB"},
    {"GameUI_components_TeamCombo_0.png", "GameUI_components_TeamCombo_1.png",
     "GAME_UI_MILITARY_SUPPORT_LAB_COMBO_TEAM"},
    {"GameUI_components_UAV_CD_0.png", "GameUI_components_UAV_CD_1.png", "GAME_UI_MILITARY_SUPPORT_LAB_UAV_PRODUCT"},
};

int32_t BoostMerchandise(int boost) {
  switch (boost) {
    case CGameUI_Dialog_MillitarySupport::kBoostComboDec:
      return g_GameSettings.n_ComboDec_MerchID;
    case CGameUI_Dialog_MillitarySupport::kBoostTeamCombo:
      return g_GameSettings.n_TeamCombo_MerchID;
    default:
      return g_GameSettings.n_UAV_CD_MerchID;
  }
}

// Null while there is no store, so callers test it at each use; the pointer is not kept between
// frames.
SWebSavePlayerData* MyRecord() {
  CWebSaveSystem* store = GetWebSaveSystem();
  return store != nullptr ? store->GetMyOnlinePlayerDataPtr() : nullptr;
}

// The UI key of each call button, kind 0 then kind 1, type order.
const int kComboKeys[4] = {9002, 9004, 9006, 9000};
const int kUAVKeys[4] = {9021, 9011, 9010, 9020};

// Gives null when the label cannot be made; callers that store the result keep that null and the
// refresh code skips it. The parent owns the label, so a stored pointer is good only while the
// label stays in the frame.
CCLabelTTF* AddLeftLabel(CCNode* parent, const char* text, const CCPoint& position, const ccColor3B& colour) {
  CCLabelTTF* label = CCLabelTTF::create(text, GetUIFontName(1), GetUIFontSize(1));
  if (label == nullptr) return nullptr;
  label->setAnchorPoint(CCPoint(0, 0));
  label->setHorizontalAlignment(kCCTextAlignmentLeft);
  label->setPosition(position);
  label->setColor(colour);
  parent->addChild(label, 3);
  return label;
}

}  // namespace

// The mode goes in before the dialog joins the scene, because onEnter needs it to choose the
// buttons.
CCScene* CGameUI_Dialog_MillitarySupport::scene(int mode) {
  CCScene* scene = CCScene::create();
  if (scene == nullptr) return nullptr;
  if (CGameUI_Dialog_MillitarySupport* dialog = create()) {
    dialog->SetGameMode(mode);
    scene->addChild(dialog);
  }
  return scene;
}

// The result is autoreleased, so a caller must add it to a parent or retain it to keep it.
CGameUI_Dialog_MillitarySupport* CGameUI_Dialog_MillitarySupport::create() {
  auto* dialog = new CGameUI_Dialog_MillitarySupport();
  if (!dialog->init()) {
    delete dialog;
    return nullptr;
  }
  dialog->autorelease();
  return dialog;
}

void CGameUI_Dialog_MillitarySupport::Register() {
  RegisterScreenBuilder(kScreenMilitarySupport, [](const SScreenArgs& args) { return scene(args.values[0]); });
}

CGameUI_Dialog_MillitarySupport* CGameUI_Dialog_MillitarySupport::GetOpenDialog() { return g_pOpenDialog; }

bool CGameUI_Dialog_MillitarySupport::init() {
  if (!BuildDialog(0)) return false;
  setTag(kTag);
  if (auto* ornament = dynamic_cast<CCSprite*>(m_pTitleOrnament)) {
    if (CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(
            CheckImageFile("frame", "GameUI_frame_dialogTitle_0.png").c_str())) {
      ornament->setTexture(texture);
    }
  }
  if (m_pTitleLabel != nullptr) m_pTitleLabel->setString(GetUITextByKey("GAME_UI_MILITARY_SUPPORT_TITLE").c_str());
  return true;
}

// Stores an offer only when its lookup succeeds, so a failed one leaves the earlier entry, or the
// default one, in place. onEnter calls this before it hands the entries to the buttons' Setup.
void CGameUI_Dialog_MillitarySupport::InitMSInfos() {
  IGameServerRequests* cache = g_GameNeighbours.serverRequests;
  const SWebSavePlayerData* mine = MyRecord();
  if (cache != nullptr && mine != nullptr) {
    for (int i = 0; i < 4; ++i) {
      // Without a licence the level's id is out of range and nothing is found.
      const int32_t id = GetSupportLevelValue(i, mine->GetLicenceLevel(i));
      SMSvrInfo info;
      if (id > 0 && cache->GetMerchInfo(&info, kClassUAV, id)) m_aUAVInfo[i] = info;
    }
  } else {
    GameLog(
        "Waring: in CGameUI_Dialog_MillitarySupport::InitMSInfos(), "
        "CMSvrInfoMng::GetSharedInstance()->IsReady(ENUM_MERCHANDISE_CLASS_UAV) = false!");
  }
  if (cache != nullptr) {
    for (int i = 0; i < 4; ++i) {
      SMSvrInfo info;
      if (cache->GetMerchInfo(&info, kClassComboRewards, g_GameSettings.n_CS_MerchID[i])) m_aComboInfo[i] = info;
    }
  } else {
    GameLog(
        "Waring: in CGameUI_Dialog_MillitarySupport::InitMSInfos(), "
        "CMSvrInfoMng::GetSharedInstance()->IsReady(ENUM_MERCHANDISE_CLASS_COMBO_REWARDS) = false!");
  }
}

// x is the left edge of the 32-unit icon; both texts start 36 units from it, which leaves a gap of
// 4. The labels begin blank and get their text from RefreshBoost.
void CGameUI_Dialog_MillitarySupport::AddBoost(int boost, float x) {
  CCNode* frame = GetContentLayer();
  const float s = GetUIScale();
  const float top = frame->getContentSize().height;
  const SBoostLook& look = kBoostLooks[boost];
  if (GameUI_imgBtn* button = GameUI_imgBtn::create(
          look.normal, look.pressed, this,
          static_cast<extension::SEL_CCControlHandler>(&CGameUI_Dialog_MillitarySupport::OnBoostButton),
          CCSize(32 * s, 32 * s))) {
    button->setAnchorPoint(CCPoint(0, 0));
    button->setPosition(CCPoint(x, top - 42 * s));
    frame->addChild(button, 3);
  }
  m_apBoostTime[boost] = AddLeftLabel(frame, " ", CCPoint(x + 36 * s, top - 22 * s), kBoostColour);
  m_apBoostText[boost] = AddLeftLabel(frame, " ", CCPoint(x + 36 * s, top - 38 * s), kBoostColour);
}

void CGameUI_Dialog_MillitarySupport::onEnter() {
  CGameUI_Dialog_normalDialog::onEnter();
  InitMSInfos();
  CCNode* frame = GetContentLayer();
  // onEnter runs again on return from the boost shop, which is pushed over this scene. The first
  // UAV button serves as the mark because UAV buttons are made in every mode, the strikes only in
  // some.
  if (frame == nullptr || m_apUAV[0] != nullptr) return;  // built once
  const float s = GetUIScale();
  const CCSize f = frame->getContentSize();
  const bool combos = HasComboStrikes(m_nGameMode);

  if (CCSprite* strip = CreateUIPicture("frame", "GameUI_frame_level_icon_split_line_4.png")) {
    ScaleNodeToSize(strip, CCSize(898 * s, 52 * s));
    strip->setAnchorPoint(CCPoint(0, 0));
    strip->setPosition(CCPoint(f.width / 2 - 449 * s, f.height - 42 * s));
    frame->addChild(strip, 0);
  }
  if (combos) {
    AddBoost(kBoostComboDec, 0.15f * f.width);
    AddBoost(kBoostTeamCombo, 0.35f * f.width);
  }
  AddBoost(kBoostUAV, 0.55f * f.width);

  AddLeftLabel(frame, GetUITextByKey("GAME_UI_UAV_LAB_MY_POPS").c_str(), CCPoint(0.75f * f.width, f.height - 22 * s),
               ccc3(255, 255, 255));
  if (CCSprite* icon = CreateUIPicture("icon", "GameUI_icon_pop.png")) {
    ScaleNodeToSize(icon, CCSize(22 * s, 22 * s));
    icon->setAnchorPoint(CCPoint(0, 0));
    icon->setPosition(CCPoint(f.width / 2 + 417 * s, f.height - 42 * s));
    frame->addChild(icon, 4);
  }
  m_pPops = AddLeftLabel(frame, " ", CCPoint(f.width / 2 + 417 * s, f.height - 38 * s), ccc3(250, 150, 50));
  // Anchored at its right end, the number grows leftward from the icon's left edge and does not
  // run under the icon.
  if (m_pPops != nullptr) {
    m_pPops->setAnchorPoint(CCPoint(1, 0));
    m_pPops->setHorizontalAlignment(kCCTextAlignmentRight);
  }

  // Two blocks of two by two, strikes left of the centre, UAVs right of it.
  const CCSize cell(210 * s, 220 * s);
  // Offsets by type, before scaling: both blocks start at the outer upper cell, go down, then
  // inward, then up. Columns are 220 apart for cells 210 wide and rows 230 apart for cells 220
  // high, so 10 stays free between neighbours. rowY is measured down from the top, so 264 is the
  // upper row.
  const float comboX[4] = {-449, -449, -229, -229};
  const float uavX[4] = {239, 239, 19, 19};
  const float rowY[4] = {264, 494, 494, 264};
  for (int type = 0; type < 4; ++type) {
    const float y = f.height - rowY[type] * s;
    if (combos) {
      m_apCombo[type] = CCallButton::create();
      m_apCombo[type]->Setup(HasGamepad(), m_aComboInfo[type], m_nGameMode, cell, f.width / 2 + comboX[type] * s, y,
                             frame, CCallButton::kComboStrike, type, &CCallButton::onComboStrike);
    }
    m_apUAV[type] = CCallButton::create();
    m_apUAV[type]->Setup(HasGamepad(), m_aUAVInfo[type], m_nGameMode, cell, f.width / 2 + uavX[type] * s, y, frame,
                         CCallButton::kUAV, type, &CCallButton::onDeployUAV);
  }
}

void CGameUI_Dialog_MillitarySupport::onEnterTransitionDidFinish() {
  CGameUI_Dialog_normalDialog::onEnterTransitionDidFinish();
  BattleUIState().supportDialogOpen = true;
  g_pOpenDialog = this;
}

void CGameUI_Dialog_MillitarySupport::onExit() {
  CGameUI_Dialog_normalDialog::onExit();
  // Real-time battles are never paused.
  if (m_nGameMode != 301 && m_nGameMode != 302) {
    if (CGameSystem* game = GameSystem()) game->Resume();
  }
  SBattleUIState& state = BattleUIState();
  state.supportDialogOpen = false;
  state.supportDialogRequested = false;
  // Leaves the pointer alone if another dialog has taken it meanwhile.
  if (g_pOpenDialog == this) g_pOpenDialog = nullptr;
}

void CGameUI_Dialog_MillitarySupport::UpdateFrame(float dt) {
  CGameUI_Dialog_normalDialog::UpdateFrame(dt);
  RefreshBoostTimes();
  RefreshCallButtons();
}

// 90061 seconds give 1 day and, from the 3661 left over, 2 hours. The rounding does not carry into
// the days: 86399 seconds read 0 days and 24 hours.
void CGameUI_Dialog_MillitarySupport::SplitBoostTime(int32_t seconds, int32_t* days, int32_t* hours) {
  const int32_t rest = seconds % 86400;
  *days = seconds / 86400;
  // A started hour counts as a whole one.
  *hours = rest / 3600 + (rest % 3600 > 0 ? 1 : 0);
}

void CGameUI_Dialog_MillitarySupport::RefreshBoost(int boost) {
  CCLabelTTF* time = m_apBoostTime[boost];
  CCLabelTTF* text = m_apBoostText[boost];
  const SWebSavePlayerData* mine = MyRecord();
  if (time == nullptr || text == nullptr || mine == nullptr) return;
  const int32_t seconds = mine->GetItemCount(BoostMerchandise(boost));
  int32_t days = 0;
  int32_t hours = 0;
  SplitBoostTime(seconds, &days, &hours);
  // Compares what would be shown, not the seconds, so the text is rebuilt about once an hour. The
  // colour relies on this too: going from 1 second to 0 takes the hours from 1 to 0, so running
  // out passes the test. The first call passes because the stored values start at -1.
  if (days == m_anShownDays[boost] && hours == m_anShownHours[boost]) return;
  m_anShownDays[boost] = days;
  m_anShownHours[boost] = hours;
  time->setString(FormatUIText("GAME_UI_MILITARY_SUPPORT_LAB_TIME", {days, hours}).c_str());
  time->setColor(seconds < 1 ? ccc3(255, 0, 0) : kBoostColour);
  text->setString(seconds < 1 ? " " : GetUITextByKey(kBoostLooks[boost].descriptionKey).c_str());
}

void CGameUI_Dialog_MillitarySupport::RefreshBoostTimes() {
  const SWebSavePlayerData* mine = MyRecord();
  if (mine == nullptr) return;
  const int32_t pops = mine->m_Role.GetPop();
  if (m_pPops != nullptr && pops != m_nShownPops) {
    m_nShownPops = pops;
    char text[16];
    std::snprintf(text, sizeof text, "%d", pops);
    m_pPops->setString(text);
  }
  RefreshBoost(kBoostUAV);
  // onEnter makes labels for the strike boosts only in these modes.
  if (HasComboStrikes(m_nGameMode)) {
    RefreshBoost(kBoostTeamCombo);
    RefreshBoost(kBoostComboDec);
  }
}

// Runs every frame, so buttons hidden for want of a record get Refresh() again in the first frame
// that has one.
void CGameUI_Dialog_MillitarySupport::RefreshCallButtons() {
  const bool record = MyRecord() != nullptr;
  const bool combos = HasComboStrikes(m_nGameMode);
  for (int type = 0; type < 4; ++type) {
    CCallButton* buttons[2] = {m_apUAV[type], combos ? m_apCombo[type] : nullptr};
    for (CCallButton* button : buttons) {
      if (button == nullptr) continue;
      if (record) {
        button->Refresh();
      } else {
        button->setVisible(false);
      }
    }
  }
}

void CGameUI_Dialog_MillitarySupport::OnBoostButton(CCObject*, unsigned int) {
  SScreenArgs args;
  args.values[0] = -1;
  args.values[1] = g_GameSettings.n_ComboDec_MerchID;
  // The shop is pushed, not swapped in, so this dialog's scene stays on the director's stack and
  // is entered again when the shop closes. With no scene built the click does nothing.
  if (CCScene* shop = BuildScreen(kScreenItemBoost, args)) {
    CCDirector::sharedDirector()->pushScene(CCTransitionFade::create(kScreenFade, shop));
  }
}

bool CGameUI_Dialog_MillitarySupport::OnKeyDown(CUIKeyEvent* event) {
  // A missing event becomes code 0, which matches no key here and goes on to the base class.
  const int code = event != nullptr ? event->GetKeyCode() : 0;
  for (int type = 0; type < 4; ++type) {
    // A strike key is taken in every mode: where there are no strikes the button is null, yet the
    // key still clicks and is not passed on.
    if (code == kComboKeys[type]) {
      PlayUISound("ui_click.ogg");
      if (m_apCombo[type] != nullptr) m_apCombo[type]->onComboStrike();
      return true;
    }
    if (code == kUAVKeys[type]) {
      PlayUISound("ui_click.ogg");
      if (m_apUAV[type] != nullptr) m_apUAV[type]->onDeployUAV();
      return true;
    }
  }
  const bool closes = (code >= 9040 && code <= 9043) || (code >= 9050 && code <= 9053) || code == 9060;
  if (!closes) return CGameUI_Dialog_normalDialog::OnKeyDown(event);
  PlayUISound("ui_click.ogg");
  OnBack();
  return true;
}
