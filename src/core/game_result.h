// The result of one game as the tournament knows it: not entered yet, the discs of black and
// white, or a game that was not played (won by black, won by white, or lost by both). A round
// file holds it as two disc fields of two ASCII digits each (".." while not entered; "FV" for
// the side that wins an unplayed game, "FP" for a side that loses it); this is the one place
// that reads and writes those fields.
#pragma once

#include <array>

#include "core/records.h"

namespace palvio::core {

// The two scores of one game add up to at most this many discs.
inline constexpr int kMaxDiscs = 64;

class GameResult {
 public:
  enum class Kind : std::uint8_t {
    kNotEntered,
    kPlayed,
    kUnplayedBlackWins,
    kUnplayedWhiteWins,
    kUnplayedBothLose
  };

  static constexpr GameResult notEntered() { return GameResult(Kind::kNotEntered, 0, 0); }
  static constexpr GameResult played(int blackDiscs, int whiteDiscs) {
    return GameResult(Kind::kPlayed, blackDiscs, whiteDiscs);
  }
  // A game not played: kind is one of the three unplayed kinds.
  static constexpr GameResult unplayed(Kind kind) { return GameResult(kind, 0, 0); }

  Kind kind() const { return kind_; }
  bool entered() const { return kind_ != Kind::kNotEntered; }
  bool isPlayed() const { return kind_ == Kind::kPlayed; }
  bool isUnplayed() const { return entered() && !isPlayed(); }
  // The discs of a played game; 0 and 0 for one not entered or not played: an unplayed game
  // gives nobody discs.
  int blackDiscs() const { return black_; }
  int whiteDiscs() const { return white_; }
  // Black's discs less white's; 0 while not entered and for an unplayed game.
  int blackDifference() const { return black_ - white_; }
  // Who won, for black: 1 won, 0 drawn, -1 lost (both lose a game neither played).
  int blackOutcome() const;
  int whiteOutcome() const;
  // A played game whose two scores fit on the board, or a game not played.
  bool isValid() const { return isUnplayed() || (entered() && black_ + white_ <= kMaxDiscs); }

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
// The side that wins an unplayed game, and a side that loses one.
inline constexpr DiscField kUnplayedWonField = {'F', 'V', '\0'};
inline constexpr DiscField kUnplayedLostField = {'F', 'P', '\0'};

// Whether a disc field holds its two digits.
inline bool holdsDiscs(const DiscField& field) {
  return field[0] >= '0' && field[0] <= '9' && field[1] >= '0' && field[1] <= '9';
}

// Whether a disc field holds one of the two marks of an unplayed game.
inline bool holdsUnplayedMark(const DiscField& field) {
  return field[0] == 'F' && (field[1] == 'V' || field[1] == 'P');
}
// The unplayed game two fields of marks tell, or not entered (two wins are no result).
GameResult decodeUnplayed(const DiscField& black, const DiscField& white);

// Played when both fields hold their two digits, not played when both hold the marks of one;
// anything else (the ".." of a score never typed, a half-typed score, the bytes of a damaged
// file) is not entered. Inline: the reports and the standings ask it of every game of every
// round.
inline GameResult decodeGameResult(const PairingRecord& record) {
  if (!holdsDiscs(record.blackDiscs) || !holdsDiscs(record.whiteDiscs))
    return decodeUnplayed(record.blackDiscs, record.whiteDiscs);
  const auto discs = [](const DiscField& field) {
    return (field[0] - '0') * 10 + (field[1] - '0');
  };
  return GameResult::played(discs(record.blackDiscs), discs(record.whiteDiscs));
}
// The record's two disc fields as the result says: two digits each, or "..".
void encodeGameResult(const GameResult& result, PairingRecord& record);
// Whether nothing at all has been typed into the record's fields: both still "..".
bool nothingTyped(const PairingRecord& record);
// Black's or white's disc field as the result says: two digits, ".." while not entered, or the
// mark of an unplayed game.
DiscField discField(const GameResult& result, bool black);

}  // namespace palvio::core
