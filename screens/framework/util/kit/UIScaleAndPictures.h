#pragma once
// The design metrics of the menus and dialogs (laid out on a 960 x 640
// landscape screen), the language's font sizes, and the picture check that
// turns a picture name into one that surely exists.
//
// The scales here are pure functions of a window size; the UI kit caches
// them once for the running window. Picture names come back as strings of
// their own, so a later call cannot change an earlier result.
#include <string>

#include "cocos2d/core/ccTypes.h"

namespace cocos2d {
class CCArray;
}

// The width and height of a window, taken as landscape (the larger first).
float UIScaleOf(float width, float height);
// From 960 x 640 on small screens, from 1280 x 720 on large ones.
float UIScaleWideOf(float width, float height);
// The player bar's design height: 50 on 4:3 screens, else 66.
float TopBarHeightOf(float width, float height);

// The language's font sizes 1 to 7 at the UI scale (truncated); 0 outside.
constexpr int kLanguageFontCount = 7;
int LanguageFontSize(int slot, float uiScale);

// The parts of a list text between delimiters (the first character of
// `delimiter` counts) as an autoreleased array of autoreleased strings: "a;;b"
// gives a, "" and b; ";a" gives "" and a; "a;" gives only a. Parts of any
// length stay whole; at most kMaxSplitParts are taken. Null for a text of
// fewer than 2 characters or no delimiter.
constexpr unsigned kMaxSplitParts = 1000;
cocos2d::CCArray* SplitString(const char* text, const char* delimiter);

// "%d"-style formats of a duration in seconds: days, hours, minutes and
// seconds; or hours, minutes and seconds of the last day. At most `size`
// bytes with the terminator.
void FormatDaysHoursMinutesSeconds(char* buffer, size_t size, const char* format, int seconds);
void FormatHoursMinutesSeconds(char* buffer, size_t size, const char* format, int seconds);
// Hours in total (50 hours read 50, not the 2 of the third day), minutes and
// seconds; a negative duration reads 0.
void FormatTotalHoursMinutesSeconds(char* buffer, size_t size, const char* format, int seconds);

// The colour of an item's quality 1 (common) to 5 (legendary); white for
// any other.
cocos2d::ccColor3B GetItemQualityColor(int quality);

// Returned for any picture that cannot be found.
extern const char* const kDefaultPictureName;
// The name when it is one of the pictures packed with the application
// (any letter case) or a file of that name exists as given or under the UI
// folder; else the default picture, with the warning logged.
std::string CheckImageFileIn(const char* uiFolder, const char* name);
// The same for "<base>_<language code>.<extension>" (code "zh_CN" when null).
std::string GetLocalizedImageFileIn(const char* uiFolder, const char* base, const char* extension,
                                    const char* languageCode);
