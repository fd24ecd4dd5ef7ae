#pragma once
// What the capsule machine's replies (information and draw) tell of it:
// its prizes ("top_gift_list", retained), the last free draw's time, the
// seconds between free draws and the price of one draw. Read and dropped
// under the owning request's lock.
#include <cstdint>

#include "cocos2d/core/CCArray.h"

class CReplyFieldReader;

struct SCapsuleMachine {
  // Takes what a code-0 reply holds.
  void Read(const CReplyFieldReader& reply);
  void Drop();

  cocos2d::CCArray* m_pTopGiftList = nullptr;
  int32_t m_nFreeUseTime = 0;
  int32_t m_nFreeInterval = 0;
  int32_t m_nPayPoint = 0;
};
