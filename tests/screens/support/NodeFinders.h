#pragma once
// Finders of what a screen shows: the label texts and the nodes of a kind
// anywhere under a node.
#include <string>
#include <vector>

#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCString.h"
#include "cocos2d/extensions/CCControlButton.h"
#include "cocos2d/scene/CCNode.h"
#include "cocos2d/text/CCLabelTTF.h"

namespace shell_test {

// Every label text under the node, depth first.
inline void CollectLabelTexts(cocos2d::CCNode* node, std::vector<std::string>* texts) {
  if (node == nullptr) return;
  if (auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(node)) texts->push_back(label->getString());
  cocos2d::CCArray* children = node->getChildren();
  for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
    CollectLabelTexts(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), texts);
  }
}
inline std::vector<std::string> LabelTextsUnder(cocos2d::CCNode* node) {
  std::vector<std::string> texts;
  CollectLabelTexts(node, &texts);
  return texts;
}
inline bool ShowsText(cocos2d::CCNode* node, const std::string& text) {
  for (const std::string& shown : LabelTextsUnder(node)) {
    if (shown == text) return true;
  }
  return false;
}
// The first label under the node with that text, or null.
inline cocos2d::CCLabelTTF* LabelUnder(cocos2d::CCNode* node, const std::string& text) {
  if (node == nullptr) return nullptr;
  auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(node);
  if (label != nullptr && text == label->getString()) return label;
  cocos2d::CCArray* children = node->getChildren();
  for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
    if (auto* found = LabelUnder(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), text)) return found;
  }
  return nullptr;
}
// The children of a kind, in child order.
// Every node of a kind under the node, depth first.
template <class T>
void CollectOfKind(cocos2d::CCNode* node, std::vector<T*>* found) {
  cocos2d::CCArray* children = node != nullptr ? node->getChildren() : nullptr;
  for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
    auto* child = static_cast<cocos2d::CCNode*>(children->objectAtIndex(i));
    if (auto* match = dynamic_cast<T*>(child)) found->push_back(match);
    CollectOfKind(child, found);
  }
}
template <class T>
std::vector<T*> ChildrenOfKind(cocos2d::CCNode* node) {
  std::vector<T*> found;
  cocos2d::CCArray* children = node != nullptr ? node->getChildren() : nullptr;
  for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
    if (auto* child = dynamic_cast<T*>(static_cast<cocos2d::CCObject*>(children->objectAtIndex(i)))) {
      found.push_back(child);
    }
  }
  return found;
}

// A label's text, "(none)" without the label.
inline std::string LabelText(cocos2d::CCLabelTTF* label) { return label != nullptr ? label->getString() : "(none)"; }
// Shown up its whole parent chain.
inline bool Shown(cocos2d::CCNode* node) {
  for (; node != nullptr; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  return true;
}
// A button's title in its normal state, "" without one.
inline std::string Title(cocos2d::extension::CCControlButton* button) {
  cocos2d::CCString* title = button->getTitleForState(cocos2d::extension::CCControlStateNormal);
  return title != nullptr ? title->getCString() : std::string();
}

}  // namespace shell_test
