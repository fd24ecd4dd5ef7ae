#pragma once
// The save folder a start-up test begins from, written with the game's own
// writers: "UserDefault.xml" through the real user-default store, in one of
// the variants a device can hold (a partner uid, a registered account with
// its token, a guest, nothing), and "Zorvo_option.bin" through the save-file
// system from an option record the test prepares (a training flag of 0, so
// that the online start does not go to the training level). Call before the
// game system starts: the save-file system is a single instance.
#include <string>

#include "GameSystem/src/saves/CSaveFileSystem.h"
#include "GameSystem/src/saves/CFolderSaveHost.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "cocos2d/platform/CCUserDefault.h"

struct SSavedStartupState {
  // "account_type" -1 is left out of the file, as on a fresh device.
  int accountType = -1;
  std::string userName;
  std::string loginToken;
  std::string partnerUid;
  // "zone_list": the zone history, most recent last ("3,7").
  std::string zoneHistory;

  static SSavedStartupState Partner(const std::string& partnerUid, const std::string& loginToken) {
    SSavedStartupState state;
    state.partnerUid = partnerUid;
    state.loginToken = loginToken;
    return state;
  }
  static SSavedStartupState Registered(const std::string& userName, const std::string& loginToken) {
    SSavedStartupState state;
    state.accountType = 1;
    state.userName = userName;
    state.loginToken = loginToken;
    return state;
  }
  static SSavedStartupState Guest(const std::string& userName) {
    SSavedStartupState state;
    state.accountType = 0;
    state.userName = userName;
    return state;
  }
  static SSavedStartupState Empty() { return SSavedStartupState(); }

  // Writes "UserDefault.xml" into the save folder (made the process's save
  // folder, as the program's --save-folder does); false when it could not
  // be written. The store is purged before and after, so the game reads
  // the file afresh.
  bool WriteUserDefault(const std::string& saveFolder) const {
    cocos2d::CCFileUtils::setSaveFolder(saveFolder.c_str());
    cocos2d::CCUserDefault::purgeSharedUserDefault();
    cocos2d::CCUserDefault* store = cocos2d::CCUserDefault::sharedUserDefault();
    if (accountType != -1) store->setIntegerForKey("account_type", accountType);
    if (!userName.empty()) store->setStringForKey("user_name", userName);
    if (!loginToken.empty()) store->setStringForKey("login_token", loginToken);
    if (!partnerUid.empty()) store->setStringForKey("partner_uid", partnerUid);
    if (!zoneHistory.empty()) store->setStringForKey("zone_list", zoneHistory);
    const bool written = store->flush();
    cocos2d::CCUserDefault::purgeSharedUserDefault();
    return written;
  }

  // Writes "Zorvo_option.bin" of the record into the folder; false when it
  // could not be written.
  static bool WriteOptionFile(const std::string& saveFolder, const SGameOption& option) {
    CFolderSaveHost host(saveFolder);
    SGameOption copy = option;
    CSaveFileSystem saves(&host, &copy);
    return saves.Save(CSaveFileSystem::kTypeOption) == 1;
  }
};
