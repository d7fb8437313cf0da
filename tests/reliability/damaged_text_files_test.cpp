// Every text file the program reads, damaged line by line and as a whole: each line at length
// 0, at the reader's limit less one, at it, one past it and at 64 KiB; each line filled with
// the bytes from 0x80 up; the file with LF or CR line ends only, without its last line end,
// with NUL bytes inside its lines and between them. The readers must stay within their tables,
// read every line past a limit as cut at the limit, and read alike the files that differ only
// in line ends and control bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "fixtures/memory_dir.h"
#include "intrat/id_registry.h"
#include "intrat/tournament_numbers.h"
#include "rating/rating_history.h"
#include "registration/name_database.h"
#include "reliability/sample_files.h"
#include "reliability/text_file_probes.h"
#include "reports/results_report.h"
#include "session/rating_files.h"

namespace palvio::reliability {
namespace {

constexpr std::size_t kLongLine = 64 * 1024;

struct SampleText {
  std::string name;
  std::string bytes;
};

// A text file under test in its setting: the sample of the file, the other files of the
// directory, the line limits of its readers (the longest last), and the run that reads it.
struct TextFormat {
  std::string_view title;
  std::string file;
  std::string sample;
  std::vector<SampleText> others;
  std::vector<std::size_t> lineLimits;
  std::function<ProbeResult(platform::DataDir&)> probe;
};

void PrintTo(const TextFormat& format, std::ostream* out) {
  *out << format.title;
}

// The file `name` as a run leaves it in a directory holding `inputs`.
std::string leftBy(const std::vector<SampleText>& inputs, std::string_view name,
                   const std::function<ProbeResult(platform::DataDir&)>& probe) {
  palvio::testing::MemoryDir scratch;
  for (const SampleText& input : inputs) scratch.write(input.name, input.bytes);
  platform::DataDir files = scratch.files();
  std::ignore = probe(files);
  return scratch.read(name);
}

std::vector<TextFormat> textFormats() {
  palvio::testing::MemoryDir scratch;
  platform::DataDir files = scratch.files();
  const SampleReports reports = swissSampleReports(files);
  const std::string database(kPlayerDatabase);
  const std::string registry(kNumberRegistry);
  const auto ratingRun = [](platform::DataDir& dir) { return probeRatingRun(dir); };
  const std::string ratingFile(session::kReportFile);
  const std::string databaseFile(session::kDatabaseFile);
  const std::string results(reports::kResultsReportFile);
  const std::string registryFile(intrat::kRegistryFile);
  std::vector<TextFormat> formats = {
      {"names", databaseFile, database, {}, {79}, probeNameDatabase},
      // The rating look-ups read 70 characters of a line, the other readers 79.
      {"database", databaseFile, database, {{ratingFile, reports.rating}}, {70, 79}, ratingRun},
      {"rating_report", ratingFile, reports.rating, {{databaseFile, database}}, {79}, ratingRun},
      {"results_report", results, reports.results, {{registryFile, registry}}, {79}, probeExport},
      {"registry", registryFile, registry, {{results, reports.results}}, {79}, probeExport},
  };
  // The database's history and the record of the numbers given, as the runs leave them: the
  // rating run and the export, each run twice on them.
  const std::string historyFile(rating::kHistoryFile);
  const std::string recordFile(intrat::kTournamentNumbersFile);
  const auto ratingRunAgain = [](platform::DataDir& dir) { return probeRatingRunAgain(dir); };
  const std::vector<SampleText> ratingInputs = {{ratingFile, reports.rating},
                                                {databaseFile, database}};
  const std::string history = leftBy(ratingInputs, historyFile, ratingRun);
  formats.push_back({"history", historyFile, history, ratingInputs, {160}, ratingRunAgain});
  const std::vector<SampleText> exportInputs = {{results, reports.results},
                                                {registryFile, registry}};
  const std::string record = leftBy(exportInputs, recordFile, probeExport);
  formats.push_back(
      {"tournament_numbers", recordFile, record, exportInputs, {160}, probeExportAgain});
  return formats;
}

std::string formatName(const ::testing::TestParamInfo<TextFormat>& info) {
  return std::string(info.param.title);
}

// A file's lines with their line ends, so that a line can be changed and the file put back.
struct Line {
  std::string text;
  std::string end;
};

std::vector<Line> splitLines(std::string_view bytes) {
  std::vector<Line> lines;
  while (!bytes.empty()) {
    const std::size_t end = std::min(bytes.find_first_of("\r\n"), bytes.size());
    std::size_t next = end;
    if (next < bytes.size() && bytes[next] == '\r') ++next;
    if (next < bytes.size() && bytes[next] == '\n') ++next;
    lines.push_back(
        {std::string(bytes.substr(0, end)), std::string(bytes.substr(end, next - end))});
    bytes.remove_prefix(next);
  }
  return lines;
}

std::string joinLines(const std::vector<Line>& lines) {
  std::string bytes;
  for (const Line& line : lines) bytes += line.text + line.end;
  return bytes;
}

std::string withLineEnds(std::vector<Line> lines, std::string_view end) {
  for (Line& line : lines) line.end = end;
  return joinLines(lines);
}

// The line cut, or lengthened with letters, to exactly `length` characters.
std::string atLength(const std::string& text, std::size_t length) {
  std::string changed = text.substr(0, length);
  for (std::size_t i = changed.size(); i < length; ++i)
    changed.push_back(static_cast<char>('A' + i % 26));
  return changed;
}

class DamagedTextFile : public ::testing::TestWithParam<TextFormat> {
 protected:
  const TextFormat& format() const { return GetParam(); }
  const std::string& original() const { return format().sample; }

  // The format's run on a fresh directory whose file under test holds `bytes`; a fault is
  // recorded against `what`.
  ProbeResult run(const std::string& bytes, const std::string& what) {
    palvio::testing::MemoryDir dir;
    for (const SampleText& other : format().others) dir.write(other.name, other.bytes);
    dir.write(format().file, bytes);
    platform::DataDir files = dir.files();
    ProbeResult result = format().probe(files);
    if (!result.fault.empty()) faults.push_back(what + ": " + result.fault);
    return result;
  }

  void TearDown() override {
    EXPECT_TRUE(faults.empty()) << faults.size() << " damaged files went wrong, the first: "
                                << (faults.empty() ? std::string() : faults.front());
  }

  std::vector<std::string> faults;
};

TEST_P(DamagedTextFile, EveryLineAtTheLimitsOfTheReader) {
  const std::vector<Line> lines = splitLines(original());
  const std::size_t longest = format().lineLimits.back();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "line " << i << ": " << lines[i].text);
    auto withLine = [&](std::string text) {
      std::vector<Line> changed = lines;
      changed[i].text = std::move(text);
      return joinLines(changed);
    };
    run(withLine(""), "length 0");
    for (std::size_t limit : format().lineLimits)
      for (std::size_t length : {limit - 1, limit, limit + 1})
        run(withLine(atLength(lines[i].text, length)), "length " + std::to_string(length));
    // What lies past the longest limit is never read: the line reads as if cut there.
    const std::string atLimit =
        run(withLine(atLength(lines[i].text, longest)), "at the limit").produced;
    for (std::size_t length : {longest + 1, kLongLine})
      EXPECT_EQ(run(withLine(atLength(lines[i].text, length)), "length " + std::to_string(length))
                    .produced,
                atLimit)
          << "length " << length;
    std::string high = lines[i].text.substr(0, 1);
    for (int byte = 0x80; byte <= 0xFF; ++byte) high.push_back(static_cast<char>(byte));
    run(withLine(high), "bytes 0x80-0xFF");
  }
}

TEST_P(DamagedTextFile, LineEndsAndControlBytesDoNotChangeWhatIsRead) {
  const std::vector<Line> lines = splitLines(original());
  const std::string expected = run(original(), "the sample").produced;

  std::string unended = original();
  while (!unended.empty() && (unended.back() == '\r' || unended.back() == '\n')) unended.pop_back();
  std::vector<Line> withNul = lines;
  for (Line& line : withNul) line.text.insert(std::min<std::size_t>(1, line.text.size()), 1, '\0');
  std::vector<Line> nulLines;
  for (const Line& line : lines) {
    nulLines.push_back(line);
    nulLines.push_back({std::string(1, '\0'), line.end});
  }
  const std::pair<std::string_view, std::string> variants[] = {
      {"LF only", withLineEnds(lines, "\n")},
      {"CR only", withLineEnds(lines, "\r")},
      {"no final line end", unended},
      {"a NUL inside every line", joinLines(withNul)},
      {"a NUL line after every line", joinLines(nulLines)},
  };
  for (const auto& [what, bytes] : variants)
    EXPECT_EQ(run(bytes, std::string(what)).produced, expected) << what;
}

TEST_P(DamagedTextFile, EveryCharacterFromTheUpperHalfStaysWithinTheTables) {
  std::string high = original();
  for (char& c : high)
    if (static_cast<unsigned char>(c) >= 0x20) c = static_cast<char>(c | 0x80);
  run(high, "every character from 0x80 up");
}

// A sample made by a run (the history, the record of the numbers) is made indeed.
TEST(DamagedTextFileSamples, EverySampleHoldsLines) {
  for (const TextFormat& format : textFormats())
    EXPECT_NE(format.sample.find('\n'), std::string::npos) << format.title;
}

INSTANTIATE_TEST_SUITE_P(TextFiles, DamagedTextFile, ::testing::ValuesIn(textFormats()),
                         formatName);

}  // namespace
}  // namespace palvio::reliability
