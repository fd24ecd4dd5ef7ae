/*
 * Checks how a set of 33 key bindings is filled, stored and searched. Bindings come from a preset
 * of the default key map, from saved bytes or from SetBinding. Saved and ReadInto carry a set
 * through the writer and reader, and hand-written bytes stand for the older form and for damage.
 * Lookups then go from a key code to an action, with an optional translation of codes in between.
 * The pad key reader is static and therefore shared by the sets.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameSystem/src/saves/CInputKeySet.h"
#include "GameSystem/src/saves/CSaveDataReader.h"
#include "GameSystem/src/saves/CSaveDataWriter.h"
#include "GameSystem/system/GameNeighbourDoubles.h"

namespace {

class InputKeySetTest : public NeighbourTest {
 protected:
  static std::string Saved(const CInputKeySet& keys) {
    CSaveDataWriter writer(11);
    keys.Write(&writer);
    return writer.GetBytes();
  }
  // Hands on the result of Read, which is how the damaged sets below show their refusal.
  static bool ReadInto(CInputKeySet* keys, const std::string& bytes) {
    CSaveDataReader reader(bytes, 11);
    return keys->Read(&reader);
  }
};

TEST_F(InputKeySetTest, DefaultsComeFromTheKeyMapPreset) {
  CInputKeySet keys;
  keys.ResetToDefaults(2);
  const SKeyBinding* fire = keys.GetBinding(12);
  ASSERT_NE(fire, nullptr);
  // The test map's codes are preset * 1000 + action * 10 + slot: preset 2, action 12, slot 1 gives
  // 2121.
  EXPECT_EQ(fire->m_nFirstDown, 2121);
  EXPECT_EQ(fire->m_nSecondDown, 2122);
  EXPECT_EQ(fire->m_nFirstUp, 2123);
  EXPECT_EQ(fire->m_nSecondUp, 2124);
  EXPECT_EQ(keys.GetBinding(32)->m_nFirstDown, 0);  // no row
  EXPECT_EQ(keys.GetBinding(0)->m_nFirstDown, 0);
  // Actions run from 0 to 32. One past the end gives null, while an action without a row gives a
  // binding of zeros.
  EXPECT_EQ(keys.GetBinding(33), nullptr);

  g_GameNeighbours.defaultKeyMap = nullptr;
  // Without a key map the reset still clears what preset 2 had filled in.
  keys.ResetToDefaults(2);
  EXPECT_FALSE(keys.HasBindings());
}

TEST_F(InputKeySetTest, WriteAndReadAgree) {
  CInputKeySet keys;
  keys.ResetToDefaults(5);
  const std::string bytes = Saved(keys);
  // One byte for the form, four for the entry count, then 33 entries of 20 bytes (a word count and
  // four codes): 665 in all.
  EXPECT_EQ(bytes.size(), 1u + 4u + 33u * 20u);
  CInputKeySet read;
  ASSERT_TRUE(ReadInto(&read, bytes));
  EXPECT_TRUE(read == keys);
}

TEST_F(InputKeySetTest, TheOlderFormGivesDownCodesOnly) {
  CSaveDataWriter writer(11);
  // Form 0 holds two lists of down codes, each with its own count and indexed by action. The first
  // list reaches action 2 and the second ends at action 1, so action 2 gets no second code.
  writer.WriteByte(0);
  writer.WriteInt(3);
  for (int32_t code : {0, 9010, 9011}) writer.WriteInt(code);
  writer.WriteInt(2);
  for (int32_t code : {0, 87}) writer.WriteInt(code);
  CInputKeySet keys;
  // Filled beforehand, so that up codes left over from the preset would show after the read.
  keys.ResetToDefaults(1);
  ASSERT_TRUE(ReadInto(&keys, writer.GetBytes()));
  EXPECT_EQ(keys.GetBinding(1)->m_nFirstDown, 9010);
  EXPECT_EQ(keys.GetBinding(1)->m_nSecondDown, 87);
  EXPECT_EQ(keys.GetBinding(2)->m_nFirstDown, 9011);
  EXPECT_EQ(keys.GetBinding(2)->m_nSecondDown, 0);
  for (int action = 0; action < CInputKeySet::kEntryCount; ++action) {
    EXPECT_EQ(keys.GetBinding(action)->m_nFirstUp, 0);
    EXPECT_EQ(keys.GetBinding(action)->m_nSecondUp, 0);
  }
  EXPECT_EQ(keys.GetBinding(3)->m_nFirstDown, 0);
}

TEST_F(InputKeySetTest, ExtraWordsAndEntriesAreReadAndDropped) {
  CSaveDataWriter writer(11);
  writer.WriteByte(1);
  // Two entries more than a set holds, each with two words more than a binding has. Entry 32 keeps
  // 320 to 323, while its words 324 and 325 and the entries 33 and 34 are passed over.
  writer.WriteInt(35);
  for (int entry = 0; entry < 35; ++entry) {
    writer.WriteInt(6);
    for (int word = 0; word < 6; ++word) writer.WriteInt(entry * 10 + word);
  }
  writer.WriteInt(777);  // what follows the set
  const std::string bytes = writer.GetBytes();
  CSaveDataReader reader(bytes, 11);
  CInputKeySet keys;
  ASSERT_TRUE(keys.Read(&reader));
  EXPECT_EQ(keys.GetBinding(32)->m_nFirstDown, 320);
  EXPECT_EQ(keys.GetBinding(32)->m_nSecondUp, 323);
  int32_t after = 0;
  // The surplus must be consumed and not just ignored, or the next field would be read from the
  // middle of the set.
  ASSERT_TRUE(reader.ReadInt(&after));
  EXPECT_EQ(after, 777);
}

TEST_F(InputKeySetTest, DamagedSetsAreRefused) {
  CInputKeySet good;
  good.ResetToDefaults(0);
  const std::string whole = Saved(good);
  struct SCase {
    const char* name;
    std::string bytes;
  };
  CSaveDataWriter negative(11), huge(11), hugeWords(11), version(11);
  negative.WriteByte(1);
  negative.WriteInt(-1);
  huge.WriteByte(1);
  huge.WriteInt(0x7FFFFFFF);
  hugeWords.WriteByte(1);
  hugeWords.WriteInt(1);
  // 0x40000000 words of four bytes make 2 to the power of 32, which wraps to 0 in 32 bits, so a
  // size worked out that way would seem to fit.
  hugeWords.WriteInt(0x40000000);
  version.WriteByte(2);
  // Three bytes hold the form and half of the four-byte count; the first case lacks just the last
  // byte of the final code.
  const SCase cases[] = {{"cut short", whole.substr(0, whole.size() - 1)},
                         {"no count", whole.substr(0, 3)},
                         {"negative count", negative.GetBytes()},
                         {"count past the end", huge.GetBytes()},
                         {"word count past the end", hugeWords.GetBytes()},
                         {"unknown form", version.GetBytes()},
                         {"empty", ""}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CInputKeySet keys;
    EXPECT_FALSE(ReadInto(&keys, c.bytes));
  }
}

// Controller codes reported pressed.
int g_PressedPadCode = 0;
int ReadPadKey(int32_t code) { return code == g_PressedPadCode ? 1 : 0; }

TEST_F(InputKeySetTest, KeysFindTheirActionsAndHeldButtonsTheirAction) {
  CInputKeySet keys;
  // The codes stand in the order first down, second down, first up, second up.
  keys.SetBinding(15, SKeyBinding{9021, 9041, 0, 0});
  keys.SetBinding(12, SKeyBinding{9043, 0, 9043, 9053});
  keys.SetBinding(13, SKeyBinding{9053, 0, 9043, 0});  // shares its up code with 12
  keys.SetBinding(22, SKeyBinding{'r', 0, 0, 0});
  EXPECT_EQ(keys.FindDownAction(9043), 12);
  EXPECT_EQ(keys.FindDownAction(9041), 15);
  EXPECT_EQ(keys.FindUpAction(9043), 12);  // the lowest action
  EXPECT_EQ(keys.FindUpAction(9053), 12);
  EXPECT_EQ(keys.FindDownAction('r'), 22);
  // Unused slots hold 0, yet 0 must not match them. It is also the answer when nothing is found.
  EXPECT_EQ(keys.FindDownAction(0), 0);
  EXPECT_EQ(keys.FindDownAction(9999), 0);
  EXPECT_EQ(keys.GetActionCode(15), 9021);
  EXPECT_EQ(keys.GetActionCode(40), 0);

  CInputKeySet::SetPadKeyReader(ReadPadKey);
  // 9041 is the second down code of action 15, so either of the two counts as pressed.
  g_PressedPadCode = 9041;
  EXPECT_EQ(keys.IsActionPressed(15), 1);
  g_PressedPadCode = 'r';
  EXPECT_EQ(keys.IsActionPressed(22), 0);  // not a controller code
  EXPECT_EQ(keys.IsActionPressed(33), 0);
  // The static reader would outlive this test, so it is taken out again. Without one nothing
  // counts as pressed, even with 9041 set.
  CInputKeySet::SetPadKeyReader(nullptr);
  g_PressedPadCode = 9041;
  EXPECT_EQ(keys.IsActionPressed(15), 0);
}

TEST_F(InputKeySetTest, RemapModeOneTranslatesTheRemotesCodes) {
  CInputKeySet keys;
  keys.SetBinding(12, SKeyBinding{9060, 0, 0, 0});
  EXPECT_EQ(keys.FindDownAction(9043), 0);
  EXPECT_EQ(keys.RemapToSet(9043), 9043);
  keys.SetRemapMode(1);
  EXPECT_EQ(keys.FindDownAction(9043), 12);
  // The two directions are not inverses: 9053 becomes 9060 for the set, but 9060 goes back to
  // 9043.
  EXPECT_EQ(keys.RemapToSet(9053), 9060);
  EXPECT_EQ(keys.RemapToPad(9060), 9043);
  EXPECT_EQ(keys.RemapToPad(9043), 9041);
  // A code outside the translation passes through unchanged.
  EXPECT_EQ(keys.RemapToSet(9001), 9001);
  keys.SetRemapMode(0);
  EXPECT_EQ(keys.RemapToPad(9060), 9060);
}

}  // namespace
