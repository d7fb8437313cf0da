/*
 * Puts one fuzzed file into each sample tournament in turn, lays the result in a fresh directory
 * and probes it in that sample's start mode. The samples are converted once and then reused for
 * later inputs. Each probe edits its own copy of the file list, so a replacement never carries
 * over to the next run.
 */
#include "fuzz/sample_targets.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/data_files.h"
#include "fuzz/fuzz_input.h"
#include "reliability/sample_files.h"
#include "reliability/tournament_probe.h"

namespace palvio::fuzz {

namespace {

struct LaidSample {
  reliability::StartMode mode;
  std::vector<InputFile> files;
  std::string lastRoundFile;
};

std::vector<LaidSample> makeSamples() {
  std::vector<LaidSample> samples;
  for (const reliability::SampleTournament& sample : reliability::sampleTournaments()) {
    LaidSample laid{sample.mode, {}, {}};
    for (const reliability::SampleFile& file : sample.files) {
      laid.files.push_back({file.name, file.bytes});
      // Each match overwrites the one before, so this ends as the last round only if the sample
      // lists its rounds in ascending order.
      if (file.name.starts_with("Turno.")) laid.lastRoundFile = file.name;
    }
    samples.push_back(std::move(laid));
  }
  return samples;
}

const std::vector<LaidSample>& samples() {
  static const std::vector<LaidSample> made = makeSamples();
  return made;
}

void probeWith(std::string_view target, const LaidSample& sample, std::string_view name,
               std::string_view bytes) {
  std::vector<InputFile> files = sample.files;
  const auto same = [&](const InputFile& file) { return file.name == name; };
  // Erasing first keeps the name single in the list; the fuzzed file then goes in last.
  std::erase_if(files, same);
  files.push_back({std::string(name), std::string(bytes)});
  platform::DataDir& directory = freshDirectory(files);
  requireNoFault(target, reliability::probeTournament(directory, sample.mode));
}

}  // namespace

void probeSamplesWithFile(std::string_view target, std::string_view name, std::string_view bytes) {
  for (const LaidSample& sample : samples()) probeWith(target, sample, name, bytes);
}

void probeSamplesWithRoundFile(std::string_view target, std::string_view bytes) {
  const std::string firstRound = core::roundFileName(1);
  for (const LaidSample& sample : samples()) {
    probeWith(target, sample, firstRound, bytes);
    // In a one-round sample both names are equal, and a second probe would repeat the first.
    if (sample.lastRoundFile != firstRound) probeWith(target, sample, sample.lastRoundFile, bytes);
  }
}

}  // namespace palvio::fuzz
