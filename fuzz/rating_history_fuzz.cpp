// The rating run twice from one input: the preamble is what is typed at the date prompt, then
// Rating.TXT, Palvio.DBA, its history Palvio.DBH, the backup's history Palvio.DHK or any other
// file. However the histories are damaged, the run stays within its tables, never loses the
// database, and never rates a tournament twice; and a history read, written and read again
// names the same tournaments.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "rating/rating_history.h"
#include "reliability/text_file_probes.h"

namespace {

bool sameTournaments(const palvio::rating::RatingHistory& a,
                     const palvio::rating::RatingHistory& b) {
  if (a.database != b.database || a.tournaments.size() != b.tournaments.size()) return false;
  for (std::size_t i = 0; i < a.tournaments.size(); ++i) {
    const auto& x = a.tournaments[i];
    const auto& y = b.tournaments[i];
    if (x.title != y.title || x.date.has_value() != y.date.has_value()) return false;
    if (x.date && (x.date->day != y.date->day || x.date->month != y.date->month ||
                   x.date->year != y.date->year))
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const palvio::fuzz::DirectoryInput input =
      palvio::fuzz::splitDirectoryInput(palvio::fuzz::asBytes(data, size));
  for (const palvio::fuzz::InputFile& file : input.files) {
    const auto read = palvio::rating::parseRatingHistory(file.bytes);
    if (!sameTournaments(
            read, palvio::rating::parseRatingHistory(palvio::rating::encodeRatingHistory(read))))
      palvio::fuzz::requireNoFault("rating_history", file.name + " reads back otherwise");
  }
  palvio::platform::DataDir& files = palvio::fuzz::freshDirectory(input.files);
  palvio::fuzz::requireNoFault(
      "rating_history", palvio::reliability::probeRatingRunAgain(files, input.preamble).fault);
  return 0;
}
