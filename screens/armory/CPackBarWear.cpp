/*
 * Shows wear on a pack bar through its frame picture, its tint and a worn-out mark. Either widget
 * may be missing and is then skipped.
 */
#include "screens/armory/CPackBarWear.h"

#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/armory/GameUI_repairBar.h"
#include "screens/framework/util/kit/UIUtilities.h"

namespace {

const cocos2d::ccColor3B kPackWearTint = {255, 128, 128};
const cocos2d::ccColor3B kPackPlainTint = {255, 255, 255};

}  // namespace

void CPackBarWear::SetFramePicture(const char* picture) {
  if (m_pFrame != nullptr) SwapUIPicture(m_pFrame, "frame", picture);
}

void CPackBarWear::Reset() {
  if (m_pWornMark != nullptr) m_pWornMark->setVisible(false);
  SetFramePicture(kFramePicture);
  if (m_pFrame != nullptr) m_pFrame->setColor(kPackPlainTint);
}

void CPackBarWear::Show(int32_t durability, int32_t fullDurability) {
  // Without a full durability nothing is touched, so an earlier look stays until Reset().
  if (fullDurability < 1) return;
  // At 0 of 100 the mark shows and the frame turns reddish; at 1 of 100 neither happens, and only
  // the frame picture can tell of wear.
  const bool wornOut = durability < 1;
  if (m_pWornMark != nullptr) m_pWornMark->setVisible(wornOut);
  SetFramePicture(GameUI_repairBar::IsWornDown(durability, fullDurability) ? kWornFramePicture : kFramePicture);
  if (m_pFrame != nullptr) m_pFrame->setColor(wornOut ? kPackWearTint : kPackPlainTint);
}
