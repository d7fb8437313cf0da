#include "core/game_result.h"

namespace palvio::core {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

int fieldDiscs(const DiscField& field) {
  return (field[0] - '0') * 10 + (field[1] - '0');
}

DiscField fieldOf(int discs) {
  return {static_cast<char>('0' + discs / 10 % 10), static_cast<char>('0' + discs % 10), '\0'};
}

}  // namespace

bool holdsDiscs(const DiscField& field) {
  return isDigit(field[0]) && isDigit(field[1]);
}

GameResult decodeGameResult(const PairingRecord& record) {
  if (!holdsDiscs(record.blackDiscs) || !holdsDiscs(record.whiteDiscs))
    return GameResult::notEntered();
  return GameResult::played(fieldDiscs(record.blackDiscs), fieldDiscs(record.whiteDiscs));
}

void encodeGameResult(const GameResult& result, PairingRecord& record) {
  if (!result.entered()) {
    record.blackDiscs = record.whiteDiscs = kNotEnteredField;
    return;
  }
  record.blackDiscs = fieldOf(result.blackDiscs());
  record.whiteDiscs = fieldOf(result.whiteDiscs());
}

bool nothingTyped(const PairingRecord& record) {
  return record.blackDiscs == kNotEnteredField && record.whiteDiscs == kNotEnteredField;
}

std::string discsText(const GameResult& result, bool black) {
  if (!result.entered()) return "..";
  const DiscField field = fieldOf(black ? result.blackDiscs() : result.whiteDiscs());
  return {field[0], field[1]};
}

}  // namespace palvio::core
