// Small builders of the rating run's input files, as the tournament program and earlier runs
// write them, and a run of the rating stages on a temporary directory.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fixtures/temp_dir.h"
#include "platform/files.h"
#include "platform/plain_console.h"
#include "rating/established_players.h"
#include "rating/newcomers.h"
#include "rating/rating_intake.h"
#include "rating/rating_state.h"
#include "session/rating_files.h"
#include "text/text_line.h"

namespace palvio::testing {

// A roster slot of a player taken from the database: key, letter, space, tag, two spaces.
inline std::string rosterName(std::string_view key, char letter = ' ',
                              std::string_view tag = "    ") {
  return text::padOrCut(key, 22) + letter + ' ' + text::padOrCut(tag, 4) + "  ";
}

struct ReportGame {
  std::string opponent;  // the opponent's roster slot
  int discDiff;
};
struct ReportBlock {
  std::string name;  // the player's roster slot
  std::vector<ReportGame> games;
};

inline const std::string kSeparator(43, '-');

inline std::string ratingReport(std::string_view title, const std::vector<ReportBlock>& blocks) {
  std::string out = std::string(title) + "\r\n\r\n";
  out += "Numero Partecipanti : " + std::to_string(blocks.size()) + "\r\n\r\n";
  for (const ReportBlock& block : blocks) {
    out += kSeparator + "\r\n" + block.name + "\r\n" + kSeparator + "\r\n";
    for (const ReportGame& game : block.games) {
      char diff[16];
      std::snprintf(diff, sizeof diff, "%+2d", game.discDiff);
      out += "   " + game.opponent.substr(0, 29) + " : " + diff + "\r\n";
    }
    out += kSeparator + "\r\n\r\n\r\n";
  }
  return out;
}

// The change column: "%+4d" of a value.
inline std::string change(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%+4d", value);
  return text;
}
inline const std::string kNewcomerChange = "   E";
inline const std::string kNoChange = "    ";

// A DatabaseEntry of 61 characters.
inline std::string databaseLine(std::string_view key, char letter, std::string_view tag, int rating,
                                int games, std::string_view changeColumn, std::string_view date) {
  char numbers[32];
  std::snprintf(numbers, sizeof numbers, "  %4d  %4d   ", rating, games);
  return text::padOrCut(key, 22) + letter + ' ' + text::padOrCut(tag, 4) + numbers +
         std::string(changeColumn) + "    " + std::string(date);
}

inline std::string databaseFile(std::string_view title, const std::vector<std::string>& lines) {
  std::string out = "Ultimo Torneo : " + std::string(title) + "\r\n\r\n";
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

inline std::vector<std::string> fileLines(std::string_view bytes) {
  return text::readTextLines(bytes, 200);
}

// A directory holding the run's input files, with the file layer and console on it.
struct RatingDir {
  TempDir dir;
  platform::DataDir files{dir.path()};

  void writeInputs(const std::string& report, const std::optional<std::string>& database) {
    dir.write("Rating.TXT", report);
    if (database) dir.write("Palvio.DBA", *database);
  }
};

// A tournament described by its players and games, as its Rating.TXT and the Palvio.DBA it
// is computed against.
struct FieldPlayer {
  std::string key;
  char letter = ' ';  // the database letter, also in the roster name
  int rating = 0;
  int games = 0;
  bool inDatabase = true;
};
struct FieldGame {
  int first;
  int second;
  int diff;  // first's discs minus second's
};
struct FieldFiles {
  std::string report;
  std::string database;
};

inline FieldFiles fieldFiles(const std::vector<FieldPlayer>& players,
                             const std::vector<FieldGame>& games) {
  std::vector<ReportBlock> blocks;
  std::vector<std::string> entries;
  for (const FieldPlayer& player : players) {
    blocks.push_back({rosterName(player.key, player.letter), {}});
    if (player.inDatabase)
      entries.push_back(databaseLine(player.key, player.letter, "", player.rating, player.games,
                                     kNoChange, "01/02/1998"));
  }
  const auto block = [&](int i) -> ReportBlock& { return blocks[static_cast<std::size_t>(i)]; };
  for (const FieldGame& game : games) {
    block(game.first).games.push_back({block(game.second).name, game.diff});
    block(game.second).games.push_back({block(game.first).name, -game.diff});
  }
  return {ratingReport("Torneo", blocks), databaseFile("Precedente", entries)};
}

inline const rating::RatingDate kTournamentDate{1, 2, 1999};

// The intake in database mode of the directory's files: the state it leaves, how it ended and
// the counts it reported.
struct IntakeRun {
  rating::RatingState state;
  rating::IntakeEnd end = rating::IntakeEnd::kLoaded;
  std::vector<int> loaded;
};
inline IntakeRun runIntake(RatingDir& rig, rating::SearchMethods methods = {}) {
  IntakeRun run;
  run.state.methods = std::move(methods);
  run.state.ratingDate = kTournamentDate;
  run.state.ratingTable.resize(rating::kMaxRatingPlayers);
  if (session::openRatingFiles(run.state, rig.files) == session::RatingFiles::kRead)
    run.end = rating::loadRatingReport(run.state, rating::LookupMode::kDatabase,
                                       [&](int count) { run.loaded.push_back(count); });
  return run;
}
// A state after that intake.
inline rating::RatingState intakeState(RatingDir& rig, rating::SearchMethods methods = {}) {
  return runIntake(rig, std::move(methods)).state;
}

// The work file's final lines after every rating stage, from the report and the database.
inline std::vector<std::string> ratedLines(const std::string& report,
                                           const std::optional<std::string>& database) {
  RatingDir rig;
  rig.writeInputs(report, database);
  rating::RatingState state = intakeState(rig);
  rating::rateNewcomers(state);
  rating::rateUnstablePlayers(state);
  rating::rateStablePlayers(state);
  return fileLines(state.workFile);
}

}  // namespace palvio::testing
