/*
 * Tests the force fields of an area: the uniform push, the point field that weakens with distance,
 * and the list that holds several of them and adds up their forces. One half checks the
 * arithmetic, with its limits at zero distance, zero radius and cancelling pushes. The other half
 * sends fields through the serializer, where a single Serialize method both writes and reads
 * depending on how the serializer was begun. Byte offsets in the tests depend on the list's layout
 * of tag, count, then a type byte and a payload for each member.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "Actor/src/area/CHomoField.h"
#include "Actor/src/area/CMultiField.h"
#include "Actor/src/area/CPointField.h"
#include "net/CCacheBuffer.h"
#include "net/CSerializer.h"

namespace {

using physx::PxVec3;

// The ring writes straight into storage, which is then cut to the number of bytes written. A field
// must fit into 1024 bytes, so a larger member limit or a longer payload may need more room here.
std::vector<uint8_t> Bytes(CBaseField& field) {
  std::vector<uint8_t> storage(1024);
  CCacheBuffer ring(uint32_t(storage.size()), storage.data());
  CSerializer out;
  out.BeginWrite(&ring, false);
  field.Serialize(out);
  out.EndWrite(false);
  storage.resize(ring.GetCount());
  return storage;
}

// Reads the field from the bytes: whether the serializer kept going.
bool Read(CBaseField& field, std::vector<uint8_t> bytes) {
  // The vector is taken by value and backs the ring, so a caller can pass the same bytes again.
  CCacheBuffer ring(uint32_t(bytes.size()), bytes.data());
  ring.Write(bytes.data(), uint32_t(bytes.size()));
  CSerializer in;
  in.BeginRead(&ring, false);
  field.Serialize(in);
  in.EndRead(false);
  return !in.IsFailed();
}

// Overwrites a 32-bit value in little-endian order. The shifts go through uint32_t so that
// negative counts such as -1 give well-defined bytes. The function returns void because a fatal
// ASSERT needs that; a failure leaves only this helper, not the calling test.
void PutI32(std::vector<uint8_t>* bytes, size_t at, int32_t value) {
  const uint8_t le[4] = {uint8_t(value), uint8_t(uint32_t(value) >> 8), uint8_t(uint32_t(value) >> 16),
                         uint8_t(uint32_t(value) >> 24)};
  ASSERT_LE(at + 4, bytes->size());
  std::memcpy(bytes->data() + at, le, 4);
}

TEST(AreaField, APointFieldFallsLinearlyToNothingAtItsRadius) {
  CMultiField list;
  const PxVec3 centre(10.0f, 0.0f, -5.0f);
  // The slope is -100 / 300, so at distance 150 the strength is 100 - 50 = 50. The rows at 300 and
  // 300.5 sit on both sides of the edge: without the cut-off the second would turn slightly
  // negative and pull.
  list.AddPointField(100.0f, centre, 300.0f);
  const CBaseField* field = list.GetField(0);
  ASSERT_NE(field, nullptr);
  const struct {
    float distance, strength;
  } rows[] = {{0.0f, 100.0f}, {150.0f, 50.0f}, {300.0f, 0.0f}, {300.5f, 0.0f}, {1000.0f, 0.0f}};
  for (const auto& row : rows) {
    EXPECT_NEAR(field->GetStrength(centre + PxVec3(0.0f, row.distance, 0.0f)), row.strength, 1e-4f) << row.distance;
  }
  PxVec3 force;
  field->GetForce(&force, centre + PxVec3(0.0f, 0.0f, 150.0f), 0);
  // The force points away from the centre: the probe lies on the +z side and gets +50 in z.
  EXPECT_NEAR(force.z, 50.0f, 1e-4f);
  // No radius: slope 1, nothing anywhere but the centre.
  CPointField flat(100.0f, centre, 0.0f);
  EXPECT_EQ(flat.m_fSlope, 1.0f);
  EXPECT_EQ(flat.GetStrength(centre), 100.0f);
  EXPECT_EQ(flat.GetStrength(centre + PxVec3(0.5f, 0.0f, 0.0f)), 0.0f);
  // A negative radius has no limit.
  CPointField endless(10.0f, centre, -1.0f);
  // The slope is set by hand to have a known fall: 10 - 0.001 * 5000 = 5, at a distance where a
  // field with a limit would usually give nothing.
  endless.m_fSlope = -0.001f;
  EXPECT_NEAR(endless.GetStrength(centre + PxVec3(5000.0f, 0.0f, 0.0f)), 5.0f, 1e-3f);
  endless.m_bDisabled = 1;
  EXPECT_EQ(endless.GetStrength(centre), 0.0f);
}

TEST(AreaField, RadialOnlyForcesLeaveTheUniformPushesOut) {
  CMultiField list;
  list.AddHomoField(PxVec3(0.0f, 0.0f, -20.0f));
  list.AddPointField(100.0f, PxVec3(), 300.0f);
  EXPECT_FALSE(list.IsHomogeneous());
  const PxVec3 at(150.0f, 0.0f, 0.0f);
  PxVec3 all;
  PxVec3 radial;
  list.GetForce(&all, at, 0);
  list.GetForce(&radial, at, CBaseField::kForceRadialOnly);
  EXPECT_NEAR(all.x, 50.0f, 1e-4f);
  EXPECT_NEAR(all.z, -20.0f, 1e-4f);
  EXPECT_NEAR(radial.x, 50.0f, 1e-4f);
  EXPECT_EQ(radial.z, 0.0f);
  // The list's strength is the length of the summed force, not the sum of the strengths: sqrt(2500
  // + 400) is about 53.85, where adding would give 70.
  EXPECT_NEAR(list.GetStrength(at), std::sqrt(50.0f * 50.0f + 20.0f * 20.0f), 1e-3f);
  // A uniform field alone answers the flag with nothing.
  const CBaseField* uniform = list.GetField(0);
  // Starts at ones so that an untouched output would be noticed. The call still reports success,
  // and the caller gets a zero vector instead of its old value.
  PxVec3 none(1.0f, 1.0f, 1.0f);
  EXPECT_NE(uniform->GetForce(&none, at, CBaseField::kForceRadialOnly), 0);
  EXPECT_EQ(none, PxVec3());
  EXPECT_TRUE(CMultiField().IsHomogeneous());
}

TEST(AreaField, NoDirectionGivesTheZeroVectorInsteadOfDividingByZero) {
  const PxVec3 centre(1.0f, 2.0f, 3.0f);
  CPointField point(100.0f, centre, 50.0f);
  // The nines make sure the zero result was really written.
  PxVec3 direction(9.0f, 9.0f, 9.0f);
  point.GetDirection(&direction, centre);
  EXPECT_EQ(direction, PxVec3());
  CMultiField empty;
  empty.GetDirection(&direction, centre);
  EXPECT_EQ(direction, PxVec3());
  EXPECT_EQ(empty.GetStrength(centre), 0.0f);
  // A list whose pushes cancel.
  CMultiField cancelling;
  cancelling.AddHomoField(PxVec3(5.0f, 0.0f, 0.0f));
  cancelling.AddHomoField(PxVec3(-5.0f, 0.0f, 0.0f));
  // Filled again because the vector is already zero from the checks above. Opposite pushes sum to
  // length 0, and normalising that would give NaN, hence the test for finite values.
  direction = PxVec3(1.0f, 1.0f, 1.0f);
  cancelling.GetDirection(&direction, centre);
  EXPECT_TRUE(direction.isFinite());
  EXPECT_EQ(direction, PxVec3());
}

TEST(AreaField, AListRoundTripsByteForByteWithItsTagZero) {
  CMultiField list;
  list.AddHomoField(PxVec3(0.0f, 3.0f, 4.0f));
  list.AddPointField(80.0f, PxVec3(1.0f, -2.0f, 3.5f), 200.0f);
  const std::vector<uint8_t> bytes = Bytes(list);
  // One tag byte and four count bytes for the list, then one type byte ahead of each member's
  // payload. That puts the first member's type at index 5 and the start of its payload at index 6.
  ASSERT_EQ(bytes.size(), 1u + 4u + 1u + CHomoField::kStreamSize + 1u + CPointField::kStreamSize);
  EXPECT_EQ(bytes[0], 0);
  EXPECT_EQ(bytes[5], CBaseField::kHomogeneous);
  EXPECT_EQ(bytes[6], 0);
  CMultiField back;
  back.AddHomoField(PxVec3(1.0f, 0.0f, 0.0f));  // replaced by what is read
  ASSERT_TRUE(Read(back, bytes));
  ASSERT_EQ(back.GetCount(), 2);
  EXPECT_EQ(back.GetField(0)->GetType(), CBaseField::kHomogeneous);
  const auto* point = dynamic_cast<const CPointField*>(back.GetField(1));
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->m_fPeak, 80.0f);
  EXPECT_EQ(point->m_vCentre, PxVec3(1.0f, -2.0f, 3.5f));
  // The slope is derived: -80 / 200 = -0.4. Exact equality is meant, as the value must come back
  // bit for bit.
  EXPECT_EQ(point->m_fSlope, -0.4f);
  EXPECT_EQ(Bytes(back), bytes);
  // Copies and clones carry the same members.
  CMultiField copy(list);
  std::unique_ptr<CBaseField> clone(list.Clone());
  EXPECT_EQ(Bytes(copy), bytes);
  EXPECT_EQ(Bytes(*clone), bytes);
}

// Each case damages one spot of a valid stream that holds a single point field. The offsets follow
// the layout: count at 1 to 4, member type at 5, the member's own tag at 6 and its peak from 7 on.
TEST(AreaField, AListFromAPeerIsRefusedWholeWhenItCannotBeTrusted) {
  CMultiField one;
  one.AddPointField(10.0f, PxVec3(), 5.0f);
  const std::vector<uint8_t> good = Bytes(one);
  struct SCase {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<SCase> cases;
  std::vector<uint8_t> bytes = good;
  PutI32(&bytes, 1, 17);  // more members than a list may hold
  cases.push_back({"count 17", bytes});
  bytes = good;
  PutI32(&bytes, 1, -1);
  cases.push_back({"negative count", bytes});
  bytes = good;
  PutI32(&bytes, 1, 0x7FFFFFFF);
  cases.push_back({"a count that would drive allocation", bytes});
  bytes = good;
  bytes[5] = 3;
  cases.push_back({"unknown member type", bytes});
  bytes = good;
  // The type itself is known and CreateField makes it, but it is not accepted as a member, so a
  // stream cannot nest lists to any depth.
  bytes[5] = CBaseField::kMulti;
  cases.push_back({"a nested list", bytes});
  bytes = good;
  bytes.pop_back();
  cases.push_back({"cut short", bytes});
  bytes = good;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::memcpy(&bytes[7], &nan, 4);
  cases.push_back({"a peak that is not a number", bytes});
  for (const SCase& c : cases) {
    CMultiField list;
    // The list holds a member before the read. A count of 0 afterwards shows that a refused stream
    // leaves neither the old member nor part of the new ones.
    list.AddHomoField(PxVec3(1.0f, 0.0f, 0.0f));
    EXPECT_FALSE(Read(list, c.bytes)) << c.name;
    EXPECT_EQ(list.GetCount(), 0) << c.name;
  }
  CMultiField sixteen;
  // The limit itself is accepted, 16 passes where 17 was refused. Starting at i + 1 avoids a push
  // of length 0, which would have no direction.
  for (int i = 0; i < CMultiField::kMaxMembers; ++i) sixteen.AddHomoField(PxVec3(0.0f, float(i + 1), 0.0f));
  CMultiField back;
  ASSERT_TRUE(Read(back, Bytes(sixteen)));
  EXPECT_EQ(back.GetCount(), 16);
}

TEST(AreaField, FieldsAreMadeByTypeAndResetToNewValues) {
  const struct {
    int type;
    bool made;
  } rows[] = {{0, true}, {1, true}, {2, true}, {3, false}, {-1, false}};
  for (const auto& row : rows) {
    std::unique_ptr<CBaseField> field(CreateField(row.type));
    EXPECT_EQ(field != nullptr, row.made) << row.type;
    if (field != nullptr) {
      EXPECT_EQ(field->GetType(), row.type);
    }
  }
  // The constructor splits the push into length 2 and a unit direction. Reset keeps the direction
  // a unit vector, +Y, although the strength is 0.
  CHomoField uniform(PxVec3(0.0f, 0.0f, 2.0f));
  EXPECT_EQ(uniform.m_fStrength, 2.0f);
  EXPECT_EQ(uniform.m_vDirection, PxVec3(0.0f, 0.0f, 1.0f));
  uniform.Reset();
  EXPECT_EQ(uniform.m_fStrength, 0.0f);
  EXPECT_EQ(uniform.m_vDirection, PxVec3(0.0f, 1.0f, 0.0f));
  CPointField point(5.0f, PxVec3(1.0f, 1.0f, 1.0f), 2.0f);
  point.Reset();
  EXPECT_EQ(point.m_fRadius, 1.0f);
  EXPECT_EQ(point.m_fBase, 0.0f);
  CMultiField list;
  list.AddField(nullptr);
  list.AddPointField(1.0f, PxVec3(), 1.0f);
  // Null is ignored, so the list holds one member here and appending it to itself gives two. The
  // source count has to be settled before the list grows.
  list.Append(list);
  EXPECT_EQ(list.GetCount(), 2);
  list.Reset();
  EXPECT_EQ(list.GetCount(), 0);
}

}  // namespace
