/*
 * Tests the queue between a hit and its effect. TakeDamage puts a hit on a current record and
 * merges further ones into it, Commit moves it to the pending list, and ApplyAll works through
 * that list in one pass. HP changes only in that pass, which is why the tests check the pending
 * records first and the objects after it. The last test covers hits that belong to another device,
 * which are reacted to or sent on instead of applied.
 */
#include <gtest/gtest.h>

#include "Actor/support/LivingTestObjects.h"

namespace {

class DamageQueueTest : public LivingTest {
 protected:
  // The hit through the victim's entry, committed.
  void Strike(CLivingObj* victim, const SDamagePara& record) {
    // Committing at once closes the record, so two strikes on the same victim stay two records.
    // Tests about merging call TakeDamage directly instead.
    victim->TakeDamage(record);
    m_queue->Commit();
  }
};

// Amounts add up, 30 + 20 = 50, flags are joined, 0x1 | 0x100 = 0x101, and the hit part is that of
// the later hit. After the commit there is no current victim left for a later hit to merge into.
TEST_F(DamageQueueTest, HitsByOneAttackerOnOneVictimMergeUntilCommitted) {
  CTestLiving* attacker = Make();
  CTestLiving* victim = Make();
  SDamagePara first = Hit(30.0f, attacker, attacker);
  first.m_dwFlags = 0x1;
  SDamagePara second = Hit(20.0f, attacker, attacker);
  second.m_dwFlags = 0x100;
  second.m_nHitPart = SDamagePara::kHitHead;
  victim->TakeDamage(first);
  victim->TakeDamage(second);
  m_queue->Commit();
  ASSERT_EQ(m_queue->GetPending().size(), 1u);
  const auto& pending = m_queue->GetPending()[0];
  EXPECT_EQ(pending.record.m_fDamage, 50.0f);
  EXPECT_EQ(pending.record.m_dwFlags, 0x101u);
  EXPECT_EQ(pending.record.m_nHitPart, SDamagePara::kHitHead);
  EXPECT_EQ(pending.m_VictimCRID, int32_t(victim->GetCRID()));
  EXPECT_EQ(m_queue->GetCurrentVictim(), nullptr);
}

TEST_F(DamageQueueTest, VictimsABAGiveThreeRecordsInOrder) {
  CTestLiving* a = Make();
  CTestLiving* b = Make();
  // Only hits in a row on the same victim merge. The change to b closes the first record of a, so
  // a's second hit becomes a record of its own and the order of the hits is kept.
  for (CTestLiving* victim : {a, b, a}) victim->TakeDamage(Hit(1.0f));
  m_queue->Commit();
  ASSERT_EQ(m_queue->GetPending().size(), 3u);
  EXPECT_EQ(m_queue->GetPending()[0].m_VictimCRID, int32_t(a->GetCRID()));
  EXPECT_EQ(m_queue->GetPending()[1].m_VictimCRID, int32_t(b->GetCRID()));
  EXPECT_EQ(m_queue->GetPending()[2].m_VictimCRID, int32_t(a->GetCRID()));
  m_queue->Discard();
  m_queue->Clear();
  EXPECT_TRUE(m_queue->GetPending().empty());
}

TEST_F(DamageQueueTest, AVictimDeadOrGoneBeforeThePassGetsNothing) {
  CTestLiving* dead = Make();
  CTestLiving* gone = Make();
  CTestLiving* alive = Make();
  Strike(dead, Hit(10.0f));
  Strike(gone, Hit(10.0f));
  Strike(alive, Hit(10.0f));
  // Both events fall between commit and pass. Records name their victim by id, so the pass has to
  // look it up and check it again; a dead or removed victim keeps its HP of 100 and its record is
  // used up all the same.
  dead->Die(5.0f, 2);
  GameObj_Remove(gone);
  m_queue->ApplyAll();
  EXPECT_EQ(dead->GetHP(), 100.0f);
  EXPECT_EQ(gone->GetHP(), 100.0f);
  EXPECT_EQ(alive->GetHP(), 90.0f);
  EXPECT_TRUE(m_queue->GetPending().empty());
}

// A victim that strikes back while its own hit is applied.
class CRetaliating : public CTestLiving {
 public:
  // Runs in the middle of ApplyAll and commits a new record, so the pending list grows while the
  // pass is going through it.
  void OnBeHit(const SDamagePara& record) override {
    CTestLiving::OnBeHit(record);
    if (m_pTarget != nullptr) {
      m_pTarget->TakeDamage(LivingTest::Hit(5.0f));
      CDamageQueue::GetSingleton()->Commit();
    }
  }
  CLivingObj* m_pTarget = nullptr;
};

TEST_F(DamageQueueTest, RecordsCommittedDuringAPassWaitForTheNextOne) {
  auto* victim = new CRetaliating();
  SLivingObjInit init;
  ASSERT_EQ(victim->Build(&init), 0);
  CTestLiving* other = Make();
  victim->m_pTarget = other;
  Strike(victim, Hit(10.0f));
  // The first pass takes only what was pending at its start: the victim drops to 90 and the answer
  // of 5 stays queued. Without that limit, two objects striking back at each other could keep one
  // pass going without end.
  m_queue->ApplyAll();
  EXPECT_EQ(victim->GetHP(), 90.0f);
  EXPECT_EQ(other->GetHP(), 100.0f);
  ASSERT_EQ(m_queue->GetPending().size(), 1u);
  m_queue->ApplyAll();
  EXPECT_EQ(other->GetHP(), 95.0f);
}

TEST_F(DamageQueueTest, OnePassAppliesAtMostItsCap) {
  CTestLiving* a = Make(GAMEOBJ_TYPE_OTHER, 100000.0f);
  CTestLiving* b = Make();
  // Alternating the victims keeps the hits from merging, so there are exactly three records more
  // than the cap. With damage 0 nobody dies, and the rest is left for the second pass, not lost.
  for (size_t i = 0; i < CDamageQueue::kMaxAppliedPerPass + 3; ++i) (i % 2 == 0 ? a : b)->TakeDamage(Hit(0.0f));
  m_queue->Commit();
  m_queue->ApplyAll();
  EXPECT_EQ(m_queue->GetPending().size(), 3u);
  m_queue->ApplyAll();
  EXPECT_TRUE(m_queue->GetPending().empty());
}

TEST_F(DamageQueueTest, HealingStopsAtTheMaximumAndAPositiveMinimumKeepsTheObjectAlive) {
  CTestLiving* object = Make(GAMEOBJ_TYPE_OTHER, 95.0f);
  // A negative amount heals: 95 + 20 stops at the maximum of 100.
  Strike(object, Hit(-20.0f));
  m_queue->ApplyAll();
  EXPECT_EQ(object->GetHP(), 100.0f);

  CTestLiving* tough = new CTestLiving();
  SLivingObjInit init;
  // With a minimum of 10 even a hit of 500 leaves 10 HP, and the object does not count as dead.
  init.m_fMinHP = 10.0f;
  ASSERT_EQ(tough->Build(&init), 0);
  Strike(tough, Hit(500.0f));
  m_queue->ApplyAll();
  EXPECT_EQ(tough->GetHP(), 10.0f);
  EXPECT_FALSE(tough->IsDead());
}

TEST_F(DamageQueueTest, AKillPaysTheOwnerUnlessThereIsNone) {
  CTestLiving* owner = Make();
  CTestLiving* victim = Make();
  CTestLiving* lonely = Make();
  SDamagePara record = Hit(150.0f, owner, owner);
  // The leg halves the hit: 150 * 0.5 = 75, so the victim survives with 25. The other object takes
  // the full 150 and dies in the first pass.
  record.m_nHitPart = SDamagePara::kHitLeg;  // modifier 0.5
  Strike(victim, record);
  Strike(lonely, Hit(150.0f));
  m_queue->ApplyAll();
  EXPECT_EQ(victim->GetHP(), 25.0f);
  Strike(victim, Hit(100.0f, owner, owner));
  // This one is already dead, so the second hit does nothing. Its killing hit had no owner, and no
  // kill is recorded for it; the owner ends up with the one victim it killed.
  Strike(lonely, Hit(50.0f));
  m_queue->ApplyAll();
  EXPECT_TRUE(victim->IsDead());
  EXPECT_EQ(victim->GetHP(), 0.0f);
  EXPECT_TRUE(lonely->IsBuried());
  ASSERT_EQ(owner->m_Kills.size(), 1u);
  EXPECT_EQ(owner->m_Kills[0], victim);
}

TEST_F(DamageQueueTest, AHitNotForThisDeviceIsOnlyReactedToOrForwarded) {
  InstallAll();
  m_room.m_nLocalSeat = 0;
  CTestLiving local(GAMEOBJ_TYPE_PLAYER);
  m_battle.m_pLocalPlayer = &local;
  CTestLiving* monster = Make(GAMEOBJ_TYPE_MONSTER);
  monster->SetAI(new CRecordingBrain(&m_calls));
  CTestLiving* remoteMonster = Make(GAMEOBJ_TYPE_MONSTER);
  remoteMonster->SetAI(new CRecordingBrain(&m_calls, true));
  CTestLiving* remotePlayer = Make(GAMEOBJ_TYPE_NET_PLAYER);
  SDamagePara record = Hit(30.0f);
  record.m_dwFlags = SDamagePara::kFlagNotHere | SDamagePara::kFlagForward;
  Strike(monster, record);
  Strike(remotePlayer, record);
  Strike(remoteMonster, record);
  SDamagePara watched = record;
  // Without the forward flag the hit is only watched: the player reacts a second time, but no
  // second 201 is sent. That makes two reactions and one message.
  watched.m_dwFlags = SDamagePara::kFlagNotHere;
  Strike(remotePlayer, watched);
  m_queue->ApplyAll();
  for (CTestLiving* object : {monster, remoteMonster, remotePlayer}) EXPECT_EQ(object->GetHP(), 100.0f);
  EXPECT_EQ(monster->m_nReactions, 1);
  EXPECT_EQ(remotePlayer->m_nReactions, 2);
  // The monster whose brain runs here is neither applied nor forwarded.
  ASSERT_EQ(m_room.m_Messages.size(), 2u);
  // Messages leave in the order of the strikes, the player's first and then the remote monster's.
  // A 201 is addressed to the player's own id, a 505 to the owner of the brain, with four more
  // bytes to name the monster.
  EXPECT_EQ(m_room.m_Messages[0].id, 201);
  EXPECT_EQ(m_room.m_Messages[0].target, int32_t(remotePlayer->GetCRID()));
  EXPECT_EQ(m_room.m_Messages[0].body.size(), SDamagePara::kStreamSize);
  EXPECT_EQ(m_room.m_Messages[1].id, 505);
  EXPECT_EQ(m_room.m_Messages[1].target, 1005);  // the brain's owner psid 5 as the double maps it
  EXPECT_EQ(m_room.m_Messages[1].body.size(), SDamagePara::kStreamSize + 4);
}

}  // namespace
