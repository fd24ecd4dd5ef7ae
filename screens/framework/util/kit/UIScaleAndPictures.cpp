/*
 * Computes layout scales and font sizes from a window size, splits list texts, writes durations
 * through a checked formatter, and resolves picture names to files. The scale functions first turn
 * the size to landscape, so both orientations give the same result. Both public picture functions
 * end in Checked, which tries the built-in names, then the name as a path, then the UI folder, and
 * otherwise logs and returns the default picture. No state is kept between calls.
 */
#include "screens/framework/util/kit/UIScaleAndPictures.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <fstream>

#include "GameSystem/src/text/CheckedFormat.h"
#include "VoEngine/src/core/VoPlatform.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCCommon.h"
#include "cocos2d/core/CCString.h"
#include "screens/framework/util/labels/TimeSplit.h"

const char* const kDefaultPictureName = "GameUI_frame_Lucky_quest.png";

namespace {

// Names listed here are accepted without looking for a file, so an entry whose picture is not
// packed would be returned all the same.
const char* const kBuiltInPictures[] = {
    "fps_images.png",
    "fps_images-hd.png",
    "fps_images-ipadhd.png",
    "GameUI_bg_logo.png",
    "GameUI_bg_VarnokLogo_en_US.png",
    "GameUI_bg_VarnokLogo_zh_CN.png",
    "GameUI_components_update_process_0.png",
    "GameUI_components_update_process_1.png",
    "GameUI_frame_mssagebox_portrait_hollow.png",
    "GameUI_localizable_copyLabel_en_US.png",
    "GameUI_localizable_copyLabel_error_en_US.png",
    "GameUI_localizable_copyLabel_error_zh_CN.png",
    "GameUI_localizable_copyLabel_error_zh_TW.png",
    "GameUI_localizable_copyLabel_zh_CN.png",
    "GameUI_localizable_copyLabel_zh_TW.png",
};

// Indexed by slot - 1, so the order is part of the slot numbering used by the language object.
const int kFontBaseSizes[kLanguageFontCount] = {18, 20, 24, 35, 28, 30, 40};

// The format (from the code or a table) with the numbers, through the
// checked formatter: a format that does not match them is shown as written.
void CheckedDuration(char* buffer, size_t size, const char* format, std::initializer_list<CFormatArg> values) {
  std::string text;
  // The size must be at least 1, which the three callers check; with 0, size - 1 would wrap round
  // to a huge limit.
  CheckedFormat(&text, format, values, size - 1);
  const size_t length = std::min(text.size(), size - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

void Landscape(float* width, float* height) {
  if (*width < *height) std::swap(*width, *height);
}

bool FileExists(const std::string& path) { return std::ifstream(path, std::ios::binary).good(); }

std::string Checked(const char* uiFolder, const std::string& name) {
  for (const char* builtIn : kBuiltInPictures) {
    if (Engine::StrCaseCmp(name.c_str(), builtIn) == 0) return name;
  }
  // An empty name goes straight to the default: joined to the folder it would name the directory
  // itself, which some platforms can open like a file.
  if (!name.empty()) {
    if (FileExists(name)) return name;
    if (uiFolder != nullptr && FileExists(std::string(uiFolder) + "/" + name)) return name;
  }
  cocos2d::CCLog("Waring: Cannot find image file(%s), and have replaced with default image file", name.c_str());
  return kDefaultPictureName;
}

}  // namespace

float UIScaleOf(float width, float height) {
  Landscape(&width, &height);
  // A short side of about 640 gives exactly 1, whatever the width. Otherwise the tighter side
  // decides: 1280 x 720 gives the smaller of 1.333 and 1.125, so 1.125.
  if (height >= 639.1f && height <= 640.9f) return 1.0f;
  return std::min(width / 960.0f, height / 640.0f);
}

float UIScaleWideOf(float width, float height) {
  Landscape(&width, &height);
  if (height < 639.1f) return std::min(width / 960.0f, height / 640.0f);
  // The large design size applies only above the 720 band: 1920 x 1080 gives 1.5, while 1024 x 768
  // gives 0.8 because its width is the tighter side. Between the two bands the scale stays 1.
  if (height > 720.9f) return std::min(width / 1280.0f, height / 720.0f);
  return 1.0f;
}

float TopBarHeightOf(float width, float height) {
  Landscape(&width, &height);
  // 1024 x 768 has the ratio 0.75 and gets 50; 960 x 640 has 0.667 and gets 66. The width test
  // keeps a zero width out of the division.
  return width > 0.0f && height / width > 0.7f ? 50.0f : 66.0f;
}

int LanguageFontSize(int slot, float uiScale) {
  if (slot < 1 || slot > kLanguageFontCount) return 0;
  return static_cast<int>(static_cast<float>(kFontBaseSizes[slot - 1]) * uiScale);
}

cocos2d::CCArray* SplitString(const char* text, const char* delimiter) {
  if (text == nullptr || delimiter == nullptr || delimiter[0] == '\0') return nullptr;
  const std::string whole(text);
  if (whole.size() < 2) return nullptr;
  cocos2d::CCArray* parts = cocos2d::CCArray::create();
  size_t start = 0;
  while (start < whole.size() && parts->count() < kMaxSplitParts) {
    // Only one character is searched for, so with the delimiter "||" the text "a||b" gives a, an
    // empty part and b.
    const size_t end = whole.find(delimiter[0], start);
    const size_t stop = end == std::string::npos ? whole.size() : end;
    parts->addObject(cocos2d::CCString::create(whole.substr(start, stop - start)));
    // Without a further delimiter, stop is the text's size, so start moves past it and the loop
    // ends. After a closing delimiter start equals the size, so no empty last part is added.
    start = stop + 1;
  }
  return parts;
}

void FormatDaysHoursMinutesSeconds(char* buffer, size_t size, const char* format, int seconds) {
  if (buffer == nullptr || size == 0 || format == nullptr) return;
  int days = 0;
  int hours = 0;
  int minutes = 0;
  int rest = 0;
  SplitSeconds(&days, &hours, &minutes, &rest, seconds);
  CheckedDuration(buffer, size, format, {days, hours, minutes, rest});
}

void FormatHoursMinutesSeconds(char* buffer, size_t size, const char* format, int seconds) {
  if (buffer == nullptr || size == 0 || format == nullptr) return;
  // Whole days are dropped: 90061 seconds leave 3661, written as 1, 1 and 1.
  const int rest = seconds % 86400;
  CheckedDuration(buffer, size, format, {rest / 3600, rest % 3600 / 60, rest % 3600 % 60});
}

void FormatTotalHoursMinutesSeconds(char* buffer, size_t size, const char* format, int seconds) {
  if (buffer == nullptr || size == 0 || format == nullptr) return;
  const int left = seconds > 0 ? seconds : 0;
  // 180000 seconds give 50, 0 and 0, as the hours are not wrapped at a day.
  CheckedDuration(buffer, size, format, {left / 3600, left % 3600 / 60, left % 60});
}

cocos2d::ccColor3B GetItemQualityColor(int quality) {
  // Grey-white, green, blue, purple, orange: ours, brighter with rarity.
  static const cocos2d::ccColor3B kQualities[] = {
      {210, 210, 210}, {95, 200, 0}, {0, 165, 240}, {180, 90, 240}, {250, 150, 50}};
  if (quality < 1 || quality > 5) return cocos2d::ccColor3B{255, 255, 255};
  return kQualities[quality - 1];
}

std::string CheckImageFileIn(const char* uiFolder, const char* name) {
  return Checked(uiFolder, name != nullptr ? name : "");
}

std::string GetLocalizedImageFileIn(const char* uiFolder, const char* base, const char* extension,
                                    const char* languageCode) {
  // "logo", "png" and "en_US" give "logo_en_US.png"; a null base or extension counts as empty.
  const std::string name = std::string(base != nullptr ? base : "") + "_" +
                           (languageCode != nullptr ? languageCode : "zh_CN") + "." +
                           (extension != nullptr ? extension : "");
  return Checked(uiFolder, name);
}
