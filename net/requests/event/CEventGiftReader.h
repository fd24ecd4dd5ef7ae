#pragma once
// The goods of a draw reply ("draw_gift_list" of the capsule machine,
// "user_gift_list" of the lucky house) put into my record the way the
// server put them into the stored one. Coins, credits, pops and the
// jackpot are not added here: the reply's balances already hold them.
// Main thread.
#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"

class CReplyFieldReader;
struct SWebSavePlayerData;

class CEventGiftReader {
 public:
  static constexpr unsigned int kMaxGifts = 100;

  // `typed`: the entries carry a lucky-house "gift_type" (0 goods); else
  // every entry is goods.
  static void Apply(const cocos2d::CCArray* gifts, const char* name, bool typed, SWebSavePlayerData* mine);
  // The event replies' kept lists and objects: the member retained in
  // `kept`, the one kept before released (null when the reply lacks it).
  static void Keep(const CReplyFieldReader& reply, const char* key, cocos2d::CCArray** kept);
  static void Keep(const CReplyFieldReader& reply, const char* key, cocos2d::CCDictionary** kept);
  // Releases and forgets.
  template <class T>
  static void Drop(T** kept) {
    if (*kept != nullptr) (*kept)->release();
    *kept = nullptr;
  }
};
