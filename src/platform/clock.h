// Time and memory as the program asks for them; both injectable for tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// What the kernel tells of the memory left, each figure in bytes and absent when unknown.
struct MemoryFigures {
  std::optional<std::uint64_t> available;  // MemAvailable of /proc/meminfo
  struct CgroupLevel {
    std::uint64_t limit;  // memory.max
    std::uint64_t used;   // memory.current
  };
  std::vector<CgroupLevel> cgroupLevels;           // every limited cgroup from ours up to the root
  std::optional<std::uint64_t> addressSpaceLimit;  // RLIMIT_AS
  std::optional<std::uint64_t> addressSpaceUsed;   // VmSize
  std::optional<std::uint64_t> dataLimit;          // RLIMIT_DATA
  std::optional<std::uint64_t> dataUsed;           // VmData
};

// The smallest headroom of those known (0 where usage has reached a limit); 0 when none is.
std::uint64_t largestFreeBlockOf(const MemoryFigures& figures);

// Parsers of the kernel's text files, given their whole text.
// "MemAvailable:  123 kB" of /proc/meminfo, in bytes.
std::optional<std::uint64_t> memAvailableFromMeminfo(std::string_view meminfo);
// A "Name:  123 kB" line of /proc/self/status ("VmSize", "VmData"), in bytes.
std::optional<std::uint64_t> kilobyteFieldFromStatus(std::string_view status,
                                                     std::string_view field);
// The cgroup v2 path ("0::/user.slice/...") of /proc/self/cgroup.
std::optional<std::string> cgroupPathFromProcCgroup(std::string_view procCgroup);
// memory.max or memory.current: a number of bytes; nullopt for "max" (no limit) or garbage.
std::optional<std::uint64_t> cgroupMemoryValue(std::string_view text);

}  // namespace palvio::platform
