// The result of one game as the tournament knows it: not entered yet, or the discs of black
// and white. A round file holds it as two disc fields of two ASCII digits each (".." while not
// entered); this is the one place that reads and writes those fields.
#pragma once

#include <array>

#include "core/records.h"

namespace palvio::core {

// The two scores of one game add up to at most this many discs.
inline constexpr int kMaxDiscs = 64;

class GameResult {
 public:
  enum class Kind : std::uint8_t { kNotEntered, kPlayed };

  static constexpr GameResult notEntered() { return GameResult(Kind::kNotEntered, 0, 0); }
  static constexpr GameResult played(int blackDiscs, int whiteDiscs) {
    return GameResult(Kind::kPlayed, blackDiscs, whiteDiscs);
  }

  Kind kind() const { return kind_; }
  bool entered() const { return kind_ != Kind::kNotEntered; }
  // The discs of a played game; 0 and 0 for one not entered.
  int blackDiscs() const { return black_; }
  int whiteDiscs() const { return white_; }
  // Black's discs less white's: what decides the game; 0 while not entered.
  int blackDifference() const { return black_ - white_; }
  // A played game whose two scores fit on the board.
  bool isValid() const { return entered() && black_ + white_ <= kMaxDiscs; }

  friend bool operator==(const GameResult&, const GameResult&) = default;

 private:
  constexpr GameResult(Kind kind, int black, int white)
      : kind_(kind), black_(black), white_(white) {}

  Kind kind_;
  int black_;
  int white_;
};

// A disc field: two ASCII digits and a NUL.
using DiscField = std::array<char, 3>;
inline constexpr DiscField kNotEnteredField = {'.', '.', '\0'};

// Whether a disc field holds its two digits.
inline bool holdsDiscs(const DiscField& field) {
  return field[0] >= '0' && field[0] <= '9' && field[1] >= '0' && field[1] <= '9';
}

// Played when both fields hold their two digits; anything else (the ".." of a score never
// typed, a half-typed score, the bytes of a damaged file) is not entered. Inline: the reports
// and the standings ask it of every game of every round.
inline GameResult decodeGameResult(const PairingRecord& record) {
  if (!holdsDiscs(record.blackDiscs) || !holdsDiscs(record.whiteDiscs))
    return GameResult::notEntered();
  const auto discs = [](const DiscField& field) {
    return (field[0] - '0') * 10 + (field[1] - '0');
  };
  return GameResult::played(discs(record.blackDiscs), discs(record.whiteDiscs));
}
// The record's two disc fields as the result says: two digits each, or "..".
void encodeGameResult(const GameResult& result, PairingRecord& record);
// Whether nothing at all has been typed into the record's fields: both still "..".
bool nothingTyped(const PairingRecord& record);
// Black's or white's disc field as the result says: two digits, or ".." while not entered.
DiscField discField(const GameResult& result, bool black);

}  // namespace palvio::core
