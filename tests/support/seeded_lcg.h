// A small seeded generator, the same on every machine, for repeatable scenes in
// the tests and benchmarks (header only: nothing to link).
#pragma once

#include <cstdint>

namespace test_pictures {

struct Lcg {
  uint32_t state;
  uint32_t Next() {
    state = state * 1103515245u + 12345u;
    return (state >> 16) & 0x7FFF;
  }
  float Unit() { return static_cast<float>(Next()) / 32767.0f; }
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
  bool Chance(float p) { return Unit() < p; }
};

}  // namespace test_pictures
