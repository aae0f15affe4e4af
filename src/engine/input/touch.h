#pragma once
// Fingers on the screen (or the mouse acting as one), in the engine's touch order: the order in
// which they went down. A touch keeps its id while it stays down; ids are small numbers, the
// lowest free one at the moment the finger lands.
#include <cstdint>
#include <vector>

#include "engine/input/pointer.h"
#include "engine/math/vec.h"

namespace eng {

enum class TouchPhase : uint8_t {
  Began,       // went down this frame
  Moved,       // moved this frame
  Stationary,  // down and still
  Ended,       // lifted this frame (gone next frame)
};

struct Touch {
  int64_t id = 0;
  Vec2 position;  // window pixels, origin lower left
  Vec2 delta;     // movement this frame
  TouchPhase phase = TouchPhase::Began;
};

class TouchTracker {
 public:
  // A finger is known by its device and its finger number there.
  struct Key {
    int64_t device = 0;
    int64_t finger = 0;
    bool operator==(const Key&) const = default;
  };

  // Drops the touches that ended, clears deltas and makes the rest stationary.
  void begin_frame();
  void down(Key key, Vec2 position);
  void move(Key key, Vec2 position);
  void up(Key key, Vec2 position);
  // Ends every touch (the window lost focus, or touch input was switched off).
  void end_all();

  const std::vector<Touch>& touches() const { return touches_; }
  // As the interface layer reads them.
  void append_pointers(std::vector<Pointer>& out) const;

 private:
  struct Extra {
    Key key;
    bool began = false;  // also when it ended in the same frame
  };
  int index_of(Key key) const;
  int64_t free_id() const;

  std::vector<Touch> touches_;  // touch order
  std::vector<Extra> extra_;    // parallel to touches_
};

}  // namespace eng
