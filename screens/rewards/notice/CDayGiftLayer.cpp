/*
 * Builds one cell of the sign-in week. CreateWithDay first turns the day's status into a state
 * through EvaluateState, stores it with the cell number, and only then calls Build, which reads
 * those fields to choose the title, the frame, the reward and the state text. AddReward picks a
 * picture and a text from the gift type, either from the currency table or from the merchandise
 * row. The labels and pictures become children of the cell, so the label pointers it keeps are
 * valid only as long as those children are.
 */
#include "screens/rewards/notice/CDayGiftLayer.h"

#include <string>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "cocos2d/actions/CCAction.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/items/ItemCellBase.h"
#include "screens/framework/util/items/MerchandiseAmountText.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/framework/util/kit/UIUtilities.h"

using namespace cocos2d;

namespace {

constexpr int kDayCellInnerZ = 2;
constexpr int kDayCellTopZ = 3;
constexpr int32_t kDayGiftCoins = 101;
constexpr int32_t kDayGiftCredits = 102;
constexpr int32_t kDayGiftPops = 103;
constexpr int32_t kDayGiftItem = 201;
const ccColor3B kDayBigGiftColour = {89, 33, 181};
const ccColor3B kDayClaimableColour = {0, 255, 0};

const char* const kDayTitleKeys[] = {
    "GAME_UI_NOTICE_SUNDAY",   "GAME_UI_NOTICE_MONDAY", "GAME_UI_NOTICE_TUESTDAY", "GAME_UI_NOTICE_WEDNESDAY",
    "GAME_UI_NOTICE_THURSDAY", "GAME_UI_NOTICE_FRIDAY", "GAME_UI_NOTICE_SATURDAY", "GAME_UI_NOTICE_BIGGIFT_DAY"};

// One row per currency gift: the type the entry carries, the picture in folder "icon", the text
// key, and the side of the square picture box before UI scaling.
struct SDayGiftCurrency {
  int32_t type;
  const char* picture;
  const char* textKey;
  float box;
};
const SDayGiftCurrency kDayGiftCurrencies[] = {
    {kDayGiftCoins, "GameUI_icon_coins_packet_5.png", "GAME_UI_GLOBAL_LAB_COINS", 128},
    {kDayGiftCredits, "GameUI_icon_coins_gold_1.png", "GAME_UI_GLOBAL_LAB_CREDIS", 128},
    {kDayGiftPops, "GameUI_icon_pop.png", "GAME_UI_GLOBAL_LAB_POP", 88},
};

}  // namespace

// The status decides before the date does: 1 is signed whatever the day, and anything but 0 or 1
// is unset. Only status 0 goes on to compare days.
int32_t CDayGiftLayer::EvaluateState(int32_t weekDay, int32_t status, bool allSigned, int32_t today) {
  if (status == 1) return kStateSigned;
  if (status != 0) return kStateUnset;
  // Day 8 must be handled before the comparisons below: today is at most 7, so it would otherwise
  // never become claimable. It depends on allSigned alone.
  if (weekDay == kBigGiftDay) return allSigned ? kStateClaimable : kStateNotYet;
  if (weekDay == today) return kStateClaimable;
  // With today = 4, day 3 is missed, day 4 was caught above as claimable, and day 5 is not yet
  // due.
  return weekDay < today ? kStateMissed : kStateNotYet;
}

const char* CDayGiftLayer::StateTextKey(int32_t state, int32_t weekDay) {
  switch (state) {
    case kStateMissed: return "GAME_UI_NOTICE_TIME_OVER";
    case kStateSigned: return "GAME_UI_NOTICE_GETALREADY";
    case kStateClaimable: return "GAME_UI_NOTICE_NOW_GET";
    case kStateNotYet: return weekDay == kBigGiftDay ? "GAME_UI_NOTICE_CANNOT_GET" : "GAME_UI_NOTICE_TIME_NOTREACH";
    default: return nullptr;
  }
}

const char* CDayGiftLayer::DayTitleKey(int32_t weekDay) {
  // Days count from 1 and the table from 0, so day 1 reads entry 0 and day 8 reads entry 7, the
  // big gift.
  return weekDay >= 1 && weekDay <= kBigGiftDay ? kDayTitleKeys[weekDay - 1] : nullptr;
}

CDayGiftLayer* CDayGiftLayer::create() {
  auto* cell = new CDayGiftLayer();
  if (!cell->init()) {
    // A cell that failed init is not yet in the autorelease pool, so it has to be deleted here.
    delete cell;
    return nullptr;
  }
  cell->autorelease();
  return cell;
}

CDayGiftLayer* CDayGiftLayer::CreateWithDay(const CCSize& size, int32_t cell, const SSignDayInfo& entry,
                                            bool allSigned, int32_t today, CCObject* target,
                                            extension::SEL_CCControlHandler action) {
  CDayGiftLayer* layer = create();
  if (layer == nullptr) return nullptr;
  layer->m_nCell = cell;
  // The state and the claimable flag must be set before Build, which takes the state text, the
  // colour and the pulse from them.
  layer->m_nState = EvaluateState(entry.m_nWeekDay, entry.m_nStatus, allSigned, today);
  layer->m_bClaimable = layer->m_nState == kStateClaimable;
  layer->ignoreAnchorPointForPosition(false);
  layer->setContentSize(size);
  // Without both a target and an action the cell is still built, but a touch on it reports to
  // nobody.
  if (target != nullptr && action != nullptr) {
    layer->addTargetWithActionForControlEvent(target, action, extension::CCControlEventTouchUpInside);
  }
  layer->Build(size, entry);
  return layer;
}

void CDayGiftLayer::Build(const CCSize& size, const SSignDayInfo& entry) {
  const float s = GetUIScale();
  const CCPoint middle(size.width / 2, size.height / 2);
  PlaceUIPicture(this, "components", "GameUI_components_millitarysupport_0.png", size, CCPoint(0.5f, 0.5f), middle,
                 kDayCellInnerZ);
  // Any nonzero status gets the frame, also one that EvaluateState calls unset, which then has no
  // state text.
  if (entry.m_nStatus != 0) {
    PlaceUIPicture(this, "frame", "GameUI_frame_package.png", size, CCPoint(0.5f, 0.5f), middle, kDayCellTopZ);
  }
  const float f = GetUIFontSize(1);
  if (const char* title = DayTitleKey(entry.m_nWeekDay)) {
    CCLabelTTF* label = AddUILabel(this, GetUITextByKey(title), CCPoint(size.width / 2, size.height - f),
                                   CCPoint(0.5f, 1), kDayCellTopZ, 1);
    if (label != nullptr && m_nCell == kBigGiftDay) label->setColor(kDayBigGiftColour);
  }
  AddReward(entry, f);
  const char* stateKey = StateTextKey(m_nState, entry.m_nWeekDay);
  // An unset state ends here with a null m_pStateLabel, so users of GetStateLabel must allow for
  // null.
  if (stateKey == nullptr) return;
  m_pStateLabel = AddUILabel(this, GetUITextByKey(stateKey), CCPoint(size.width / 2, 4 * s), CCPoint(0.5f, 0),
                             kDayCellTopZ, 2);
  if (m_pStateLabel != nullptr && m_bClaimable) {
    m_pStateLabel->setColor(kDayClaimableColour);
    if (CCAction* pulse = PulseActionSmall()) m_pStateLabel->runAction(pulse);
  }
}

void CDayGiftLayer::AddReward(const SSignDayInfo& entry, float f) {
  const float s = GetUIScale();
  const CCSize size = getContentSize();
  std::string picture;
  std::string text;
  CCSize box;
  bool coloured = false;
  ccColor3B colour = {255, 255, 255};
  // The types in the table differ, so at most one row matches and the loop needs no break. An
  // unlisted type leaves the text empty.
  for (const SDayGiftCurrency& currency : kDayGiftCurrencies) {
    if (currency.type != entry.m_nGiftType) continue;
    picture = currency.picture;
    text = GetUITextByKey(currency.textKey) + " x" + std::to_string(entry.m_nGiftCnt);
    box = CCSize(currency.box * s, currency.box * s);
  }
  if (entry.m_nGiftType == kDayGiftItem) {
    SMerchandiseDesc row;
    if (FillMerchandiseDesc(RecordTables(), entry.m_nResId, &row) == kTableOk) {
      picture = GetItemIconPicture(row.m_nIconId);
      text = MerchandiseAmountText(row, MerchandiseUnits(row, entry.m_nGiftCnt));
    } else {
      // When the row cannot be read the cell still shows a text with the count, but the picture
      // stays empty and no sprite is made.
      text = GetUITextByKey("GAME_UI_GASHAPON_UNKNOWN_PRIZE") + " x" + std::to_string(entry.m_nGiftCnt);
    }
    // The box follows the picture's name: one containing "armor" gets 96 by 72, others 144 by 64,
    // before scaling. An empty name takes the wide box, which still places the text below.
    box = picture.find("armor") != std::string::npos ? CCSize(96 * s, 72 * s) : CCSize(144 * s, 64 * s);
    coloured = true;
    colour = GetItemQualityColor(GetMerchandiseQuality(RecordTables(), entry.m_nResId));
  }
  // A gift type that is neither a currency nor an item adds nothing, and m_pRewardLabel stays
  // null.
  if (text.empty()) return;
  const CCPoint middle(size.width / 2, size.height / 2);
  if (!picture.empty()) {
    if (CCSprite* sprite = CreateUIPicture("icon", picture.c_str())) {
      sprite->setAnchorPoint(CCPoint(0.5f, 0.5f));
      sprite->setPosition(middle);
      ScaleNodeToFit(sprite, box, 0);
      addChild(sprite, kDayCellTopZ);
    }
  }
  // The label is 2.5 f high and centred on this y, so its top edge meets the bottom of the picture
  // box. With height 300, a box of 128 and f = 20, below is 150 - 64 - 25 = 61 and the label spans
  // 36 to 86.
  const float below = middle.y - box.height / 2 - 1.25f * f;
  m_pRewardLabel = AddUILabel(this, text, CCPoint(size.width / 2, below), CCPoint(0.5f, 0.5f), kDayCellTopZ, 1);
  if (m_pRewardLabel != nullptr) {
    m_pRewardLabel->setDimensions(CCSize(size.width - 2 * f, 2.5f * f));
    if (coloured) m_pRewardLabel->setColor(colour);
  }
}
