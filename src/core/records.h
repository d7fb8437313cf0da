// The binary records of the tournament files, byte for byte (docs/file_formats.md).
//
// Each record is a plain struct with its fields in file order; its size is checked at compile
// time. Records are read and written through the encode/decode functions below, which spell
// out the 16-bit little-endian fields; only a round file's run of PairingRecords is copied
// whole with memcpy (round_file.cpp), where the machine's words are little-endian too and the
// struct, checked to have no padding, is laid out as the file is.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace palvio::core {

// One roster slot: a name of up to 29 characters padded with spaces, byte 29 a space (NUL in
// a BYE slot or a name taken from the database), byte 30 NUL.
struct EntrantName {
  std::array<char, 31> text;

  friend bool operator==(const EntrantName&, const EntrantName&) = default;
};
static_assert(sizeof(EntrantName) == 31);

// One game, team match or board: black is named first. Disc fields hold two ASCII digits and a
// NUL, ".." while the result is not entered.
struct PairingRecord {
  std::int16_t black;
  std::int16_t white;
  std::array<char, 3> blackDiscs;
  std::array<char, 3> whiteDiscs;

  friend bool operator==(const PairingRecord&, const PairingRecord&) = default;
};
static_assert(sizeof(PairingRecord) == 10);

struct StandingsEntry {
  std::int16_t points;
  std::int16_t discBalance;
  std::int16_t sonnebornBerger;
  std::int16_t buchholz;
  std::int16_t lowestOpponentPoints;
  std::int16_t entrant;

  friend bool operator==(const StandingsEntry&, const StandingsEntry&) = default;
};
static_assert(sizeof(StandingsEntry) == 12);

// One entrant's result of one round, appended to its round file after result entry. The
// unnamed words are always 0.
struct RoundScore {
  std::int16_t points;
  std::int16_t discBalance;
  std::int16_t unused4;
  std::int16_t opponentPoints;
  std::int16_t unused8;
  std::int16_t unused10;

  friend bool operator==(const RoundScore&, const RoundScore&) = default;
};
static_assert(sizeof(RoundScore) == 12);

struct WithdrawalEntry {
  std::int16_t entrant;
  std::int16_t fromRound;

  friend bool operator==(const WithdrawalEntry&, const WithdrawalEntry&) = default;
};
static_assert(sizeof(WithdrawalEntry) == 4);

inline constexpr std::size_t kEntrantNameSize = 31;
inline constexpr std::size_t kPairingRecordSize = 10;
inline constexpr std::size_t kStandingsEntrySize = 12;
inline constexpr std::size_t kRoundScoreSize = 12;
inline constexpr std::size_t kWithdrawalEntrySize = 4;

// The text of a BYE slot: "**-B-Y-E-**" and 18 spaces, NUL at byte 29.
inline constexpr std::string_view kByeText = "**-B-Y-E-**                  ";
static_assert(kByeText.size() == 29);

EntrantName blankEntrantName();  // 30 spaces and a NUL
EntrantName byeEntrantName();
// Compares the slot, ignoring case, as a NUL-terminated string with the BYE text; a typed
// name never matches because its byte 29 is a space.
bool isByeEntry(const EntrantName& name);

PairingRecord newPairingRecord(std::int16_t black, std::int16_t white);  // ".." scores

std::int16_t decodeInt16(const char* bytes);
void appendInt16(std::string& out, std::int16_t value);

EntrantName decodeEntrantName(const char* bytes);
void appendEntrantName(std::string& out, const EntrantName& name);
PairingRecord decodePairingRecord(const char* bytes);
void appendPairingRecord(std::string& out, const PairingRecord& record);
void appendStandingsEntry(std::string& out, const StandingsEntry& entry);
RoundScore decodeRoundScore(const char* bytes);
void appendRoundScore(std::string& out, const RoundScore& score);
WithdrawalEntry decodeWithdrawalEntry(const char* bytes);
void appendWithdrawalEntry(std::string& out, const WithdrawalEntry& entry);

}  // namespace palvio::core
