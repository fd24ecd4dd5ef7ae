#pragma once
// The rows of the chat dialog: a world row (the sender's name and his
// line), a system line (gold, centred, no name), a private speech bubble
// (mine on the right, the partner's on the left) and a partner row of the
// picker with one marker per new message from him. Other players' names
// and lines are shown as label texts only, with the forbidden words
// masked, broken UTF-8 replaced and cut on a character boundary at
// kMaxShownBytes. Sizes are points (design units times the UI scale).
// Main thread only.
#include <cstddef>
#include <string>

#include "cocos2d/core/CCSize.h"
#include "cocos2d/core/ccTypes.h"

namespace cocos2d {
class CCNode;
}
struct SChatMessage;
struct SChatPartner;

class CChatRows {
 public:
  static constexpr size_t kMaxShownBytes = 500;
  static constexpr float kRowHeight = 60;
  static constexpr float kCapWidth = 21;
  static constexpr float kCapHeight = 90;
  static const cocos2d::ccColor3B kNameColour;
  static const cocos2d::ccColor3B kBodyColour;
  static const cocos2d::ccColor3B kSystemColour;

  // What a player's text shows as.
  static std::string ShownText(const std::string& text);
  // The row's children replaced by the world row of the message (a system
  // line for sender 0).
  static void FillWorldRow(cocos2d::CCNode* cell, const SChatMessage& message, const cocos2d::CCSize& row);
  static void FillPrivateRow(cocos2d::CCNode* cell, const SChatMessage& message, bool mine,
                             const cocos2d::CCSize& row);
  static void FillPartnerRow(cocos2d::CCNode* cell, const SChatPartner& partner, int markers,
                             const cocos2d::CCSize& row);
};
