/*
 * Answers each start-up question by asking the shell's global functions at the time of the call,
 * keeping no copy.
 */
#include "ios/CShellClientInfo.h"

#include "ios/BuildValues.h"
#include "ios/GameEntryGlue.h"
#include "ios/IOSBridge.h"

// The leading :: matters: without it the method would call itself.
std::string CShellClientInfo::GetPlatformId() { return ::GetPlatformId(); }

std::string CShellClientInfo::GetChannelId() { return ::GetChannelName(); }

std::string CShellClientInfo::GetAppKey() { return ::GetAppKey(); }

std::string CShellClientInfo::GetGameVersion() { return ::GetBundleShortVersionString(); }

std::string CShellClientInfo::GetGameBuild() { return ::GetBundleVersion(); }

int32_t CShellClientInfo::GetLevelDataVersion() { return ::ReadVersionFileInt(); }

std::string CShellClientInfo::GetResourceVersion() { return ::ReadVersionFileString(); }
