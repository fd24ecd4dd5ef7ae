#pragma once
// The chat dialog under its screen name: args.text and args.id the partner
// (name, whole uid), values[0] 1 to open in the private channel.
void RegisterChatScreens();
