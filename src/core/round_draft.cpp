#include "core/round_draft.h"

#include <cerrno>
#include <string_view>

#include "core/data_files.h"
#include "core/game_result.h"
#include "core/round_file.h"
#include "core/tournament_reading.h"

namespace palvio::core {

namespace {

constexpr std::size_t kHeaderSize = 4;
constexpr std::size_t kPlayersSize = 4;  // black and white at the start of each record
// The six bytes after the two player words: two disc fields of three bytes each.
constexpr std::size_t kDiscsSize = kPairingRecordSize - kPlayersSize;

bool isDiscCharacter(char c) {
  return c == '.' || (c >= '0' && c <= '9');
}

// Two digits or dots, or the mark of an unplayed game, and a NUL, as result entry leaves a
// field.
bool discFieldsAreWellFormed(std::string_view discs) {
  for (std::size_t field = 0; field < 2; ++field) {
    const std::string_view part = discs.substr(3 * field, 3);
    const DiscField asField = {part[0], part[1], part[2]};
    if (part[2] != '\0') return false;
    if (!holdsUnplayedMark(asField) && (!isDiscCharacter(part[0]) || !isDiscCharacter(part[1])))
      return false;
  }
  return true;
}

// `draft` holds the round whose records, as `pairings` holds them, are encoded in `current`.
bool draftFits(std::string_view draft, std::string_view current) {
  // Equal sizes rule out a draft with missing or extra records, and equal headers mean equal
  // modes.
  if (draft.size() != current.size() ||
      draft.substr(0, kHeaderSize) != current.substr(0, kHeaderSize))
    return false;
  for (std::size_t at = kHeaderSize; at < draft.size(); at += kPairingRecordSize) {
    if (draft.substr(at, kPlayersSize) != current.substr(at, kPlayersSize)) return false;
    if (!discFieldsAreWellFormed(draft.substr(at + kPlayersSize, kDiscsSize))) return false;
  }
  return true;
}

bool sameDiscs(std::string_view a, std::string_view b) {
  // `a` may be longer, since a confirmed round file carries scores after its records; only the
  // records of `b` are compared.
  if (a.size() < b.size() || b.size() < kHeaderSize) return false;
  for (std::size_t at = kHeaderSize; at + kPairingRecordSize <= b.size(); at += kPairingRecordSize)
    if (a.substr(at + kPlayersSize, kDiscsSize) != b.substr(at + kPlayersSize, kDiscsSize))
      return false;
  return true;
}

}  // namespace

std::string draftFileName(int round) {
  // Dropping the five letters of "Turno" keeps the dot and digits: "Turno.007" gives ".007", hence
  // "Bozza.007".
  return "Bozza" + roundFileName(round).substr(5);
}

bool writeRoundDraft(const TournamentState& state, platform::DataDir& files) {
  return files.replaceFile(draftFileName(state.currentRound), roundFileBytes(state));
}

bool takeRoundDraft(TournamentState& state, platform::DataDir& files) {
  const int round = state.currentRound;
  if (round < 1 || round > kMaxRounds) return false;
  const platform::ReadResult draft = files.readFile(draftFileName(round));
  if (!draft) return false;
  // The round as the tournament holds it: the disc fields result entry started from.
  const RoundOnFile* held = state.round(round);
  if (held == nullptr) return false;
  const std::string onFile = encodeRoundFile(held->teamMode, held->roundRobinMode, held->records);
  const std::string current = roundFileBytes(state);
  if (!sameDiscs(onFile, current) || !draftFits(*draft, current)) return false;
  takeRoundRecords(state, parseRound(*draft, state, round));
  return true;
}

bool deleteRoundDraft(platform::DataDir& files, int round) {
  const std::string name = draftFileName(round);
  if (!files.exists(name)) return true;
  // A file that vanished between the two calls is gone as wanted, so ENOENT counts as success.
  return files.removeFile(name) || files.lastError() == ENOENT;
}

}  // namespace palvio::core
