#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace tk {

namespace detail {
// What a connection needs of a signal's slot list, whatever the signature.
class SlotListBase {
 public:
  virtual ~SlotListBase() = default;
  virtual void disconnect(std::size_t id) = 0;
  virtual bool holds(std::size_t id) const = 0;
};
}  // namespace detail

// A listener added by Signal::connect, held for as long as this object lives:
// it disconnects when destroyed, reset or assigned over. It keeps only a weak
// reference to the signal, so it may outlive it.
class [[nodiscard]] Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<detail::SlotListBase> list, std::size_t id) : list_(std::move(list)), id_(id) {}
  Connection(Connection&& o) noexcept : list_(std::move(o.list_)), id_(o.id_) { o.list_.reset(); }
  Connection& operator=(Connection&& o) noexcept {
    if (this != &o) {
      reset();
      list_ = std::move(o.list_);
      id_ = o.id_;
      o.list_.reset();
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { reset(); }

  // Disconnects now (nothing when already gone).
  void reset() {
    if (auto list = list_.lock()) list->disconnect(id_);
    list_.reset();
  }
  // The listener is still in its signal.
  bool connected() const {
    auto list = list_.lock();
    return list && list->holds(id_);
  }

 private:
  std::weak_ptr<detail::SlotListBase> list_;
  std::size_t id_ = 0;
};

// A change notification with an ordered list of listeners, called
// synchronously. assign() replaces the listeners held (a widget's own
// handler, living as long as the signal); connect() adds one for as long as
// the Connection it returns lives.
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
    return add(std::move(f));
  }

  Connection connect(Function f) {
    const Id id = add(std::move(f));
    return Connection(list_, id);
  }

  void clear() {
    if (list_) list_->clear();
  }

  bool empty() const { return !list_ || list_->slots.empty(); }
  std::size_t size() const { return list_ ? list_->slots.size() : 0; }

  R operator()(Args... args) const {
    if (empty()) return R();
    const auto snapshot = list_->slots;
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
  // Shared so that connections can tell whether the signal still exists;
  // made on the first listener (most widgets' signals never get one).
  struct SlotList final : detail::SlotListBase {
    std::vector<std::shared_ptr<Slot>> slots;
    Id lastId = 0;

    void disconnect(Id id) override {
      for (auto it = slots.begin(); it != slots.end(); ++it) {
        if ((*it)->id == id) {
          (*it)->alive = false;
          slots.erase(it);
          return;
        }
      }
    }
    bool holds(Id id) const override {
      for (const auto& s : slots) {
        if (s->id == id) return true;
      }
      return false;
    }
    void clear() {
      for (auto& s : slots) s->alive = false;
      slots.clear();
    }
  };

  Id add(Function f) {
    if (!list_) list_ = std::make_shared<SlotList>();
    auto slot = std::make_shared<Slot>(Slot{++list_->lastId, std::move(f), true});
    list_->slots.push_back(std::move(slot));
    return list_->lastId;
  }

  std::shared_ptr<SlotList> list_;
};

}  // namespace tk
