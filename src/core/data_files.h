// The tournament's data files as whole operations on the state: the roster Palvio1.Dat, the
// withdrawal list Palvio2.Dat, the cycle table Palvio3.Dat and the round files Turno.NNN
// (layouts in docs/file_formats.md). Every access goes through the DataDir.
//
// Writers replace their file whole and return false when the save failed (after the
// disk-error prompt's Cancel, or without a prompt); the old file is then intact. Readers take
// from a file what it holds and no more: a short file leaves the rest of the table as it was,
// bytes beyond the table are ignored, and counts, cycle numbers and modes read from disk are
// brought within the ranges the program works with.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/records.h"
#include "core/tournament_state.h"
#include "platform/files.h"

namespace palvio::core {

inline constexpr std::string_view kRosterFile = "Palvio1.Dat";
inline constexpr std::string_view kWithdrawalFile = "Palvio2.Dat";
inline constexpr std::string_view kCycleFile = "Palvio3.Dat";
// The returns and the points of the withdrawals; there only while some withdrawal has them.
inline constexpr std::string_view kWithdrawalTermsFile = "Palvio5.Dat";

// Deletes the round files of firstRound, firstRound + 1, ... with their drafts (Bozza.NNN) and
// stops at the first round file that is missing. False when a file that is there could not be
// deleted; the later ones then stay.
[[nodiscard]] bool deleteRoundFiles(platform::DataDir& files, int firstRound);

// The 50 words of cycleStarts, as Palvio3.Dat holds them.
std::string cycleTableBytes(std::span<const std::int16_t, kCycleWords> cycleStarts);
[[nodiscard]] bool saveCycleTable(const Tournament& state, platform::DataDir& files);
// The same for a table the state does not hold yet.
[[nodiscard]] bool saveCycleTable(std::span<const std::int16_t, kCycleWords> cycleStarts,
                                  platform::DataDir& files);
// Palvio1.Dat: tournamentName, then `slots` (at most the roster's 307).
std::string rosterFileBytes(const Tournament& state, std::span<const EntrantName> slots);
// Palvio2.Dat: the count word, a 0 word, then the entries in use.
std::string withdrawalFileBytes(const WithdrawalList& list);
// Palvio5.Dat: the count word, a 0 word, then for every entry in use its entrant, fromRound,
// returnRound and roundPoints.
std::string withdrawalTermsBytes(const WithdrawalList& list);
// tournamentName, then roster slots 0 .. slotCount - 1 (slotCount counts slots, 4 per team).
[[nodiscard]] bool writeRosterFile(const Tournament& state, platform::DataDir& files,
                                   int slotCount);
// tournamentName, then `slots` (at most the roster's 307): a roster the state does not hold yet.
[[nodiscard]] bool writeRosterFile(const Tournament& state, std::span<const EntrantName> slots,
                                   platform::DataDir& files);
// The count word, a 0 word, then the entries in use.
[[nodiscard]] bool writeWithdrawalFile(const Tournament& state, platform::DataDir& files);

// A round file as the state holds it: teamMode, roundRobinMode, the records of the round shown
// (for the field it was played by) from `pairings` and, once its results are confirmed, the
// RoundScore block after them.
std::string roundFileBytes(const TournamentState& state, std::span<const RoundScore> scores = {});
// The same for a round the state does not hold yet, paired by the whole field: its records and
// round-robin mode in place of the state's.
std::string roundFileBytes(const Tournament& state,
                           std::span<const PairingRecord, kPairingSlots> pairings,
                           RoundRobinMode roundRobinMode, std::span<const RoundScore> scores = {});
[[nodiscard]] bool writeRoundFile(const TournamentState& state, platform::DataDir& files, int round,
                                  std::span<const RoundScore> scores = {});

// The number of the last round file of the unbroken run Turno.001, Turno.002, ... (0 if none).
int countRoundFiles(platform::DataDir& files);

// Each reader returns false (nullopt), changing nothing, when its file does not open.
// cycleStarts; a latest-cycle word (word 0) outside 1..49 is replaced by the highest
// cycle that has begun.
bool readCycleTable(Tournament& state, platform::DataDir& files);
// tournamentName and the roster slots; returns the whole slots read, at most 300. Whose
// entrants they are (4 slots per team) is for the caller to say once the modes are known.
std::optional<int> readRosterFile(Tournament& state, platform::DataDir& files);
// The withdrawal list; its count is taken within 0..99 and within the entries the file holds.
bool readWithdrawalFile(Tournament& state, platform::DataDir& files);
// The terms of the withdrawal list already read: an entry of Palvio5.Dat counts only where it
// names the entrant and fromRound of the list's entry at its place (a file left from another
// list changes nothing); a negative return is none (one not after fromRound leaves the entry
// covering no round), points other than 0 and 1 are 0.
bool readWithdrawalTerms(Tournament& state, platform::DataDir& files);
// Applies Palvio5.Dat's bytes to the list as readWithdrawalTerms does.
void applyWithdrawalTerms(WithdrawalList& list, std::string_view bytes);

// Takes teamMode and roundRobinMode from a round file's header, when it has one: teamMode 0 or
// 1 (any other value means teams), roundRobinMode 0..2 (any other value is a first-leg round
// robin).
void applyRoundModes(Tournament& state, const RoundOnFile& round);
// Copies the round's records into `pairings` (the rest stay as they were); returns how many.
int takeRoundRecords(TournamentState& state, const RoundOnFile& round);
// The bytes of round `round`'s file, as far as its layout goes; nullopt when it does not open.
// Round 0 has no file.
std::optional<std::string> readRoundFile(platform::DataDir& files, int round);

}  // namespace palvio::core
