#include "platform/memory_file_system.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/file_faults.h"
#include "fixtures/temp_dir.h"
#include "platform/files.h"
#include "platform/subdirectory.h"

namespace palvio::platform {
namespace {

using testing::CallRecorder;
using testing::FailNthCall;
using testing::TempDir;

using FileMap = std::map<std::string, std::string>;

// A little of everything the program does to its folder: DOS names under another case, a
// replacement, a new file, a backup by hard link whose source is then replaced, appends, a
// deletion, reads of a missing file and of a folder, and the clean-up at start. What each
// step answered, as text.
std::vector<std::string> runScript(DataDir& files) {
  std::vector<std::string> answers;
  const auto read = [&](std::string_view name) {
    const ReadResult got = files.readFile(name);
    answers.push_back(got ? *got : "error " + std::to_string(static_cast<int>(got.error())));
  };
  const auto done = [&](bool ok) { answers.push_back(ok ? "done" : "failed"); };
  read("Turno.001");
  done(files.replaceFile("Turno.001", "new round\r\n"));
  done(files.replaceFile("Palvio3.Dat", "cycles"));
  done(files.copyFile("Palvio1.Dat", "Palvio.DBK"));
  done(files.replaceFile("PALVIO1.DAT", "new roster"));
  done(files.appendFile("Palvio2.DBA", "1\n"));
  done(files.appendFile("palvio2.dba", "2\n"));
  done(files.removeFile("palvio3.dat"));
  read("Risult.TXT");
  answers.push_back(subdirectory(files, "web", /*create=*/true) ? "folder" : "no folder");
  read("WEB");
  files.removeStaleTemporaries();
  read("Palvio.DBK");
  return answers;
}

FileMap diskFiles(const TempDir& dir) {
  FileMap found;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    found[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
  }
  return found;
}

const FileMap kBefore = {{"TURNO.001", "old round\r\n"}, {"PALVIO1.DAT", "old roster"}};

struct Outcome {
  std::vector<std::string> answers;
  std::vector<std::string> calls;  // kind and name of each call the layer made
  FileMap left;
};

template <typename Lay, typename Left>
Outcome run(DataDir& files, Lay lay, Left left, int failingCall) {
  lay();
  CallRecorder recorder;
  FailNthCall fault(failingCall, EIO);
  CallRecorder outer(&fault);
  files.setFaultInjector(failingCall > 0 ? &outer : &recorder);
  Outcome outcome;
  outcome.answers = runScript(files);
  files.setFaultInjector(nullptr);
  for (const auto& call : (failingCall > 0 ? outer : recorder).calls())
    outcome.calls.push_back(std::string(testing::fileCallName(call.call)) + " " + call.path);
  outcome.left = left();
  return outcome;
}

Outcome onDisk(int failingCall) {
  TempDir dir;
  DataDir files(dir.path());
  return run(
      files,
      [&] {
        for (const auto& [name, bytes] : kBefore) dir.write(name, bytes);
      },
      [&] { return diskFiles(dir); }, failingCall);
}

Outcome inMemory(int failingCall) {
  MemoryFileSystem memory("/torneo");
  DataDir files("/torneo", memory);
  return run(
      files,
      [&] {
        for (const auto& [name, bytes] : kBefore) memory.putFile("/torneo/" + name, bytes);
      },
      [&] { return memory.filesIn("/torneo"); }, failingCall);
}

TEST(MemoryFileSystem, AnswersTheFileLayerAsTheDiskDoes) {
  const Outcome disk = onDisk(0);
  const Outcome memory = inMemory(0);
  EXPECT_EQ(memory.answers, disk.answers);
  EXPECT_EQ(memory.calls, disk.calls);
  EXPECT_EQ(memory.left, disk.left);
  // The backup kept the roster it was linked to; the folder is no file to read.
  EXPECT_EQ(memory.answers.back(), "old roster");
  EXPECT_EQ(memory.left.at("PALVIO1.DAT"), "new roster");
  EXPECT_EQ(memory.left.at("Palvio2.DBA"), "1\n2\n");
  EXPECT_FALSE(memory.left.contains("Palvio3.Dat"));
}

TEST(MemoryFileSystem, FailsAtEachCallAsTheDiskDoes) {
  const int calls = static_cast<int>(onDisk(0).calls.size());
  for (int n = 1; n <= calls; ++n) {
    const Outcome disk = onDisk(n);
    SCOPED_TRACE(::testing::Message() << "failing call " << n << " ("
                                      << disk.calls[static_cast<std::size_t>(n - 1)] << ")");
    const Outcome memory = inMemory(n);
    EXPECT_EQ(memory.answers, disk.answers);
    EXPECT_EQ(memory.left, disk.left);
  }
}

}  // namespace
}  // namespace palvio::platform
