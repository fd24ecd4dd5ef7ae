// The AI messages of the AI manager (501, 504, 508; the monster's 503, 506
// and 507 are monster_messages'): the first byte picks the message, the
// rest is its body. A body that is taken holds values in
// range and writes back to its own bytes.
#include <vector>

#include "FuzzTarget.h"
#include "ai/manager/AIMessages.h"

namespace {

template <class T, class Read, class Write>
void Check(const uint8_t* body, uint32_t size, const Read& read, const Write& write, bool (*valid)(const T&)) {
  T message;
  if (!read(body, size, &message)) return;
  fuzz::FuzzCheck(valid(message), "a message out of range was taken");
  fuzz::FuzzCheck(write(message) == std::vector<uint8_t>(body, body + size),
                  "a taken message does not write back to its bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t* body = data + 1;
  const uint32_t length = size - 1 > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(size - 1);
  switch (data[0] % 3) {
    case 0:
      Check<SAICreateMonster>(body, length, ReadAICreateMonsterBody, WriteAICreateMonsterBody,
                              [](const SAICreateMonster& m) { return m.m_Init.IsValid(); });
      break;
    case 1:
      Check<SAIActionEvent>(body, length, ReadAIActionEventBody, WriteAIActionEventBody,
                            [](const SAIActionEvent& m) { return m.m_byEvent == 1 || m.m_byEvent == 2; });
      break;
    default:
      Check<SAISuicide>(body, length, ReadAISuicideBody, WriteAISuicideBody,
                        [](const SAISuicide& m) { return m.m_byInstant <= 1; });
      break;
  }
  return 0;
}
