#pragma once
// Where the controller lobby dialog gets its assistant page from. The page
// is installed at start-up beside the screen registrations; until then the
// dialog has no assistant page and its entry shows nothing.
#include "cocos2d/core/CCSize.h"

class CLobbyMenuBaseLayer;

// Builds an autoreleased page of the given size, or null.
using LobbyPageFactory = CLobbyMenuBaseLayer* (*)(const cocos2d::CCSize& size);

// Null removes the page.
void SetLobbyAssistantPageFactory(LobbyPageFactory factory);
// The installed page, or null (logged) when none is installed.
CLobbyMenuBaseLayer* CreateLobbyAssistantPage(const cocos2d::CCSize& size);
