/*
 * Checks the clock and the free memory figure in two ways. The calls to the running system are
 * only held to plausible bounds, as their values differ by machine, while the parsers and the
 * headroom calculation get fixed texts and numbers with exact results.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace palvio::platform {
namespace {

// The bounds also settle the unit: a count in milliseconds would be far above the upper one.
TEST(Clock, SystemClockIsSecondsSince1970) {
  SystemClock clock;
  const std::int64_t now = clock.secondsSinceEpoch();
  EXPECT_GT(now, 1'600'000'000);   // after September 2020
  EXPECT_LT(now, 32'503'680'000);  // before the year 3000
}

TEST(Memory, SystemReportsSomeFreeMemory) {
  SystemMemoryInfo memory;
  EXPECT_GT(memory.largestFreeBlock(), 0u);
}

TEST(Memory, KernelTextsAreParsed) {
  constexpr std::string_view kMeminfo =
      "MemTotal:       16314920 kB\n"
      "MemFree:          512000 kB\n"
      "MemAvailable:    8000000 kB\n"
      "Buffers:           20000 kB\n";
  // The kernel's kB are units of 1024 bytes. Without MemAvailable there is no answer, and MemFree
  // does not stand in for it.
  EXPECT_EQ(memAvailableFromMeminfo(kMeminfo), 8'000'000ull * 1024);
  EXPECT_EQ(memAvailableFromMeminfo("MemTotal: 1 kB\nMemFree: 2 kB\n"),
            std::nullopt);  // old kernel
  EXPECT_EQ(memAvailableFromMeminfo("MemAvailable: lots kB\n"), std::nullopt);

  constexpr std::string_view kStatus =
      "Name:\tpalvio\n"
      "VmPeak:\t   20000 kB\n"
      "VmSize:\t   12000 kB\n"
      "VmData:\t    3000 kB\n";
  EXPECT_EQ(kilobyteFieldFromStatus(kStatus, "VmSize"), 12'000ull * 1024);
  EXPECT_EQ(kilobyteFieldFromStatus(kStatus, "VmData"), 3'000ull * 1024);
  EXPECT_EQ(kilobyteFieldFromStatus(kStatus, "VmSwap"), std::nullopt);

  // The version 2 entry is the one with hierarchy 0 and no controller names, wherever it stands in
  // the text.
  EXPECT_EQ(cgroupPathFromProcCgroup("0::/user.slice/user-1000.slice/session-2.scope\n"),
            "/user.slice/user-1000.slice/session-2.scope");
  // A hybrid system lists the v1 controllers first.
  EXPECT_EQ(cgroupPathFromProcCgroup("12:memory:/x\n1:name=systemd:/y\n0::/z\n"), "/z");
  EXPECT_EQ(cgroupPathFromProcCgroup("12:memory:/x\n"), std::nullopt);

  // These values are already in bytes. "max" means no limit, and a number with anything but a line
  // end behind it is rejected whole.
  EXPECT_EQ(cgroupMemoryValue("536870912\n"), 536'870'912u);
  EXPECT_EQ(cgroupMemoryValue("max\n"), std::nullopt);
  EXPECT_EQ(cgroupMemoryValue(""), std::nullopt);
  EXPECT_EQ(cgroupMemoryValue("12x\n"), std::nullopt);
}

TEST(Memory, FreeBlockIsTheSmallestHeadroom) {
  constexpr std::uint64_t kMiB = 1024 * 1024;
  MemoryFigures figures;
  EXPECT_EQ(largestFreeBlockOf(figures), 0u);
  figures.available = 900 * kMiB;
  EXPECT_EQ(largestFreeBlockOf(figures), 900 * kMiB);
  // Each level is a limit and its usage: 512 - 100 = 412 and 2048 - 1800 = 248, so the second
  // decides, being also below the 900 available.
  figures.cgroupLevels = {{512 * kMiB, 100 * kMiB}, {2048 * kMiB, 1800 * kMiB}};
  EXPECT_EQ(largestFreeBlockOf(figures), 248 * kMiB);  // the parent's limit binds
  figures.addressSpaceLimit = 400 * kMiB;              // without its usage it says nothing
  EXPECT_EQ(largestFreeBlockOf(figures), 248 * kMiB);
  figures.addressSpaceUsed = 300 * kMiB;
  EXPECT_EQ(largestFreeBlockOf(figures), 100 * kMiB);
  figures.dataLimit = 64 * kMiB;
  // 64 - 80 must end at zero; in unsigned arithmetic it would wrap to a huge figure.
  figures.dataUsed = 80 * kMiB;  // over its limit: nothing left
  EXPECT_EQ(largestFreeBlockOf(figures), 0u);
}

}  // namespace
}  // namespace palvio::platform
