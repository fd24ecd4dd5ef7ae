#pragma once
// An area field: a push in space that a damage record or a blast carries.
// The list that holds fields (CMultiField) copies them through Clone.
class CBaseField {
 public:
  // The kinds GetType answers.
  enum EType { kHomogeneous = 0, kPoint = 1, kMulti = 2 };

  CBaseField() = default;
  virtual ~CBaseField() = default;
  CBaseField(const CBaseField&) = delete;
  CBaseField& operator=(const CBaseField&) = delete;

  virtual int GetType() const = 0;
  // A new field of the same kind with the same values; null when it cannot
  // be made.
  virtual CBaseField* Clone() const = 0;
  // Back to the values of a new field.
  virtual void Reset() {}
};
