/*
 * Builds changed copies of the forbidden pairs and groups; the tournament is only read, so the
 * caller has to store the result. Each addition tests its reasons to refuse in turn and, on the
 * first that applies, hands back the present value with that reason. A removal treats pairs and
 * groups as one numbered list.
 */
#include "pairing/forbidden_edits.h"

#include <algorithm>

namespace palvio::pairing {

namespace {

// The slot is used as an index unchecked, so `entrant` must be a number that has a roster slot.
const core::EntrantName& nameOf(const core::Tournament& tournament, int entrant) {
  return tournament.roster[static_cast<std::size_t>(core::firstSlotOf(tournament, entrant))];
}

// The order within a stored pair carries no meaning, so both are tried: a pair stored as (x, y)
// also blocks adding (y, x).
bool samePair(const core::ForbiddenPair& pair, const core::EntrantName& a,
              const core::EntrantName& b) {
  const auto& [x, y] = pair.names;
  return (core::sameEntrantName(x, a) && core::sameEntrantName(y, b)) ||
         (core::sameEntrantName(x, b) && core::sameEntrantName(y, a));
}

ForbiddenEdit refused(const core::Tournament& tournament, ForbiddenRefusal why) {
  return {tournament.forbidden, why};
}

}  // namespace

ForbiddenEdit withForbiddenPair(const core::Tournament& tournament, int a, int b) {
  const core::EntrantName& nameA = nameOf(tournament, a);
  const core::EntrantName& nameB = nameOf(tournament, b);
  // Two different numbers may still carry the same name, and a pair stored by name could not tell
  // them apart.
  if (a == b || core::sameEntrantName(nameA, nameB))
    return refused(tournament, ForbiddenRefusal::kSameEntrant);
  const auto& pairs = tournament.forbidden.pairs;
  if (std::ranges::any_of(pairs, [&](const auto& pair) { return samePair(pair, nameA, nameB); }))
    return refused(tournament, ForbiddenRefusal::kAlreadyThere);
  // Tested after the duplicate check, so repeating a stored pair in a full list reports
  // kAlreadyThere, not kFull.
  if (static_cast<int>(pairs.size()) >= core::kMaxForbiddenPairs)
    return refused(tournament, ForbiddenRefusal::kFull);
  ForbiddenEdit edit{tournament.forbidden, ForbiddenRefusal::kNone};
  edit.forbidden.pairs.push_back({{nameA, nameB}});
  return edit;
}

ForbiddenEdit withForbiddenGroup(const core::Tournament& tournament, int x) {
  const std::optional<core::EntrantTag> tag = core::entrantTag(nameOf(tournament, x));
  if (!tag) return refused(tournament, ForbiddenRefusal::kNoTag);
  const auto& groups = tournament.forbidden.groups;
  if (std::ranges::find(groups, *tag) != groups.end())
    return refused(tournament, ForbiddenRefusal::kAlreadyThere);
  if (static_cast<int>(groups.size()) >= core::kMaxForbiddenGroups)
    return refused(tournament, ForbiddenRefusal::kFull);
  ForbiddenEdit edit{tournament.forbidden, ForbiddenRefusal::kNone};
  edit.forbidden.groups.push_back(*tag);
  return edit;
}

core::ForbiddenPairs withoutForbiddenLine(const core::ForbiddenPairs& forbidden, int line) {
  core::ForbiddenPairs result = forbidden;
  const int pairCount = static_cast<int>(result.pairs.size());
  if (line >= 0 && line < pairCount)
    result.pairs.erase(result.pairs.begin() + line);
  else if (line >= pairCount && line < forbiddenLineCount(forbidden))
    result.groups.erase(result.groups.begin() + (line - pairCount));
  return result;
}

int forbiddenLineCount(const core::ForbiddenPairs& forbidden) {
  return static_cast<int>(forbidden.pairs.size() + forbidden.groups.size());
}

}  // namespace palvio::pairing
