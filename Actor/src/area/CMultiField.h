#pragma once
// An ordered list of owned area fields (the force field of a damage record):
// Reset, assignment and destruction delete its members.
#include <memory>
#include <vector>

#include "Actor/src/area/CBaseField.h"

class CMultiField : public CBaseField {
 public:
  CMultiField() = default;
  // An empty list, then Append (source).
  CMultiField(const CMultiField& source);
  CMultiField& operator=(const CMultiField& source);
  ~CMultiField() override = default;

  int GetType() const override { return kMulti; }
  CBaseField* Clone() const override { return new CMultiField(*this); }
  // Deletes every member.
  void Reset() override { m_Fields.clear(); }

  // A clone of every member of the source, in order (members that cannot be
  // cloned are skipped); the source may be this list.
  void Append(const CMultiField& source);
  // Reset, then Append.
  void Assign(const CMultiField& source);
  // Takes ownership; null is ignored.
  void AddField(CBaseField* field);

  int GetCount() const { return static_cast<int>(m_Fields.size()); }
  // Null outside 0..count-1.
  const CBaseField* GetField(int index) const;

 private:
  std::vector<std::unique_ptr<CBaseField>> m_Fields;
};
