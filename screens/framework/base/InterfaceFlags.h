#pragma once
// The process-wide states that decide who hears the game controller: a
// message box or a toast on screen, a scene base entering or leaving, the
// waiting overlay up. Boxes and toasts are counted, so that the first of two
// to close does not clear the state of the other. Main thread only.

// A message box entered or left the stage.
void OnMessageBoxEntered();
void OnMessageBoxExited();
bool IsMessageBoxOpen();

void OnToastEntered();
void OnToastExited();
bool IsToastOpen();

void SetSceneTransitionRunning(bool running);
bool IsSceneTransitionRunning();

// A promotion offer of the campaign lobby is open or was left open: the
// lobby and the tool bar hold their controller keys back meanwhile.
void SetPromoteOfferShown(bool shown);
bool IsPromoteOfferShown();

// The UI kit's waiting overlay (false without a kit).
bool IsWaitingOverlayShown();

// Back to the start values (tests, a new director).
void ResetInterfaceFlags();
