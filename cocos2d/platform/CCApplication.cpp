/*
 * Keeps the process-wide application pointer, starts the main loop after a successful launch and
 * works out the user's language from the environment. Loop control goes to the shared director
 * caller.
 */
#include "cocos2d/platform/CCApplication.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "cocos2d/platform/CCDirectorCaller.h"

namespace cocos2d {

namespace {
CCApplication* s_sharedApplication = nullptr;
}

CCApplication::CCApplication() { s_sharedApplication = this; }

CCApplication::~CCApplication() {
  // Only the registered object clears the pointer, so destroying an older one leaves a newer
  // registration alone.
  if (s_sharedApplication == this) s_sharedApplication = nullptr;
}

CCApplication* CCApplication::sharedApplication() { return s_sharedApplication; }

int CCApplication::run() {
  if (applicationDidFinishLaunching()) CCDirectorCaller::sharedDirectorCaller()->startMainLoop();
  return 0;
}

void CCApplication::setAnimationInterval(double interval) {
  CCDirectorCaller::sharedDirectorCaller()->setAnimationInterval(interval);
}

ccLanguageType CCApplication::languageFromLocale(const char* locale) {
  if (locale == nullptr) return kLanguageEnglish;
  // Cuts at the first separator: "zh_CN.UTF-8" gives "zh", and the list "de:fr" gives "de".
  std::string code(locale, std::strcspn(locale, "_-.@:"));
  struct Entry {
    const char* code;
    ccLanguageType language;
  };
  static const Entry kLanguages[] = {
      {"zh", kLanguageChinese}, {"en", kLanguageEnglish}, {"fr", kLanguageFrench}, {"it", kLanguageItalian},
      {"de", kLanguageGerman},  {"es", kLanguageSpanish}, {"ru", kLanguageRussian},
  };
  for (const Entry& entry : kLanguages) {
    if (code == entry.code) return entry.language;
  }
  return kLanguageEnglish;
}

ccLanguageType CCApplication::getCurrentLanguage() {
  // The first non-empty variable decides, even when its language is not in the table: LANGUAGE=pt
  // with LANG=de gives English.
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] != '\0') return languageFromLocale(value);
  }
  return kLanguageEnglish;
}

}  // namespace cocos2d
