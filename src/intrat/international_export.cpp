#include "intrat/international_export.h"

#include <algorithm>
#include <vector>

#include "intrat/tournament_numbers.h"

namespace palvio::intrat {

InternationalExport exportInternationalTable(std::string_view results, std::string_view registry,
                                             std::string_view record,
                                             const RoundProgress& progress) {
  TournamentNumbers given(record, resultsTitle(results));
  // The names the table asks for do not depend on the numbers it gets: a first reading of the
  // report collects them, so that only their lines of the registry are indexed.
  std::vector<std::string> names;
  buildInternationalTable(
      results,
      [&](std::string_view name) {
        names.emplace_back(name);
        return InternationalNumber{};
      },
      [](int) {});
  // Each once: the index of the names asked must stay small enough to be in the cache.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  InternationalExport exported{{}, indexIdRegistry(registry, names), {}};
  exported.table = buildInternationalTable(
      results, [&](std::string_view name) { return given.numberOf(exported.registry, name); },
      progress);
  exported.recordLines = given.addedLines();
  return exported;
}

}  // namespace palvio::intrat
