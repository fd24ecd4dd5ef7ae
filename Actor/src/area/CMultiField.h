#pragma once
// An ordered list of owned area fields (the force field of a damage record
// and of a blast): its force is the sum of its members'. Reset, assignment
// and destruction delete its members.
//
// Stream form: u8 tag 0, i32 member count n, then n times the member's type
// (u8) and its own stream form. A list read from a peer is checked as
// outside data: more than kMaxMembers members, a member type other than 0
// or 1 (lists do not nest on the wire), a member with a value that is not
// finite or a stream cut short fail the serializer and leave the list empty.
#include <memory>
#include <vector>

#include "Actor/src/area/CBaseField.h"

class CMultiField : public CBaseField {
 public:
  // Members a list read from a stream may hold.
  static constexpr int32_t kMaxMembers = 16;

  CMultiField() = default;
  // An empty list, then Append (source).
  CMultiField(const CMultiField& source);
  CMultiField& operator=(const CMultiField& source);
  ~CMultiField() override = default;

  // The length of GetForce (P, 0).
  float GetStrength(const physx::PxVec3& point) const override;
  // GetForce (P, 0) normalised; the zero vector where the force is zero.
  void GetDirection(physx::PxVec3* out, const physx::PxVec3& point) const override;
  // The sum of the members' forces; with kForceRadialOnly uniform members are
  // left out. The zero vector for an empty list. 0.
  int GetForce(physx::PxVec3* out, const physx::PxVec3& point, int flags) const override;
  // Every member is (also for an empty list).
  bool IsHomogeneous() const override;
  int GetType() const override { return kMulti; }
  CBaseField* Clone() const override { return new CMultiField(*this); }
  // Deletes every member.
  void Reset() override { m_Fields.clear(); }
  void Serialize(CSerializer& serializer) override;
  bool HasFiniteValues() const override;

  // A clone of every member of the source, in order (members that cannot be
  // cloned are skipped); the source may be this list.
  void Append(const CMultiField& source);
  // Reset, then Append.
  void Assign(const CMultiField& source);
  // Takes ownership; null is ignored.
  void AddField(CBaseField* field);
  // A uniform push: strength |v|, direction v / |v|.
  void AddHomoField(const physx::PxVec3& push);
  // A push from the centre falling linearly from the peak there to 0 at the
  // radius.
  void AddPointField(float peak, const physx::PxVec3& centre, float radius);

  int GetCount() const { return static_cast<int>(m_Fields.size()); }
  // Null outside 0..count-1.
  const CBaseField* GetField(int index) const;

 private:
  void Read(CSerializer& serializer);

  std::vector<std::unique_ptr<CBaseField>> m_Fields;
};
