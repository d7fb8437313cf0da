// What the file layer reads, and how far: a file that is not a regular one is refused at once
// (a FIFO must not hold the open, /dev/zero must not be read for ever), a text file past the
// size no real file reaches is refused, and a binary file is read only as far as its layout.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/file_faults.h"
#include "fixtures/temp_dir.h"
#include "platform/files.h"

namespace palvio::platform {
namespace {

using testing::CallRecorder;
using testing::TempDir;

// A file of `size` bytes that takes no disk: a hole with "Palvio" at its start.
void makeSparse(const TempDir& dir, const std::string& name, std::uintmax_t size) {
  dir.write(name, "Palvio");
  std::filesystem::resize_file(dir.file(name), size);
}

int readCalls(const CallRecorder& recorder) {
  int reads = 0;
  for (const auto& call : recorder.calls()) reads += call.call == FileCall::kRead ? 1 : 0;
  return reads;
}

struct NotAFile {
  const char* name;
  void (*make)(const TempDir& dir);
  int error;
};

TEST(InputBounds, WhatIsNotARegularFileIsUnreadableAtOnceAndWithoutAPrompt) {
  const std::vector<NotAFile> table = {
      {"FIFO without a writer",
       [](const TempDir& dir) { ASSERT_EQ(::mkfifo(dir.file("Turno.004").c_str(), 0644), 0); },
       EINVAL},
      {"folder",
       [](const TempDir& dir) { std::filesystem::create_directory(dir.file("Turno.004")); },
       EISDIR},
      {"link to /dev/zero",
       [](const TempDir& dir) {
         std::filesystem::create_symlink("/dev/zero", dir.file("Turno.004"));
       },
       EINVAL},
      {"link to /dev/null",
       [](const TempDir& dir) {
         std::filesystem::create_symlink("/dev/null", dir.file("Turno.004"));
       },
       EINVAL},
  };
  for (const NotAFile& entry : table) {
    SCOPED_TRACE(entry.name);
    TempDir dir;
    entry.make(dir);
    DataDir files(dir.path());
    int prompts = 0;
    files.setDiskErrorHandler([&](DiskErrorKind) {
      ++prompts;
      return DiskAnswer::kFail;
    });
    CallRecorder recorder;
    files.setFaultInjector(&recorder);
    EXPECT_TRUE(files.exists("TURNO.004"));
    EXPECT_EQ(files.readFile("TURNO.004"), std::nullopt);
    EXPECT_EQ(files.lastError(), entry.error);
    EXPECT_EQ(files.readFileHead("TURNO.004", 100), std::nullopt);
    EXPECT_EQ(files.lastError(), entry.error);
    // Retrying would change nothing: the director is not asked.
    EXPECT_EQ(prompts, 0);
    EXPECT_EQ(readCalls(recorder), 0) << "refused before any read";
  }
}

TEST(InputBounds, TextFilesAreReadUpToTheirLimitAndRefusedPastIt) {
  TempDir dir;
  makeSparse(dir, "Rating.TXT", kMaxTextFileBytes);
  makeSparse(dir, "Risult.TXT", kMaxTextFileBytes + 1);
  makeSparse(dir, "Palvio.DBA", std::uintmax_t{4} << 30);
  DataDir files(dir.path());

  const platform::ReadResult largest = files.readFile("Rating.TXT");
  ASSERT_TRUE(largest);
  EXPECT_EQ(largest->size(), kMaxTextFileBytes);
  EXPECT_EQ(largest->substr(0, 6), "Palvio");

  CallRecorder recorder;
  files.setFaultInjector(&recorder);
  for (const char* name : {"Risult.TXT", "Palvio.DBA"}) {
    EXPECT_EQ(files.readFile(name), std::nullopt) << name;
    EXPECT_EQ(files.lastError(), EFBIG) << name;
  }
  EXPECT_EQ(readCalls(recorder), 0) << "the size alone refuses them";
}

TEST(InputBounds, BinaryFilesAreReadOnlyAsFarAsTheirLayout) {
  TempDir dir;
  makeSparse(dir, "Palvio1.Dat", std::uintmax_t{2} << 30);
  dir.write("Palvio3.Dat", "abc");
  DataDir files(dir.path());
  CallRecorder recorder;
  files.setFaultInjector(&recorder);

  const platform::ReadResult head = files.readFileHead("Palvio1.Dat", 9370);
  ASSERT_TRUE(head);
  EXPECT_EQ(head->size(), 9370u);
  EXPECT_EQ(head->substr(0, 6), "Palvio");
  EXPECT_EQ(readCalls(recorder), 1);
  // Shorter than the layout: what is there.
  EXPECT_EQ(files.readFileHead("Palvio3.Dat", 100), "abc");
}

}  // namespace
}  // namespace palvio::platform
