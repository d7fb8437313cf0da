// Reading the site back in tests: the cells of a table of a page, as text, and CSV records.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace palvio::testing {

// Tags dropped and the entities the site and LibreOffice write decoded.
inline std::string markupText(std::string_view markup) {
  std::string text;
  bool inTag = false;
  for (char c : markup) {
    if (c == '<')
      inTag = true;
    else if (c == '>')
      inTag = false;
    else if (!inTag)
      text += c;
  }
  const std::pair<std::string_view, std::string_view> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, plain] : entities)
    for (std::size_t at; (at = text.find(entity)) != std::string::npos;)
      text.replace(at, entity.size(), plain);
  return text;
}

// A cell's text: markupText with its spaces trimmed.
inline std::string cellText(std::string_view html) {
  const std::string text = markupText(html);
  const auto first = text.find_first_not_of(' ');
  const auto last = text.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The body rows of the first <table class="tableClass">, each as its cells' texts.
inline std::vector<std::vector<std::string>> tableRows(std::string_view page,
                                                       std::string_view tableClass) {
  std::vector<std::vector<std::string>> rows;
  const auto table = page.find("<table class=\"" + std::string(tableClass) + "\">");
  if (table == std::string_view::npos) return rows;
  auto body = page.find("<tbody>", table);
  const auto end = page.find("</tbody>", table);
  for (auto row = page.find("<tr", body); row < end; row = page.find("<tr", row + 1)) {
    const auto rowEnd = page.find("</tr>", row);
    std::vector<std::string> cells;
    for (auto cell = page.find("<td", row); cell < rowEnd; cell = page.find("<td", cell + 1)) {
      const auto open = page.find('>', cell) + 1;
      cells.push_back(cellText(page.substr(open, page.find("</td>", open) - open)));
    }
    rows.push_back(cells);
  }
  return rows;
}

// RFC 4180 records of a whole file (quoted fields, doubled quotes, CR LF ends), after the
// UTF-8 byte-order mark that must lead it.
inline std::vector<std::vector<std::string>> csvRecords(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (!text.starts_with(kByteOrderMark)) return {{"no byte-order mark"}};
  text.remove_prefix(kByteOrderMark.size());
  std::vector<std::vector<std::string>> records(1);
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
        field += '"', ++i;
      else if (c == '"')
        quoted = false;
      else
        field += c;
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      records.back().push_back(field), field.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      records.back().push_back(field), field.clear();
      records.emplace_back();
      ++i;
    } else {
      field += c;
    }
  }
  if (records.back().empty()) records.pop_back();
  return records;
}

}  // namespace palvio::testing
