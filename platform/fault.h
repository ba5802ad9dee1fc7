#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// One thing wrong with a package: the entry it lies in, the node path below the scene's root
// (empty when the fault is not about one node) and what is wrong.
struct Fault {
  std::string file;
  std::string path;
  std::string reason;

  [[nodiscard]] std::string line() const;  // "file: path: reason", or "file: reason"
  friend bool operator==(const Fault&, const Fault&) = default;
};

using Faults = std::vector<Fault>;

// What a reader or a factory gives back: the value it made, or every fault that kept it from
// making one (never an empty list).
template <class T>
class Result {
 public:
  Result(T value) : state_(std::move(value)) {}  // NOLINT: a value converts to its result
  Result(Faults faults) : state_(std::move(faults)) {}  // NOLINT: as do the faults
  Result(Fault fault) : state_(Faults{std::move(fault)}) {}  // NOLINT

  [[nodiscard]] bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // The value; only when ok().
  [[nodiscard]] T& value() { return std::get<0>(state_); }
  [[nodiscard]] const T& value() const { return std::get<0>(state_); }
  [[nodiscard]] T& operator*() { return value(); }
  [[nodiscard]] const T& operator*() const { return value(); }
  [[nodiscard]] T* operator->() { return &value(); }
  [[nodiscard]] const T* operator->() const { return &value(); }

  // The faults; only when !ok().
  [[nodiscard]] const Faults& faults() const { return std::get<1>(state_); }
  [[nodiscard]] Faults takeFaults() { return std::move(std::get<1>(state_)); }

 private:
  std::variant<T, Faults> state_;
};

}  // namespace platform
