// A server entry's "gift_list" as the gift pop-up takes it: the reply's
// JSON turned into the request layer's objects, then the notices taken from
// the end one by one. Whatever the list: each take removes at least one
// entry, the last take leaves it empty, every notice read has an amount of
// 0 or more and a title within its cap, and every look has a picture and a
// kind (the placeholder and "UnknownText" for anything but a known gift).
#include <json-c/json.h>

#include <string>

#include "ContentTables.h"
#include "FuzzTarget.h"
#include "GameSystem/src/records/RecordServices.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"
#include "net/http/CGameHttpBase.h"
#include "net/wire/CWireReader.h"
#include "screens/rewards/gift/GiftNotices.h"
#include "tests/fuzz/support/GiftNoticesQuestFuzz.h"

namespace {

void FuzzGiftNoticesPopup(const std::string& text) {
  CWireReader::JsonPtr reply = CWireReader::Parse(text);
  if (!reply) return;
  cocos2d::CCDictionary* dictionary = CGameHttpBase::ToCCDictionary(reply.get());
  if (dictionary == nullptr) return;
  auto* pending = dynamic_cast<cocos2d::CCArray*>(dictionary->objectForKey("gift_list"));
  SGiftNotice notice;
  while (pending != nullptr) {
    const unsigned int before = pending->count();
    const bool taken = TakeLastGiftNotice(pending, &notice);
    fuzz::FuzzCheck(pending->count() < before || before == 0, "a take left the list as it was");
    if (!taken) {
      fuzz::FuzzCheck(pending->count() == 0, "no notice taken from a list with entries");
      break;
    }
    fuzz::FuzzCheck(notice.count >= 0, "a notice with a negative amount");
    fuzz::FuzzCheck(notice.title.size() <= kGiftNoticeMaxTitle, "a title past its cap");
    const SGiftNoticeLook look = LookOfGiftNotice(notice, RecordTables());
    fuzz::FuzzCheck(!look.picture.empty() && !look.kind.empty(), "a notice without picture or kind");
    const bool known = notice.type == kGiftNoticeCoins || notice.type == kGiftNoticeCredits ||
                       notice.type == kGiftNoticePops || notice.type == kGiftNoticeItem;
    fuzz::FuzzCheck(known || (look.picture == kGiftNoticePlaceholder && look.kind == "UnknownText"),
                    "an unknown gift shown as a known one");
    fuzz::FuzzCheck(!GiftNoticeSentence(notice, look).empty(), "an empty notice sentence");
  }
  dictionary->release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CAllocationLimit limit(16u << 20);
  SetRecordTables(&fuzz::ContentTables());
  const std::string text(reinterpret_cast<const char*>(data), size);
  FuzzGiftNoticesPopup(text);
  FuzzGiftNoticesQuests(text);
  return 0;
}
