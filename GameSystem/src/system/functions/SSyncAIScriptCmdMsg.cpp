/*
 * Carries an AI script command between its wire body and the AI of a living object. A sender's
 * message goes through WriteAIScriptCmdBody; a received body is read back, laid out as a flat
 * command and sent to its target once the checks on the object and the sender have passed. One
 * Serialize serves both directions, so the two cannot drift apart in field order.
 */
#include "GameSystem/src/system/functions/SSyncAIScriptCmdMsg.h"

#include <vector>

#include "Actor/src/living/CLivingObj.h"
#include "Actor/src/living/IAIBrain.h"
#include "Actor/src/living/SAICommand.h"
#include "Actor/src/object/CGameObj.h"
#include "Actor/src/object/GameObjRegistry.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "VoEngine/src/core/VoLog.h"
#include "net/CCacheBuffer.h"
#include "net/CSerializer.h"

bool SSyncAIScriptCmdMsg::Serialize(CSerializer& serializer) {
  // Clears what an earlier read left behind, so arguments absent from this body keep their
  // defaults.
  if (serializer.IsReading()) *this = SSyncAIScriptCmdMsg();
  serializer.I32(m_nTarget);
  serializer.Byte(m_nCommand);
  serializer.U8(m_byCount);
  if (serializer.IsFailed()) return false;
  // The count indexes arrays of four elements, so it must be checked before the loop. Resetting it
  // keeps a refused message from claiming arguments it lacks.
  if (m_byCount > kMaxArguments) {
    m_byCount = 0;
    return false;
  }
  for (int i = 0; i < m_byCount; ++i) {
    serializer.Byte(m_anTags[i]);
    switch (m_anTags[i]) {
      case kTagInteger: serializer.I32(m_anIntegers[i]); break;
      case kTagRaw: serializer.U32(m_auRaw[i]); break;
      case kTagByte: serializer.U8(m_abyBytes[i]); break;
      default: break;
    }
  }
  return !serializer.IsFailed();
}

// The caller provides kCommandSize elements. With tags 0 and 2, out[1] takes an integer and out[2]
// a byte, while out[3] and out[4] keep the caller's values.
void SSyncAIScriptCmdMsg::GetAICommand(int32_t* out) const {
  out[0] = m_nCommand;
  for (int i = 0; i < m_byCount && i < kMaxArguments; ++i) {
    switch (m_anTags[i]) {
      case kTagInteger: out[i + 1] = m_anIntegers[i]; break;
      case kTagRaw: out[i + 1] = static_cast<int32_t>(m_auRaw[i]); break;
      case kTagByte: out[i + 1] = m_abyBytes[i]; break;
      default: break;
    }
  }
}

std::vector<uint8_t> WriteAIScriptCmdBody(const SSyncAIScriptCmdMsg& message) {
  uint8_t storage[64];
  CCacheBuffer ring(sizeof storage, storage);
  // Serialize also reads and is therefore not const, so the constant message is written from a
  // copy.
  SSyncAIScriptCmdMsg copy = message;
  CSerializer writer;
  writer.BeginWrite(&ring, false);
  copy.Serialize(writer);
  writer.EndWrite(false);
  std::vector<uint8_t> bytes(ring.GetCount());
  if (!bytes.empty()) ring.Read(bytes.data(), static_cast<uint32_t>(bytes.size()));
  return bytes;
}

bool ReadAIScriptCmdBody(const uint8_t* body, uint32_t size, SSyncAIScriptCmdMsg* message) {
  // A ring of exactly the body's size, holding the body.
  std::vector<uint8_t> storage(size);
  CCacheBuffer ring(size, storage.data());
  if (size == 0 || body == nullptr || ring.Write(body, size) != static_cast<int32_t>(size)) return false;
  CSerializer reader;
  reader.BeginRead(&ring, false);
  const bool read = message->Serialize(reader);
  reader.EndRead(false);
  // A body with one byte argument takes 4 + 1 + 1 + 1 + 1 = 8 bytes; a ninth would stay in the
  // ring and refuse it.
  return read && ring.GetCount() == 0;
}

EAIScriptCmdResult HandleAIScriptCmdMessage(const uint8_t* body, uint32_t size, uint32_t senderPsid) {
  SSyncAIScriptCmdMsg message;
  if (!ReadAIScriptCmdBody(body, size, &message)) {
    GameLog("Error: AI script command (502) of %u bytes refused: malformed body", size);
    return kAICmdMalformed;
  }
  // GetAICommand writes by index into m_anValues, so a change to either size has to stop the
  // build.
  static_assert(SSyncAIScriptCmdMsg::kCommandSize == sizeof(SAICommand::m_anValues) / sizeof(int32_t),
                "a listed command is one AI command");
  SAICommand command;
  message.GetAICommand(command.m_anValues);
  CGameObj* object = GameObj_GetPtr(static_cast<CRID>(message.m_nTarget));
  if (object == nullptr) return kAICmdNoTarget;
  if (!object->IsLivingObj()) {
    Engine::LogMessage(
        "Error: LivingObj_GetPtr()根据CRID（=%d）取得相应的对象，发现返回的对象并不是从CLivingObj派生的，这可能是因为网络同步或类型转换引起的严重错误!\n",
        message.m_nTarget);
    return kAICmdNotLiving;
  }
  // The cast is unchecked and relies on the IsLivingObj test above.
  auto* living = static_cast<CLivingObj*>(object);
  if (!living->IsRemoteAI()) return kAICmdLocalAI;
  // Any device can name any target, so the command is taken only from the session that owns this
  // AI.
  if (living->GetAI()->GetOwnerPSID() != senderPsid) {
    GameLog("Error: AI script command (502) for %d refused: the sender does not own its AI", message.m_nTarget);
    return kAICmdNotOwner;
  }
  living->SendAICommand(command, 1);
  return kAICmdHandled;
}
