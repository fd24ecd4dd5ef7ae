#pragma once
// What the lucky house's information and draw replies both carry, kept for
// the screens: the period and its end, the jackpot pool, the house's gifts
// and top prizes, the junior and senior information objects. Read from a
// code-0 reply; others leave it as it was. The owner guards it with its
// lock.
#include <cstdint>

#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"

class CLuckyHouseReply {
 public:
  CLuckyHouseReply() = default;
  ~CLuckyHouseReply() { Clear(); }
  CLuckyHouseReply(const CLuckyHouseReply&) = delete;
  CLuckyHouseReply& operator=(const CLuckyHouseReply&) = delete;

  void Read(cocos2d::CCDictionary* reply, const char* where);
  void Clear();

  int32_t m_nPeriodNum = 0;
  int32_t m_nEndTime = 0;
  int32_t m_nPoolPoint = 0;
  // Retained; null when the reply had none.
  cocos2d::CCDictionary* m_pJuniorInfo = nullptr;
  cocos2d::CCDictionary* m_pSeniorInfo = nullptr;
  cocos2d::CCArray* m_pAllGiftList = nullptr;
  cocos2d::CCArray* m_pTopGiftList = nullptr;
};
