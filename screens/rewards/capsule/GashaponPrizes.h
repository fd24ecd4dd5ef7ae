#pragma once
// What the capsule machine shows of a prize: its text ("name xN", or the
// days format for merchandise lent by days), its picture (the icon, or the
// quest card where the icon cannot be named or found), the machine's prize
// list read from a reply, and the featured guns picked from it.
#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {
class CCArray;
}

struct SGashaponGift {
  int32_t nResId = 0;
  int32_t cnt = 0;
};

struct SGashaponPicture {
  const char* folder = "frame";
  std::string file = "GameUI_frame_Lucky_quest.png";
  // The icon's own name was found in the table (the caption shows then).
  bool named = false;
};

// All the machine shows of one prize.
struct SGashaponPrizeLook {
  bool hasRow = false;
  SGashaponPicture picture;
  std::string text;
};

// The machine holds at most this many prizes; more are refused with a log line.
constexpr unsigned int kGashaponMaxGifts = 256;
// At most three guns are featured.
constexpr size_t kGashaponFeaturedCount = 3;

// "name xN" with N the merchandise's unit amount times cnt; the days
// format for time kind 2; "Unknown prize xcnt" without a row.
std::string GashaponPrizeText(int32_t resId, int32_t cnt);
// The prize's picture, through the kit's image check.
SGashaponPicture GashaponPrizePicture(int32_t resId);
// Row, picture and text of a prize.
SGashaponPrizeLook GashaponPrizeLookOf(int32_t resId, int32_t cnt);
// The icon file named for the prize, or "" (no row or no icon).
std::string GashaponPrizeIconName(int32_t resId);
// True when the prize's merchandise is a gun.
bool IsGashaponGun(int32_t resId);
// A reply's prize list ("res_id", "cnt"), in the server's order; entries
// without a res_id are refused.
std::vector<SGashaponGift> ReadGashaponGifts(const cocos2d::CCArray* list, const char* name);
// The last three guns of the list, the last first.
std::vector<SGashaponGift> PickGashaponFeatured(const std::vector<SGashaponGift>& all);
