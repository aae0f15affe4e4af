#include "engine/core/object.h"

#include <cstddef>
#include <vector>

namespace eng {
namespace {
struct SlotTable {
  std::vector<uint32_t> generation{0};  // slot 0 is never used, so a zero Ref is null
  std::vector<uint32_t> free_slots;
  size_t live = 0;
};
// Never destroyed: objects held by other statics (a loaded asset library, say) may be destroyed
// at exit after this table would have been, and must still find it.
SlotTable& table() {
  static SlotTable* t = new SlotTable;
  return *t;
}
}  // namespace

Object::Object() {
  SlotTable& t = table();
  if (!t.free_slots.empty()) {
    slot_ = t.free_slots.back();
    t.free_slots.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(t.generation.size());
    t.generation.push_back(0);
  }
  generation_ = ++t.generation[slot_];
  ++t.live;
}

Object::~Object() {
  SlotTable& t = table();
  ++t.generation[slot_];  // every Ref to this object now reads null
  t.free_slots.push_back(slot_);
  --t.live;
}

namespace detail {
bool slot_alive(uint32_t slot, uint32_t generation) {
  const SlotTable& t = table();
  return slot < t.generation.size() && t.generation[slot] == generation;
}
size_t live_object_count() { return table().live; }
}  // namespace detail

}  // namespace eng
