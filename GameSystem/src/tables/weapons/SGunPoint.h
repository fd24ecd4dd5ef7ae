#pragma once
// A point in the gun's own space (a muzzle).

struct SGunPoint {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};
