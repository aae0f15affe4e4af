#pragma once
// Listener lists for widget events (button clicks, slider values). Game code binds handlers
// in code: int id = button->on_click.add_listener([this] { UIBomb(); }).
#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <class... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;

  int add_listener(Listener f) {
    listeners_.emplace_back(next_id_, std::move(f));
    return next_id_++;
  }
  void remove_listener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
  }
  void remove_all_listeners() { listeners_.clear(); }
  size_t listener_count() const { return listeners_.size(); }

  // Calls every listener in the order added; a listener may add or remove listeners (the
  // change applies from the next call).
  void invoke(Args... args) const {
    auto copy = listeners_;
    for (auto& [id, f] : copy)
      if (f) f(args...);
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int next_id_ = 1;
};

}  // namespace eng
