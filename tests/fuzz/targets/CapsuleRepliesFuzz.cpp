// The capsule machine's replies as its dialog takes them: the same JSON
// read by the query and the draw requests as the frame's dispatch does (no
// player record: nothing is applied), then the machine's prize list, its
// featured guns, the drawn prizes and every prize's text and picture.
// Whatever the reply: at most the dialog's cap of prizes, at most three
// featured guns taken from the end of the list, texts valid UTF-8 within a
// bound, and every picture a named file of the icon or frame folder.
#include <string>
#include <vector>

#include "CleanText.h"
#include "ContentTables.h"
#include "DeliveredReply.h"
#include "FuzzTarget.h"
#include "GameSystem/src/records/RecordServices.h"
#include "net/requests/event/CGameHttp_Gashapon_Open.h"
#include "net/requests/event/CGameHttp_Gashapon_Query.h"
#include "net/wire/ApiNames.h"
#include "screens/rewards/capsule/GashaponPrizes.h"

namespace {

constexpr size_t kCapsuleTextBytes = 512;

void CheckCapsulePrizes(const std::vector<SGashaponGift>& gifts) {
  fuzz::FuzzCheck(gifts.size() <= kGashaponMaxGifts, "more prizes than the cap");
  for (const SGashaponGift& gift : gifts) {
    const std::string text = GashaponPrizeText(gift.nResId, gift.cnt);
    fuzz::FuzzCheck(text.size() <= kCapsuleTextBytes, "a prize text past its bound");
    fuzz::FuzzCheck(fuzz::IsCleanUtf8(text), "a prize text not UTF-8");
    const SGashaponPicture picture = GashaponPrizePicture(gift.nResId);
    fuzz::FuzzCheck(!picture.file.empty(), "a prize without a picture");
    fuzz::FuzzCheck(std::string(picture.folder) == "icon" || std::string(picture.folder) == "frame",
                    "a picture outside the two folders");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CAllocationLimit limit(16u << 20);
  SetRecordTables(&fuzz::ContentTables());
  const std::string text(reinterpret_cast<const char*>(data), size);
  CGameHttp_Gashapon_Query* query = CGameHttp_Gashapon_Query::GetSharedInstance();
  CGameHttp_Gashapon_Open* draw = CGameHttp_Gashapon_Open::GetSharedInstance();
  fuzz::DeliverReplyText(query, text);
  fuzz::DeliverReplyText(draw, text);

  query->Lock();
  const std::vector<SGashaponGift> all = ReadGashaponGifts(query->GetTopGiftList(), ApiNames::Event::kTopGiftList);
  query->Unlock();
  CheckCapsulePrizes(all);
  const std::vector<SGashaponGift> featured = PickGashaponFeatured(all);
  fuzz::FuzzCheck(featured.size() <= kGashaponFeaturedCount, "more than three featured");
  // Each featured gun is a gun of the list, later ones first.
  size_t from = all.size();
  for (const SGashaponGift& gun : featured) {
    fuzz::FuzzCheck(IsGashaponGun(gun.nResId), "a featured prize that is no gun");
    bool found = false;
    while (from > 0 && !found) {
      --from;
      found = all[from].nResId == gun.nResId && all[from].cnt == gun.cnt;
    }
    fuzz::FuzzCheck(found, "featured out of the list's order");
  }
  CheckCapsulePrizes(featured);

  draw->Lock();
  const std::vector<SGashaponGift> drawn = ReadGashaponGifts(draw->GetDrawGiftList(), ApiNames::Event::kDrawGiftList);
  draw->Unlock();
  CheckCapsulePrizes(drawn);
  return 0;
}
