#pragma once
// How many layers of a screen are alive, counted by the screen's name: a
// layer adds itself when made and removes itself when destroyed, so another
// screen can tell whether one stands anywhere in the director's stack. Main
// thread only.

void AddLiveLayer(const char* name);
// Never below 0.
void RemoveLiveLayer(const char* name);
// 0 for a null or never counted name.
int GetLiveLayerCount(const char* name);
