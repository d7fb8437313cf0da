#include "standings/score_field.h"

#include "core/game_result.h"

namespace palvio::standings {

int nextScorePosition(int position) {
  switch (position) {
    case 0:
      return 1;
    case 1:
      return 4;
    default:
      return 5;
  }
}

int previousScorePosition(int position) {
  switch (position) {
    case 5:
      return 4;
    case 4:
      return 1;
    default:
      return 0;
  }
}

void storeScoreDigit(core::PairingRecord& game, int position, char digit) {
  // A digit typed over a game marked unplayed starts its score afresh.
  if (core::decodeGameResult(game).isUnplayed())
    core::encodeGameResult(core::GameResult::notEntered(), game);
  std::array<char, 3>& field = position < 2 ? game.blackDiscs : game.whiteDiscs;
  field[static_cast<std::size_t>(position % 2 == 0 ? 0 : 1)] = digit;
  field[2] = '\0';
}

std::string scoreFieldText(const core::PairingRecord& game) {
  return {game.blackDiscs[0], game.blackDiscs[1], '-', '-', game.whiteDiscs[0], game.whiteDiscs[1]};
}

bool scoreIsValid(const core::PairingRecord& game) {
  // Any character but a digit or the marks of an unplayed game, not only the ".." of a score
  // never typed, comes from a damaged round file and cannot be read as discs.
  return core::decodeGameResult(game).isValid();
}

void markNextUnplayed(core::PairingRecord& game) {
  using Kind = core::GameResult::Kind;
  const core::GameResult result = core::decodeGameResult(game);
  Kind next = Kind::kUnplayedBlackWins;
  if (result.kind() == Kind::kUnplayedBlackWins) next = Kind::kUnplayedWhiteWins;
  if (result.kind() == Kind::kUnplayedWhiteWins) next = Kind::kUnplayedBothLose;
  if (result.kind() == Kind::kUnplayedBothLose) {
    core::encodeGameResult(core::GameResult::notEntered(), game);
    return;
  }
  core::encodeGameResult(core::GameResult::unplayed(next), game);
}

}  // namespace palvio::standings
