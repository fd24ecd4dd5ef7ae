/*
 * Builds one row of the winners' list as a layer of tagged child nodes. Creation sets the size,
 * places the background and portrait, stacks title over nickname, then works out the prize and the
 * centred win text. The prize step runs before the win text becomes a label, because a jackpot
 * replaces that text. A picture or portrait that cannot be made is left out and the rest of the
 * row still goes up, so the lookups by tag can return null.
 */
#include "screens/rewards/lucky/CHistoryListIcon.h"

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/items/ItemCellBase.h"
#include "screens/framework/util/items/ItemImageSize.h"
#include "screens/framework/util/items/MerchandiseAmountText.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/CCSpriteUrl.h"
#include "screens/rewards/lucky/SLuckyHouseHistory.h"

using namespace cocos2d;

namespace {

const char* const kHistoryRowBackground = "GameUI_components_userBtn_0.png";
const char* const kHistoryRowPortrait = "GameUI_icon_portrait_default.png";
// Indexed by place minus 1, so place 2 reads entry 1; the keys must stay in the order first,
// second, third.
const char* const kHistoryRowPlaces[] = {"GAME_UI_LUCK_PLAY_FIRST", "GAME_UI_LUCK_PLAY_SECOND",
                                         "GAME_UI_LUCK_PLAY_THIRD"};
constexpr int kHistoryRowBackZ = 1;
constexpr int kHistoryRowTextZ = 3;
constexpr int kHistoryRowPrizeZ = 4;

// Per currency gift: the picture, its box edge in design points, the
// name's key and the text colour.
struct SHistoryCurrency {
  int32_t type;
  const char* picture;
  float wide;
  float high;
  const char* nameKey;
  ccColor3B colour;
};
// Searched by the row's gift type, so the order here is free. Merchandise and the jackpot have no
// entry because AddPrize handles them before it searches.
const SHistoryCurrency kHistoryCurrencies[] = {
    {1, "GameUI_icon_coins_packet_5.png", 0.4f * 256, 0.4f * 256, "GAME_UI_GLOBAL_LAB_COINS", {95, 200, 0}},
    {2, "GameUI_icon_coins_gold_1.png", 0.4f * 256, 0.4f * 256, "GAME_UI_GLOBAL_LAB_CREDIS", {255, 255, 100}},
    {3, "GameUI_icon_pop.png", 55, 55, "GAME_UI_GLOBAL_LAB_POP", {250, 150, 50}},
};

CCLabelTTF* AddHistoryRowLabel(CCNode* parent, const std::string& text, const CCPoint& anchor, const CCPoint& at,
                               int z, int tag) {
  CCLabelTTF* label = AddUILabel(parent, text, at, anchor, z, 1);
  if (label != nullptr) label->setTag(tag);
  return label;
}

// Scales the picture into the box and anchors it at the middle of its right edge, so that pictures
// of different widths end at the same x, just left of the prize text.
CCSprite* AddHistoryRowPicture(CCNode* parent, const char* folder, const std::string& name, const CCSize& box,
                               const CCPoint& at) {
  CCSprite* picture = CreateUIPicture(folder, name.c_str());
  if (picture == nullptr) return nullptr;
  ScaleNodeToFit(picture, box, 0);
  picture->setAnchorPoint(CCPoint(1, 0.5f));
  picture->setPosition(at);
  parent->addChild(picture, kHistoryRowPrizeZ, CHistoryListIcon::kPrizePictureTag);
  return picture;
}

}  // namespace

CHistoryListIcon* CHistoryListIcon::create(const CCSize& size, const SLuckyHouseHistory& row) {
  auto* icon = new CHistoryListIcon();
  // A failed row was not autoreleased yet, so it is deleted directly.
  if (!icon->InitWithHistory(size, row)) {
    delete icon;
    return nullptr;
  }
  icon->autorelease();
  return icon;
}

bool CHistoryListIcon::InitWithHistory(const CCSize& size, const SLuckyHouseHistory& row) {
  if (!CCLayer::init()) return false;
  setContentSize(size);
  const float s = GetUIScale();
  const float w = size.width;
  const float h = size.height;
  if (CCSprite* background = PlaceUIPicture(this, "components", kHistoryRowBackground, size, CCPoint(0.5f, 0.5f),
                                            CCPoint(w / 2, h / 2), kHistoryRowBackZ)) {
    background->setTag(kBackgroundTag);
  }

  // The address is another player's: CCSpriteUrl takes only http and
  // https, and bounds the download's time and the picture's size.
  const float side = h - 6 * s;
  // For a row of 600 by 66 with a UI scale of 1, the portrait's box is 60 by 60 and starts at x
  // 34, and the names start at x 100.
  const float portraitX = 0.05f * w + 4 * s;
  CCSpriteUrl* portrait = CCSpriteUrl::create(CheckImageFile("icon", kHistoryRowPortrait).c_str(),
                                              row.m_strAvatarUrl.c_str(), g_FormulaConstants.n_ResourceTimeOut);
  if (portrait != nullptr) {
    ScaleNodeToFit(portrait, CCSize(side, side), 0);
    // Makes the position refer to the anchor point set below instead of the lower left corner,
    // which is what centres the portrait vertically.
    portrait->ignoreAnchorPointForPosition(false);
    portrait->setAnchorPoint(CCPoint(0, 0.5f));
    portrait->setPosition(CCPoint(portraitX, h / 2));
    addChild(portrait, kHistoryRowTextZ, kPortraitTag);
  }
  const CCPoint names(portraitX + side + 6 * s, h / 2);
  // Title and nickname share one point at mid-height: anchor y 0 puts the title above it and
  // anchor y 1 hangs the nickname below it.
  AddHistoryRowLabel(this, row.m_strTitle, CCPoint(0, 0), names, kHistoryRowTextZ, kTitleTag);
  AddHistoryRowLabel(this, row.m_strNickname, CCPoint(0, 1), names, kHistoryRowTextZ, kNicknameTag);

  std::string won = GetUITextByKey("GAME_UI_HISTROYGIFT_GET");
  // The range check guards the array index; a place outside 1 to 3 leaves the text without a place
  // name.
  if (row.m_nPlace >= 1 && row.m_nPlace <= 3) won += GetUITextByKey(kHistoryRowPlaces[row.m_nPlace - 1]);
  AddPrize(size, row, &won);
  AddHistoryRowLabel(this, won, CCPoint(0.5f, 0.5f), CCPoint(w / 2, h / 2), kHistoryRowTextZ, kWonTag);
  return true;
}

// Adds the prize's picture and text for the row's gift type. wonText must not be null, since the
// jackpot branch writes through it; other types leave it alone. A type with no branch and no
// currency entry adds nothing.
void CHistoryListIcon::AddPrize(const CCSize& size, const SLuckyHouseHistory& row, std::string* wonText) {
  const float s = GetUIScale();
  const CCPoint pictureAt(0.75f * size.width - 4, size.height / 2);
  const CCPoint textAt(0.75f * size.width, size.height / 2);
  const CCPoint textAnchor(0, 0.5f);
  const std::string amount = " x" + std::to_string(row.m_nPrizeId);
  switch (row.m_nGiftType) {
    case SLuckyHouseGift::kMerchandise: {
      SMerchandiseDesc desc;
      // Merchandise without a table row shows no prize, while the win text keeps its place name.
      if (FillMerchandiseDesc(RecordTables(), row.m_nPrizeId, &desc) != kTableOk) return;
      const std::string icon = GetItemIconPicture(desc.m_nIconId);
      if (!icon.empty()) {
        const CCSize box = GetItemImageSize(icon.c_str());
        AddHistoryRowPicture(this, "icon", icon, CCSize(box.width / 2 * s, box.height / 2 * s), pictureAt);
      }
      // The width is fixed to a fifth of the row and the height of 0 leaves it open, so a long
      // text wraps instead of running past the row's edge.
      CCLabelTTF* text = CCLabelTTF::create(MerchandiseAmountText(desc, MerchandiseUnits(desc, row.m_nCount)).c_str(),
                                            CCSize(0.2f * size.width, 0), 0, GetUIFontName(1), GetUIFontSize(1));
      if (text == nullptr) return;
      text->setColor(GetItemQualityColor(desc.m_nQuality));
      text->setAnchorPoint(textAnchor);
      text->setPosition(textAt);
      addChild(text, kHistoryRowPrizeZ, kPrizeTextTag);
      return;
    }
    case SLuckyHouseGift::kJackpot:
      AddHistoryRowPicture(this, "frame", "GameUI_frame_lucky_super.png", CCSize(80 * s, 60 * s), pictureAt);
      AddHistoryRowLabel(this, GetUITextByKey("GAME_UI_GLOBAL_LAB_CREDIS") + amount, textAnchor, textAt,
                         kHistoryRowPrizeZ, kPrizeTextTag);
      *wonText = GetUITextByKey("GAME_UI_HISTROYGIFT_GET") + GetUITextByKey("GAME_UI_LUCKY_GIFTPOOL");
      return;
    default:
      break;
  }
  for (const SHistoryCurrency& currency : kHistoryCurrencies) {
    if (currency.type != row.m_nGiftType) continue;
    AddHistoryRowPicture(this, "icon", currency.picture, CCSize(currency.wide * s, currency.high * s), pictureAt);
    if (CCLabelTTF* text = AddHistoryRowLabel(this, GetUITextByKey(currency.nameKey) + amount, textAnchor, textAt,
                                              kHistoryRowPrizeZ, kPrizeTextTag)) {
      text->setColor(currency.colour);
    }
    return;
  }
}

CCSpriteUrl* CHistoryListIcon::GetPortrait() { return dynamic_cast<CCSpriteUrl*>(getChildByTag(kPortraitTag)); }

CCLabelTTF* CHistoryListIcon::GetLabel(ETag tag) { return dynamic_cast<CCLabelTTF*>(getChildByTag(tag)); }

CCSprite* CHistoryListIcon::GetPrizePicture() { return dynamic_cast<CCSprite*>(getChildByTag(kPrizePictureTag)); }
