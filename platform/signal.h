#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

namespace detail {
// What a connection points at: the sender keeps it alive, the connection only watches it.
struct SlotBase {
  virtual ~SlotBase() = default;
  bool live = true;
};
// One address per handler type: two connections of the same lambda (or function object) by
// the same owner share it.
template <class F>
inline constexpr char kHandlerTag = 0;
}  // namespace detail

// A scoped connection to a sender (a signal, a node's tap): destroying it, or calling
// disconnect, takes the handler off, so a handler is never called after its owner is gone.
// Whichever of sender and connection goes first, nothing dangles. Move-only.
class Connection {
 public:
  Connection() = default;
  Connection(Connection&&) noexcept = default;
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      disconnect();
      slot_ = std::move(other.slot_);
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { disconnect(); }

  void disconnect() {
    if (auto slot = slot_.lock()) slot->live = false;
    slot_.reset();
  }

 private:
  template <class...>
  friend class Signal;
  friend class Node;
  explicit Connection(std::weak_ptr<detail::SlotBase> slot) : slot_(std::move(slot)) {}
  std::weak_ptr<detail::SlotBase> slot_;
};

// A list of handlers called in the order they were connected. Each connection names its owner
// (the object whose state the handler touches): one owner cannot connect the same handler to
// one signal twice while the first connection lives. A handler may connect or disconnect
// handlers while the signal runs: those connected meanwhile first run on the next emit, those
// disconnected meanwhile do not run again.
template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  template <class Owner, class F>
  [[nodiscard]] Connection connect(const Owner* owner, F&& handler) {
    const void* tag = &detail::kHandlerTag<std::decay_t<F>>;
    prune();
    for (const auto& slot : slots_)
      if (slot->owner == owner && slot->tag == tag)
        throw std::logic_error("this handler is already connected for its owner");
    auto slot = std::make_shared<Slot>();
    slot->owner = owner;
    slot->tag = tag;
    slot->handler = Handler(std::forward<F>(handler));
    slots_.push_back(slot);
    return Connection(std::weak_ptr<detail::SlotBase>(slot));
  }

  void emit(Args... args) {
    prune();
    const std::vector<std::shared_ptr<Slot>> snapshot = slots_;
    for (const auto& slot : snapshot)
      if (slot->live) slot->handler(args...);
  }

 private:
  struct Slot : detail::SlotBase {
    const void* owner = nullptr;
    const void* tag = nullptr;
    Handler handler;
  };
  void prune() {
    std::erase_if(slots_, [](const std::shared_ptr<Slot>& slot) { return !slot->live; });
  }
  std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace platform
