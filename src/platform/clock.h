// Time and memory as the program asks for them; both injectable for tests.
#pragma once

#include <cstdint>

namespace palvio::platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since 1 January 1970.
  virtual std::int64_t secondsSinceEpoch() = 0;
};

class SystemClock final : public Clock {
 public:
  std::int64_t secondsSinceEpoch() override;
};

class FixedClock final : public Clock {
 public:
  explicit FixedClock(std::int64_t seconds) : seconds_(seconds) {}
  std::int64_t secondsSinceEpoch() override { return seconds_; }

 private:
  std::int64_t seconds_;
};

class MemoryInfo {
 public:
  virtual ~MemoryInfo() = default;
  // The "largest free block" of the out-of-memory message, in bytes.
  virtual std::uint64_t largestFreeBlock() = 0;
};

// The smallest of MemAvailable, the cgroup's headroom and the RLIMIT_AS/RLIMIT_DATA headroom.
class SystemMemoryInfo final : public MemoryInfo {
 public:
  std::uint64_t largestFreeBlock() override;
};

}  // namespace palvio::platform
