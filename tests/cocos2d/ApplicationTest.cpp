/*
 * Checks that a locale string is turned into a language by its leading code alone: region, script,
 * encoding and modifier change nothing, so "zh_TW" and "zh-Hant" are both Chinese. A code without
 * an entry of its own, an empty string and null give English.
 */
#include <gtest/gtest.h>

#include "cocos2d/platform/CCApplication.h"

using namespace cocos2d;

namespace {

TEST(ApplicationTest, LanguageComesFromTheLanguageCodeOnly) {
  struct Case {
    const char* locale;
    ccLanguageType expected;
  };
  const Case cases[] = {
      {"zh_CN.UTF-8", kLanguageChinese}, {"zh-Hant", kLanguageChinese}, {"zh_TW", kLanguageChinese},
      {"en_US.UTF-8", kLanguageEnglish}, {"fr_FR", kLanguageFrench},    {"it", kLanguageItalian},
      {"de_DE@euro", kLanguageGerman},   {"es-MX", kLanguageSpanish},   {"ru_RU.KOI8-R", kLanguageRussian},
      {"pt_BR", kLanguageEnglish},       {"ja_JP", kLanguageEnglish},   {"C", kLanguageEnglish},
      {"", kLanguageEnglish},            {nullptr, kLanguageEnglish},   {"zh:en", kLanguageChinese},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CCApplication::languageFromLocale(c.locale), c.expected) << (c.locale ? c.locale : "null");
  }
}

}  // namespace
