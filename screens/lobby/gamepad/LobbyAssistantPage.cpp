/*
 * Keeps one page factory for the whole process and builds the assistant page through it; the last
 * factory set wins, and none means no page.
 */
#include "screens/lobby/gamepad/LobbyAssistantPage.h"

#include "GameSystem/src/system/functions/GameLog.h"

namespace {

LobbyPageFactory g_assistantPageFactory = nullptr;

}  // namespace

void SetLobbyAssistantPageFactory(LobbyPageFactory factory) { g_assistantPageFactory = factory; }

CLobbyMenuBaseLayer* CreateLobbyAssistantPage(const cocos2d::CCSize& size) {
  if (g_assistantPageFactory == nullptr) {
    GameLog("Waring: the lobby has no assistant page installed");
    return nullptr;
  }
  return g_assistantPageFactory(size);
}
