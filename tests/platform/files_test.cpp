#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "fixtures/file_faults.h"
#include "fixtures/memory_dir.h"
#include "fixtures/temp_dir.h"
#include "platform/file_names.h"

namespace palvio::platform {
namespace {

using testing::CallRecorder;
using testing::CrashAtCall;
using testing::FailNthCall;
using testing::FailOnName;
using testing::SimulatedCrash;
using testing::TempDir;

std::vector<std::string> entries(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  // A directory iterator gives no fixed order. Sorting by bytes lets tests compare with a literal
  // list, which must then have upper case before lower: Turno.001 comes before palvio-tmp-1.
  std::ranges::sort(names);
  return names;
}

// Answers every disk error the same way and remembers what it was shown.
struct RecordingHandler {
  // Given once retriesLeft has run down to zero, so a retry that fails again ends the operation
  // instead of looping.
  DiskAnswer answer = DiskAnswer::kFail;
  int retriesLeft = 0;  // Retry this many times first
  std::vector<DiskErrorKind> kinds;

  DiskErrorHandler handler() {
    // The lambda holds a pointer to this object, which must therefore stay in place for as long as
    // the DataDir may call the handler.
    return [this](DiskErrorKind kind) {
      // Recorded before the answer is chosen, so kinds.size() counts the prompts answered with
      // Retry too: one retry followed by a second failure leaves two entries.
      kinds.push_back(kind);
      if (retriesLeft > 0) {
        --retriesLeft;
        return DiskAnswer::kRetry;
      }
      return answer;
    };
  }
};

// A file system without hard links (a FAT stick): every link() is refused.
testing::FailEveryCallOf noHardLinks() {
  // EXDEV is what link() reports across file systems. A copy has to fall back to writing bytes
  // when it meets it.
  return {FileCall::kLink, EXDEV};
}

constexpr std::string_view kOld = "old bytes\r\n";
// Differs from kOld in length as well as content (23 bytes against 11), so a truncated or mixed
// file equals neither.
constexpr std::string_view kNew = "the new, longer bytes\r\n";

TEST(DosNames, MatchPrefersExactSpellingThenSmallestCaseInsensitiveMatch) {
  // Palvio1.Dat stands before PALVIO1.DAT on purpose: a search that took the first match
  // regardless of case would give the wrong answer for palvio1.dat.
  const std::vector<std::string> listing = {"TURNO.001", "turno.001", "Palvio1.Dat", "PALVIO1.DAT",
                                            "Rating.TXT"};
  struct Case {
    std::string_view wanted;
    std::optional<std::string> found;
  };
  const Case cases[] = {
      {"Palvio1.Dat", "Palvio1.Dat"},  // exact spelling wins over PALVIO1.DAT
      {"palvio1.dat", "PALVIO1.DAT"},  // byte order: upper case sorts first
      {"Turno.001", "TURNO.001"},     {"RATING.txt", "Rating.TXT"},
      {"Rating.TX", std::nullopt},    {"Turno.002", std::nullopt},
  };
  const DosNameListing byName(listing);
  for (const Case& c : cases) {
    EXPECT_EQ(matchDosName(listing, c.wanted), c.found) << c.wanted;
    // The listing answers alike for every name not present as spelt.
    if (c.found != c.wanted) {
      // An empty optional differs from any name, so the two absent names are checked here too;
      // only the first row, found exactly as spelt, is skipped.
      EXPECT_EQ(byName.match(c.wanted), c.found) << c.wanted;
    }
  }
  EXPECT_FALSE(sameDosName("\x8A.DAT", "\x8B.DAT"));  // CP437 bytes are not folded
  // A name that is merely the beginning of another is not the same name.
  EXPECT_FALSE(sameDosName("TURNO.00", "TURNO.001"));
}

// A page is compared with its new bytes before it is replaced: only a file of their size is
// read, and a link is never taken for the file it points to.
// A file is read to be compared only when it has the new bytes' size; a link that is not
// followed is replaced by the file itself, whatever it points to.
TEST(DataDirReplace, IfDifferentLeavesTheSameBytesAlone) {
  struct Case {
    const char* name;
    std::string_view bytes;
    bool read;
    bool written;
  };
  const Case cases[] = {
      {"page.html", "<p>uno</p>", true, false},    // found ignoring case
      {"page.html", "<p>due</p>", true, true},     // the same size
      {"page.html", "<p>uno</p>\n", false, true},  // another size: never read
      {"page.html", "", false, true},
      {"nessuna.html", "", false, true},
      {"link.html", "<p>uno</p>", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::string(c.bytes));
    TempDir dir;
    dir.write("PAGE.HTML", "<p>uno</p>");
    dir.write("altro.txt", "<p>uno</p>");
    ASSERT_EQ(::symlink(dir.file("altro.txt").c_str(), dir.file("link.html").c_str()), 0);
    CallRecorder recorder;
    DataDir files(dir.path());
    files.setFollowLinks(false);
    files.setFaultInjector(&recorder);
    ASSERT_TRUE(files.replaceIfDifferent(c.name, c.bytes));
    EXPECT_EQ(recorder.firstCallOf(FileCall::kRead) != 0, c.read);
    EXPECT_EQ(
        recorder.firstCallOf(FileCall::kWrite) != 0 || recorder.firstCallOf(FileCall::kRename) != 0,
        c.written);
    EXPECT_EQ(dir.read(files.resolve(c.name)), c.bytes);
    EXPECT_EQ(dir.read("altro.txt"), "<p>uno</p>");
  }
}

TEST(DataDirNames, FindsFilesCopiedFromDosUnderAnyCase) {
  TempDir dir;
  dir.write("PALVIO1.DAT", kOld);
  DataDir files(dir.path());
  // The answer is the spelling on disk, not the one asked for.
  EXPECT_EQ(files.resolve("Palvio1.Dat"), "PALVIO1.DAT");
  EXPECT_TRUE(files.exists("Palvio1.Dat"));
  EXPECT_EQ(files.readFile("Palvio1.Dat"), std::string(kOld));
  EXPECT_FALSE(files.exists("Palvio2.Dat"));
}

// In a folder of the program's own names another spelling is another file, and the folder is
// never listed to look for one.
TEST(DataDirNames, ExactNamesAreNeverMatchedIgnoringCase) {
  TempDir dir;
  dir.write("PAGE.HTML", kOld);
  CallRecorder recorder;
  DataDir files(dir.path());
  files.setExactNames(true);
  files.setFaultInjector(&recorder);
  EXPECT_FALSE(files.exists("page.html"));
  ASSERT_TRUE(files.replaceFile("page.html", kNew));
  EXPECT_EQ(recorder.firstCallOf(FileCall::kList), 0);
  EXPECT_EQ(dir.read("PAGE.HTML"), kOld);
  EXPECT_EQ(dir.read("page.html"), kNew);
}

TEST(DataDirNames, NewFilesKeepTheProgramsSpellingAndOldOnesKeepTheirs) {
  TempDir dir;
  dir.write("TURNO.001", kOld);
  DataDir files(dir.path());
  ASSERT_TRUE(files.replaceFile("Palvio1.Dat", kNew));
  // The name matches TURNO.001 apart from case, so that file is replaced under its old spelling
  // instead of gaining a sibling.
  ASSERT_TRUE(files.replaceFile("Turno.001", kNew));
  ASSERT_TRUE(files.appendFile("Palvio2.DBA", "1\n"));
  ASSERT_TRUE(files.appendFile("turno.001", "+"));
  EXPECT_EQ(entries(dir), (std::vector<std::string>{"Palvio1.Dat", "Palvio2.DBA", "TURNO.001"}));
  // The replacement and the append used two different spellings, and both reached the one file.
  EXPECT_EQ(dir.read("TURNO.001"), std::string(kNew) + "+");
}

TEST(DataDirNames, OneListingFollowsTheLayersOwnCreationsAndDeletions) {
  TempDir dir;
  dir.write("TURNO.001", kOld);
  dir.write("TURNO.002", kOld);
  DataDir files(dir.path());
  {
    // While this object lives, lookups answer from a single listing of the folder, which the
    // DataDir corrects for its own changes. The inner scope ends it before the last check.
    const DataDir::NameListing listing(files);
    EXPECT_EQ(files.resolve("Turno.001"), "TURNO.001");
    // Made by someone else after the listing: unseen until the operation ends.
    dir.write("PALVIO1.DAT", kOld);
    EXPECT_FALSE(files.exists("Palvio1.Dat"));
    ASSERT_TRUE(files.removeFile("Turno.002"));
    // A name without a match comes back as asked. Had the deletion not been taken out of the
    // listing, the answer would still be TURNO.002.
    EXPECT_EQ(files.resolve("Turno.002"), "Turno.002");
    ASSERT_TRUE(files.replaceFile("Turno.003", kNew));
    // Asked in another case, so the answer must come from the entry the replacement added and
    // cannot be an echo of the argument.
    EXPECT_EQ(files.resolve("TURNO.003"), "Turno.003");
    ASSERT_TRUE(files.copyFile("Turno.001", "Palvio.DBK"));
    EXPECT_EQ(files.resolve("PALVIO.DBK"), "Palvio.DBK");
    ASSERT_TRUE(files.appendFile("Palvio2.DBA", "1\n"));
    EXPECT_EQ(files.readFile("PALVIO2.DBA"), "1\n");
  }
  // With the listing gone the folder is looked at afresh, and the file made from outside is found.
  EXPECT_EQ(files.resolve("Palvio1.Dat"), "PALVIO1.DAT");
}

TEST(DataDirRead, MissingFileIsNotADiskError) {
  TempDir dir;
  DataDir files(dir.path());
  RecordingHandler prompt;
  files.setDiskErrorHandler(prompt.handler());
  EXPECT_EQ(files.readFile("Palvio1.Dat"), std::nullopt);
  EXPECT_EQ(files.lastError(), ENOENT);
  EXPECT_FALSE(files.removeFile("Palvio1.Dat"));
  EXPECT_EQ(files.lastError(), ENOENT);
  // The missing file is the source here, and the failed copy must not leave an empty target
  // behind.
  EXPECT_FALSE(files.copyFile("Palvio.DBA", "Palvio.DBK"));
  EXPECT_FALSE(dir.exists("Palvio.DBK"));
  EXPECT_TRUE(prompt.kinds.empty());
}

// The callers tell a tournament without a file from one whose file cannot be had, and a
// disk fault from a file that is none of the program's.
TEST(DataDirRead, SaysWhyAFileCouldNotBeRead) {
  struct Case {
    const char* what;
    void (*make)(const TempDir& dir);
    std::optional<FailOnName> fault;
    FileError kind;
  };
  const auto plainFile = [](const TempDir& dir) { dir.write("Turno.001", kOld); };
  const Case cases[] = {
      {"missing", [](const TempDir&) {}, std::nullopt, FileError::kMissing},
      {"folder",
       [](const TempDir& dir) { std::filesystem::create_directory(dir.file("Turno.001")); },
       std::nullopt, FileError::kUnreadable},
      {"FIFO",
       [](const TempDir& dir) { ASSERT_EQ(::mkfifo(dir.file("Turno.001").c_str(), 0644), 0); },
       std::nullopt, FileError::kUnreadable},
      {"link that points nowhere",
       [](const TempDir& dir) {
         std::filesystem::create_symlink("chiavetta/Turno.001", dir.file("Turno.001"));
       },
       std::nullopt, FileError::kUnreadable},
      {"not readable by this user", plainFile, FailOnName("Turno.001", EACCES, FileCall::kOpenRead),
       FileError::kUnreadable},
      {"device error while read", plainFile, FailOnName("Turno.001", EIO, FileCall::kRead),
       FileError::kDeviceError},
      {"device error while looked up", plainFile, FailOnName("Turno.001", EIO, FileCall::kLookup),
       FileError::kDeviceError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    c.make(dir);
    DataDir files(dir.path());
    RecordingHandler prompt;
    files.setDiskErrorHandler(prompt.handler());
    std::optional<FailOnName> fault = c.fault;
    if (fault) files.setFaultInjector(&*fault);
    const ReadResult read = files.readFile("TURNO.001");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error(), c.kind);
    EXPECT_EQ(read.missing(), c.kind == FileError::kMissing);
    // Only the disk's own failures are put to the director.
    EXPECT_EQ(prompt.kinds.size(), c.fault ? 1u : 0u);
    EXPECT_EQ(files.readFileHead("TURNO.001", 10).error(), c.kind);
    EXPECT_EQ(files.readFile("TURNO.001", kMaxTextFileBytes, [](std::string_view) {}).error(),
              c.kind);
  }
}

TEST(DataDirRead, ReadsEveryByteOfALargeFile) {
  TempDir dir;
  std::string bytes(300 * 1024, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  dir.write("Turno.001", bytes);
  DataDir files(dir.path());
  EXPECT_EQ(files.readFile("Turno.001"), bytes);
  // Handed over in pieces, each far smaller than the file, the same bytes in the same order.
  std::vector<std::string> pieces;
  const auto collect = [&](std::string_view piece) { pieces.emplace_back(piece); };
  EXPECT_EQ(files.readFile("Turno.001", bytes.size(), collect), "");
  EXPECT_GT(pieces.size(), 2u);
  std::string joined;
  for (const std::string& piece : pieces) joined += piece;
  EXPECT_EQ(joined, bytes);
  // Past the bound it is refused, as a whole read is.
  const ReadResult longer = files.readFile("Turno.001", bytes.size() - 1, collect);
  ASSERT_FALSE(longer);
  EXPECT_EQ(longer.error(), FileError::kUnreadable);
  EXPECT_EQ(files.lastError(), EFBIG);
}

TEST(DiskErrors, HandlerIsShownTheKindThatBelongsToTheErrno) {
  using enum DiskErrorKind;
  struct Case {
    int error;
    DiskErrorKind whenWriting;
    DiskErrorKind whenReading;
  };
  // EACCES and EPERM are the rows where the direction matters: refused while writing they count as
  // write protection, refused while reading as a general failure.
  const Case cases[] = {
      {EROFS, kWriteProtected, kWriteProtected},   {EACCES, kWriteProtected, kGeneralFailure},
      {EPERM, kWriteProtected, kGeneralFailure},   {ENOMEDIUM, kDriveNotReady, kDriveNotReady},
      {ENXIO, kDriveNotReady, kDriveNotReady},     {ENODEV, kDriveNotReady, kDriveNotReady},
      {ETIMEDOUT, kDriveNotReady, kDriveNotReady}, {ESTALE, kDriveNotReady, kDriveNotReady},
      {ENOTCONN, kDriveNotReady, kDriveNotReady},  {EIO, kGeneralFailure, kGeneralFailure},
      {ENOSPC, kGeneralFailure, kGeneralFailure},  {EDQUOT, kGeneralFailure, kGeneralFailure},
      {EFBIG, kGeneralFailure, kGeneralFailure},   {EBADF, kGeneralFailure, kGeneralFailure},
  };
  TempDir dir;
  dir.write("Palvio1.Dat", kOld);
  for (const Case& c : cases) {
    DataDir files(dir.path());
    RecordingHandler prompt;
    files.setDiskErrorHandler(prompt.handler());
    // No call kind is given, and the fault meets both the replacement and the read below. Each row
    // therefore yields two prompts in that order: for EACCES kWriteProtected, then
    // kGeneralFailure.
    FailOnName fault("Palvio1.Dat", c.error);
    files.setFaultInjector(&fault);
    EXPECT_FALSE(files.replaceFile("Palvio1.Dat", kNew));
    EXPECT_EQ(files.readFile("Palvio1.Dat"), std::nullopt);
    EXPECT_EQ(prompt.kinds, (std::vector{c.whenWriting, c.whenReading})) << "errno " << c.error;
    EXPECT_EQ(files.lastError(), c.error);
  }
  // Written once before the loop, so this covers the refused replacements of all rows together.
  EXPECT_EQ(dir.read("Palvio1.Dat"), kOld);
}

// One failure at each call of a replacement in turn, answered in each way.
TEST(DiskErrors, ReplacementFailingAtAnyCallEndsCleanly) {
  enum class Answer { kRetry, kFail, kAbort, kNoHandler };
  TempDir dir;
  CallRecorder recorder;
  {
    dir.write("Palvio1.Dat", kOld);
    DataDir files(dir.path());
    files.setFaultInjector(&recorder);
    ASSERT_TRUE(files.replaceFile("Palvio1.Dat", kNew));
  }
  // The loop below takes the last call for the only one after the rename. If the layer ever made
  // another call after the directory sync, the expectations would have to change.
  ASSERT_EQ(recorder.calls().back().call, FileCall::kFsyncDir);
  for (Answer answer : {Answer::kRetry, Answer::kFail, Answer::kAbort, Answer::kNoHandler}) {
    for (int n = 1; n <= recorder.count(); ++n) {
      SCOPED_TRACE(::testing::Message()
                   << "answer " << static_cast<int>(answer) << ", failing call " << n << " ("
                   << testing::fileCallName(recorder.call(n).call) << ")");
      // Restores the old bytes, since a saved run left the new ones, and keeps the calls in step
      // with the recorded run, which also replaced an existing file.
      dir.write("Palvio1.Dat", kOld);
      DataDir files(dir.path());
      RecordingHandler prompt;
      prompt.answer = answer == Answer::kAbort ? DiskAnswer::kAbort : DiskAnswer::kFail;
      // The injected fault strikes once, so a single Retry is enough for the second try to go
      // through.
      prompt.retriesLeft = answer == Answer::kRetry ? 1 : 0;
      if (answer != Answer::kNoHandler) files.setDiskErrorHandler(prompt.handler());
      FailNthCall fault(n, EIO);
      files.setFaultInjector(&fault);

      const bool saved = files.replaceFile("Palvio1.Dat", kNew);
      // Past the rename only the directory sync is left: the new file stands, and without a
      // prompt the sync is tried again at once.
      const bool renamed = n == recorder.count();
      // A failure before the rename has changed nothing, so no change is waiting for a sync and
      // changesDurable() stays true although the save failed.
      const bool durable = !renamed || answer == Answer::kRetry || answer == Answer::kNoHandler;
      EXPECT_EQ(saved, answer == Answer::kRetry || renamed);
      EXPECT_EQ(dir.read("Palvio1.Dat"), saved ? kNew : kOld);
      EXPECT_EQ(files.changesDurable(), durable);
      // A save that stands may still report an error: with Cancel at the last call, saved is true,
      // durable is false and lastError() is EIO.
      EXPECT_EQ(files.lastError(), saved && durable ? 0 : EIO);
      EXPECT_EQ(prompt.kinds.size(), answer == Answer::kNoHandler ? 0u : 1u);
      EXPECT_EQ(entries(dir), std::vector<std::string>{"Palvio1.Dat"});  // no temporary left
    }
  }
}

TEST(DiskErrors, InterruptedCallsAreRepeatedWithoutAsking) {
  TempDir dir;
  CallRecorder recorder;
  {
    DataDir files(dir.path());
    files.setFaultInjector(&recorder);
    ASSERT_TRUE(files.replaceFile("Palvio1.Dat", kOld));
  }
  DataDir files(dir.path());
  RecordingHandler prompt;
  files.setDiskErrorHandler(prompt.handler());
  // Two interruptions in a row, so repeating the call just once would not be enough.
  FailNthCall fault(recorder.firstCallOf(FileCall::kWrite), EINTR, 2);
  files.setFaultInjector(&fault);
  EXPECT_TRUE(files.replaceFile("Palvio1.Dat", kNew));
  // Proves that the fault was really met; otherwise the test could pass without an interruption.
  EXPECT_EQ(fault.failures(), 2);
  EXPECT_TRUE(prompt.kinds.empty());
  EXPECT_EQ(dir.read("Palvio1.Dat"), kNew);
}

// After a failed sync the kernel may have dropped the dirty pages and forgotten the error,
// so a second sync would succeed over lost bytes: Try again writes them once more.
TEST(DiskErrors, TryAgainAfterAFailedSyncWritesTheBytesAgain) {
  TempDir dir;
  dir.write("Palvio1.Dat", kOld);
  CallRecorder clean;
  {
    DataDir files(dir.path());
    files.setFaultInjector(&clean);
    ASSERT_TRUE(files.replaceFile("Palvio1.Dat", kNew));
  }
  // Back to the state the clean run started from, so that its call number for the sync also fits
  // this run.
  dir.write("Palvio1.Dat", kOld);
  DataDir files(dir.path());
  RecordingHandler prompt;
  prompt.retriesLeft = 1;
  files.setDiskErrorHandler(prompt.handler());
  FailNthCall fault(clean.firstCallOf(FileCall::kFsync), EIO);
  // The recorder wraps the fault and notes each call with its error, which is how the failed sync
  // is found again below.
  CallRecorder recorder(&fault);
  files.setFaultInjector(&recorder);
  ASSERT_TRUE(files.replaceFile("Palvio1.Dat", kNew));

  const auto& calls = recorder.calls();
  const auto failed = std::ranges::find_if(calls, [](const auto& c) { return c.error != 0; });
  ASSERT_NE(failed, calls.end());
  EXPECT_EQ(failed->call, FileCall::kFsync);
  std::vector<FileCall> after;
  for (auto it = failed + 1; it != calls.end(); ++it) after.push_back(it->call);
  // A new file is created and written after the failed sync. Counts of zero would mean that only
  // the sync had been repeated. The bytes are few enough for one write.
  EXPECT_EQ(std::ranges::count(after, FileCall::kCreate), 1);
  EXPECT_EQ(std::ranges::count(after, FileCall::kWrite), 1);
  EXPECT_EQ(dir.read("Palvio1.Dat"), kNew);
  EXPECT_EQ(entries(dir), std::vector<std::string>{"Palvio1.Dat"});
}

// Kills an operation at each of its calls in turn: afterwards the file holds the old bytes
// or the new ones, never a mix, and the next start leaves no temporary behind.
TEST(CrashSafety, ReplacementAndCopyLeaveOldOrNewBytesOnly) {
  struct Case {
    std::string_view what;
    bool links;
    bool (*operation)(DataDir&);
  };
  const Case cases[] = {
      {"replace", true, [](DataDir& f) { return f.replaceFile("Palvio.DBA", kNew); }},
      {"copy by link", true, [](DataDir& f) { return f.copyFile("Temp.DBA", "Palvio.DBA"); }},
      {"copy by bytes", false, [](DataDir& f) { return f.copyFile("Temp.DBA", "Palvio.DBA"); }},
  };
  for (const Case& c : cases) {
    TempDir dir;
    CallRecorder recorder;
    auto noLinks = noHardLinks();
    auto run = [&](FaultInjector* fault) {
      // Fresh files each time: a copy by link leaves the two names on one file.
      std::filesystem::remove(dir.file("Palvio.DBA"));
      dir.write("Palvio.DBA", kOld);
      dir.write("Temp.DBA", kNew);
      DataDir files(dir.path());
      // Refused links are handled by noLinks and the other calls go on to the given injector, so
      // the copy by bytes is counted and crashed like the others.
      noLinks.next = fault;
      files.setFaultInjector(c.links ? fault : &noLinks);
      return c.operation(files);
    };
    // The clean run sets how many calls there are to crash at.
    ASSERT_TRUE(run(&recorder)) << c.what;
    bool sawOld = false;
    bool sawNew = false;
    for (int n = 1; n <= recorder.count(); ++n) {
      SCOPED_TRACE(::testing::Message() << c.what << ", crash at call " << n);
      CrashAtCall crash(n);
      // The exception leaves the operation midway and takes the DataDir of that run with it; the
      // new one below plays the next start of the program.
      EXPECT_THROW(run(&crash), SimulatedCrash);
      DataDir restarted(dir.path());
      restarted.removeStaleTemporaries();
      const std::string bytes = dir.read("Palvio.DBA");
      EXPECT_TRUE(bytes == kOld || bytes == kNew) << bytes;
      sawOld |= bytes == kOld;
      sawNew |= bytes == kNew;
      EXPECT_EQ(entries(dir), (std::vector<std::string>{"Palvio.DBA", "Temp.DBA"}));
      // In the two copies this is the source, which a crash must leave untouched.
      EXPECT_EQ(dir.read("Temp.DBA"), kNew);
    }
    // Crashes must have fallen on both sides of the commit point. Seeing only one kind of bytes
    // would mean the loop never crossed it.
    EXPECT_TRUE(sawOld && sawNew) << c.what;
  }
}

// A power cut keeps only what was synced: the new bytes must be synced before the name
// points at them, and the directory synced after the rename.
TEST(CrashSafety, DataIsSyncedBeforeTheRenameAndTheDirectoryAfterIt) {
  struct Case {
    std::string_view what;
    bool links;
    bool (*operation)(DataDir&);
  };
  const Case cases[] = {
      {"replace", true, [](DataDir& f) { return f.replaceFile("Palvio.DBK", kNew); }},
      {"copy by link", true, [](DataDir& f) { return f.copyFile("Palvio.DBA", "Palvio.DBK"); }},
      {"copy by bytes", false, [](DataDir& f) { return f.copyFile("Palvio.DBA", "Palvio.DBK"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.write("Palvio.DBA", kNew);
    DataDir files(dir.path());
    CallRecorder recorder;
    auto noLinks = noHardLinks();
    noLinks.next = &recorder;
    // The two injector types have no common pointer type of their own, so one is cast to the base
    // for the conditional expression to compile.
    files.setFaultInjector(c.links ? static_cast<FaultInjector*>(&recorder) : &noLinks);
    ASSERT_TRUE(c.operation(files));

    std::vector<FileCall> onTarget;
    for (const auto& call : recorder.calls()) {
      // Calls made before the rename are recorded under the target's name too, so the write and
      // sync of the new bytes are found here.
      if (call.path == "Palvio.DBK") onTarget.push_back(call.call);
    }
    auto last = [&](FileCall kind) {
      const auto it = std::ranges::find(onTarget.rbegin(), onTarget.rend(), kind);
      // Turns a reverse position into a forward index, or -1 if there is no such call. In create,
      // write, fsync, rename, fsyncDir the write is three steps from the back: 5 - 3 - 1 = 1.
      return it == onTarget.rend() ? -1 : static_cast<int>(onTarget.rend() - it - 1);
    };
    // A copy by link writes no bytes; there the link itself is the step that brings the content.
    const int lastChange = std::max(last(FileCall::kWrite), last(FileCall::kLink));
    // Without this a run with neither write nor link would give -1 and slip through the next
    // comparison. From here on, a missing sync or rename is -1 and fails.
    ASSERT_GE(lastChange, 0);
    EXPECT_LT(lastChange, last(FileCall::kFsync));
    EXPECT_LT(last(FileCall::kFsync), last(FileCall::kRename));
    EXPECT_LT(last(FileCall::kRename), last(FileCall::kFsyncDir));
    EXPECT_EQ(dir.read("Palvio.DBK"), kNew);
  }
}

TEST(Copy, BackupKeepsThePreviousBytesWhenTheSourceIsReplaced) {
  for (bool links : {true, false}) {
    SCOPED_TRACE(links ? "hard links" : "no hard links");
    TempDir dir;
    dir.write("PALVIO.DBA", kOld);
    dir.write("PALVIO.DBK", "older still");
    DataDir files(dir.path());
    auto noLinks = noHardLinks();
    if (!links) files.setFaultInjector(&noLinks);
    ASSERT_TRUE(files.copyFile("Palvio.DBA", "Palvio.DBK"));
    ASSERT_TRUE(files.copyFile("Palvio.DBA", "Palvio.DBK"));  // already the same file
    ASSERT_TRUE(files.replaceFile("Palvio.DBA", kNew));
    // After a copy by link both names are one file, so a replacement that wrote in place would
    // have changed the backup as well.
    EXPECT_EQ(dir.read("PALVIO.DBK"), kOld);
    EXPECT_EQ(dir.read("PALVIO.DBA"), kNew);
    // rename() between two links to the same file does nothing and leaves both names, so the
    // second copy could have stranded its temporary.
    EXPECT_EQ(entries(dir), (std::vector<std::string>{"PALVIO.DBA", "PALVIO.DBK"}));
  }
}

TEST(Append, FailedAppendLeavesNoPartOfTheLine) {
  struct Case {
    std::string_view what;
    FileCall failing;
    int failures;
    int retries;
  };
  const Case cases[] = {
      {"sync fails, Cancel", FileCall::kFsync, 1, 0},
      {"sync fails, Try again", FileCall::kFsync, 1, 1},
      {"close fails, Try again", FileCall::kClose, 1, 1},
      {"directory sync fails, Cancel", FileCall::kFsyncDir, 1, 0},
      {"write fails twice, Try again twice", FileCall::kWrite, 2, 2},
  };
  constexpr std::string_view kBefore = "1 ROSSI\n";
  constexpr std::string_view kLine = "2 BIANCHI\n";
  TempDir dir;
  CallRecorder recorder;
  {
    dir.write("Palvio2.DBA", kBefore);
    DataDir files(dir.path());
    files.setFaultInjector(&recorder);
    ASSERT_TRUE(files.appendFile("Palvio2.DBA", kLine));
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.write("Palvio2.DBA", kBefore);
    DataDir files(dir.path());
    RecordingHandler prompt;
    prompt.retriesLeft = c.retries;
    files.setDiskErrorHandler(prompt.handler());
    FailNthCall fault(recorder.firstCallOf(c.failing), EIO, c.failures);
    files.setFaultInjector(&fault);
    // Each retry answers one failure: 1 failure with 0 retries is lost, 2 failures with 2 retries
    // are saved.
    const bool saved = c.retries >= c.failures;
    EXPECT_EQ(files.appendFile("Palvio2.DBA", kLine), saved);
    // Unlike a replacement, an append is taken back even when only the directory sync fails and
    // the user cancels.
    EXPECT_EQ(dir.read("Palvio2.DBA"),
              saved ? std::string(kBefore) + std::string(kLine) : std::string(kBefore));
    EXPECT_EQ(prompt.kinds.size(), static_cast<std::size_t>(c.failures));
  }
}

TEST(Remove, DeletesUnderAnyCaseAndStaleTemporariesOnlyOurs) {
  TempDir dir;
  dir.write("TURNO.002", kOld);
  dir.write("Turno.001", kOld);
  dir.write(temporaryName(1, 1), kOld);
  // Two unlike pairs of numbers show that leftovers are known by the form of their name, not by
  // belonging to the current run.
  dir.write(temporaryName(99999, 7), kNew);
  dir.write("palvio-tmp-1", kOld);  // not one of ours
  DataDir files(dir.path());
  EXPECT_TRUE(files.removeFile("Turno.002"));
  files.removeStaleTemporaries();
  EXPECT_EQ(entries(dir), (std::vector<std::string>{"Turno.001", "palvio-tmp-1"}));
}

// Real failures of the system, no injection.
TEST(RealFaults, FullDeviceIsAGeneralDiskError) {
  TempDir dir;
  // Writing to /dev/full always fails with ENOSPC, and the append follows the link to it.
  std::filesystem::create_symlink("/dev/full", dir.file("FULL.DAT"));
  DataDir files(dir.path());
  RecordingHandler prompt;
  prompt.retriesLeft = 1;
  files.setDiskErrorHandler(prompt.handler());
  EXPECT_FALSE(files.appendFile("Full.Dat", "line\r\n"));
  EXPECT_EQ(files.lastError(), ENOSPC);
  // The device stays full, so the one Retry leads to a second prompt, whose answer ends the
  // append.
  EXPECT_EQ(prompt.kinds,
            (std::vector{DiskErrorKind::kGeneralFailure, DiskErrorKind::kGeneralFailure}));
}

// Makes `dir` read-only in a mount namespace of this process alone.
bool mountReadOnly(const std::string& dir) {
  if (::unshare(CLONE_NEWNS) != 0) {
    // Not privileged: become root of a user namespace of our own first, as `unshare -rm`.
    const uid_t uid = ::getuid();
    // Read before unshare(), because a new user namespace reports the overflow ids until its maps
    // are written.
    const gid_t gid = ::getgid();
    // The kernel refuses CLONE_NEWUSER to a process with several threads; the forked child has
    // one.
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    auto put = [](const char* file, const std::string& text) {
      const int fd = ::open(file, O_WRONLY);
      // The kernel takes an id map in a single write, so a short count is a failure and not
      // something to continue.
      const bool ok =
          fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
      if (fd >= 0) ::close(fd);
      return ok;
    };
    // The order matters: without privileges gid_map can be written only after setgroups is denied.
    // Each map makes root inside stand for this one user or group outside.
    if (!put("/proc/self/setgroups", "deny") ||
        !put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
      return false;
    }
  }
  // Private propagation comes first so that the mounts stay in this namespace. The directory is
  // then bound to itself to become a mount point, and made read-only in a separate remount because
  // a first bind ignores that flag.
  return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         ::mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
         ::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

TEST(RealFaults, ReadOnlyMountIsWriteProtected) {
  TempDir dir;
  dir.write("Palvio1.Dat", kOld);
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  // The mounts are made in a child so that the parent still sees a writable directory and can
  // clean it up. The child leaves by _exit(), which runs no destructors and so does not delete the
  // directory under the parent.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeFds[0]);
    // Stays as it is only if the mount failed, which the parent turns into a skipped test. A child
    // that died early sends nothing, and the empty report fails the test.
    std::string report = "refused";
    if (mountReadOnly(dir.path())) {
      DataDir files(dir.path());
      RecordingHandler prompt;
      files.setDiskErrorHandler(prompt.handler());
      const bool replaced = files.replaceFile("Palvio1.Dat", kNew);
      const bool appended = files.appendFile("Palvio1.Dat", kNew);
      const bool removed = files.removeFile("Palvio1.Dat");
      const bool read = files.readFile("Palvio1.Dat") == std::string(kOld);
      report = std::to_string(replaced) + std::to_string(appended) + std::to_string(removed) +
               std::to_string(read) + " ";
      // One digit for each prompt, after the four results: three refused changes and one good read
      // make 0001, and the read adds no prompt.
      for (DiskErrorKind kind : prompt.kinds) report += std::to_string(static_cast<int>(kind));
    }
    [[maybe_unused]] auto written = ::write(pipeFds[1], report.data(), report.size());
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string report;
  char buffer[64];
  // read() returns 0 only when no write end is open, so the parent has to close its own copy first
  // or this loop would never end.
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    report.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (report == "refused") GTEST_SKIP() << "no mount namespace here";
  EXPECT_EQ(report, "0001 000");  // three saves refused as write-protected; reading still works
  EXPECT_EQ(dir.read("Palvio1.Dat"), kOld);
}

}  // namespace
}  // namespace palvio::platform

namespace palvio::platform {
namespace {

// A folder of rebuilt files (the published site): replaced atomically, never synced.
TEST(DataDirReplace, WithoutDurabilityStillRenamesButNeverSyncs) {
  testing::TempDir dir;
  dir.write("index.html", "old");
  testing::CallRecorder recorder;
  DataDir files(dir.path());
  // Leaves out the syncs but not the temporary and the rename, so a reader still sees either the
  // old page or the new one.
  files.setDurable(false);
  files.setFaultInjector(&recorder);
  ASSERT_TRUE(files.replaceFile("index.html", "new"));
  EXPECT_EQ(dir.read("index.html"), "new");
  EXPECT_NE(recorder.firstCallOf(FileCall::kRename), 0);
  // Calls are numbered from 1, and 0 means that there was none.
  EXPECT_EQ(recorder.firstCallOf(FileCall::kFsync), 0);
  EXPECT_EQ(recorder.firstCallOf(FileCall::kFsyncDir), 0);
}

// Without durability a file that is there is swapped with its replacement, written over the
// file's spare, whose name then keeps the old contents for the next replacement; where the
// system or the file system cannot swap, and for a new file, the replacement is renamed into
// place, as every durable one is. A spare's name taken by anything else (here a second name of
// another file, which writing over would change) is given up, and a new temporary file swapped
// in and deleted.
TEST(DataDirReplace, WithoutDurabilitySwapsTheNewFileInWhereItCan) {
  const std::string spare = spareName("index.html");
  using Files = std::map<std::string, std::string>;
  enum class Spare : std::uint8_t { kNone, kOlder, kSecondName };
  struct Case {
    const char* label;
    bool durable;
    bool present;
    Spare spare;
    int swapRefusal;  // what the first rename (the swap) is made to answer; 0: none
    std::vector<std::string> calls;
    Files after;
  };
  const Files swapped{{"index.html", "new"}, {spare, "old"}};
  const Files alone{{"index.html", "new"}};
  const Files beside{{"index.html", "new"}, {"other.html", "other"}};
  const Case cases[] = {
      {"swapped, the old contents kept", false, true, Spare::kNone, 0, {"rename"}, swapped},
      {"written over the spare", false, true, Spare::kOlder, 0, {"rename"}, swapped},
      {"the spare a second name",
       false,
       true,
       Spare::kSecondName,
       0,
       {"remove", "rename", "remove"},
       beside},
      {"no swap on this system", false, true, Spare::kNone, ENOSYS, {"rename", "rename"}, alone},
      {"no swap on this file system",
       false,
       true,
       Spare::kNone,
       EINVAL,
       {"rename", "rename"},
       alone},
      {"a new file", false, false, Spare::kNone, 0, {"rename"}, alone},
      {"durable", true, true, Spare::kNone, 0, {"rename"}, alone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    testing::MemoryDir dir;
    if (c.present) dir.write("index.html", "old");
    if (c.spare == Spare::kOlder) dir.write(spare, "contents older and longer");
    if (c.spare == Spare::kSecondName) {
      dir.write("other.html", "other");
      ASSERT_EQ(dir.fileSystem().link(dir.path() + "/other.html", dir.path() + "/" + spare), 0);
    }
    FailNthCall refusal(1, c.swapRefusal, c.swapRefusal != 0 ? 1 : 0,
                        {"index.html", FileCall::kRename});
    CallRecorder recorder(&refusal);
    DataDir files = dir.files();
    files.setDurable(c.durable);
    files.setFaultInjector(&recorder);
    ASSERT_TRUE(files.replaceFile("index.html", "new"));
    std::vector<std::string> calls;
    for (const testing::RecordedCall& call : recorder.calls())
      if (call.call == FileCall::kRename || call.call == FileCall::kRemove)
        calls.emplace_back(testing::fileCallName(call.call));
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(dir.contents(), c.after);
  }
}

// On the disk the swapped-in file keeps the old one's mode, a replacement after it is written
// over the spare, and a removal takes the spare with it. A symbolic link in the spare's place
// is never written through: it is removed, and what it points to stays as it was.
TEST(DataDirReplace, WithoutDurabilityTheSwappedFileKeepsTheMode) {
  TempDir dir;
  TempDir outside;
  outside.write("target", "outside");
  const std::string spare = spareName("index.html");
  dir.write("index.html", "old");
  ASSERT_EQ(::symlink(outside.file("target").c_str(), dir.file(spare).c_str()), 0);
  ASSERT_EQ(::chmod(dir.file("index.html").c_str(), 0604), 0);
  DataDir files(dir.path());
  files.setDurable(false);
  ASSERT_TRUE(files.replaceFile("index.html", "new page"));
  EXPECT_EQ(outside.read("target"), "outside");
  EXPECT_EQ(dir.read("index.html"), "new page");
  EXPECT_EQ(entries(dir), std::vector<std::string>{"index.html"});
  ASSERT_TRUE(files.replaceFile("index.html", "newer page"));
  EXPECT_EQ(entries(dir), (std::vector<std::string>{spare, "index.html"}));
  EXPECT_EQ(dir.read(spare), "new page");
  struct stat before {};
  ASSERT_EQ(::stat(dir.file(spare).c_str(), &before), 0);
  ASSERT_TRUE(files.replaceFile("index.html", "newest"));
  EXPECT_EQ(dir.read("index.html"), "newest");
  EXPECT_EQ(dir.read(spare), "newer page");
  struct stat st {};
  ASSERT_EQ(::stat(dir.file("index.html").c_str(), &st), 0);
  EXPECT_EQ(st.st_ino, before.st_ino);  // the spare written over, no new file
  EXPECT_EQ(st.st_mode & 0777, 0604u);
  ASSERT_TRUE(files.removeFile("index.html"));
  EXPECT_EQ(entries(dir), std::vector<std::string>{});
}

// A file handed over in pieces: thousands of lines and one piece larger than the gathering
// buffer, between them. They reach the disk in order and in a few writes, and again whole when
// a failed write is tried again or a failed sync starts the replacement over.
TEST(DataDirReplace, FromPiecesWritesTheirBytesInFewWrites) {
  const std::string line(61, 'x');
  const std::string large(100 * 1024, 'L');
  // Run once for the expected bytes and again for each attempt at a replacement, so it keeps no
  // state. It yields 3000 lines of 63 bytes and one piece of 102,400, in all 291,400 bytes. The
  // large piece comes after 1001 lines, when 63,063 bytes have gone before it.
  const ByteSource source = [&](const ByteSink& sink) {
    for (int i = 0; i < 3000; ++i) {
      sink(line);
      sink("\r\n");
      if (i == 1000) sink(large);
    }
  };
  std::string expected;
  source([&](std::string_view piece) { expected += piece; });

  TempDir dir;
  dir.write("Palvio.DBA", kOld);
  CallRecorder clean;
  {
    DataDir files(dir.path());
    files.setFaultInjector(&clean);
    ASSERT_TRUE(files.replaceFile("Palvio.DBA", source));
  }
  EXPECT_EQ(dir.read("Palvio.DBA"), expected);
  const auto writes = std::ranges::count_if(
      clean.calls(), [](const auto& c) { return c.call == FileCall::kWrite; });
  // 291,400 / 65,536 is 4, so at most 7 writes are allowed for 6001 pieces.
  EXPECT_LE(writes, static_cast<long>(expected.size() / (64 * 1024) + 3));

  for (const FileCall failing : {FileCall::kWrite, FileCall::kFsync}) {
    dir.write("Palvio.DBA", kOld);
    DataDir files(dir.path());
    RecordingHandler prompt;
    prompt.retriesLeft = 1;
    files.setDiskErrorHandler(prompt.handler());
    // The write fault falls two calls after the first write, when part of the bytes is already
    // out, so a new try that lost or doubled them would show.
    FailNthCall fault(clean.firstCallOf(failing) + (failing == FileCall::kWrite ? 2 : 0), EIO);
    files.setFaultInjector(&fault);
    ASSERT_TRUE(files.replaceFile("Palvio.DBA", source));
    EXPECT_EQ(fault.failures(), 1);
    EXPECT_EQ(dir.read("Palvio.DBA"), expected);
    EXPECT_EQ(entries(dir), std::vector<std::string>{"Palvio.DBA"});
  }
}

}  // namespace
}  // namespace palvio::platform
