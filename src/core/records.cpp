/*
 * Builds roster slots and pairing records and converts records to and from their file bytes.
 * Decoders take a bare pointer and check no length, so the caller must make sure a full record is
 * there; encoders append to a string, and decoders expect the same field order.
 */
#include "core/records.h"

#include <cctype>

namespace palvio::core {

EntrantName blankEntrantName() {
  EntrantName name;
  name.text.fill(' ');
  name.text[30] = '\0';
  return name;
}

EntrantName byeEntrantName() {
  EntrantName name;
  // The text fills bytes 0 to 28, so this leaves NULs at 29 and 30; isByeEntry relies on the one
  // at 29.
  name.text.fill('\0');
  kByeText.copy(name.text.data(), kByeText.size());
  return name;
}

bool isByeEntry(const EntrantName& name) {
  for (std::size_t i = 0; i < kByeText.size(); ++i) {
    // std::tolower is undefined for negative values other than EOF, which a plain char above 127
    // may be.
    auto c = static_cast<unsigned char>(name.text[i]);
    if (c == '\0') return false;
    if (std::tolower(c) != std::tolower(static_cast<unsigned char>(kByeText[i]))) return false;
  }
  // The padding is part of the match: the 11 visible characters followed directly by a NUL do not
  // count as a BYE.
  return name.text[kByeText.size()] == '\0';
}

PairingRecord newPairingRecord(std::int16_t black, std::int16_t white) {
  return PairingRecord{black, white, {'.', '.', '\0'}, {'.', '.', '\0'}};
}

std::int16_t decodeInt16(const char* bytes) {
  // Going through unsigned char prevents sign extension from spoiling the other byte. Bytes FE FF
  // give 0xFFFE, which is -2; 2C 01 gives 300.
  auto low = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[0]));
  auto high = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[1]));
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

void appendInt16(std::string& out, std::int16_t value) {
  auto bits = static_cast<std::uint16_t>(value);
  out.push_back(static_cast<char>(bits & 0xFF));
  out.push_back(static_cast<char>(bits >> 8));
}

EntrantName decodeEntrantName(const char* bytes) {
  EntrantName name;
  // Copies all 31 bytes as they are, with no guarantee of a final NUL; readRosterFile adds it
  // afterwards.
  for (std::size_t i = 0; i < name.text.size(); ++i) name.text[i] = bytes[i];
  return name;
}

void appendEntrantName(std::string& out, const EntrantName& name) {
  out.append(name.text.data(), name.text.size());
}

PairingRecord decodePairingRecord(const char* bytes) {
  PairingRecord record;
  record.black = decodeInt16(bytes);
  record.white = decodeInt16(bytes + 2);
  for (std::size_t i = 0; i < 3; ++i) {
    // The three-byte disc fields follow the two words, black at offsets 4 to 6 and white at 7 to
    // 9, NULs included.
    record.blackDiscs[i] = bytes[4 + i];
    record.whiteDiscs[i] = bytes[7 + i];
  }
  return record;
}

void appendPairingRecord(std::string& out, const PairingRecord& record) {
  appendInt16(out, record.black);
  appendInt16(out, record.white);
  out.append(record.blackDiscs.data(), 3);
  out.append(record.whiteDiscs.data(), 3);
}

void appendStandingsEntry(std::string& out, const StandingsEntry& entry) {
  for (std::int16_t value : {entry.points, entry.discBalance, entry.sonnebornBerger, entry.buchholz,
                             entry.lowestOpponentPoints, entry.entrant})
    appendInt16(out, value);
}

RoundScore decodeRoundScore(const char* bytes) {
  // Values are matched to fields by position, so reordering RoundScore would change their meaning
  // without a compile error.
  return RoundScore{decodeInt16(bytes),     decodeInt16(bytes + 2), decodeInt16(bytes + 4),
                    decodeInt16(bytes + 6), decodeInt16(bytes + 8), decodeInt16(bytes + 10)};
}

void appendRoundScore(std::string& out, const RoundScore& score) {
  // The unused words are written too, keeping each record at 12 bytes and the later fields at
  // their offsets.
  for (std::int16_t value : {score.points, score.discBalance, score.unused4, score.opponentPoints,
                             score.unused8, score.unused10})
    appendInt16(out, value);
}

WithdrawalEntry decodeWithdrawalEntry(const char* bytes) {
  return WithdrawalEntry{decodeInt16(bytes), decodeInt16(bytes + 2)};
}

void appendWithdrawalEntry(std::string& out, const WithdrawalEntry& entry) {
  appendInt16(out, entry.entrant);
  appendInt16(out, entry.fromRound);
}

}  // namespace palvio::core
