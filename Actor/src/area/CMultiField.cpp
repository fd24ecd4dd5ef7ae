#include "Actor/src/area/CMultiField.h"

CMultiField::CMultiField(const CMultiField& source) : CBaseField() { Append(source); }

CMultiField& CMultiField::operator=(const CMultiField& source) {
  Assign(source);
  return *this;
}

void CMultiField::Append(const CMultiField& source) {
  // By count taken first: appending a list to itself doubles it once.
  const size_t count = source.m_Fields.size();
  for (size_t i = 0; i < count; ++i) AddField(source.m_Fields[i]->Clone());
}

void CMultiField::Assign(const CMultiField& source) {
  if (&source == this) return;
  Reset();
  Append(source);
}

void CMultiField::AddField(CBaseField* field) {
  if (field != nullptr) m_Fields.emplace_back(field);
}

const CBaseField* CMultiField::GetField(int index) const {
  return index >= 0 && index < GetCount() ? m_Fields[static_cast<size_t>(index)].get() : nullptr;
}
