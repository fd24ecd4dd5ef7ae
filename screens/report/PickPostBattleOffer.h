#pragma once
// The merchandise the battle report offers from one class of the server's
// list. Main thread only.
#include <vector>

#include "GameSystem/src/records/SMSvrInfo.h"

// Without my online record, or from an empty list, nothing is picked and
// `entry` keeps what it held. Otherwise the entries payable in credits
// within my level; one of them at random when there are several
// (DrawReportIndex), else a random entry of the whole list. True when an
// entry was picked.
bool PickPostBattleOffer(SMSvrInfo* entry, const std::vector<SMSvrInfo>& list);
