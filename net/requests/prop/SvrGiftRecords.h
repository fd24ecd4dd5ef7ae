#pragma once
// The one reader of the server's gift records ("gift_info" of purchase and
// reward replies). Balances the reply carries are set after these ran, so
// the currencies a record grants are added here only for the time between.
// Main thread.
#include <cstdint>

#include "net/requests/prop/SSvrGiftInfo.h"

namespace cocos2d {
class CCDictionary;
class CCString;
}  // namespace cocos2d
struct SCurrencyInfo;
struct SMerchandiseDesc;

// How deep packages are opened: a package's members, not a package in one.
constexpr int kGiftRecordDepth = 1;
constexpr int32_t kGiftRecordNoRecord = static_cast<int32_t>(0x80070057);

// Applies the record to my record. Every output may be null: the row of the
// goods given, the gift id, autoreleased copies of "gift_desc" and
// "gift_sign", and the coins, credits, pops and experience granted (added
// to what the totals hold). Nothing without my record or a record.
void FillSvrGiftInfoToLocalPlayerSave(SMerchandiseDesc* row, int* giftId, cocos2d::CCString** desc,
                                      cocos2d::CCString** sign, SCurrencyInfo* totals, int* experience,
                                      cocos2d::CCDictionary* gift, int count, int depth);
// Copies the record into `out` (its members appended to out's list): 0 done,
// 1 when a member failed or nested too deep, kGiftRecordNoRecord without my
// record or a record.
int32_t FillSvrGiftInfo(SSvrGiftInfo* out, cocos2d::CCDictionary* gift, int count, int depth);
