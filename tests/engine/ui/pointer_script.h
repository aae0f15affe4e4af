#pragma once
// Drives the interface with scripted pointers, one frame per call.
#include <vector>

#include "engine/input/pointer.h"
#include "engine/ui/ui_system.h"

namespace eng::test {

class Fingers {
 public:
  explicit Fingers(UiSystem& ui) : ui_(ui) {}

  void down(int64_t id, Vec2 at) { change(id, at, true); }
  void move(int64_t id, Vec2 to) { change(id, to, find(id).down); }
  void up(int64_t id) { change(id, find(id).position, false); }
  // A press and release inside one frame.
  void tap_in_one_frame(int64_t id, Vec2 at) {
    Pointer& p = find(id);
    p.delta = at - p.position;
    p.position = at;
    p.pressed = p.released = true;
    p.down = false;
    frame();
  }
  // Moves in equal steps, one frame each.
  void drag(int64_t id, Vec2 to, int frames) {
    Vec2 from = find(id).position;
    for (int i = 1; i <= frames; ++i) move(id, from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
  }
  // A touch that disappears without a release (the system cancelled it).
  void vanish(int64_t id) {
    std::erase_if(pointers_, [id](const Pointer& p) { return p.id == id; });
    frame();
  }
  void frame() {
    ui_.process_pointers(pointers_);
    for (Pointer& p : pointers_) {
      p.pressed = p.released = false;
      p.delta = Vec2::zero();
    }
    // Lifted touches leave the list; the mouse stays.
    std::erase_if(pointers_, [](const Pointer& p) { return !p.down && p.id != -1; });
  }

 private:
  Pointer& find(int64_t id) {
    for (Pointer& p : pointers_)
      if (p.id == id) return p;
    Pointer p;
    p.id = id;
    pointers_.push_back(p);
    return pointers_.back();
  }
  void change(int64_t id, Vec2 at, bool down) {
    Pointer& p = find(id);
    p.delta = at - p.position;
    p.position = at;
    p.pressed = down && !p.down;
    p.released = !down && p.down;
    p.down = down;
    frame();
  }

  UiSystem& ui_;
  std::vector<Pointer> pointers_;
};

}  // namespace eng::test
