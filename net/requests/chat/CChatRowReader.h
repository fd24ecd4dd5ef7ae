#pragma once
// Reads the rows of a chat reply list ({"chat_id", "send_uid",
// "send_nickname", "body", "send_time"}) into chat messages in reply
// order, with the checks of outside data: uids whole 64-bit, texts cut to
// their bounds, at most kMaxRows rows, malformed rows skipped with a log
// line. Main thread.
#include <vector>

#include "GameSystem/src/records/chat/SChatMessage.h"

namespace cocos2d {
class CCDictionary;
}

class CChatRowReader {
 public:
  static constexpr size_t kMaxNicknameBytes = 64;
  static constexpr size_t kMaxBodyBytes = 1000;

  // The list `name` of the reply; absent gives an empty list.
  static std::vector<SChatMessage> Read(const cocos2d::CCDictionary* reply, const char* name);
};
