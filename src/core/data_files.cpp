/*
 * Converts the tournament state to and from its binary files. The writers build the complete byte
 * string first and hand it to replaceFile, or to the caller through the *Bytes functions; the
 * readers fetch no more than the layout's size and decode only whole records. Order matters when
 * loading: the withdrawal terms are matched against the list already in the state, so
 * readWithdrawalFile comes before readWithdrawalTerms. Round files pass through readRoundFile as
 * raw bytes, and applyRoundModes and takeRoundRecords then take the parsed result into the state.
 */
#include "core/data_files.h"

#include <algorithm>
#include <cassert>
#include <tuple>

#include "core/round_draft.h"
#include "core/round_file.h"
#include "core/withdrawals.h"

namespace palvio::core {

namespace {

constexpr std::size_t kWithdrawalSlotSize = 4;
constexpr std::size_t kCycleFileSize = 2 * kCycleWords;
// How much of each binary file its layout can use; bytes past it are never read, so a file
// grown huge (or sparse) by accident costs neither time nor memory.
constexpr std::size_t kRosterFileBytes = kTournamentNameSize + kMaxPlayers * kEntrantNameSize;
// One slot more than the list can hold, because the count word and the 0 word after it fill the
// first slot.
constexpr std::size_t kWithdrawalFileBytes = (kMaxWithdrawals + 1) * kWithdrawalSlotSize;
// A withdrawal entry, then its return round and round points.
constexpr std::size_t kTermsEntrySize = 8;
constexpr std::size_t kTermsFileBytes = kWithdrawalSlotSize + kMaxWithdrawals * kTermsEntrySize;
constexpr std::size_t kRoundFileBytes =
    4 + kPairingSlots * kPairingRecordSize + kStandingsSlots * kRoundScoreSize;

// The records of a file of round `round` (0: a round of the whole field).
int roundRecordsInTables(const Tournament& state, int round) {
  // The cap keeps the count usable with pairings.first(), which must not be asked for more than
  // kPairingSlots elements.
  return std::min(roundRecordCount(roundEntrantCount(state, round), state.teamMode), kPairingSlots);
}

std::string roundFileBytesOf(const Tournament& state, int round,
                             std::span<const PairingRecord, kPairingSlots> pairings,
                             RoundRobinMode roundRobinMode, std::span<const RoundScore> scores) {
  auto records = pairings.first(static_cast<std::size_t>(roundRecordsInTables(state, round)));
  return encodeRoundFile(static_cast<std::int16_t>(state.teamMode),
                         static_cast<std::int16_t>(roundRobinMode), records, scores);
}

// A name printed with "%s" must end inside its field whatever the file held there.
void terminateName(std::span<char> text) {
  text.back() = '\0';
}

// Searches downwards for the highest cycle with a nonzero start, so starts set for cycles 1, 2 and
// 3 give 3. Word 0 is not looked at, since it is the latest-cycle word this result replaces, and
// cycle 1 is the answer even when no start is set.
int latestBegunCycle(const Tournament& state) {
  for (int cycle = kMaxCycles; cycle > 1; --cycle)
    if (state.cycleStarts[static_cast<std::size_t>(cycle)] != 0) return cycle;
  return 1;
}

}  // namespace

bool deleteRoundFiles(platform::DataDir& files, int firstRound) {
  const platform::DataDir::NameListing listing(files);
  // A firstRound of 0 or less starts at round 1, as there is no file for round 0.
  for (int round = std::max(firstRound, 1); round <= kMaxRounds; ++round) {
    std::string name = roundFileName(round);
    if (!files.exists(name)) return true;
    // The scores typed for the round go with it. A draft that cannot be deleted (the
    // disk-error prompt has told so) is deleted again when its round is next paired.
    std::ignore = deleteRoundDraft(files, round);
    // The round file goes after its draft because the loop is steered by round files alone: a
    // draft outliving its round file would not be reached by a later call, which stops at the
    // missing file.
    if (!files.removeFile(name)) return false;
  }
  return true;
}

bool saveCycleTable(const Tournament& state, platform::DataDir& files) {
  return saveCycleTable(state.cycleStarts, files);
}

std::string cycleTableBytes(std::span<const std::int16_t, kCycleWords> cycleStarts) {
  std::string bytes;
  bytes.reserve(kCycleFileSize);
  // Each word takes two bytes, so the 50 words make a file of 100 bytes.
  for (std::int16_t word : cycleStarts) appendInt16(bytes, word);
  return bytes;
}

bool saveCycleTable(std::span<const std::int16_t, kCycleWords> cycleStarts,
                    platform::DataDir& files) {
  return files.replaceFile(kCycleFile, cycleTableBytes(cycleStarts));
}

bool writeRosterFile(const Tournament& state, platform::DataDir& files, int slotCount) {
  // The count comes from the program's own list, never from a file: outside the roster it is
  // a caller's fault, which a debug build stops at.
  assert(slotCount >= 0 && slotCount <= kRosterSlots);
  // Where the assert is compiled out, the clamp keeps first() inside the roster: -1 writes no
  // slots and 400 writes 307.
  const auto slots = static_cast<std::size_t>(std::clamp(slotCount, 0, kRosterSlots));
  return writeRosterFile(state, std::span(state.roster).first(slots), files);
}

std::string rosterFileBytes(const Tournament& state, std::span<const EntrantName> slots) {
  // The name field is written at its full size, including whatever follows its NUL, so the slots
  // start at a fixed offset. No slot count is stored; readRosterFile works it out from the file's
  // length.
  std::string bytes(state.tournamentName.data(), state.tournamentName.size());
  for (const EntrantName& slot : slots.first(std::min<std::size_t>(slots.size(), kRosterSlots)))
    appendEntrantName(bytes, slot);
  return bytes;
}

bool writeRosterFile(const Tournament& state, std::span<const EntrantName> slots,
                     platform::DataDir& files) {
  return files.replaceFile(kRosterFile, rosterFileBytes(state, slots));
}

std::string withdrawalFileBytes(const WithdrawalList& list) {
  // The count written is the one that bounds the loop, not the raw list.count, so the count word
  // agrees with the entries behind it. Two withdrawals give 4 + 2 * 4 = 12 bytes.
  int count = withdrawalCount(list);
  std::string bytes;
  appendInt16(bytes, static_cast<std::int16_t>(count));
  appendInt16(bytes, 0);
  for (int i = 0; i < count; ++i)
    appendWithdrawalEntry(bytes, list.entries[static_cast<std::size_t>(i)]);
  return bytes;
}

std::string withdrawalTermsBytes(const WithdrawalList& list) {
  int count = withdrawalCount(list);
  std::string bytes;
  appendInt16(bytes, static_cast<std::int16_t>(count));
  appendInt16(bytes, 0);
  for (int i = 0; i < count; ++i) {
    const auto index = static_cast<std::size_t>(i);
    // The entry is repeated here so that applyWithdrawalTerms can tell whether the terms still
    // belong to the list. Two withdrawals give 4 + 2 * 8 = 20 bytes.
    appendWithdrawalEntry(bytes, list.entries[index]);
    appendInt16(bytes, list.terms[index].returnRound);
    appendInt16(bytes, list.terms[index].roundPoints);
  }
  return bytes;
}

bool writeWithdrawalFile(const Tournament& state, platform::DataDir& files) {
  return files.replaceFile(kWithdrawalFile, withdrawalFileBytes(state.withdrawals));
}

std::string roundFileBytes(const TournamentState& state, std::span<const RoundScore> scores) {
  return roundFileBytesOf(state, state.currentRound, state.pairings, state.roundRobinMode, scores);
}

std::string roundFileBytes(const Tournament& state,
                           std::span<const PairingRecord, kPairingSlots> pairings,
                           RoundRobinMode roundRobinMode, std::span<const RoundScore> scores) {
  // Passing 0 instead of state.currentRound sizes the records by the whole field, whatever round
  // the state is showing.
  return roundFileBytesOf(state, 0, pairings, roundRobinMode, scores);
}

bool writeRoundFile(const TournamentState& state, platform::DataDir& files, int round,
                    std::span<const RoundScore> scores) {
  // `round` chooses only the file name; the number of records follows state.currentRound.
  return files.replaceFile(roundFileName(round), roundFileBytes(state, scores));
}

int countRoundFiles(platform::DataDir& files) {
  const platform::DataDir::NameListing listing(files);
  // Stops at the first gap: with files 001, 002 and 004 the result is 2.
  int last = 0;
  while (last < kMaxRounds && files.exists(roundFileName(last + 1))) ++last;
  return last;
}

bool readCycleTable(Tournament& state, platform::DataDir& files) {
  auto bytes = files.readFileHead(kCycleFile, kCycleFileSize);
  if (!bytes) return false;
  // Halving drops an odd last byte, so 7 bytes give 3 words; words the file does not reach keep
  // their present values.
  std::size_t words = std::min<std::size_t>(bytes->size() / 2, kCycleWords);
  for (std::size_t i = 0; i < words; ++i) state.cycleStarts[i] = decodeInt16(bytes->data() + 2 * i);
  // Checked only after all words are loaded, because the replacement is searched for among the
  // cycle starts just read.
  if (state.cycleStarts[0] < 1 || state.cycleStarts[0] > kMaxCycles)
    state.cycleStarts[0] = static_cast<std::int16_t>(latestBegunCycle(state));
  return true;
}

std::optional<int> readRosterFile(Tournament& state, platform::DataDir& files) {
  auto bytes = files.readFileHead(kRosterFile, kRosterFileBytes);
  if (!bytes) return std::nullopt;
  std::string_view rest = *bytes;
  // A file shorter than the name field replaces only the first bytes of the name and leaves `rest`
  // empty, so no slots are read.
  std::size_t nameBytes = std::min(rest.size(), state.tournamentName.size());
  std::copy_n(rest.begin(), nameBytes, state.tournamentName.begin());
  terminateName(state.tournamentName);
  rest.remove_prefix(nameBytes);
  // A partial slot at the end is dropped by the division. The limit is the 300 players, below the
  // 307 slots that the writer accepts.
  std::size_t slots = std::min<std::size_t>(rest.size() / kEntrantNameSize, kMaxPlayers);
  for (std::size_t i = 0; i < slots; ++i) {
    state.roster[i] = decodeEntrantName(rest.data() + i * kEntrantNameSize);
    // The count of slots returned does not depend on their contents; blank slots are included.
    terminateName(state.roster[i].text);
  }
  return static_cast<int>(slots);
}

bool readWithdrawalFile(Tournament& state, platform::DataDir& files) {
  auto bytes = files.readFileHead(kWithdrawalFile, kWithdrawalFileBytes);
  if (!bytes) return false;
  std::size_t slots =
      std::min<std::size_t>(bytes->size() / kWithdrawalSlotSize, kMaxWithdrawals + 1);
  // A file of fewer than 4 bytes did open, so the result is true although the list stays as it
  // was.
  if (slots == 0) return true;
  // A count that claims more entries than the file holds would make the zero-filled slots
  // behind them withdraw entrant 0 from round 0.
  state.withdrawals.count = decodeInt16(bytes->data());
  // One slot is the header, hence the - 1: a count of 5 in a 12-byte file has 3 slots and becomes
  // 2.
  int count = std::min(withdrawalCount(state.withdrawals), static_cast<int>(slots) - 1);
  state.withdrawals.count = static_cast<std::int16_t>(count);
  // Every whole slot is decoded, including those past the count; the count alone decides which
  // entries are in use.
  for (std::size_t i = 1; i < slots; ++i)
    state.withdrawals.entries[i - 1] =
        decodeWithdrawalEntry(bytes->data() + i * kWithdrawalSlotSize);
  return true;
}

void applyWithdrawalTerms(WithdrawalList& list, std::string_view bytes) {
  if (bytes.size() < kWithdrawalSlotSize) return;
  const int stored = decodeInt16(bytes.data());
  const auto present = static_cast<int>((bytes.size() - kWithdrawalSlotSize) / kTermsEntrySize);
  // The smallest of the three bounds keeps the loop inside both the bytes and the list; a negative
  // stored count makes it run zero times.
  const int count = std::min({stored, present, withdrawalCount(list)});
  for (int i = 0; i < count; ++i) {
    const char* at =
        bytes.data() + kWithdrawalSlotSize + static_cast<std::size_t>(i) * kTermsEntrySize;
    const auto index = static_cast<std::size_t>(i);
    // Only this entry is passed over and its terms stay as they were; later entries are still
    // compared, each with the list entry at the same index.
    if (decodeWithdrawalEntry(at) != list.entries[index]) continue;
    // The entry itself takes the first 4 bytes of the record, the return round and the points the
    // next 2 each.
    WithdrawalTerms terms{decodeInt16(at + 4), decodeInt16(at + 6)};
    if (terms.returnRound < 0) terms.returnRound = 0;
    if (terms.roundPoints != 1) terms.roundPoints = 0;
    list.terms[index] = terms;
  }
}

bool readWithdrawalTerms(Tournament& state, platform::DataDir& files) {
  auto bytes = files.readFileHead(kWithdrawalTermsFile, kTermsFileBytes);
  if (!bytes) return false;
  applyWithdrawalTerms(state.withdrawals, *bytes);
  return true;
}

void applyRoundModes(Tournament& state, const RoundOnFile& round) {
  if (!round.hasHeader) return;
  state.teamMode = round.teamMode != 0 ? TeamMode::kTeams : TeamMode::kIndividual;
  // The range is tested before the cast, so the state cannot receive a mode outside the
  // enumeration: 2 is kept, while 7 and -1 become kTableColours.
  state.roundRobinMode = round.roundRobinMode >= 0 && round.roundRobinMode <= 2
                             ? static_cast<RoundRobinMode>(round.roundRobinMode)
                             : RoundRobinMode::kTableColours;
}

int takeRoundRecords(TournamentState& state, const RoundOnFile& round) {
  // Bounded by both sides, so a round with more records than `pairings` has room for is cut rather
  // than written past its end.
  const auto count = std::min(round.records.size(), state.pairings.size());
  std::copy_n(round.records.begin(), count, state.pairings.begin());
  return static_cast<int>(count);
}

std::optional<std::string> readRoundFile(platform::DataDir& files, int round) {
  // Rejected before a name is formed, so a round number outside the range never reaches the disk.
  if (round < 1 || round > kMaxRounds) return std::nullopt;
  return files.readFileHead(roundFileName(round), kRoundFileBytes).bytes();
}

}  // namespace palvio::core
