#pragma once
#include "cocos2d/platform/CCApplicationProtocol.h"

namespace cocos2d {

enum ccLanguageType {
  kLanguageEnglish = 0,
  kLanguageChinese = 1,
  kLanguageJapanese = 2,
  kLanguageFrench = 3,
  kLanguageItalian = 4,
  kLanguageGerman = 5,
  kLanguageSpanish = 6,
  kLanguageRussian = 7,
};

enum TargetPlatform {
  kTargetIphone = 0,
  kTargetIpad = 1,
};

// The one application object of the process; constructing it registers it.
class CCApplication : public CCApplicationProtocol {
 public:
  CCApplication();
  ~CCApplication() override;

  CCApplication(const CCApplication&) = delete;
  CCApplication& operator=(const CCApplication&) = delete;

  static CCApplication* sharedApplication();

  // Launches the application; starts the display link when launching succeeds.
  // Always 0.
  int run();
  // Rebuilds the display link with the new interval.
  void setAnimationInterval(double interval) override;

  // The user's preferred language: the first entry of LANGUAGE, else the
  // locale (LC_ALL, LC_MESSAGES, LANG), reduced to its language code.
  virtual ccLanguageType getCurrentLanguage();
  // A Linux machine is never an iPad.
  virtual TargetPlatform getTargetPlatform() { return kTargetIphone; }

  // The language for a locale or language name such as "zh_CN.UTF-8" or "pt-BR".
  static ccLanguageType languageFromLocale(const char* locale);
};

}  // namespace cocos2d
