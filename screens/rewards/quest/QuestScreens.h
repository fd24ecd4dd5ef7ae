#pragma once
// The quest screen under its class name in the screen registry (the tool
// bar pushes it with -1).
void RegisterQuestScreens();
