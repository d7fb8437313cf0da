#include "rating/rating_intake.h"

#include <algorithm>

#include "rating/player_lookup.h"
#include "rating/progress.h"
#include "rating/text_line.h"

namespace palvio::rating {

namespace {

constexpr std::string_view kReportMissing = "\r\n\r\n File Rating.TXT Non Trovato!!!\r\n\r\n";
constexpr std::string_view kReportUnreadable = "\r\n\r\n File Rating.TXT Non Leggibile!!!\r\n\r\n";
// "è" is byte 0x8A of code page 437.
constexpr std::string_view kAlreadyComputed =
    "\r\n\r\n Questo torneo \x8A gi\x85 stato calcolato precedentemente!!!\r\n\r\n";

constexpr std::size_t kReportWidth = 30;
constexpr std::string_view kSeparatorRun = "---------------";
constexpr std::size_t kOpponentColumn = 3;
constexpr std::size_t kOpponentLetterColumn = 25;  // the opponent's character 22
constexpr std::size_t kDiscDiffColumn = 35;

// States of a block: 1 after its opening separator, 2 on the name line, 3 after it, 4 after
// the separator below the name, 5 on the game lines, 6 on the closing separator; -1 skips the
// rest of a block that has more games than a record holds.
constexpr int kAfterOpening = 1;
constexpr int kOnName = 2;
constexpr int kAfterName = 3;
constexpr int kBelowName = 4;
constexpr int kOnGames = 5;
constexpr int kOnClosing = 6;
constexpr int kSkippingRest = -1;

}  // namespace

std::optional<int> openRatingFiles(RatingState& state, platform::DataDir& files,
                                   platform::PlainConsole& console) {
  auto report = files.readFile(kReportFile);
  if (!report) {
    // A report that is there but cannot be read is a disk fault, not a tournament without a
    // report: the run must not end as if there were nothing to compute.
    if (files.exists(kReportFile)) {
      console.write(kReportUnreadable);
      return 1;
    }
    console.write(kReportMissing);
    return 0;
  }
  state.report = std::move(*report);
  auto database = files.readFile(kDatabaseFile);
  if (!database) {
    if (files.exists(kDatabaseFile)) {
      console.write(kDatabaseUnreadable);
      return 1;
    }
    state.databaseHeader.reset();
    state.database.reset();
    return std::nullopt;
  }
  TextReader reader(*database);
  state.databaseHeader = readTextLine(reader, kTextLineMax);
  state.database = state.methods.openLookup(std::move(*database), true);
  return std::nullopt;
}

std::string trimRatingTitle(std::string line) {
  std::size_t keep = line.size();
  // Taken as signed bytes, the CP437 letters from 0x80 up count as blanks too.
  while (keep > 1 && static_cast<signed char>(line[keep - 1]) < 0x21) --keep;
  line.resize(keep);
  return line;
}

IntakeEnd loadRatingReport(RatingState& state, platform::PlainConsole& console, LookupMode mode) {
  const bool databaseMode = mode == LookupMode::kDatabase;
  LookupFile* file = databaseMode ? state.database.get() : state.work.get();
  state.ratingCount = 0;
  TextReader reader(state.report);
  state.ratingTitle = trimRatingTitle(readTextLine(reader, kTextLineMax));

  int s = 0;
  int k = 0;
  while (!reader.endOfFile() && state.ratingCount < kMaxRatingPlayers) {
    const std::string line = padTo(readTextLine(reader, kTextLineMax), kReportWidth);
    if (s == kAfterOpening || s == kBelowName) ++s;
    if (line.find(kSeparatorRun) != std::string::npos) ++s;
    if (s == kOnClosing || k == kMaxGames) {
      state.ratingTable[state.ratingCount].gameCount = static_cast<std::int16_t>(k);
      ++state.ratingCount;
      if (databaseMode) showCounter(console, kIntakeLine, kLoadedLabel, state.ratingCount);
      s = s == kOnClosing ? 0 : kSkippingRest;
      k = 0;
    }
    if (s == kOnGames && line[kOpponentLetterColumn] != 'S') {
      OpponentEntry& game = state.ratingTable[state.ratingCount].opponents[k];
      std::copy_n(line.begin() + kOpponentColumn, kKeyLength, game.opponentKey.begin());
      game.opponentKey[kKeyLength] = '\0';
      game.opponentRating = lookupRating(file, opponentKey(game));
      game.discDiff = parseColumnInt(line, kDiscDiffColumn);
      ++k;
    }
    if (s == kOnName) {
      PlayerRecord& record = state.ratingTable[state.ratingCount];
      if (databaseMode && state.databaseHeader &&
          databaseNamesTournament(*state.databaseHeader, state.ratingTitle)) {
        console.write(kAlreadyComputed);
        return IntakeEnd::kAlreadyComputed;
      }
      record.name.fill('\0');
      std::copy_n(line.begin(), kNameLength, record.name.begin());
      const PlayerValues values = lookupPlayer(file, recordKey(record), mode);
      record.games = values.games;
      record.rating = values.rating;
      record.category = values.category;
      record.compensation = 0;
      record.gainedOnScore = 0;
      s = kAfterName;
    }
  }
  if (databaseMode) console.finishCounter();
  return IntakeEnd::kLoaded;
}

}  // namespace palvio::rating
