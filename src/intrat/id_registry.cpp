#include "intrat/id_registry.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "reports/text_format.h"
#include "text/case_fold.h"
#include "text/text_line.h"

namespace palvio::intrat {

namespace {

constexpr std::size_t kLineWidth = 27;
constexpr std::size_t kNameColumn = 5;

// A name as the index holds it: padded or cut to 22, in ASCII lower case.
using NameKey = std::array<char, kRegistryNameWidth>;

// Filling with spaces first makes a short name equal to the same name with trailing spaces.
NameKey nameKey(std::string_view name) {
  NameKey key;
  key.fill(' ');
  std::copy_n(name.begin(), std::min(name.size(), key.size()), key.begin());
  for (char& c : key) c = text::lowerAscii(c);
  return key;
}

std::string_view asView(const NameKey& key) {
  return std::string_view(key.data(), key.size());
}

// The number of a line, from column 0. Taken as 16 bits, one of 32768 or more would wrap
// below the highest and slip past the refusal of five-digit numbers: it counts as the largest
// number there is (the smallest, with a minus sign).
std::int16_t lineNumber(std::string_view line) {
  std::size_t i = std::min(line.find_first_not_of(' '), line.size());
  const bool negative = i < line.size() && line[i] == '-';
  if (i < line.size() && (line[i] == '+' || negative)) ++i;
  std::size_t digits = 0;
  while (i + digits < line.size() && line[i + digits] >= '0' && line[i + digits] <= '9') ++digits;
  const std::int32_t value =
      digits > 5 ? (negative ? INT16_MIN : INT16_MAX) : text::parseColumnLong(line, 0);
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, INT16_MIN, INT16_MAX));
}

// One line as every reader takes it: padded or cut to 27, number from column 0, name from 5.
// Registries run to a million lines: the padding is taken as it stands, without a copy.
// With `wanted`, only the lines of its names are indexed.
void indexLine(IdRegistry& registry, std::string_view line,
               const RegistryNumbers* wanted = nullptr) {
  const std::string_view cut = line.substr(0, kLineWidth);
  const std::int16_t number = lineNumber(cut);
  registry.highest = std::max(registry.highest, number);
  const std::string_view name = cut.size() > kNameColumn ? cut.substr(kNameColumn) : "";
  const NameKey key = nameKey(name);
  if (wanted == nullptr || wanted->find(asView(key))) registry.numbers.add(asView(key), number);
}

IdRegistry indexLines(std::string_view bytes, std::size_t names, const RegistryNumbers* wanted) {
  IdRegistry registry;
  registry.numbers.reserve(names);
  text::TextReader reader(bytes);
  std::string scratch;
  for (std::string_view line = reader.readLine(text::kTextLineMax, scratch); !line.empty();
       line = reader.readLine(text::kTextLineMax, scratch))
    indexLine(registry, line, wanted);
  registry.lastLineUnended = !bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r';
  return registry;
}

// Eight bytes at a time, the last eight overlapping the ones before: every line of a registry
// of a million is hashed.
std::size_t hashOf(std::string_view key) {
  std::uint64_t hash = 14695981039346656037ull;
  auto mix = [&](std::uint64_t word) {
    hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
    hash ^= hash >> 29;
  };
  auto wordAt = [&](std::size_t at) {
    std::uint64_t word;
    std::memcpy(&word, key.data() + at, sizeof word);
    return word;
  };
  // A 22-byte key is read at 0, 8 and 14; the last read overlaps the second by two bytes, so no
  // tail is left over.
  if (key.size() >= 8) {
    for (std::size_t at = 0; at + 8 < key.size(); at += 8) mix(wordAt(at));
    mix(wordAt(key.size() - 8));
  } else {
    for (const char c : key) mix(static_cast<unsigned char>(c));
  }
  mix(key.size());
  return static_cast<std::size_t>(hash);
}

}  // namespace

void RegistryNumbers::reserve(std::size_t names) {
  keys_.reserve(names * kRegistryNameWidth);
  numbers_.reserve(names);
  // A power of two lets a mask stand in for the modulo. Twice as many slots as names keeps some
  // free, which is what ends a probe: 20 names get 64 slots.
  std::size_t slots = 16;
  while (slots < 2 * names) slots *= 2;
  if (slots > table_.size()) {
    table_.assign(slots, 0);
    // Slots depend on the table's size, so a larger table is filled again from the stored keys.
    // These are distinct, so no comparison is needed.
    for (std::uint32_t entry = 0; entry < numbers_.size(); ++entry) {
      std::size_t slot = slotOf(keyAt(entry));
      while (table_[slot] != 0) slot = (slot + 1) & (table_.size() - 1);
      table_[slot] = entry + 1;
    }
  }
}

std::size_t RegistryNumbers::slotOf(std::string_view key) const {
  return hashOf(key) & (table_.size() - 1);
}

std::string_view RegistryNumbers::keyAt(std::uint32_t entry) const {
  return std::string_view(keys_).substr(entry * kRegistryNameWidth, kRegistryNameWidth);
}

// Probing starts at the key's slot and moves on, wrapping round, until the key or a free slot
// turns up.
std::optional<std::int16_t> RegistryNumbers::find(std::string_view key) const {
  if (table_.empty()) return std::nullopt;
  for (std::size_t slot = slotOf(key); table_[slot] != 0; slot = (slot + 1) & (table_.size() - 1))
    if (keyAt(table_[slot] - 1) == key) return numbers_[table_[slot] - 1];
  return std::nullopt;
}

void RegistryNumbers::add(std::string_view key, std::int16_t number) {
  // Growing comes first, as slotOf needs a table that is not empty. The first add makes 16 slots;
  // the ninth entry would fill more than half of them, so the table goes to 64.
  if (2 * (numbers_.size() + 1) > table_.size()) reserve(2 * numbers_.size() + 8);
  std::size_t slot = slotOf(key);
  for (; table_[slot] != 0; slot = (slot + 1) & (table_.size() - 1))
    if (keyAt(table_[slot] - 1) == key) return;
  table_[slot] = static_cast<std::uint32_t>(numbers_.size() + 1);
  // Keys are found again by position, so each must be exactly kRegistryNameWidth bytes long.
  keys_ += key;
  numbers_.push_back(number);
}

IdRegistry indexIdRegistry(std::string_view bytes) {
  // Lines are 28 bytes and more.
  return indexLines(bytes, bytes.size() / 28 + 1, nullptr);
}

IdRegistry indexIdRegistry(std::string_view bytes, const std::vector<std::string>& names) {
  RegistryNumbers wanted;
  wanted.reserve(names.size());
  // Only the presence of a name matters here; the 0 is never read as its number.
  for (const std::string& name : names) wanted.add(asView(nameKey(name)), 0);
  return indexLines(bytes, names.size(), &wanted);
}

InternationalNumber internationalNumber(IdRegistry& registry, std::string_view name) {
  if (const auto found = registry.numbers.find(asView(nameKey(name)))) return {*found, false};
  // Nothing is indexed or added in this case, so asking for the same name again gives 0 again.
  if (registry.highest >= kHighestNumber) {
    registry.full = true;
    return {0, true};
  }
  const auto number = static_cast<std::int16_t>(registry.highest + 1);
  std::string line;
  reports::appendNumber(line, number, 4);
  line += ' ';
  line += name;
  text::TextReader asReadBack(line);
  // Indexing the line also raises `highest`: after 41, one new name gets 42 and the next 43, while
  // a repeated name is found.
  indexLine(registry, text::readTextLine(asReadBack, text::kTextLineMax));
  registry.addedLines += line;
  registry.addedLines += '\n';
  return {number, true};
}

void writeRegistryWithAddedLines(std::string_view bytesRead, const IdRegistry& registry,
                                 const platform::ByteSink& sink) {
  sink(bytesRead);
  // Without this line end the first added line would run on from the last one read.
  if (registry.lastLineUnended && !registry.addedLines.empty()) sink("\n");
  sink(registry.addedLines);
}

std::string registryWithAddedLines(std::string_view bytesRead, const IdRegistry& registry) {
  std::string bytes;
  writeRegistryWithAddedLines(bytesRead, registry, [&](std::string_view piece) { bytes += piece; });
  return bytes;
}

}  // namespace palvio::intrat
