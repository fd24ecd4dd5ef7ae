/*
 * Keeps the wanted look of a bar in a record and copies it to the picture and label nodes once per
 * drawn frame, so the setters never touch a node. SetProgress, SetText, Reset and Hide change
 * m_Pending under m_BarLock and do nothing until the nodes exist; draw takes the same lock and
 * calls ApplyPendingLook. Requests made between two frames merge, and the last value of each field
 * wins. Build has to come first, on the main thread.
 */
#include "screens/shell/CGameUI_CoverProgressBar.h"

#include <chrono>
#include <thread>

#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/kit/UIUtilities.h"

using namespace cocos2d;

namespace {

constexpr int kBarZOrder = 2;
constexpr int kLayerZOrder = 300;

CCSprite* CreateBarPicture(const char* name) { return CreateUIPicture("components", name); }

}  // namespace

CGameUI_CoverProgressBar::CGameUI_CoverProgressBar() = default;

CGameUI_CoverProgressBar::~CGameUI_CoverProgressBar() = default;

bool CGameUI_CoverProgressBar::IsBuilt() {
  std::lock_guard<std::mutex> lock(m_BarLock);
  return m_bBuilt;
}

void CGameUI_CoverProgressBar::Build(CCLayer* parent) {
  if (!BuildBarNodes(parent)) return;
  // Held across the move: the old parent's removal would free it.
  retain();
  if (getParent() != nullptr) removeFromParentAndCleanup(false);
  if (parent != nullptr) parent->addChild(this, kLayerZOrder);
  release();
}

// The lock is held in two short spans. The nodes are made between them while m_bBuilt is still
// false, so a setter called meanwhile returns without effect.
bool CGameUI_CoverProgressBar::BuildBarNodes(CCLayer* parent) {
  {
    std::lock_guard<std::mutex> lock(m_BarLock);
    if (m_bBuilt) {
      m_Pending.fraction = 0;
      m_Pending.barVisible = false;
      m_Pending.labelVisible = false;
      return false;
    }
  }
  const CCSize win = GetLandscapeWinSize();
  const float s = GetUIScale();
  m_pBarBg = CreateBarPicture("GameUI_components_update_process_0.png");
  m_pBarFill = CreateBarPicture("GameUI_components_update_process_1.png");
  m_pBarLabel = CreateUILabel("", 2, GetUIFontSize(2));
  if (m_pBarBg != nullptr) {
    ScaleNodeToSize(m_pBarBg, CCSize(600 * s, 20 * s));
    m_pBarBg->setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_pBarBg->setPosition(CCPoint(win.width / 2, 100 * s));
    addChild(m_pBarBg, kBarZOrder);
  }
  // Without the background picture, the fill and the label are still placed around the point where
  // it would have stood, with a width of zero.
  const CCRect bg = m_pBarBg != nullptr ? m_pBarBg->boundingBox() : CCRect(win.width / 2, 100 * s, 0, 0);
  const float bgX = m_pBarBg != nullptr ? m_pBarBg->getPositionX() : win.width / 2;
  const float bgY = m_pBarBg != nullptr ? m_pBarBg->getPositionY() : 100 * s;
  if (m_pBarFill != nullptr) {
    ScaleNodeToSize(m_pBarFill, CCSize(0, 20 * s));
    m_pBarFill->setAnchorPoint(CCPoint(0, 0.5f));
    // Anchored at the middle of its left edge, the fill grows to the right only. With a window 960
    // wide and a scale of 1, it starts at 480 - 300 = 180.
    m_pBarFill->setPosition(CCPoint(bgX - bg.size.width / 2, bgY));
    addChild(m_pBarFill, kBarZOrder);
  }
  if (m_pBarLabel != nullptr) {
    m_pBarLabel->setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_pBarLabel->setPosition(CCPoint(win.width / 2, bgY + 40 * s));
    addChild(m_pBarLabel, kBarZOrder);
  }
  {
    std::lock_guard<std::mutex> lock(m_BarLock);
    m_Pending = SPendingLook();
    m_bBuilt = true;
    m_pBarParent = parent;
    ApplyPendingLook();
  }
  return true;
}

void CGameUI_CoverProgressBar::SetProgress(float fraction) {
  std::lock_guard<std::mutex> lock(m_BarLock);
  if (!m_bBuilt) return;
  m_Pending.barVisible = true;
  m_Pending.fraction = fraction;
}

void CGameUI_CoverProgressBar::SetText(const char* text) {
  std::lock_guard<std::mutex> lock(m_BarLock);
  if (!m_bBuilt) return;
  m_Pending.labelVisible = true;
  m_Pending.hasText = true;
  // The text is copied, so the caller's buffer may go away after the call; null becomes an empty
  // text.
  m_Pending.text = text != nullptr ? text : "";
}

void CGameUI_CoverProgressBar::Reset() {
  std::lock_guard<std::mutex> lock(m_BarLock);
  if (!m_bBuilt) return;
  m_Pending.barVisible = true;
  m_Pending.fraction = 0;
}

void CGameUI_CoverProgressBar::Hide() {
  std::lock_guard<std::mutex> lock(m_BarLock);
  if (!m_bBuilt) return;
  m_Pending.barVisible = false;
  m_Pending.labelVisible = false;
}

void CGameUI_CoverProgressBar::draw() {
  std::lock_guard<std::mutex> lock(m_BarLock);
  if (m_bBuilt) ApplyPendingLook();
  CCLayer::draw();
}

// Main thread, under the lock.
void CGameUI_CoverProgressBar::ApplyPendingLook() {
  if (m_pBarBg != nullptr) m_pBarBg->setVisible(m_Pending.barVisible);
  if (m_pBarFill != nullptr) {
    m_pBarFill->setVisible(m_Pending.barVisible);
    const float width = m_pBarBg != nullptr ? m_pBarBg->boundingBox().size.width : 0;
    // A background 600 wide and a fraction of 0.25 give a fill 150 wide. The fill's own height is
    // passed back in, so only the width changes.
    ScaleNodeToSize(m_pBarFill, CCSize(width * m_Pending.fraction, m_pBarFill->boundingBox().size.height));
  }
  if (m_pBarLabel != nullptr) {
    m_pBarLabel->setVisible(m_Pending.labelVisible);
    // The flag is cleared once the label has the string, so an unchanged text is not set again on
    // every frame.
    if (m_Pending.labelVisible && m_Pending.hasText) {
      m_pBarLabel->setString(m_Pending.text.c_str());
      m_Pending.hasText = false;
    }
  }
}

void SleepForUpdateStep(int /*seconds*/, int milliseconds) {
  // A steady sleep: a change of the wall clock neither stretches nor cuts it.
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
