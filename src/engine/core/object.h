#pragma once
// Every engine object (game objects and their components) owns a slot in one process-wide
// table. A Ref<T> remembers the slot and its generation, so a reference to a destroyed object
// reads as null instead of dangling: game code keeps Ref fields for anything that can die.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace eng {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }
  // Unique for the life of the process, never reused.
  uint64_t instance_id() const { return (static_cast<uint64_t>(generation_) << 32) | slot_; }
  // True once destruction has been requested (the object still exists until it is carried out).
  bool destroy_pending() const { return destroy_pending_; }

 private:
  friend class Scene;
  uint32_t slot_;
  uint32_t generation_;
  bool destroy_pending_ = false;
};

namespace detail {
bool slot_alive(uint32_t slot, uint32_t generation);
size_t live_object_count();
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), slot_(p ? static_cast<const Object*>(p)->slot() : 0),
              generation_(p ? static_cast<const Object*>(p)->generation() : 0) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

  T* get() const { return ptr_ && detail::slot_alive(slot_, generation_) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }
  void reset() { *this = Ref(); }

  // Equality by identity; two null references are equal whatever they once held.
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  T* ptr_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace eng
