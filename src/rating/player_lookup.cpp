#include "rating/player_lookup.h"

#include "rating/rating_math.h"
#include "text/text_line.h"

namespace palvio::rating {

namespace {

bool isRatingLetter(char letter) {
  return letter == 'M' || letter == 'A' || letter == 'B' || letter == 'C';
}

}  // namespace

PlayerValues lookupPlayer(LookupFile* file, std::string_view key, LookupMode mode) {
  if (file == nullptr) return PlayerValues{};
  return playerValues(file->playerLine(key), mode);
}

PlayerValues playerValues(std::optional<std::string_view> line, LookupMode mode) {
  PlayerValues values;
  if (!line) return values;
  values.games = line->size() > kGamesColumn ? text::parseColumnInt(*line, kGamesColumn) : 0;
  // Every player found has played: category 0 is kept for the players the database lacks.
  if (mode == LookupMode::kDatabase && values.games == 0) values.games = 1;
  values.rating = text::parseColumnInt(*line, kRatingColumn);
  // A rating letter on a line that shows a single game is an established player whose
  // count of games was lost.
  if (mode == LookupMode::kDatabase && values.games == 1 &&
      isRatingLetter((*line)[kCategoryColumn]))
    values.games = 16;
  values.category = categoryFromGames(values.games, values.rating);
  return values;
}

std::int16_t lookupRating(LookupFile* file, std::string_view key) {
  if (file == nullptr) return 0;
  const auto line = file->ratingLine(key);
  return line ? text::parseColumnInt(*line, kRatingColumn) : 0;
}

}  // namespace palvio::rating
