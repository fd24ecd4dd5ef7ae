/*
 * Merges the listed quests into my record and syncs if any were new.
 */
#include "net/requests/task/CGameHttp_Task_RefreshList.h"

void CGameHttp_Task_RefreshList::ApplyResponse(cocos2d::CCDictionary* reply) {
  SyncAddedQuests(AddListedQuests(reply, GetPath()));
}
