#include "core/game_result.h"

namespace palvio::core {

namespace {

DiscField fieldOf(int discs) {
  return {static_cast<char>('0' + discs / 10 % 10), static_cast<char>('0' + discs % 10), '\0'};
}

}  // namespace

void encodeGameResult(const GameResult& result, PairingRecord& record) {
  record.blackDiscs = discField(result, true);
  record.whiteDiscs = discField(result, false);
}

bool nothingTyped(const PairingRecord& record) {
  return record.blackDiscs == kNotEnteredField && record.whiteDiscs == kNotEnteredField;
}

DiscField discField(const GameResult& result, bool black) {
  if (!result.entered()) return kNotEnteredField;
  return fieldOf(black ? result.blackDiscs() : result.whiteDiscs());
}

}  // namespace palvio::core
