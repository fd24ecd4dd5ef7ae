/*
 * Hands the reply's gift to the shared gift step, reading nothing itself.
 */
#include "net/requests/player/CGameHttp_GetContinueLoginGift.h"

void CGameHttp_GetContinueLoginGift::ApplyResponse(cocos2d::CCDictionary*) { ApplyGift(); }
