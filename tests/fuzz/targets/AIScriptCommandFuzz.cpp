// Game message 502 as peers send it: a body that is taken holds at most four
// arguments, fills the command list without reading past it, and writes back
// to exactly its own bytes; no object is registered, so none is commanded.
#include <vector>

#include "FuzzTarget.h"
#include "GameSystem/src/system/functions/SSyncAIScriptCmdMsg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint32_t length = size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(size);
  SSyncAIScriptCmdMsg message;
  if (ReadAIScriptCmdBody(data, length, &message)) {
    fuzz::FuzzCheck(message.m_byCount <= SSyncAIScriptCmdMsg::kMaxArguments, "more than four arguments taken");
    int32_t command[SSyncAIScriptCmdMsg::kCommandSize] = {};
    message.GetAICommand(command);
    fuzz::FuzzCheck(command[0] >= 0 && command[0] <= 255, "the command code is wider than a byte");
    fuzz::FuzzCheck(WriteAIScriptCmdBody(message) == std::vector<uint8_t>(data, data + size),
                    "a taken body does not write back to its bytes");
  }
  fuzz::FuzzCheck(HandleAIScriptCmdMessage(data, length, 5) != kAICmdHandled, "a command reached no object");
  return 0;
}
