#pragma once
// Registers the assistant dialog by name and under jump mark 504.
void RegisterAssistantScreens();
