/*
 * The engine is seeded by the first call whose bound passes the check.
 */
#include "screens/framework/util/kit/UniformDraw.h"

#include <random>

int UniformDraw(int bound) {
  if (bound < 1) return 0;
  static std::mt19937 engine{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, bound - 1)(engine);
}
