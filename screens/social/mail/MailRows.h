#pragma once
// The rows of a "mail/list" reply as the boxes keep them: at most the
// server's 256, each with a decimal mail id above 0 (a row without one is
// logged and left out), the sender uid whole at 64 bits, and the sender's
// name and the subject cleaned of bytes that are not UTF-8 and bounded.
#include <cstddef>
#include <vector>

#include "screens/social/mail/SMailApplication.h"

namespace cocos2d {
class CCArray;
}

constexpr size_t kMaxMailNameBytes = 64;
constexpr size_t kMaxMailSubjectBytes = 128;
// A body is shown whole up to the server's cap.
constexpr size_t kMaxMailBodyBytes = 1000;

// `senderKey` names the sender's member ("sender_nickname" or
// "sender_name"). A null list gives no rows.
std::vector<SMailApplication> ReadMailRows(const cocos2d::CCArray* list, const char* senderKey);
