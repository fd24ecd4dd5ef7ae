#pragma once
// How the download tab shows its gift: the picture (folder "icon"), the
// text, its colour and the reward box's kind (0 coins, 1 pops, 2 item,
// 4 credits, 255 none). The panels show the gift the server entry named
// (101 coins, 102 credits, 103 pops, 201 merchandise); the reward box shows
// the gift record the claim's reply carries (0 coins, 1 pops, 2 merchandise,
// 4 credits; anything else none). Merchandise is read from
// "Merchandise.txt": its icon, its name with the row's own count, coloured
// by quality. Main thread.
#include <cstdint>
#include <string>

#include "cocos2d/core/CCSize.h"
#include "cocos2d/core/ccTypes.h"

namespace cocos2d {
class CCDictionary;
}

struct SDownloadGiftLook {
  static constexpr int kBoxNone = 255;

  bool shown = false;
  int boxKind = kBoxNone;
  std::string picture;
  std::string text;
  // False: the text keeps the label's colour.
  bool coloured = false;
  cocos2d::ccColor3B colour = {255, 255, 255};
  // The picture's box in design points (times the UI scale when placed).
  cocos2d::CCSize fit;
};

class CDownloadGiftLook {
 public:
  // The gift as the server entry configures it.
  static SDownloadGiftLook OfConfig(int32_t configType, int32_t count, int32_t merchandiseId);
  // The gift record of a claim reply; not shown for a missing record, a
  // record without type, or an unknown type (each logged).
  static SDownloadGiftLook OfGiftRecord(const cocos2d::CCDictionary* giftInfo);
  // A gift record's type for a configured one; -1 for none.
  static int32_t RecordTypeOfConfig(int32_t configType);

 private:
  // `claimed`: for the reward box (its failure lines differ).
  static SDownloadGiftLook OfRecord(int32_t recordType, int32_t count, int32_t merchandiseId, bool claimed);
};
