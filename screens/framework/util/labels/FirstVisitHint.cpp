/*
 * Checks the flag's range before reading it, shows the box, then marks the flag and writes the
 * option file, so later calls return false.
 */
#include "screens/framework/util/labels/FirstVisitHint.h"

#include "GameSystem/src/saves/SGameOption.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"

bool ShowFirstVisitHintOnce(int flag, const char* key, cocos2d::CCNode* parent) {
  if (flag < 0 || flag >= SGameOption::kFirstVisitFlagCount || g_GameOption.m_abFirstVisit[flag] != 0) return false;
  CGameUI_messagebox::ShowGuideMessageByKey(key, parent);
  g_GameOption.m_abFirstVisit[flag] = 1;
  g_GameOption.SaveOptionFile();
  return true;
}
