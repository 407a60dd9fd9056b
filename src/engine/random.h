// The one random source of the game, seeded from the command line (--seed).
#pragma once

#include <cstdint>

namespace morgla::Random {

// A whole number in [a, b): b is excluded (a when b <= a).
int range(int a, int b);
// A number in [a, b], both included.
float range(float a, float b);
// A number in [0, 1].
float value();
void seed(uint64_t s);

}  // namespace morgla::Random
