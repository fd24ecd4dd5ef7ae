#pragma once
// The polymorphic root of every world object's init record; build operations
// test the record's dynamic type.

struct SGameObjInit {
  virtual ~SGameObjInit() = default;
};
