/*
 * Turns the server's raw gift entries into what the gift box shows. TakeLastGiftNotice works from
 * the list's end, passing entries through ReadGiftNotice until one can be read. LookOfGiftNotice
 * then picks the picture and kind text, and GiftNoticeSentence joins that text with title and
 * count.
 */
#include "screens/rewards/gift/GiftNotices.h"

#include "GameSystem/src/tables/TableStatus.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "net/requests/CReplyFieldReader.h"
#include "screens/framework/util/items/ItemCellBase.h"
#include "screens/framework/util/kit/UIUtilities.h"

namespace {

struct SGiftNoticeCurrency {
  int32_t type;
  const char* picture;
  const char* kindKey;
};
// Kinds with a fixed picture and text. LookOfGiftNotice searches here before it turns to the
// merchandise tables, so these work without tables.
const SGiftNoticeCurrency kGiftNoticeCurrencies[] = {
    {kGiftNoticeCoins, "GameUI_icon_coin.png", "GAME_UI_GLOBAL_LAB_COINS"},
    {kGiftNoticeCredits, "GameUI_icon_credit.png", "GAME_UI_GLOBAL_LAB_CREDIS"},
    {kGiftNoticePops, "GameUI_icon_pop.png", "GAME_UI_GLOBAL_LAB_POP"},
};

}  // namespace

// The notice is reset first, but a refusal can still leave its title or count filled: callers must
// go by the return value.
bool ReadGiftNotice(cocos2d::CCObject* object, SGiftNotice* notice) {
  if (notice == nullptr) return false;
  *notice = SGiftNotice();
  auto* entry = dynamic_cast<cocos2d::CCDictionary*>(object);
  const CReplyFieldReader reader(entry, "gift_list[last]");
  if (entry == nullptr) {
    reader.Refuse("", "not an object");
    return false;
  }
  // The result is not checked: a notice is not refused for its title.
  reader.Text("title", kGiftNoticeMaxTitle, &notice->title);
  if (!reader.Int32("cnt", &notice->count) || notice->count < 0) {
    reader.Refuse("cnt", "missing or below 0");
    return false;
  }
  if (!reader.Int32("type", &notice->type)) {
    reader.Refuse("type", "missing");
    return false;
  }
  if (notice->type == kGiftNoticeItem && !reader.Int32("rid", &notice->merchandiseId)) notice->merchandiseId = 0;
  return true;
}

bool TakeLastGiftNotice(cocos2d::CCArray* pending, SGiftNotice* notice) {
  bool read = false;
  while (!read && pending != nullptr && pending->count() > 0) {
    // Read before the removal, which drops the list's reference to the entry.
    read = ReadGiftNotice(pending->lastObject(), notice);
    pending->removeLastObject();
  }
  return read;
}

SGiftNoticeLook LookOfGiftNotice(const SGiftNotice& notice, const CTableMng* tables) {
  for (const SGiftNoticeCurrency& currency : kGiftNoticeCurrencies) {
    if (currency.type == notice.type) return {currency.picture, GetUITextByKey(currency.kindKey)};
  }
  // Picture and kind are replaced separately: a row with a name but no icon shows its name beside
  // the placeholder picture.
  SGiftNoticeLook look{kGiftNoticePlaceholder, "UnknownText"};
  if (notice.type != kGiftNoticeItem || notice.merchandiseId < 1) return look;
  SMerchandiseDesc row;
  if (tables == nullptr || FillMerchandiseDesc(tables, notice.merchandiseId, &row) != kTableOk) return look;
  const std::string icon = GetItemIconPicture(row.m_nIconId);
  if (!icon.empty()) look.picture = icon;
  if (row.m_szName != nullptr) look.kind = GetUITextByKey(row.m_szName);
  return look;
}

std::string GiftNoticeSentence(const SGiftNotice& notice, const SGiftNoticeLook& look) {
  return FormatUIText("GAME_UI_POPGIFT_CONTENT", {notice.title, look.kind, notice.count});
}
