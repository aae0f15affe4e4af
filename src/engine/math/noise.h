#pragma once
// Smooth 2D gradient (Perlin) noise, fixed permutation, about 0..1 (mostly 0.15..0.85).
namespace eng {
float perlin_noise(float x, float y);
}
