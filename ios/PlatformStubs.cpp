/*
 * Answers with fixed values: queries give 0 or null, actions return at once, and
 * SnsPlatform_PostScreenshot hands back its argument; no state is kept.
 */
#include "ios/PlatformStubs.h"

void SnsPlatform_Init() {}
void SnsPlatform_Authorize(int, void*) {}
void SnsPlatform_CancelAuthorize(int, void*) {}
int SnsPlatform_IsBound() { return 0; }
const char* SnsPlatform_GetUserInfo() { return nullptr; }
const char* SnsPlatform_GetUserName() { return nullptr; }
int SnsPlatform_PostScreenshot(int accountType) { return accountType; }
void SnsPlatform_PostImage(const char*, const char*) {}
int SnsPlatform_IsMessengerInstalled() { return 0; }
void ShowAdBar(bool, int) {}
