/*
 * Builds the common face of an item cell and adds the shop marks over it. BuildItemCellBase lays
 * out from the bottom up: the name label is measured first and the icon gets the height left over.
 * AddShopCellMarks works on the cell itself, not on the returned layer, and needs only the size
 * and the price-list entry.
 */
#include "screens/framework/util/items/ItemCellBase.h"

#include <algorithm>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/SMSvrInfo.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/items/ItemNameLabel.h"
#include "screens/framework/util/kit/UIUtilities.h"

using cocos2d::CCPoint;
using cocos2d::CCSize;

cocos2d::CCLayer* BuildItemCellBase(cocos2d::CCNode* cell, const CCSize& size, const std::string& name, int quality,
                                    int32_t iconId) {
  if (cell == nullptr) return nullptr;
  cocos2d::CCLayer* layer = cocos2d::CCLayer::create();
  layer->setContentSize(size);
  cell->addChild(layer);
  PlaceUIPicture(layer, "frame", "GameUI_frame_iconFrame_0.png", size, CCPoint(0, 0), CCPoint(0, 0), 0);
  // Stays 0 when no label could be made, and the icon then has the whole cell.
  float nameHeight = 0;
  if (cocos2d::CCLabelTTF* label = CreateUILabel("", 0, GetUIFontSize(0))) {
    label->setAnchorPoint(CCPoint(0, 0));
    label->setPosition(CCPoint(4, 2));
    layer->addChild(label, 4);
    SetItemNameLabel(label, name, quality, false);
    // Read after the text is set, because the label was created empty and its height depends on
    // the text.
    nameHeight = label->getContentSize().height;
  }
  const std::string icon = GetItemIconPicture(iconId);
  if (cocos2d::CCSprite* picture = icon.empty() ? nullptr : CreateUIPicture("icon", icon.c_str())) {
    // In a cell 100 high with a name 20 high, the room is 80 high and the icon's centre lies at 20
    // + 40 = 60. The floor of 1 keeps the room positive when the name is taller than the cell.
    const CCSize room(size.width, std::max(size.height - nameHeight, 1.0f));
    ScaleNodeToFit(picture, room, 0);
    picture->setPosition(CCPoint(size.width / 2, nameHeight + room.height / 2));
    layer->addChild(picture, 1);
  }
  return layer;
}

std::string GetItemIconPicture(int32_t iconId) {
  char picture[128];
  // The id is tested first and the buffer is read only after a successful fill, since it starts
  // uninitialised. The result is copied into the returned string before the buffer goes away.
  return iconId >= 1 && MakeIconFilename(RecordTables(), picture, sizeof picture, iconId) >= 0 ? picture : "";
}

void AddShopCellMarks(cocos2d::CCNode* cell, const CCSize& size, const SMSvrInfo& entry) {
  if (cell == nullptr) return;
  const float s = GetUIScale();
  // The pair is tested before the single flags; otherwise an entry both new and hot would show
  // only one of them.
  const char* mark = entry.m_bNew && entry.m_bHot ? "GameUI_icon_newhot.png"
                     : entry.m_bHot               ? "GameUI_icon_hot.png"
                     : entry.m_bNew               ? "GameUI_icon_new.png"
                                                  : nullptr;
  if (mark != nullptr) {
    PlaceUIPicture(cell, "icon", mark, CCSize(120 * s, 20 * s), CCPoint(0, 1), CCPoint(0, size.height), 2);
  }
  // m_nDiscount is the per cent still to pay: 100 means no badge, and 80 shows 100 - 80 = 20 taken
  // off.
  if (entry.m_nDiscount == 100) return;
  cocos2d::CCSprite* badge = PlaceUIPicture(cell, "icon", "GameUI_icon_discount.png", CCSize(60 * s, 60 * s),
                                            CCPoint(1, 1), CCPoint(size.width, size.height), 2);
  cocos2d::CCLabelTTF* label =
      badge != nullptr ? CreateUILabel(FormatUIText("GAME_UI_ITEM_DISCOUNT_LABEL", 100 - entry.m_nDiscount).c_str(),
                                       0, GetUIFontSize(0))
                       : nullptr;
  if (label == nullptr) return;
  label->setAnchorPoint(CCPoint(0.5f, 0.5f));
  // The label is the badge's child, so half of the badge's own content size is its centre,
  // whatever scale the badge has.
  label->setPosition(CCPoint(badge->getContentSize().width / 2, badge->getContentSize().height / 2));
  badge->addChild(label, 3);
}
