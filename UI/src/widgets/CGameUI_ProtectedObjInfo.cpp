/*
 * Builds a small tag around its own origin and, on each update, moves that origin to the screen
 * point at the top of a living object. Init makes the children once; UpdateTag then finds the
 * object by id, decides whether the tag shows at all, and refreshes position, text, bar and alarm.
 * A child that could not be made stays null, so UpdateTag checks each before use and the others
 * still work.
 */
#include "UI/src/widgets/CGameUI_ProtectedObjInfo.h"

#include <algorithm>
#include <cstdio>

#include "Actor/src/living/CLivingObj.h"
#include "Actor/src/object/GameObjRegistry.h"
#include "Actor/src/world/CTaskObj.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/queries/LocalPlayerGeometry.h"
#include "UI/src/hud/HudScales.h"
#include "VoEngine/src/scene/VoCamera3D.h"
#include "cocos2d/actions/CCDelayTime.h"
#include "cocos2d/actions/CCFadeIn.h"
#include "cocos2d/actions/CCFadeOut.h"
#include "cocos2d/actions/CCSequence.h"
#include "cocos2d/core/CCPoint.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_progress.h"

using cocos2d::CCPoint;
using cocos2d::CCSize;
using cocos2d::CCSprite;

namespace {

// The language's second font.
constexpr int kFont = 1;
constexpr float kBarMaximum = 100.0f;

CCSprite* AddMarker(cocos2d::CCNode* tag, const char* picture, const CCSize& size, int z) {
  CCSprite* marker = CreateUIPicture("icon", picture);
  if (marker == nullptr) return nullptr;
  marker->setAnchorPoint(CCPoint(0.5f, 0.5f));
  ScaleNodeToFit(marker, size, 0);
  tag->addChild(marker, z);
  return marker;
}

}  // namespace

CGameUI_ProtectedObjInfo* CGameUI_ProtectedObjInfo::create(const CCSize& size, int32_t objectId) {
  auto* tag = new CGameUI_ProtectedObjInfo();
  tag->Init(size, objectId);
  return tag;
}

void CGameUI_ProtectedObjInfo::Init(const CCSize& size, int32_t objectId) {
  CCLayer::init();
  autorelease();
  setContentSize(size);
  m_nObjectId = objectId;
  // Both markers are centred on the tag's origin, hence on the projected point; the red one lies
  // above the blue and stays transparent until an alarm fades it in.
  m_pMarker = AddMarker(this, "FightUI_icon_task_target_defence_blue.png", size, 1);
  m_pAlarm = AddMarker(this, "FightUI_icon_task_target_defence_red.png", size, 2);
  if (m_pAlarm != nullptr) m_pAlarm->setOpacity(0);
  m_pPercent = CreateUILabel("100%", kFont, GetUIFontSize(kFont));
  if (m_pPercent != nullptr) {
    m_pPercent->setAnchorPoint(CCPoint(0.5f, 0.5f));
    addChild(m_pPercent, 2);
  }
  CCSprite* background = CreateUIPicture("components", "GameUI_components_ProProgress_0.png");
  CCSprite* progress = CreateUIPicture("components", "GameUI_components_ProProgress_0.png");
  // Without both pictures the tag has no bar, but the markers and the percent text are already in
  // place.
  if (background == nullptr || progress == nullptr) return;
  background->setVisible(false);
  progress->setColor(cocos2d::ccColor3B{0, 255, 255});
  const float S = GetHudSpriteScale();
  m_pHealthBar = GameUI_progress::create(background, progress, CCSize(50 * S, 5 * S));
  if (m_pHealthBar == nullptr) return;
  m_pHealthBar->setAnchorPoint(CCPoint(0.5f, 0.5f));
  m_pHealthBar->setPosition(CCPoint(0, 30 * GetHudSizeScale()));
  m_pHealthBar->setMaximumValue(kBarMaximum);
  m_pHealthBar->setValue(kBarMaximum);
  addChild(m_pHealthBar, 3);
}

void CGameUI_ProtectedObjInfo::UpdateTag() {
  // Hidden first, so that every early return below leaves the tag hidden.
  setVisible(false);
  CGameObj* object = GameObj_GetPtr(m_nObjectId);
  if (object == nullptr) return;
  auto* living = dynamic_cast<CLivingObj*>(object);
  if (living == nullptr) {
    if (!m_bKindErrorLogged) {
      GameLog("Error: GetLivingObj()根据CRID（=%d）取得相应的对象，发现返回的对象并不是从CLivingObj派生的，"
              "这可能是因为网络同步或类型转换引起的严重错误!\n",
              m_nObjectId);
      m_bKindErrorLogged = true;
    }
    return;
  }
  auto* task = dynamic_cast<CTaskObj*>(living);
  // The marker test applies to task objects only; another living object just has to be alive.
  if (living->IsDead() || (task != nullptr && task->HasMarker() == 0)) return;
  const float* at = living->GetPositionRef();
  // A point behind the player could still project onto the screen, so only a positive cosine
  // passes; the negated test turns away a NaN too.
  if (!(GetLocalPlayerFacingCos(at[0], at[2]) > 0.0f)) return;
  Engine::CCamera3D* camera = GetSceneCamera();
  if (camera == nullptr) return;
  setVisible(true);
  const float top[3] = {at[0], at[1] + living->GetHeight(), at[2]};
  float screen[3] = {};
  camera->WorldToScreen(screen, top);
  // The projected y runs down from the top, cocos2d's up from the bottom: with a height of 640, a
  // y of 100 becomes 540.
  setPosition(CCPoint(screen[0], GetLandscapeWinSize().height - screen[1]));

  const float maximum = living->GetMaxHP();
  const float health = living->GetHP();
  // A maximum of 0 or less gives 0 for both values instead of a division. The cast drops the
  // fraction: 299 of 400 shows 74% while the bar gets 0.7475 of its maximum.
  const float ratio = maximum > 0.0f ? std::clamp(health / maximum, 0.0f, 1.0f) : 0.0f;
  const int percent = maximum > 0.0f ? static_cast<int>(std::clamp(health * 100.0f / maximum, 0.0f, 100.0f)) : 0;
  if (m_pPercent != nullptr) {
    char text[16];
    std::snprintf(text, sizeof text, "%d%s", percent, "%");
    m_pPercent->setString(text);
  }
  if (m_pHealthBar != nullptr) m_pHealthBar->setValue(ratio * m_pHealthBar->getMaximumValue());
  // A blink takes 0.6 seconds, and a new one waits until no action runs; otherwise each frame
  // would add another. It ends with the fade out, so the marker is transparent again once health
  // recovers.
  if (task != nullptr && task->IsHPLow() && m_pAlarm != nullptr && m_pAlarm->numberOfRunningActions() == 0) {
    m_pAlarm->runAction(cocos2d::CCSequence::create(cocos2d::CCFadeIn::create(0.2f), cocos2d::CCDelayTime::create(0.2f),
                                                    cocos2d::CCFadeOut::create(0.2f), nullptr));
  }
}
