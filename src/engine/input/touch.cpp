/*
 * Turns down, move and up events into a list of touches kept in landing order. Two parallel
 * vectors hold the state, so they are pushed, compacted and resized together. begin_frame has to
 * run before a frame's events: it retires ended touches and clears deltas, and later events add to
 * what it leaves.
 */
#include "engine/input/touch.h"

namespace eng {

void TouchTracker::begin_frame() {
  size_t w = 0;
  for (size_t r = 0; r < touches_.size(); ++r) {
    // Stable compaction: w never passes r, so survivors slide down without losing landing order.
    if (touches_[r].phase == TouchPhase::Ended) continue;
    touches_[w] = touches_[r];
    extra_[w] = extra_[r];
    touches_[w].phase = TouchPhase::Stationary;
    touches_[w].delta = Vec2::zero();
    extra_[w].began = false;
    ++w;
  }
  touches_.resize(w);
  extra_.resize(w);
}

int TouchTracker::index_of(Key key) const {
  for (size_t i = 0; i < extra_.size(); ++i)
    if (extra_[i].key == key && touches_[i].phase != TouchPhase::Ended) return static_cast<int>(i);
  return -1;
}

int64_t TouchTracker::free_id() const {
  for (int64_t id = 0;; ++id) {
    bool used = false;
    for (const Touch& t : touches_) used = used || t.id == id;
    if (!used) return id;
  }
}

void TouchTracker::down(Key key, Vec2 position) {
  if (index_of(key) >= 0) {  // a lost "up": treat the new contact as a move
    move(key, position);
    return;
  }
  // free_id also counts touches that ended this frame, so their ids stay taken until begin_frame.
  // With 0 and 2 in use, the new touch gets 1.
  touches_.push_back({free_id(), position, Vec2::zero(), TouchPhase::Began});
  extra_.push_back({key, true});
}

void TouchTracker::move(Key key, Vec2 position) {
  int i = index_of(key);
  if (i < 0) return;
  Touch& t = touches_[static_cast<size_t>(i)];
  t.delta += position - t.position;
  t.position = position;
  if (t.phase == TouchPhase::Stationary) t.phase = TouchPhase::Moved;
}

void TouchTracker::up(Key key, Vec2 position) {
  int i = index_of(key);
  if (i < 0) return;
  // Move first, since index_of skips ended touches and the last displacement would be lost.
  move(key, position);
  touches_[static_cast<size_t>(i)].phase = TouchPhase::Ended;
}

void TouchTracker::end_all() {
  for (Touch& t : touches_) t.phase = TouchPhase::Ended;
}

void TouchTracker::append_pointers(std::vector<Pointer>& out) const {
  for (size_t i = 0; i < touches_.size(); ++i) {
    const Touch& t = touches_[i];
    Pointer p;
    p.id = t.id;
    p.position = t.position;
    p.delta = t.delta;
    p.down = t.phase != TouchPhase::Ended;
    p.pressed = extra_[i].began;
    p.released = t.phase == TouchPhase::Ended;
    out.push_back(p);
  }
}

}  // namespace eng
