/*
 * Builds one finished ranking row as a control that can be tapped. The create method makes the
 * object, has InitRow fill it with pictures and labels, and only then autoreleases it and connects
 * the tap handler. The layout is worked out once from the given size and the UI scale, and of the
 * server row only the uid is kept as a field, so a changed place or value calls for a new row.
 */
#include "screens/social/ranking/CRankLayer.h"

#include <string>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/CCSpriteUrl.h"
#include "screens/social/ranking/RankingRows.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

constexpr int kRankRowZ = 3;
constexpr int kRankRowFont = 1;
const char* const kRankRowHighlight = "GameUI_frame_normal_5.png";
const char* const kRankRowPicture = "GameUI_components_userBtn_0.png";
const char* const kRankRowPortrait = "GameUI_icon_portrait_default.png";

// Shown as written, never used as a format.
void AddRankRowLabel(CCNode* row, const std::string& text, const CCPoint& at, const CCPoint& anchor, int tag) {
  CCLabelTTF* label = AddUILabel(row, text, at, anchor, kRankRowZ, kRankRowFont);
  if (label != nullptr) label->setTag(tag);
}

}  // namespace

CRankLayer* CRankLayer::create(const CCSize& size, int32_t place, int32_t ownPlace, const SRankListRow& row,
                               CCObject* target, SEL_CCControlHandler action) {
  auto* layer = new CRankLayer();
  if (!layer->InitRow(size, place, ownPlace, row)) {
    // Not autoreleased yet at this point, so a row that failed to build is freed by hand.
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  // Without both a target and an action the row is still made, but a tap on it reports to nobody.
  if (target != nullptr && action != nullptr) {
    layer->addTargetWithActionForControlEvents(target, action, CCControlEventTouchUpInside);
  }
  return layer;
}

bool CRankLayer::InitRow(const CCSize& size, int32_t place, int32_t ownPlace, const SRankListRow& row) {
  if (!CCControl::init()) return false;
  const float s = GetUIScale();
  const float w = size.width;
  const float h = size.height;
  setContentSize(size);
  ignoreAnchorPointForPosition(false);
  setAnchorPoint(CCPoint(0.5f, 0.5f));
  setEnabled(true);
  m_nUid = row.m_nUid;
  const CCSize picture(0.9f * w, h);
  const CCPoint middle(w / 2, h / 2);
  // With this anchor on the middle, the picture of 0.9 w runs from about 0.17 w to 1.07 w: it
  // leaves room at the left and reaches a little past the right edge.
  const CCPoint pictureAnchor(0.37f, 0.5f);
  // Frame and row picture share one z order, so the frame has to be added first to lie underneath.
  // Its tag is also what IsOwnPlace looks for.
  if (place == ownPlace) {
    if (CCSprite* highlight =
            PlaceUIPicture(this, "frame", kRankRowHighlight, picture, pictureAnchor, middle, kRankRowZ)) {
      highlight->setTag(kHighlightTag);
    }
  }
  if (CCSprite* back = PlaceUIPicture(this, "components", kRankRowPicture, picture, pictureAnchor, middle, kRankRowZ)) {
    back->setTag(kRowPictureTag);
  }
  AddRankRowLabel(this, std::to_string(place), CCPoint(0.25f * w, h - 20 * s), CCPoint(0, 1), kPlaceTag);
  const float font = GetUIFontSize(kRankRowFont);
  // Another player's address: CCSpriteUrl takes only http and https and
  // bounds the download's time and the picture's size.
  CCSpriteUrl* portrait = CCSpriteUrl::create(CheckImageFile("icon", kRankRowPortrait).c_str(),
                                              row.m_PortraitUrl.c_str(), g_FormulaConstants.n_ResourceTimeOut);
  if (portrait != nullptr) {
    ScaleNodeToSize(portrait, CCSize(2 * font, 2 * font));
    portrait->ignoreAnchorPointForPosition(false);
    portrait->setAnchorPoint(CCPoint(0, 0.5f));
    portrait->setPosition(middle);
    addChild(portrait, kRankRowZ, kPortraitTag);
  }
  // Both names start 20 scaled units right of the portrait, which is 2 * font wide. They share
  // this point: the clan name stands on it, the nickname hangs below it.
  const CCPoint names(w / 2 + 2 * font + 20 * s, h / 2 + 5 * s);
  AddRankRowLabel(this, row.m_ClanName, names, CCPoint(0, 0), kClanTag);
  AddRankRowLabel(this, row.m_NickName, names, CCPoint(0, 1), kNickNameTag);
  AddRankRowLabel(this, std::to_string(row.m_nValue), CCPoint(w - 14 * s, h - 20 * s), CCPoint(1, 1), kValueTag);
  return true;
}
