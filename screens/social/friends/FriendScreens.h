#pragma once
// The friends dialog registered under its screen name and jump mark 503.
void RegisterFriendScreens();
