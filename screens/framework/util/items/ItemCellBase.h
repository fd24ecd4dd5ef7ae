#pragma once
// The face every item list's cell starts from: the icon frame over the
// whole cell, the item's name at the bottom left in its quality's colour
// (no quality prefix) and the item's icon over the rest. Main thread only.
#include <cstdint>
#include <string>

#include "cocos2d/core/CCSize.h"

struct SMSvrInfo;
namespace cocos2d {
class CCLayer;
class CCNode;
}  // namespace cocos2d

// A layer of the cell's size added to the cell, holding that face; null
// for a null cell.
cocos2d::CCLayer* BuildItemCellBase(cocos2d::CCNode* cell, const cocos2d::CCSize& size, const std::string& name,
                                    int quality, int32_t iconId);
// A shop cell's marks from its price-list entry: new and hot at the top
// left, the discount badge with the per cent taken off at the top right.
void AddShopCellMarks(cocos2d::CCNode* cell, const cocos2d::CCSize& size, const SMSvrInfo& entry);
// The picture the icon table names for an id from 1 on; "" otherwise.
std::string GetItemIconPicture(int32_t iconId);
