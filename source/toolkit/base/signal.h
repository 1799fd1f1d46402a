#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace tk {

// A change notification with an ordered list of listeners, called
// synchronously. assign() replaces the listeners held, connect() adds one.
// Listeners may change the list or emit again while being called: emission
// works on a snapshot, and a listener removed meanwhile is not called.
// For a bool signal the first listener that answers true consumes the call.
template <typename Signature>
class Signal;

template <typename R, typename... Args>
class Signal<R(Args...)> {
 public:
  using Function = std::function<R(Args...)>;
  using Id = std::size_t;

  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  Id assign(Function f) {
    clear();
    return connect(std::move(f));
  }

  Id connect(Function f) {
    auto slot = std::make_shared<Slot>(Slot{++lastId_, std::move(f), true});
    slots_.push_back(slot);
    return slot->id;
  }

  void disconnect(Id id) {
    for (auto it = slots_.begin(); it != slots_.end(); ++it) {
      if ((*it)->id == id) {
        (*it)->alive = false;
        slots_.erase(it);
        return;
      }
    }
  }

  void clear() {
    for (auto& s : slots_) s->alive = false;
    slots_.clear();
  }

  bool empty() const { return slots_.empty(); }
  std::size_t size() const { return slots_.size(); }

  R operator()(Args... args) const {
    const auto snapshot = slots_;
    if constexpr (std::is_same_v<R, bool>) {
      for (const auto& s : snapshot) {
        if (s->alive && s->function(args...)) return true;
      }
      return false;
    } else if constexpr (std::is_void_v<R>) {
      for (const auto& s : snapshot) {
        if (s->alive) s->function(args...);
      }
    } else {
      R result{};
      for (const auto& s : snapshot) {
        if (s->alive) result = s->function(args...);
      }
      return result;
    }
  }

 private:
  struct Slot {
    Id id;
    Function function;
    bool alive;
  };
  std::vector<std::shared_ptr<Slot>> slots_;
  Id lastId_ = 0;
};

}  // namespace tk
