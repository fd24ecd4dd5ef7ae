/*
 * Puts won goods into my record and manages the references to lists and objects kept from replies:
 * Keep swaps one in with its own reference, and Drop gives it back.
 */
#include "net/requests/event/CEventGiftReader.h"

#include "net/requests/CReplyFieldReader.h"
#include "net/requests/prop/CShopGiftReader.h"
#include "net/wire/ApiNames.h"

void CEventGiftReader::Apply(const cocos2d::CCArray* gifts, const char* name, bool typed, SWebSavePlayerData* mine) {
  if (mine == nullptr) return;
  CReplyFieldReader::ForEachEntry(gifts, name, kMaxGifts, [&](const CReplyFieldReader& gift) {
    // Preset to goods, so untyped entries pass the check below; a typed entry whose type cannot be
    // read is skipped.
    int32_t type = ApiNames::Event::kGiftMerchandise;
    if (typed && !gift.Int32(ApiNames::Event::kGiftType, &type)) return;
    if (type == ApiNames::Event::kGiftMerchandise) CShopGiftReader::ApplyMerchandise(gift, mine, 0);
  });
}

void CEventGiftReader::Keep(const CReplyFieldReader& reply, const char* key, cocos2d::CCArray** kept) {
  if (*kept != nullptr) (*kept)->release();
  *kept = const_cast<cocos2d::CCArray*>(reply.Array(key));
  // Without a reference of its own, the list could be freed together with the reply.
  if (*kept != nullptr) (*kept)->retain();
}

void CEventGiftReader::Keep(const CReplyFieldReader& reply, const char* key, cocos2d::CCDictionary** kept) {
  if (*kept != nullptr) (*kept)->release();
  *kept = const_cast<cocos2d::CCDictionary*>(reply.Object(key));
  if (*kept != nullptr) (*kept)->retain();
}
