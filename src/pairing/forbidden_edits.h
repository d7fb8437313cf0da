// The changes the director makes to the forbidden pairs, as new values: a pair of entrants, a
// group by an entrant's tag, one line taken away. The lines are the pairs in their order,
// then the groups.
#pragma once

#include <optional>

#include "core/forbidden_pairs.h"
#include "core/tournament_state.h"

namespace palvio::pairing {

enum class ForbiddenRefusal : std::uint8_t { kNone, kSameEntrant, kAlreadyThere, kFull, kNoTag };

struct ForbiddenEdit {
  core::ForbiddenPairs forbidden;
  ForbiddenRefusal refusal = ForbiddenRefusal::kNone;  // kNone: `forbidden` is the new value
};

// Entrants a and b (numbers of the field) must not meet: stored by their names.
ForbiddenEdit withForbiddenPair(const core::Tournament& tournament, int a, int b);
// Every entrant with the tag of entrant x belongs to one group.
ForbiddenEdit withForbiddenGroup(const core::Tournament& tournament, int x);
// Line `line` taken away (pairs first, then groups); the value as it was when there is none.
core::ForbiddenPairs withoutForbiddenLine(const core::ForbiddenPairs& forbidden, int line);

int forbiddenLineCount(const core::ForbiddenPairs& forbidden);

}  // namespace palvio::pairing
