#pragma once
// The gift notices of a server entry as the gift pop-up shows them: one
// notice read from its dictionary (every value arrives as text), and what
// the box shows for it. Pure but for the tables and language texts; the
// fuzz target drives these.
#include <cstdint>
#include <string>

namespace cocos2d {
class CCArray;
class CCObject;
}  // namespace cocos2d

class CTableMng;

constexpr int32_t kGiftNoticeCoins = 101;
constexpr int32_t kGiftNoticeCredits = 102;
constexpr int32_t kGiftNoticePops = 103;
constexpr int32_t kGiftNoticeItem = 201;
// Longer titles are cut there (the server stores shorter ones).
constexpr size_t kGiftNoticeMaxTitle = 256;
// The picture of a notice that names no known gift.
constexpr const char* kGiftNoticePlaceholder = "icon_unknown.png";

struct SGiftNotice {
  std::string title;
  int32_t count = 0;
  int32_t type = 0;
  int32_t merchandiseId = 0;
};

// False, logged, for anything but a dictionary with a whole "cnt" from 0
// to INT32_MAX and a whole "type"; the title is cut to kGiftNoticeMaxTitle
// bytes; "rid" is read for items only (a missing or bad one reads 0).
bool ReadGiftNotice(cocos2d::CCObject* object, SGiftNotice* notice);

// The pending list's last readable notice, taken off the list with every
// unreadable one after it; false, the list then empty, when none is left
// (or there is no list).
bool TakeLastGiftNotice(cocos2d::CCArray* pending, SGiftNotice* notice);

struct SGiftNoticeLook {
  std::string picture;  // in the folder "icon"
  std::string kind;     // the shown text of the gift's kind
};

// Coins, credits and pops by their own pictures and texts; an item by its
// merchandise row's icon and name; anything else (no row, an unknown type)
// the placeholder picture and "UnknownText".
SGiftNoticeLook LookOfGiftNotice(const SGiftNotice& notice, const CTableMng* tables);

// "GAME_UI_POPGIFT_CONTENT" filled with the title, the kind and the count
// by the checked formatter: the title is a value, never a format.
std::string GiftNoticeSentence(const SGiftNotice& notice, const SGiftNoticeLook& look);
