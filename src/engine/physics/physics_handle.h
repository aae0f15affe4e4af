#pragma once
// How a physics component finds its record in the world. The world checks all three parts, so
// a component still holding the handle of a world that a scene load dropped reads as
// unregistered instead of touching freed memory.
#include <cstdint>

namespace eng {

struct PhysicsHandle {
  uint32_t world = 0;  // serial of the world (0: none); never reused within a process
  uint32_t slot = 0;
  uint32_t generation = 0;
  bool empty() const { return world == 0; }
};

namespace detail {
struct Access;  // the physics module's internal door into its components
}  // namespace detail

}  // namespace eng
