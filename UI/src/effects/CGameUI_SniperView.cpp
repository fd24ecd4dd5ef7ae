/*
 * Draws a scope over the window out of child sprites. Show empties the layer and builds everything
 * anew through AddPicture, so a new reticule or window size takes effect with the next call; Hide
 * empties it and resets the id. The reticule pointer is only borrowed from the child list, so both
 * null it as soon as the children are removed.
 */
#include "UI/src/effects/CGameUI_SniperView.h"

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "cocos2d/sprites/CCSprite.h"
#include "screens/framework/util/kit/UIUtilities.h"

using cocos2d::CCPoint;
using cocos2d::CCSize;
using cocos2d::CCSprite;

namespace {

const char kQuarter[] = "sniper_view_bg.png";
const char kBlack[] = "GameUI_Frame_black.png";
const char kDefaultReticule[] = "sniper_reticule_normal.png";
constexpr float kReticuleSide = 170.0f;

}  // namespace

CGameUI_SniperView* CGameUI_SniperView::create() {
  auto* view = new CGameUI_SniperView();
  if (!view->init()) {
    // Not yet autoreleased, so the failed layer is deleted directly.
    delete view;
    return nullptr;
  }
  view->autorelease();
  return view;
}

bool CGameUI_SniperView::init() {
  if (!cocos2d::CCLayer::init()) return false;
  setContentSize(GetLandscapeWinSize());
  return true;
}

// The layer's child list keeps the sprite alive; null means that the picture could not be made and
// nothing was added.
CCSprite* CGameUI_SniperView::AddPicture(const char* folder, const char* name, float width, float height,
                                         int zOrder) {
  CCSprite* sprite = CreateUIPicture(folder, name);
  if (sprite == nullptr) return nullptr;
  ScaleNodeToSize(sprite, CCSize(width, height));
  addChild(sprite, zOrder);
  return sprite;
}

// In a window of 960 by 640 each quarter is 320 square, centred at x 320 or 640 and y 480 or 160,
// so the ring spans x 160 to 800.
void CGameUI_SniperView::BuildFrame(float w, float h) {
  // The four quarters of the ring, each turned a quarter further round.
  const CCPoint quarters[4] = {CCPoint(w / 2 - h / 4, 3 * h / 4), CCPoint(w / 2 + h / 4, 3 * h / 4),
                               CCPoint(w / 2 + h / 4, h / 4), CCPoint(w / 2 - h / 4, h / 4)};
  for (int k = 0; k < 4; ++k) {
    if (CCSprite* quarter = AddPicture("frame", kQuarter, h / 2, h / 2, 3)) {
      quarter->setAnchorPoint(CCPoint(0.5f, 0.5f));
      quarter->setRotation(90.0f * k);
      quarter->setPosition(quarters[k]);
    }
  }
  // Wider than the gap it covers: 640 for a gap of 160 in a window of 960 by 640. Each bar is
  // pinned by its inner edge, and the surplus runs off the screen.
  const float side = w - h / 2;
  if (side > 0.0f) {
    if (CCSprite* left = AddPicture("frame", kBlack, side, h, 1)) {
      left->setAnchorPoint(CCPoint(1, 0));
      left->setPosition(CCPoint(w / 2 - h / 2, 0));
    }
    if (CCSprite* right = AddPicture("frame", kBlack, side, h, 1)) {
      right->setAnchorPoint(CCPoint(0, 0));
      right->setPosition(CCPoint(w - (w / 2 - h / 2), 0));
    }
  }
  // Just outside the top and bottom edges.
  if (CCSprite* top = AddPicture("frame", kBlack, 2 * w, h / 2, 1)) {
    top->setAnchorPoint(CCPoint(0.5f, 0));
    top->setPosition(CCPoint(0, h));
  }
  if (CCSprite* bottom = AddPicture("frame", kBlack, 2 * w, h / 2, 1)) {
    bottom->setAnchorPoint(CCPoint(0.5f, 1));
    bottom->setPosition(CCPoint(0, 0));
  }
}

void CGameUI_SniperView::Show(bool withFrame, int32_t reticuleId) {
  removeAllChildrenWithCleanup(true);
  m_pReticule = nullptr;
  const CCSize win = GetLandscapeWinSize();
  if (withFrame) BuildFrame(win.width, win.height);
  if (!withFrame && reticuleId < 0) {
    Hide();
    return;
  }
  // Stored only past the early return, since Hide sets the id back to -1.
  m_nReticuleId = reticuleId;
  const float side = kReticuleSide * GetUIScale();
  char name[256] = "";
  // An id without a row reads the table's placeholder row; an id whose
  // name cannot be made at all (no table) gets the default reticule.
  const bool icon = reticuleId >= 0 && MakeIconFilename(RecordTables(), name, sizeof(name), reticuleId) >= 0 &&
                    name[0] != '\0';
  // Z-order 5 keeps the reticule above the ring at 3 and the bars at 1.
  m_pReticule = AddPicture("icon", icon ? name : kDefaultReticule, side, side, 5);
  if (m_pReticule != nullptr) {
    m_pReticule->setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_pReticule->setPosition(CCPoint(win.width / 2, win.height / 2));
  }
  setVisible(true);
}

void CGameUI_SniperView::Hide() {
  removeAllChildrenWithCleanup(true);
  m_pReticule = nullptr;
  setVisible(false);
  m_nReticuleId = -1;
}
