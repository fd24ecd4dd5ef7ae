#pragma once
// The platform hooks of the social-sharing layer and of the advertising bar.
// This build has neither: every call does nothing and answers "nothing bound,
// nothing installed", so the sharing screens find nothing to offer.

void SnsPlatform_Init();
void SnsPlatform_Authorize(int accountType, void* data);
void SnsPlatform_CancelAuthorize(int accountType, void* data);
int SnsPlatform_IsBound();
const char* SnsPlatform_GetUserInfo();
const char* SnsPlatform_GetUserName();
// Answers the account type it was given.
int SnsPlatform_PostScreenshot(int accountType);
void SnsPlatform_PostImage(const char* pictureFile, const char* text);
int SnsPlatform_IsMessengerInstalled();
// barKind: 1 the navigation bar, 0 the dialog bar.
void ShowAdBar(bool show, int barKind);
