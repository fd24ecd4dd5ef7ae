/*
 * Writes an item's name and quality colour into an existing label.
 */
#include "screens/framework/util/items/ItemNameLabel.h"

#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"

void SetItemNameLabel(cocos2d::CCLabelTTF* label, const std::string& name, int quality, bool prefix) {
  if (label == nullptr) return;
  // Quality 3 with the prefix turns "Rifle" into "+3 Rifle"; quality 0 leaves the name alone.
  const std::string text = prefix && quality > 0 ? "+" + std::to_string(quality) + " " + name : name;
  label->setString(text.c_str());
  label->setColor(GetItemQualityColor(quality));
}
