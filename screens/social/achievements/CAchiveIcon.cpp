/*
 * Lays out one achievement as a row of pictures and labels, all placed as fractions of the cell
 * size it is handed. Setup does the work: it places icon, cover and texts, gathers the rewards
 * worth showing into m_Rewards, then has AddRewards turn that list into nodes. The node pointers
 * kept along the way can be null when a picture or label could not be made, so each is tested
 * before it is recoloured or hidden.
 */
#include "screens/social/achievements/CAchiveIcon.h"

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/UIUtilities.h"

using namespace cocos2d;

namespace {

constexpr int kAchiveCellFont = 0;
constexpr int kAchiveCellZ = 3;
const ccColor3B kAchiveDoneGreen = {0, 255, 0};

std::string AchiveTextOfId(int32_t id) {
  char text[CUITexts::kBufferSize];
  GetUIText(text, sizeof text, id, 0);
  return text;
}

// A boxed label, left-aligned and vertically centred, anchored at its middle.
CCLabelTTF* AddAchiveBoxLabel(CCNode* parent, const std::string& text, const CCSize& box, const CCPoint& at) {
  CCLabelTTF* label = CCLabelTTF::create(text.c_str(), box, kCCTextAlignmentLeft, kCCVerticalTextAlignmentCenter,
                                         GetUIFontName(kAchiveCellFont), GetUIFontSize(kAchiveCellFont));
  if (label == nullptr) return nullptr;
  label->setAnchorPoint(CCPoint(0.5f, 0.5f));
  label->setPosition(at);
  parent->addChild(label, kAchiveCellZ);
  return label;
}

}  // namespace

// The cell comes back autoreleased, so the caller must add it to a parent or retain it to keep it.
// Null when init fails.
CAchiveIcon* CAchiveIcon::create() {
  auto* cell = new CAchiveIcon();
  if (!cell->init()) {
    delete cell;
    return nullptr;
  }
  cell->autorelease();
  return cell;
}

// The key is one less than the achievement id: key 6 is id 7 and keeps its text as written, while
// key 11 is id 12 and gets the progress put in unless its target is 1.
bool CAchiveIcon::ShowsDescriptionAsWritten(int32_t target, int32_t rowKey) {
  const int32_t id = rowKey + 1;
  // These descriptions carry numbers of their own, not the progress.
  return target == 1 || (id >= 7 && id <= 11);
}

void CAchiveIcon::Setup(const CCSize& cell, int32_t iconId, int32_t nameTextId, int32_t shownProgress, int32_t target,
                        int32_t descTextId, int32_t points, bool complete, int32_t credits, int32_t coins, int32_t exp,
                        int32_t pop, int32_t rowKey) {
  const float s = GetUIScale();
  const float w = cell.width;
  const float h = cell.height;
  setContentSize(cell);
  char icon[260] = "";
  // A failed look-up is only logged; the rest of the cell is still laid out.
  if (MakeIconFilename(RecordTables(), icon, sizeof icon, iconId) < 0) {
    GameLog("Warning! CAchiveIcon::Setup(), no picture of icon %d", iconId);
  }
  const CCSize iconSize(0.9f * h, 0.9f * h);
  m_pIcon = PlaceUIPicture(this, "icon", icon, iconSize, CCPoint(0, 0.55f), CCPoint(20 * s, h / 2), kAchiveCellZ);
  // Same box, place and z as the icon, and added after it, so it draws on top. A reached
  // achievement keeps the cover node, only hidden.
  m_pCover = PlaceUIPicture(this, "icon", "GameUI_icon_Achieve_Cover.png", iconSize, CCPoint(0, 0.55f),
                            CCPoint(20 * s, h / 2), kAchiveCellZ);
  if (m_pCover != nullptr) m_pCover->setVisible(!complete);

  m_pName = AddAchiveBoxLabel(this, AchiveTextOfId(nameTextId), CCSize(0.3f * w, h), CCPoint(w / 3, h / 2));
  const std::string written = AchiveTextOfId(descTextId);
  std::string description = written;
  // A text whose placeholders do not fit one integer comes back as written.
  if (!ShowsDescriptionAsWritten(target, rowKey)) CheckedFormat(&description, written.c_str(), {shownProgress});
  // Centred at 0.6 of the width and 0.4 wide, this box ends at 0.8, the point from which
  // AddRewards measures its column.
  m_pDesc = AddAchiveBoxLabel(this, description, CCSize(0.4f * w, h), CCPoint(0.6f * w, h / 2));
  m_pPoints = AddUILabel(this, FormatUIText("GAME_UI_ACHIEVEMENT_LAB_ACHIVEPOINT", points), CCPoint(w - 20 * s, h / 2),
                         CCPoint(1, 0.5f), kAchiveCellZ, kAchiveCellFont);

  const struct {
    int32_t amount;
    const char* picture;
    ccColor3B colour;
  } rewards[] = {{credits, "GameUI_icon_credit.png", {255, 255, 100}},
                 {coins, "GameUI_icon_coin.png", {95, 200, 0}},
                 {exp, "GameUI_icon_exp.png", {150, 255, 255}},
                 {pop, "GameUI_icon_pop.png", {250, 150, 50}}};
  m_Rewards.clear();
  // Amounts below 1 are dropped and the order stays fixed: 0 credits, 50 coins, 0 exp and 3 pop
  // leave two entries, coins first and pop second.
  for (const auto& reward : rewards) {
    if (reward.amount >= 1) {
      m_Rewards.push_back({reward.amount, reward.picture, reward.colour.r, reward.colour.g, reward.colour.b});
    }
  }
  AddRewards(cell, s);

  // Runs once the three labels exist. The reward amounts are left out and keep their own colours.
  if (complete) {
    for (CCLabelTTF* label : {m_pName, m_pDesc, m_pPoints}) {
      if (label != nullptr) label->setColor(kAchiveDoneGreen);
    }
  }
}

void CAchiveIcon::AddRewards(const CCSize& cell, float s) {
  m_RewardAmounts.clear();
  m_RewardPictures.clear();
  // With three or more rewards none is drawn, not even the first two, though m_Rewards still lists
  // them. The limit also keeps the index into the two places below in range.
  if (m_Rewards.empty() || m_Rewards.size() > kMaxShownRewards) return;
  const float x0 = 0.8f * cell.width + 2 * GetUIFontSize(kAchiveCellFont);
  const float middle = cell.height / 2;
  const bool one = m_Rewards.size() == 1;
  // One reward on the middle line; two above and below it.
  const struct {
    CCPoint amountAnchor, amountAt, pictureAnchor, pictureAt;
  } places[2] = {{one ? CCPoint(1, 0.5f) : CCPoint(1, 0), CCPoint(x0, one ? middle : middle + 2),
                  one ? CCPoint(0, 0.5f) : CCPoint(0, 0), CCPoint(x0 + 2, one ? middle : middle + 4)},
                 {CCPoint(1, 1), CCPoint(x0, middle - 2), CCPoint(0, 1), CCPoint(x0 + 2, middle - 4)}};
  for (size_t i = 0; i < m_Rewards.size(); ++i) {
    const SReward& reward = m_Rewards[i];
    CCLabelTTF* amount = AddUILabel(this, std::to_string(reward.amount), places[i].amountAt, places[i].amountAnchor,
                                    kAchiveCellZ, kAchiveCellFont);
    if (amount != nullptr) amount->setColor(ccc3(reward.r, reward.g, reward.b));
    // Stored even when null, so that index i means the same reward in all three lists.
    m_RewardAmounts.push_back(amount);
    m_RewardPictures.push_back(PlaceUIPicture(this, "icon", reward.picture.c_str(), CCSize(22 * s, 22 * s),
                                              places[i].pictureAnchor, places[i].pictureAt, kAchiveCellZ));
  }
}
