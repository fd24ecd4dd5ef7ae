/*
 * Sums the forces of owned fields and derives strength and direction from that one sum. Copying
 * and assignment go through Append, which clones members, so two lists never share a field.
 * Serialize writes the members in list order and hands reading to Read, which keeps a member only
 * once it is complete and finite.
 */
#include "Actor/src/area/CMultiField.h"

#include "Actor/src/area/CHomoField.h"
#include "Actor/src/area/CPointField.h"
#include "net/CSerializer.h"

CMultiField::CMultiField(const CMultiField& source) : CBaseField() { Append(source); }

CMultiField& CMultiField::operator=(const CMultiField& source) {
  Assign(source);
  return *this;
}

float CMultiField::GetStrength(const physx::PxVec3& point) const {
  physx::PxVec3 force;
  GetForce(&force, point, 0);
  // This is the length of the summed force, not the sum of strengths: pushes of 3 and 3 in
  // opposite directions give 0.
  return force.magnitude();
}

void CMultiField::GetDirection(physx::PxVec3* out, const physx::PxVec3& point) const {
  physx::PxVec3 force;
  GetForce(&force, point, 0);
  *out = FieldDirection(force);
}

int CMultiField::GetForce(physx::PxVec3* out, const physx::PxVec3& point, int flags) const {
  physx::PxVec3 sum;
  for (const auto& field : m_Fields) {
    if ((flags & kForceRadialOnly) != 0 && field->IsHomogeneous()) continue;
    physx::PxVec3 force;
    field->GetForce(&force, point, 0);
    sum = sum + force;
  }
  *out = sum;
  return 0;
}

bool CMultiField::IsHomogeneous() const {
  for (const auto& field : m_Fields) {
    if (!field->IsHomogeneous()) return false;
  }
  return true;
}

bool CMultiField::HasFiniteValues() const {
  for (const auto& field : m_Fields) {
    if (!field->HasFiniteValues()) return false;
  }
  return true;
}

void CMultiField::Append(const CMultiField& source) {
  // By count taken first: appending a list to itself doubles it once.
  const size_t count = source.m_Fields.size();
  // Members are reached by index because AddField may reallocate the vector, which would break
  // iterators when the source is this list.
  for (size_t i = 0; i < count; ++i) AddField(source.m_Fields[i]->Clone());
}

void CMultiField::Assign(const CMultiField& source) {
  // Without this check Reset would delete the source's members before Append could clone them.
  if (&source == this) return;
  Reset();
  Append(source);
}

void CMultiField::AddField(CBaseField* field) {
  if (field != nullptr) m_Fields.emplace_back(field);
}

void CMultiField::AddHomoField(const physx::PxVec3& push) { AddField(new CHomoField(push)); }

void CMultiField::AddPointField(float peak, const physx::PxVec3& centre, float radius) {
  AddField(new CPointField(peak, centre, radius));
}

const CBaseField* CMultiField::GetField(int index) const {
  return index >= 0 && index < GetCount() ? m_Fields[static_cast<size_t>(index)].get() : nullptr;
}

void CMultiField::Serialize(CSerializer& serializer) {
  if (serializer.IsReading()) {
    Read(serializer);
    return;
  }
  if (!serializer.IsWriting()) return;
  serializer.Tag();
  int32_t count = GetCount();
  serializer.I32(count);
  for (const auto& field : m_Fields) {
    int32_t type = field->GetType();
    // The type goes ahead of the member's own form so that Read knows what to create. A list of
    // one uniform push takes 1 + 4 + 1 + 17 = 23 bytes.
    serializer.Byte(type);
    field->Serialize(serializer);
  }
}

void CMultiField::Read(CSerializer& serializer) {
  Reset();
  serializer.Tag();
  int32_t count = -1;
  serializer.I32(count);
  if (serializer.IsFailed()) return;
  // The count comes from the peer: it decides nothing before it is checked.
  if (count < 0 || count > kMaxMembers) {
    serializer.Fail();
    return;
  }
  for (int32_t i = 0; i < count && !serializer.IsFailed(); ++i) {
    int32_t type = -1;
    serializer.Byte(type);
    if (serializer.IsFailed()) break;
    // A nested list is turned into null before CreateField sees it, so reading cannot recurse;
    // unknown types come back null as well.
    std::unique_ptr<CBaseField> field(type == kMulti ? nullptr : CreateField(type));
    if (field == nullptr) {
      serializer.Fail();
      break;
    }
    field->Serialize(serializer);
    if (!serializer.IsFailed() && !field->HasFiniteValues()) serializer.Fail();
    // A member that failed is not moved into the list, and its unique_ptr deletes it.
    if (!serializer.IsFailed()) m_Fields.push_back(std::move(field));
  }
  // A failure at the third member drops the two good ones before it too.
  if (serializer.IsFailed()) Reset();
}
