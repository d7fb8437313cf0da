#include "rating/rating_state.h"

#include "rating/database_entry.h"

namespace palvio::rating {

void writeWorkFile(RatingState& state) {
  std::string bytes;
  for (int i = 0; i < state.ratingCount; ++i) appendWorkEntry(bytes, state.ratingTable[i]);
  setWorkFile(state, std::move(bytes));
}

void setWorkFile(RatingState& state, std::string bytes) {
  state.workFile = std::move(bytes);
  state.work = state.methods.openLookup(state.workFile, false);
}

}  // namespace palvio::rating
