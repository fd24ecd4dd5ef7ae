// A server gift record ("gift_info") as purchase and reward replies carry
// it, with packages nested in packages: applied to a fresh record of mine
// against the content's tables, then copied into a display description.
// Packages open one level deep whatever the nesting, texts stay within
// their bound and end on a whole character, and no member list grows past
// its cap.
#include <string>

#include "ContentTables.h"
#include "FuzzTarget.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "cocos2d/core/CCDictionary.h"
#include "net/http/CGameHttpBase.h"
#include "net/requests/prop/SvrGiftRecords.h"
#include "net/wire/CWireReader.h"

namespace {

constexpr int64_t kFuzzUid = 4294967297LL;
constexpr size_t kMaxMembers = 64;

bool EndsOnCharacter(const std::string& text) {
  size_t at = text.size();
  while (at > 0 && (static_cast<unsigned char>(text[at - 1]) & 0xC0) == 0x80) --at;
  if (at == 0) return text.empty();
  const unsigned char lead = static_cast<unsigned char>(text[at - 1]);
  const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return text.size() - (at - 1) <= length;
}

void CheckDescription(const SSvrGiftInfo& info, int depth) {
  fuzz::FuzzCheck(info.m_Desc.size() <= SSvrGiftInfo::kMaxTextBytes &&
                      info.m_Sign.size() <= SSvrGiftInfo::kMaxTextBytes,
                  "a gift text past its bound");
  fuzz::FuzzCheck(EndsOnCharacter(info.m_Desc) && EndsOnCharacter(info.m_Sign), "a gift text cut mid-character");
  fuzz::FuzzCheck(info.m_SubGifts.size() <= kMaxMembers, "a package past its member cap");
  fuzz::FuzzCheck(depth >= 0 || info.m_SubGifts.empty(), "a package opened deeper than its depth");
  for (const SSvrGiftInfo& member : info.m_SubGifts) CheckDescription(member, depth - 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetRecordTables(&fuzz::ContentTables());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CAllocationLimit limit(16u << 20);
  CWireReader::JsonPtr parsed = CWireReader::Parse(std::string(reinterpret_cast<const char*>(data), size));
  if (!parsed) return 0;
  cocos2d::CCDictionary* gift = CGameHttpBase::ToCCDictionary(parsed.get());
  if (gift == nullptr) return 0;
  CWebSaveSystem store;
  store.Init();
  store.AddPlayerData(kFuzzUid, true);
  SCurrencyInfo totals;
  int experience = 0;
  FillSvrGiftInfoToLocalPlayerSave(nullptr, nullptr, nullptr, nullptr, &totals, &experience, gift, 1,
                                   kGiftRecordDepth);
  const SWebSavePlayerData* mine = store.GetMyOnlinePlayerDataPtr();
  fuzz::FuzzCheck(mine != nullptr, "the gift took my record away");
  fuzz::FuzzCheck(mine->m_Role.GetCoins() >= 0 || totals.m_Coins.Get() < 0, "coins below 0 from no negative gift");
  SSvrGiftInfo info;
  const int32_t result = FillSvrGiftInfo(&info, gift, 1, kGiftRecordDepth);
  fuzz::FuzzCheck(result == 0 || result == 1, "a present record read as missing");
  CheckDescription(info, kGiftRecordDepth);
  gift->release();
  return 0;
}
