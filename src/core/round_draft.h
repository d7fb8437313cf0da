// Round drafts Bozza.NNN: the scores typed for a round that is not yet confirmed, kept on disk
// so that a restart or a crash does not lose them (docs/file_formats.md). The round file
// itself only ever holds a confirmed round; the draft lives beside it until the round is
// confirmed, paired again or deleted.
#pragma once

#include <string>

#include "core/tournament_state.h"
#include "platform/files.h"

namespace palvio::core {

// "Bozza." and the three digits of the round's file: round 7 is Bozza.007.
std::string draftFileName(int round);

// Replaces Bozza.<currentRound> with the round as `pairings` holds it now: the round file's
// header and records, typed digits included, and no score block. False when it failed.
[[nodiscard]] bool writeRoundDraft(const TournamentState& state, platform::DataDir& files);

// Copies the disc fields of Bozza.<currentRound> into `pairings` when the draft fits the round
// (the same modes, the same number of records, the same entrants in every record, disc fields
// of digits and dots only) and the disc fields in `pairings` are still those of the round file,
// so that scores typed since the round was read are never replaced by an older draft. True
// when the draft was taken.
bool takeRoundDraft(TournamentState& state, platform::DataDir& files);

// Deletes Bozza.<round> when it is there. False only when it is there and stays.
[[nodiscard]] bool deleteRoundDraft(platform::DataDir& files, int round);

}  // namespace palvio::core
