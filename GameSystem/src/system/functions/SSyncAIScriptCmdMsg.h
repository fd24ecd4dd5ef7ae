#pragma once
// Game message 502: an AI script command that the device owning an AI
// sends to the others, which hand it to their copy of the living object as
// one command list of five values (the code, then the arguments by index).
//
// Body, little-endian: i32 target runtime id, u8 command code (its low 8
// bits), u8 argument count n (0..4), then n arguments: a tag byte, then for
// tag 0 an i32 integer, for tag 1 a raw 32-bit value, for tag 2 one byte;
// any other tag carries nothing. A count above 4 refuses the body.
#include <cstdint>
#include <vector>

#include "Actor/src/object/CRID.h"

class CSerializer;

struct SSyncAIScriptCmdMsg {
  static constexpr uint16_t kMessageId = 502;
  static constexpr int kMaxArguments = 4;
  static constexpr int kCommandSize = 5;
  enum ETag { kTagInteger = 0, kTagRaw = 1, kTagByte = 2 };

  // Both directions; reading starts from the unset state. False (and the
  // serializer failed) for a body cut short or a count above 4.
  bool Serialize(CSerializer& serializer);
  // out[0] the code, out[i + 1] argument i's value by its tag; elements
  // after the last argument, and those of unknown tags, are left alone.
  void GetAICommand(int32_t* out) const;

  int32_t m_nTarget = -1;
  int32_t m_nCommand = -1;
  uint8_t m_byCount = 0;
  int32_t m_anTags[kMaxArguments] = {-1, -1, -1, -1};
  int32_t m_anIntegers[kMaxArguments] = {0, 0, 0, 0};
  uint32_t m_auRaw[kMaxArguments] = {0, 0, 0, 0};
  uint8_t m_abyBytes[kMaxArguments] = {0, 0, 0, 0};
};

// The body's bytes as Serialize writes them (at most 6 + 4 x 5 bytes).
std::vector<uint8_t> WriteAIScriptCmdBody(const SSyncAIScriptCmdMsg& message);
// Reads a whole body: false for a cut or over-long argument list, or bytes
// left after the last argument.
bool ReadAIScriptCmdBody(const uint8_t* body, uint32_t size, SSyncAIScriptCmdMsg* message);

// What became of a received message 502.
enum EAIScriptCmdResult {
  kAICmdHandled = 0,
  kAICmdMalformed,   // the body could not be read
  kAICmdNoTarget,    // no object has the id
  kAICmdNotLiving,   // the object is not a living object (logged)
  kAICmdLocalAI,     // the object's AI runs on this device
  kAICmdNotOwner,    // the sender does not own the object's AI
};

// Reads the body and hands the command to the target's AI: only for a
// living object whose AI runs on the sender's device (its owner's session
// id is the sender's).
EAIScriptCmdResult HandleAIScriptCmdMessage(const uint8_t* body, uint32_t size, uint32_t senderPsid);
