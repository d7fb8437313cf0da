/*
 * Translates between a GameResult and the two text fields of a pairing record, and derives each
 * side's outcome as 1, 0 or -1. The sides are evaluated separately because an unplayed game can be
 * lost by both.
 */
#include "core/game_result.h"

namespace palvio::core {

namespace {

// Always two digits and a NUL: 7 gives "07", 64 gives "64".
DiscField fieldOf(int discs) {
  return {static_cast<char>('0' + discs / 10 % 10), static_cast<char>('0' + discs % 10), '\0'};
}

int sign(int value) {
  return (value > 0) - (value < 0);
}

}  // namespace

int GameResult::blackOutcome() const {
  switch (kind_) {
    case Kind::kUnplayedBlackWins:
      return 1;
    case Kind::kUnplayedWhiteWins:
    case Kind::kUnplayedBothLose:
      return -1;
    default:
      return sign(blackDifference());
  }
}

int GameResult::whiteOutcome() const {
  switch (kind_) {
    case Kind::kUnplayedWhiteWins:
      return 1;
    case Kind::kUnplayedBlackWins:
    case Kind::kUnplayedBothLose:
      return -1;
    default:
      // Negated because the difference is counted from Black's side.
      return -sign(blackDifference());
  }
}

GameResult decodeUnplayed(const DiscField& black, const DiscField& white) {
  if (!holdsUnplayedMark(black) || !holdsUnplayedMark(white)) return GameResult::notEntered();
  const bool blackWon = black[1] == 'V';
  const bool whiteWon = white[1] == 'V';
  // Two winners contradict each other, so the record is treated as not entered.
  if (blackWon && whiteWon) return GameResult::notEntered();
  if (blackWon) return GameResult::unplayed(GameResult::Kind::kUnplayedBlackWins);
  if (whiteWon) return GameResult::unplayed(GameResult::Kind::kUnplayedWhiteWins);
  return GameResult::unplayed(GameResult::Kind::kUnplayedBothLose);
}

void encodeGameResult(const GameResult& result, PairingRecord& record) {
  record.blackDiscs = discField(result, true);
  record.whiteDiscs = discField(result, false);
}

// Both fields must be untouched; one typed side is enough for false.
bool nothingTyped(const PairingRecord& record) {
  return record.blackDiscs == kNotEnteredField && record.whiteDiscs == kNotEnteredField;
}

DiscField discField(const GameResult& result, bool black) {
  if (!result.entered()) return kNotEnteredField;
  // An unplayed game lost by both gets the lost mark on each side, the combination decodeUnplayed
  // reads as kUnplayedBothLose.
  if (result.isUnplayed())
    return (black ? result.blackOutcome() : result.whiteOutcome()) > 0 ? kUnplayedWonField
                                                                       : kUnplayedLostField;
  return fieldOf(black ? result.blackDiscs() : result.whiteDiscs());
}

}  // namespace palvio::core
