/*
 * Hands out random numbers through an interface whose seeded form can be steered: exact values
 * queued by the caller come out first, in order, then a sequence fixed by the seed.
 */
#pragma once

#include <cstdint>
#include <deque>
#include <random>

namespace platform {

// Uniform doubles in [0, 1).
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  [[nodiscard]] virtual double next() = 0;
};

// Draws queued exact values first, then values of a seeded generator.
class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(std::uint64_t seed = 1) : engine_(seed) {}
  void queue(double value) { queued_.push_back(value); }
  // Restarts the generator only: values still queued come out first, and the draw count runs on.
  void seed(std::uint64_t seed) { engine_.seed(seed); }
  [[nodiscard]] double next() override {
    ++draws_;
    // A queued value leaves the generator untouched, so queueing does not shift the seeded
    // sequence.
    if (!queued_.empty()) {
      const double v = queued_.front();
      queued_.pop_front();
      return v;
    }
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
  }
  [[nodiscard]] std::uint64_t draws() const { return draws_; }
  [[nodiscard]] std::size_t queued() const { return queued_.size(); }

 private:
  std::mt19937_64 engine_;
  std::deque<double> queued_;
  std::uint64_t draws_ = 0;
};

}  // namespace platform
