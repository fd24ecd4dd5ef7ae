/*
 * Checks the discount arithmetic, the merchandise cache and the conversion of JSON replies into
 * cocos2d objects, without a server. The cache is filled by class, read directly and through
 * CGameServerRequests, and emptied together with the other request caches. Requests started here
 * have nowhere to go, so their callbacks report failure once the responses are dispatched.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GameSystem/src/records/SMSvrInfo.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/core/CCString.h"
#include "net/http/CGameHttpBase.h"
#include "net/http/CMSvrInfoMng.h"
#include "net/requests/CGameServerRequests.h"

namespace {

// The discount is the percentage to pay. 3 at 50 is 1.5 and becomes 2; 250 at 33 is 82.5 and
// becomes 83. 1 at 10 would round to 0 but is kept at 1, while a price of 0 stays 0. Discounts of
// 0 and 101 leave 99 as it is. The largest price at 100 must survive, although price times
// discount does not fit 32 bits.
TEST(SMSvrInfoTest, DiscountRoundsHalfUpKeepsOneAndIgnoresOutOfRange) {
  const struct {
    int32_t price;
    int32_t discount;
    int32_t expected;
  } cases[] = {{100, 80, 80}, {1, 10, 1}, {3, 50, 2}, {0, 50, 0}, {99, 101, 99}, {99, 0, 99},
               {99, 100, 99}, {2147483647, 100, 2147483647}, {7, 1, 1}, {250, 33, 83}};
  for (const auto& c : cases) {
    SMSvrInfo info;
    info.m_nGoldPrice = info.m_nPointPrice = info.m_nPopPrice = c.price;
    info.m_nDiscount = c.discount;
    EXPECT_EQ(info.GetGoldPrice(), c.expected) << c.price << "@" << c.discount;
    EXPECT_EQ(info.GetPointPrice(), c.expected);
    EXPECT_EQ(info.GetPopPrice(), c.expected);
  }
}

SMSvrInfo Entry(int32_t id, int32_t gold) {
  SMSvrInfo info;
  info.m_nMerchandiseId = id;
  info.m_nGoldPrice = gold;
  return info;
}

TEST(CMSvrInfoMngTest, LooksUpByClassAndIdAndClearsWithTheRequestCaches) {
  CMSvrInfoMng* cache = CMSvrInfoMng::GetSharedInstance();
  // Id 5 is in the class twice, with different prices, to show which entry a lookup returns.
  ASSERT_TRUE(cache->SetClass(10, {Entry(5, 50), Entry(6, 60), Entry(5, 99)}, 1234));
  // Classes 13 and -1 are out of range and are refused.
  EXPECT_FALSE(cache->SetClass(13, {Entry(1, 1)}, 1));
  EXPECT_FALSE(cache->SetClass(-1, {Entry(1, 1)}, 1));
  EXPECT_TRUE(cache->IsReady(10));
  EXPECT_FALSE(cache->IsReady(9));
  EXPECT_EQ(cache->GetRefreshTime(10), 1234);

  SMSvrInfo found = Entry(-7, -7);
  EXPECT_EQ(cache->GetMerchInfo(&found, 10, 5), 1);
  EXPECT_EQ(found.m_nGoldPrice, 50) << "the first entry with the id";
  // -7 marks an object that a failed lookup must leave as it was.
  SMSvrInfo untouched = Entry(-7, -7);
  EXPECT_EQ(cache->GetMerchInfo(&untouched, 10, 8), 0);
  EXPECT_EQ(cache->GetMerchInfo(&untouched, 13, 5), 0);
  EXPECT_EQ(untouched.m_nMerchandiseId, -7);

  // Starts with one entry to show that the list is appended to: 3 is the number added, 4 the new
  // size. The duplicate comes along at index 3.
  std::vector<SMSvrInfo> list = {Entry(1, 1)};
  EXPECT_EQ(cache->GetMerchList(10, list), 3);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[3].m_nGoldPrice, 99);

  // Game logic reaches the cache through its seam.
  CGameServerRequests requests;
  SMSvrInfo seen;
  EXPECT_TRUE(requests.GetMerchInfo(&seen, 10, 6));
  EXPECT_EQ(seen.m_nGoldPrice, 60);
  // Both callbacks hold a reference to this counter, so it has to live until the dispatch below
  // has run them.
  int refused = 0;
  requests.FightStart(IGameServerRequests::kFightSingle, 1007, [&refused](bool success) { refused += !success; });
  requests.SaveSetting([&refused](bool success) { refused += !success; });
  // A request that cannot go out fails at the next frame's dispatch.
  DispatchAllHttpResponses();
  EXPECT_EQ(refused, 2);

  ClearAllHttpRequestCaches();
  EXPECT_FALSE(cache->IsReady(10));
  EXPECT_FALSE(requests.GetMerchInfo(&seen, 10, 6));
}

TEST(GameHttpConversionTest, RepliesBecomeDictionariesArraysAndTexts) {
  // With the "Z" the key has 301 characters. The last 256 are 255 times "k" and the "Z", which is
  // what substr(45) plus "Z" gives below.
  const std::string longKey(300, 'k');
  const CWireReader::JsonPtr json = CWireReader::Parse(
      "{\"s\":\"t\",\"i\":-9000000000,\"d\":1.5,\"t\":true,\"f\":false,\"n\":null,"
      "\"a\":[1,null,{\"x\":\"y\"}],\"o\":{\"p\":[]},\"" + longKey + "Z\":\"long\"}");
  ASSERT_TRUE(json);
  cocos2d::CCDictionary* reply = CGameHttpBase::ToCCDictionary(json.get());
  ASSERT_NE(reply, nullptr);
  auto text = [](cocos2d::CCObject* value) {
    auto* string = dynamic_cast<cocos2d::CCString*>(value);
    return string ? std::string(string->getCString()) : std::string("<none>");
  };
  EXPECT_EQ(text(reply->objectForKey("s")), "t");
  EXPECT_EQ(text(reply->objectForKey("i")), "-9000000000");
  EXPECT_EQ(text(reply->objectForKey("d")), "1.5");
  EXPECT_EQ(text(reply->objectForKey("t")), "1");
  EXPECT_EQ(text(reply->objectForKey("f")), "0");
  EXPECT_EQ(reply->objectForKey("n"), nullptr);
  auto* array = dynamic_cast<cocos2d::CCArray*>(reply->objectForKey("a"));
  ASSERT_NE(array, nullptr);
  // The null between the two elements is dropped, so the object moves up to index 1.
  ASSERT_EQ(array->count(), 2u) << "nulls are left out";
  EXPECT_EQ(text(dynamic_cast<cocos2d::CCDictionary*>(array->objectAtIndex(1))->objectForKey("x")), "y");
  EXPECT_NE(dynamic_cast<cocos2d::CCDictionary*>(reply->objectForKey("o")), nullptr);
  EXPECT_EQ(text(reply->objectForKey(longKey.substr(45) + "Z")), "long") << "a key keeps its last 256 characters";
  // The caller owns the dictionary it was given and has to release it.
  reply->release();

  // A reply whose root is not an object gives null.
  EXPECT_EQ(CGameHttpBase::ToCCDictionary(CWireReader::Parse("[1]").get()), nullptr);
  // Backslash-n and backslash-r, two characters each, become real line breaks; a doubled backslash
  // and a lone one at the end stay as they are.
  EXPECT_EQ(CGameHttpBase::UnescapeLineBreaks("a\\nb\\rc\\\\x\\"), "a\nb\rc\\\\x\\");
}

}  // namespace
