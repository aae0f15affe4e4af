#pragma once
// Records of one kind (bodies, colliders, wheels) in slots with generations, iterated in the
// order they were created: that order drives every loop of the step, which keeps the
// simulation repeatable whatever the memory addresses.
#include <cstdint>
#include <memory>
#include <vector>

namespace eng::detail {

template <class T>
class RecordTable {
 public:
  T& create() {
    uint32_t slot;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
    } else {
      slot = static_cast<uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    Slot& s = slots_[slot];
    s.rec = std::make_unique<T>();
    s.rec->slot = slot;
    s.rec->generation = ++s.generation;
    s.rec->order_index = order_.size();
    order_.push_back(s.rec.get());
    ++live_;
    return *s.rec;
  }

  void destroy(T& rec) {
    order_[rec.order_index] = nullptr;
    holes_ = true;
    uint32_t slot = rec.slot;
    free_.push_back(slot);
    --live_;
    slots_[slot].rec.reset();
  }

  T* get(uint32_t slot, uint32_t generation) const {
    if (slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[slot];
    return s.rec && s.generation == generation ? s.rec.get() : nullptr;
  }
  T* at_slot(uint32_t slot) const { return slot < slots_.size() ? slots_[slot].rec.get() : nullptr; }

  // Creation order; entries are null where a record was destroyed since the last compact().
  const std::vector<T*>& order() const { return order_; }
  template <class F>
  void for_each(F&& f) const {
    for (size_t i = 0; i < order_.size(); ++i)
      if (T* r = order_[i]) f(*r);
  }
  void compact() {
    if (!holes_) return;
    size_t out = 0;
    for (T* r : order_)
      if (r) {
        r->order_index = out;
        order_[out++] = r;
      }
    order_.resize(out);
    holes_ = false;
  }
  size_t size() const { return live_; }

 private:
  struct Slot {
    std::unique_ptr<T> rec;
    uint32_t generation = 0;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  std::vector<T*> order_;
  size_t live_ = 0;
  bool holes_ = false;
};

}  // namespace eng::detail
