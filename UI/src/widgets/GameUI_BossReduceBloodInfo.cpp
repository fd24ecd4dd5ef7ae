/*
 * Keeps a health bar on one boss at a time, from its choice to the blink after its death. Refresh
 * goes by m_nFollowedId: at -1 it hides the bar and looks for a boss, otherwise it feeds that
 * monster's values to the bar. A health notification can change the id between refreshes. Once the
 * boss is dead, PlayKilled starts the blink and OnKilledDone picks the next boss;
 * m_bKilledAnimation holds off a second start and a new choice until then.
 */
#include "UI/src/widgets/GameUI_BossReduceBloodInfo.h"

#include <string>

#include "GameSystem/src/system/BattleAccessors.h"
#include "UI/src/hud/HudScales.h"
#include "UI/src/widgets/CGameUI_BossBloodInfo.h"
#include "ai/manager/CAIManager.h"
#include "ai/monster/CMonster.h"
#include "cocos2d/actions/CCBlink.h"
#include "cocos2d/actions/CCCallFunc.h"
#include "cocos2d/actions/CCSequence.h"
#include "cocos2d/core/CCInteger.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/sprites/CCSprite.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/UIUtilities.h"

using namespace cocos2d;

namespace {

// At scale 1 the 378 x 68 bar is shown at 302.4 x 54.4.
constexpr float kShownShare = 0.8f;

// Looked up by id at each use instead of keeping a pointer, so a monster that is gone, or is no
// CMonster, comes back as null.
CMonster* FindMonster(int32_t runtimeId) {
  const CAIManager* manager = CAIManager::GetSingleton();
  return manager != nullptr ? dynamic_cast<CMonster*>(manager->GetMonster(runtimeId)) : nullptr;
}

}  // namespace

CCNode* GameUI_BossReduceBloodInfo::CreateForFightScene() { return create(); }

GameUI_BossReduceBloodInfo::GameUI_BossReduceBloodInfo() : CBattleInfoWidget(nullptr, CCSize()) {}

GameUI_BossReduceBloodInfo::~GameUI_BossReduceBloodInfo() = default;

bool GameUI_BossReduceBloodInfo::BuildNodes() {
  const float ss = GetHudSpriteScale();
  const float zs = GetHudSizeScale();
  const float s = GetUIScale();
  const CCSize size(378 * ss, 68 * ss);
  m_pBar = CGameUI_BossBloodInfo::create(size, ss, zs, m_nMaxHealth);
  // Later methods use m_pBar without a check and rely on this failure.
  if (m_pBar == nullptr) return false;
  const CCSize win = GetLandscapeWinSize();
  // Cocos2d layers ignore their anchor for positioning by default; with this off, the position
  // below means the bar's centre.
  m_pBar->ignoreAnchorPointForPosition(false);
  m_pBar->setAnchorPoint(CCPoint(0.5f, 0.5f));
  // 34 is half the height of 68, so before shrinking the bar's top edge lies 80 s below the
  // screen's top.
  m_pBar->setPosition(CCPoint(win.width * 0.5f, win.height - 34 * ss - 80 * s));
  addChild(m_pBar, 2);
  ScaleNodeToSize(m_pBar, CCSize(kShownShare * size.width, kShownShare * size.height));
  m_pBar->setVisible(false);
  return true;
}

void GameUI_BossReduceBloodInfo::onEnter() {
  CBattleInfoWidget::onEnter();
  extension::CCNotificationCenter::sharedNotificationCenter()->addObserver(
      this, callfuncO_selector(GameUI_BossReduceBloodInfo::OnBossHealthChanged), kBossHealthEvent, nullptr);
}

void GameUI_BossReduceBloodInfo::onExit() {
  CBattleInfoWidget::onExit();
  extension::CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, kBossHealthEvent);
}

void GameUI_BossReduceBloodInfo::OnBossHealthChanged(CCObject* object) {
  const auto* id = dynamic_cast<CCInteger*>(object);
  // A missing object or one of another type is ignored.
  if (id == nullptr) return;
  m_nFollowedId = id->getValue();
  m_pBar->setVisible(true);
}

void GameUI_BossReduceBloodInfo::Refresh() {
  if (m_nFollowedId == -1) {
    UpdateNoBoss();
  } else {
    UpdateBoss();
  }
}

int32_t GameUI_BossReduceBloodInfo::PickBossMonster() {
  const int32_t id = PickRandomTargetMonster();
  // A dead boss stays with the AI manager until it is buried: following it
  // would show its killed mark over and over.
  const CMonster* monster = id != -1 ? FindMonster(id) : nullptr;
  return monster != nullptr && !monster->IsDead() ? id : -1;
}

void GameUI_BossReduceBloodInfo::UpdateNoBoss() {
  m_pBar->setVisible(false);
  // If the dead monster disappears during the blink, the choice waits for OnKilledDone.
  if (m_bKilledAnimation) return;
  m_nFollowedId = PickBossMonster();
  m_bNewBoss = true;
}

void GameUI_BossReduceBloodInfo::UpdateBoss() {
  if (CAIManager::GetSingleton() == nullptr) return;
  CMonster* monster = FindMonster(m_nFollowedId);
  if (monster == nullptr) {
    // The next Refresh then takes the path without a boss.
    m_nFollowedId = -1;
    m_bNewBoss = false;
    return;
  }
  m_nMaxHealth = static_cast<int32_t>(monster->GetMaxHP());
  m_nHealth = static_cast<int32_t>(monster->GetHP());
  m_pBar->setVisible(true);
  const SMonsterDesc* desc = monster->GetMonsterDesc();
  char name[CUITexts::kBufferSize] = {};
  int32_t iconId = -1;
  if (desc != nullptr) {
    GetUIText(name, sizeof name, desc->GetNameTextId(), 0);
    iconId = desc->GetIconId();
  }
  if (monster->IsDead()) {
    if (m_bKilledAnimation) return;
    // Set before PlayKilled, which without a mark calls OnKilledDone at once and clears it; set
    // afterwards, it would stay on and block further choices.
    m_bKilledAnimation = true;
    PlayKilled();
    m_pBar->SetBoss(name, m_nMaxHealth, m_nHealth, iconId, true, false);
    return;
  }
  m_pBar->SetBoss(name, m_nMaxHealth, m_nHealth, iconId, false, m_bNewBoss);
  // The bar is told of a new boss in one update only.
  m_bNewBoss = false;
}

void GameUI_BossReduceBloodInfo::PlayKilled() {
  m_pBar->ShowKilled();
  CCSprite* mark = m_pBar->GetKilledMark();
  m_pKilledMarkInAction = mark;
  if (mark == nullptr) {
    OnKilledDone();
    return;
  }
  // The callback comes second in the sequence, so the next boss is chosen after the last blink.
  mark->runAction(CCSequence::createWithTwoActions(
      CCBlink::create(CGameUI_BossBloodInfo::kBlinkSeconds, CGameUI_BossBloodInfo::kBlinks),
      CCCallFunc::create(this, callfunc_selector(GameUI_BossReduceBloodInfo::OnKilledDone))));
}

void GameUI_BossReduceBloodInfo::OnKilledDone() {
  m_nFollowedId = PickBossMonster();
  m_bKilledAnimation = false;
  m_bNewBoss = true;
  m_pKilledMarkInAction = nullptr;
  m_pBar->stopAllActions();
  m_pBar->ResetMarks();
}
