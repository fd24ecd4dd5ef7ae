#pragma once
// How the lucky-house wheel shows one gift: its picture and size on the
// ring, the ring's count text, the prize list's text and colour, and the
// description its toasts use. Merchandise is read from "Merchandise.txt";
// one without a row, and a type above 4, is not shown and has no
// description. Names and amounts are put into the language's texts by the
// checked formatter. Main thread.
#include <cstdint>
#include <string>

#include "cocos2d/core/CCSize.h"
#include "cocos2d/core/ccTypes.h"

struct SLuckyHouseGiftLook {
  bool shown = false;
  // Picture folder ("icon", "frame") and name.
  std::string folder;
  std::string picture;
  // On the ring, in design points.
  cocos2d::CCSize ringSize;
  std::string ringCount;
  std::string prize;
  // False: the prize label keeps its colour.
  bool coloured = false;
  cocos2d::ccColor3B colour = {255, 255, 255};
};

class CLuckyHouseGiftText {
 public:
  // `poolPoints` is what a jackpot pays now.
  static SLuckyHouseGiftLook Look(int32_t type, int32_t resId, int32_t cnt, int32_t poolPoints);
  static std::string Describe(int32_t type, int32_t resId, int32_t cnt, int32_t poolPoints);
};
