// Game message 502: the body read into the command list, and the checks
// before a living object's AI takes it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Actor/support/LivingTestObjects.h"
#include "GameSystem/src/system/functions/SSyncAIScriptCmdMsg.h"
#include "net/CCacheBuffer.h"
#include "net/CSerializer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The body read; the command list filled over values of 77.
bool Read(const Bytes& body, SSyncAIScriptCmdMsg* message, std::vector<int32_t>* command) {
  // The extra byte keeps the storage from being empty when the body is.
  Bytes storage(body.size() + 1);
  CCacheBuffer ring(static_cast<uint32_t>(storage.size()), storage.data());
  if (!body.empty()) ring.Write(body.data(), static_cast<uint32_t>(body.size()));
  CSerializer reader;
  reader.BeginRead(&ring, false);
  const bool read = message->Serialize(reader);
  reader.EndRead(false);
  // The 77s are set after the read and before the list is filled, so a slot still holding 77 was
  // not written. After a failed read all five must hold it.
  command->assign(5, 77);
  if (read) message->GetAICommand(command->data());
  return read;
}

// A body is the target in four bytes, low byte first, then the code, the count and the arguments.
// Each argument is a tag and its value: four bytes for tags 0 and 1, one byte for tag 2, none for
// tag 3. The code goes to slot 0 and argument i to slot i + 1, so a skipped argument leaves a gap:
// with tags 3 and 0, slot 1 stays 77 and slot 2 gets 7. Five slots hold at most four arguments,
// which is why a count of 5 is refused.
TEST(AIScriptCommandTest, BodiesAreReadIntoTheCommandListByArgument) {
  const struct {
    const char* what;
    Bytes body;
    bool read;
    std::vector<int32_t> command;
  } cases[] = {
      {"count 0", {0x10, 0, 0, 0, 9, 0}, true, {9, 77, 77, 77, 77}},
      {"tags 1 then 0, by argument", {0x10, 0, 0, 0, 3, 2, 1, 0xEF, 0xBE, 0xAD, 0xDE, 0, 5, 0, 0, 0}, true,
       {3, static_cast<int32_t>(0xDEADBEEFu), 5, 77, 77}},
      {"code -1 as its low byte", {0x10, 0, 0, 0, 0xFF, 1, 2, 200}, true, {255, 200, 77, 77, 77}},
      {"tag 3 carries no value", {0x10, 0, 0, 0, 1, 2, 3, 0, 7, 0, 0, 0}, true, {1, 77, 7, 77, 77}},
      {"count 5 is dropped", {0x10, 0, 0, 0, 1, 5, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1}, false, {77, 77, 77, 77, 77}},
      {"cut inside a value", {0x10, 0, 0, 0, 1, 1, 0, 5, 0}, false, {77, 77, 77, 77, 77}},
      {"cut in the header", {0x10, 0, 0}, false, {77, 77, 77, 77, 77}},
  };
  for (const auto& c : cases) {
    SSyncAIScriptCmdMsg message;
    std::vector<int32_t> command;
    EXPECT_EQ(Read(c.body, &message, &command), c.read) << c.what;
    EXPECT_EQ(command, c.command) << c.what;
  }
}

TEST(AIScriptCommandTest, WrittenBodiesReadBackTheSame) {
  SSyncAIScriptCmdMsg sent;
  sent.m_nTarget = 0x3000012;
  // Too large for the single byte the code travels in: 300 arrives as 300 & 0xFF, which is 44.
  sent.m_nCommand = 300;
  sent.m_byCount = 3;
  // The tag picks the array an argument is taken from: 2 the bytes, 0 the integers, 1 the raw
  // values. The fourth tag lies beyond the count of 3 and is not sent.
  const int32_t tags[4] = {2, 0, 1, -1};
  for (int i = 0; i < 4; ++i) sent.m_anTags[i] = tags[i];
  // A value sits at its argument's own index and is not packed by type, so the three arrays are
  // filled at 0, 1 and 2.
  sent.m_abyBytes[0] = 9;
  sent.m_anIntegers[1] = -4;
  sent.m_auRaw[2] = 0x80000001u;
  uint8_t storage[64];
  CCacheBuffer ring(sizeof storage, storage);
  CSerializer writer;
  writer.BeginWrite(&ring, false);
  ASSERT_TRUE(sent.Serialize(writer));
  writer.EndWrite(false);
  // Six bytes of header, then a tag with one byte, then two tags with four bytes each: 18 in all.
  EXPECT_EQ(ring.GetCount(), 6u + 2u + 5u + 5u);
  SSyncAIScriptCmdMsg received;
  CSerializer reader;
  reader.BeginRead(&ring, false);
  ASSERT_TRUE(received.Serialize(reader));
  int32_t command[5] = {};
  received.GetAICommand(command);
  EXPECT_EQ(received.m_nTarget, 0x3000012);
  EXPECT_EQ(command[0], 300 & 0xFF);
  EXPECT_EQ(command[1], 9);
  EXPECT_EQ(command[2], -4);
  EXPECT_EQ(command[3], static_cast<int32_t>(0x80000001u));
}

// A brain that keeps the lists it is handed.
class CListBrain : public CRecordingBrain {
 public:
  using CRecordingBrain::CRecordingBrain;
  void Command(const SAICommand& command, int32_t flag) override {
    // Copies the five values during the call, so that a test can compare them after the handler
    // has returned.
    m_Lists.push_back(std::vector<int32_t>(command.m_anValues, command.m_anValues + 5));
    m_nSource = flag;
  }
  std::vector<std::vector<int32_t>> m_Lists;
  int32_t m_nSource = 0;
};

class AIScriptMessageTest : public LivingTest {
 protected:
  // Builds command 4 with one argument, tag 0 and value 6, addressed to the target. Null gives an
  // id that the tests rely on no object having.
  Bytes BodyFor(CLivingObj* target) {
    const uint32_t id = target != nullptr ? target->GetCRID() : 0x1000FFFu;
    return {static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8), static_cast<uint8_t>(id >> 16),
            static_cast<uint8_t>(id >> 24), 4, 1, 0, 6, 0, 0, 0};
  }
  CallList m_brainCalls;
};

// The last argument of the handler is the sending session. Session 6 is turned away before the
// brain sees anything; the same bytes from session 5, the owner, arrive once as code 4 with value
// 6.
TEST_F(AIScriptMessageTest, OnlyTheDeviceOwningARemoteAICommandsIt) {
  CTestLiving* monster = Make(GAMEOBJ_TYPE_OTHER, 100.0f);
  auto* brain = new CListBrain(&m_brainCalls, true);  // owner session 5
  monster->SetAI(brain);
  const Bytes body = BodyFor(monster);
  EXPECT_EQ(HandleAIScriptCmdMessage(body.data(), static_cast<uint32_t>(body.size()), 6), kAICmdNotOwner);
  EXPECT_TRUE(brain->m_Lists.empty());
  EXPECT_EQ(HandleAIScriptCmdMessage(body.data(), static_cast<uint32_t>(body.size()), 5), kAICmdHandled);
  ASSERT_EQ(brain->m_Lists.size(), 1u);
  EXPECT_EQ(brain->m_Lists[0][0], 4);
  EXPECT_EQ(brain->m_Lists[0][1], 6);
  EXPECT_EQ(brain->m_nSource, 1);
}

// Each refusal has its own result code, and none may reach the brain. The local AI is refused even
// for session 5, which the remote one in the test above accepts.
TEST_F(AIScriptMessageTest, LocalAIsUnknownTargetsAndBrokenBodiesAreDropped) {
  CTestLiving* monster = Make(GAMEOBJ_TYPE_OTHER, 100.0f);
  auto* brain = new CListBrain(&m_brainCalls, false);
  monster->SetAI(brain);
  const Bytes body = BodyFor(monster);
  EXPECT_EQ(HandleAIScriptCmdMessage(body.data(), static_cast<uint32_t>(body.size()), 5), kAICmdLocalAI);
  const Bytes nobody = BodyFor(nullptr);
  EXPECT_EQ(HandleAIScriptCmdMessage(nobody.data(), static_cast<uint32_t>(nobody.size()), 5), kAICmdNoTarget);
  Quietly([&] {
    // A length of 5 ends the body just before its count byte, so the six byte header is
    // incomplete.
    EXPECT_EQ(HandleAIScriptCmdMessage(body.data(), 5, 5), kAICmdMalformed);
    EXPECT_EQ(HandleAIScriptCmdMessage(nullptr, 0, 5), kAICmdMalformed);
  });
  EXPECT_TRUE(brain->m_Lists.empty());
}

}  // namespace
