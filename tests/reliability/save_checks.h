// What a save may leave in the tournament directory, and what the tests compare after a crash
// or a failure: the data files with their bytes, every version a clean run passes through,
// the player database's promise, and the tournament in memory against the one on disk.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/round_file.h"
#include "core/tournament_state.h"
#include "fixtures/file_faults.h"
#include "fixtures/memory_dir.h"
#include "platform/file_names.h"
#include "platform/files.h"
#include "reliability/sample_files.h"
#include "session/load_tournament.h"
#include "session/rating_files.h"

namespace palvio::reliability {

// File names and their bytes.
using FileMap = std::map<std::string, std::string>;

// Every file of the directory but the temporaries a replacement writes, with its bytes.
inline FileMap dataFiles(const palvio::testing::MemoryDir& dir) {
  FileMap files = dir.contents();
  std::erase_if(files, [](const auto& file) { return platform::isTemporaryName(file.first); });
  return files;
}

inline FileMap asFileMap(const std::vector<SampleFile>& files) {
  FileMap map;
  for (const SampleFile& file : files) map[file.name] = file.bytes;
  return map;
}

// The first file that two directories hold differently, or an empty string.
inline std::string firstDifference(const FileMap& found, const FileMap& expected) {
  for (const auto& [name, bytes] : expected) {
    const auto match = found.find(name);
    if (match == found.end()) return name + " is missing";
    if (match->second != bytes) return name + " differs";
  }
  for (const auto& [name, bytes] : found)
    if (!expected.contains(name)) return name + " should not be there";
  return {};
}

inline bool holdsTemporaries(const palvio::testing::MemoryDir& dir) {
  return std::ranges::any_of(
      dir.contents(), [](const auto& file) { return platform::isTemporaryName(file.first); });
}

// Every version of every file that a clean run of a save passes through, from the directory
// before it to the one after it; a missing file is a version too. A crash or a failure may
// leave any of them, and nothing else: the entry screen, for one, saves the roster each time
// the list grows.
class FileVersions {
 public:
  void add(const FileMap& directory) { snapshots_.push_back(directory); }

  // The first file that holds no version the clean run passed through, or an empty string.
  std::string unknownVersion(const FileMap& now) const {
    FileMap names = now;
    for (const FileMap& snapshot : snapshots_) names.insert(snapshot.begin(), snapshot.end());
    for (const auto& entry : names) {
      const std::string& name = entry.first;
      const auto versionIn = [&](const FileMap& directory) {
        const auto found = directory.find(name);
        return found == directory.end() ? std::optional<std::string>() : found->second;
      };
      const bool known = std::ranges::any_of(snapshots_, [&](const FileMap& snapshot) {
        return versionIn(snapshot) == versionIn(now);
      });
      if (!known) return name + " holds a version no clean run left";
    }
    return {};
  }

 private:
  std::vector<FileMap> snapshots_;
};

// Records the calls of a clean run, and the directory as it stands before each of them.
class VersionRecorder final : public platform::FaultInjector {
 public:
  explicit VersionRecorder(const palvio::testing::MemoryDir& dir) : dir_(dir) {}
  int beforeCall(platform::FileCall call, std::string_view path) override {
    versions.add(dataFiles(dir_));
    return calls.beforeCall(call, path);
  }

  palvio::testing::CallRecorder calls;
  FileVersions versions;

 private:
  const palvio::testing::MemoryDir& dir_;
};

// The player database's promise: Palvio.DBA is never missing once it exists, and the previous
// database is always in Palvio.DBA or Palvio.DBK.
inline std::string databaseLost(const FileMap& before, const FileMap& now) {
  const auto oldDatabase = before.find(std::string(session::kDatabaseFile));
  if (oldDatabase == before.end()) return {};
  const auto database = now.find(std::string(session::kDatabaseFile));
  const auto backup = now.find(std::string(session::kBackupFile));
  if (database == now.end()) return "Palvio.DBA is missing";
  if (database->second != oldDatabase->second &&
      (backup == now.end() || backup->second != oldDatabase->second))
    return "the previous database is in neither Palvio.DBA nor Palvio.DBK";
  return {};
}

// A file torn (neither its old nor its new version) or the previous database lost.
inline std::string tornFile(const FileMap& before, const FileMap& after, const FileMap& now) {
  FileVersions versions;
  versions.add(before);
  versions.add(after);
  std::string fault = versions.unknownVersion(now);
  return fault.empty() ? databaseLost(before, now) : fault;
}

// Where the state in memory and the state loading the files gives part: the tournament's
// files as the program holds them (roster, withdrawals, cycle table, the rounds stored and,
// while the last round is shown, its records).
inline std::string memoryDiskMismatch(const core::TournamentState& memory,
                                      platform::DataDir& files) {
  auto disk = std::make_unique<core::TournamentState>();
  disk->teamMode = memory.teamMode;
  disk->roundRobinMode = memory.roundRobinMode;
  session::loadTournament(*disk, files);
  if (disk->lastRound != memory.lastRound) return "lastRound differs";
  if (disk->entrantCount != memory.entrantCount) return "entrantCount differs";
  if (disk->tournamentName != memory.tournamentName) return "the tournament name differs";
  const int slots =
      std::min<int>(core::kMaxPlayers, (memory.teamMode == core::TeamMode::kTeams ? 4 : 1) *
                                           core::tableEntrantCount(memory));
  for (int i = 0; i < slots; ++i)
    if (disk->roster[static_cast<std::size_t>(i)].text !=
        memory.roster[static_cast<std::size_t>(i)].text)
      return "roster slot " + std::to_string(i) + " differs";
  if (disk->withdrawals.count != memory.withdrawals.count) return "the withdrawal count differs";
  for (int i = 0; i < memory.withdrawals.count; ++i) {
    const auto& a = disk->withdrawals.entries[static_cast<std::size_t>(i)];
    const auto& b = memory.withdrawals.entries[static_cast<std::size_t>(i)];
    if (a.entrant != b.entrant || a.fromRound != b.fromRound) return "a withdrawal differs";
  }
  if (disk->cycleStarts != memory.cycleStarts) return "the cycle table differs";
  // Without a round file nothing on disk tells whether the field is complete.
  if (memory.currentRound != memory.lastRound || memory.lastRound == 0) return {};
  if (disk->resultsComplete != memory.resultsComplete) return "resultsComplete differs";
  // While the results are not stored, the scores typed are the result entry's own, kept for
  // its next opening.
  const bool stored = memory.resultsComplete != 0;
  const int records = core::roundRecordCount(core::tableEntrantCount(memory), memory.teamMode);
  for (int i = 0; i < std::min(records, core::kPairingSlots); ++i) {
    const auto& a = disk->pairings[static_cast<std::size_t>(i)];
    const auto& b = memory.pairings[static_cast<std::size_t>(i)];
    if (a.black != b.black || a.white != b.white ||
        (stored && (a.blackDiscs != b.blackDiscs || a.whiteDiscs != b.whiteDiscs)))
      return "record " + std::to_string(i) + " of the last round differs";
  }
  return {};
}

}  // namespace palvio::reliability
