#include <algorithm>
#include <numeric>

#include "web/html_text.h"
#include "web/site.h"
#include "web/site_facts.h"

namespace palvio::web {

namespace {

// The crosstable is wider than a phone: it scrolls inside its own box, which the keyboard can
// reach and scroll too, while the position and the name stay in view (stile.css).
constexpr std::string_view kScrollingBox =
    "<section class=\"tabella scorre\" aria-label=\"Tabellone\" tabindex=\"0\">";

std::string resultSign(int result) {
  return result > 0 ? "+" : (result == 0 ? "=" : "-");
}

std::string resultClass(int result) {
  return result > 0 ? " vinta" : (result < 0 ? " persa" : "");
}

// The entrants in the order of the latest standings, or in entrant order before any.
std::vector<int> crosstableOrder(const SiteInput& input, const SiteRound* latest) {
  std::vector<int> order;
  if (latest != nullptr) {
    for (const core::StandingsEntry& entry : latest->ranking) order.push_back(entry.entrant);
  } else {
    order.resize(static_cast<std::size_t>(input.entrantCount));
    std::iota(order.begin(), order.end(), 0);
  }
  std::erase_if(order, [&](int entrant) { return isBye(input, entrant); });
  return order;
}

bool inRange(const std::vector<int>& positions, int entrant) {
  return entrant >= 0 && static_cast<std::size_t>(entrant) < positions.size();
}

std::string rankOf(const SiteInput& input, const std::vector<int>& positions, int entrant) {
  if (isBye(input, entrant)) return "BYE";
  if (!inRange(positions, entrant)) return inField(input, entrant) ? number(entrant + 1) : "?";
  const int position = positions[static_cast<std::size_t>(entrant)];
  return position < 0 ? "?" : number(position + 1);
}

// The entrant's points in the latest standings ("0" before any).
std::string pointsOf(const SiteRound* latest, const std::vector<int>& positions, int entrant) {
  if (latest == nullptr || !inRange(positions, entrant)) return "0";
  const int position = positions[static_cast<std::size_t>(entrant)];
  if (position < 0) return "0";
  return number(latest->ranking[static_cast<std::size_t>(position)].points);
}

// One cell of the Swiss line: the opponent's rank, the colour (N black / team A, B white /
// team B), the result and the discs taken (team: the boards' sum).
std::string swissCell(const SiteInput& input, const SiteRound& round, int entrant,
                      const std::vector<int>& positions) {
  // A withdrawn player's record, kept to fill the round, is no game.
  if (isWithdrawnPlayer(input, entrant, round.number))
    return "<td class=\"ritirato\">" + outWord(input, entrant, round.number).substr(0, 3) +
           ".</td>";
  const auto seat = seatOf(round, entrant);
  if (!seat) return "<td>-</td>";
  std::string text = rankOf(input, positions, seat->opponent) + (seat->black ? " N" : " B");
  std::string classes;
  if (round.complete) {
    const int result = resultOf(input, round, entrant, *seat);
    text += " " + resultSign(result) + " " + discsShown(input, round, *seat, seat->black);
    classes = resultClass(result);
  }
  return "<td class=\"n" + classes + "\">" + text + "</td>";
}

std::string swissTable(const SiteInput& input, const std::vector<int>& order,
                       const std::vector<int>& positions, const SiteRound* latest) {
  std::string body = std::string(kScrollingBox) +
                     "<table class=\"tabellone\">\n<thead><tr>"
                     "<th class=\"n\">Pos</th><th>Nome</th>";
  for (const SiteRound& round : input.rounds)
    body += "<th class=\"n\">T" + number(round.number) + "</th>";
  body += "<th class=\"n\">Punti</th></tr></thead>\n<tbody>\n";
  for (const int entrant : order) {
    body += "<tr><td class=\"n\">" + rankOf(input, positions, entrant) +
            "</td><td class=\"nome\">" + entrantLink(input, entrant) + "</td>";
    for (const SiteRound& round : input.rounds) body += swissCell(input, round, entrant, positions);
    body += "<td class=\"n\">" + pointsOf(latest, positions, entrant) + "</td></tr>\n";
  }
  return body + "</tbody>\n</table></section>\n";
}

// Every game between the two entrants, as "own discs - opponent's discs" (team: the boards'
// sums), in round order.
std::string gridCell(const SiteInput& input, int entrant, int opponent) {
  if (entrant == opponent) return "<td class=\"se\"></td>";
  std::string text;
  std::string classes;
  for (const SiteRound& round : input.rounds) {
    const auto seat = seatOf(round, entrant);
    if (!seat || seat->opponent != opponent || !round.complete) continue;
    const int result = resultOf(input, round, entrant, *seat);
    text += text.empty() ? "" : " ";
    text += discsShown(input, round, *seat, seat->black) + "-" +
            discsShown(input, round, *seat, !seat->black);
    classes = text.find(' ') == std::string::npos ? resultClass(result) : "";
  }
  return "<td class=\"n" + classes + "\">" + text + "</td>";
}

std::string roundRobinGrid(const SiteInput& input, const std::vector<int>& order,
                           const std::vector<int>& positions, const SiteRound* latest) {
  std::string body = std::string(kScrollingBox) +
                     "<table class=\"tabellone\">\n<thead><tr>"
                     "<th class=\"n\">Pos</th><th>Nome</th>";
  for (std::size_t column = 0; column < order.size(); ++column)
    body += "<th class=\"n\">" + rankOf(input, positions, order[column]) + "</th>";
  body += "<th class=\"n\">Punti</th></tr></thead>\n<tbody>\n";
  for (const int entrant : order) {
    body += "<tr><td class=\"n\">" + rankOf(input, positions, entrant) +
            "</td><td class=\"nome\">" + entrantLink(input, entrant) + "</td>";
    for (const int opponent : order) body += gridCell(input, entrant, opponent);
    body += "<td class=\"n\">" + pointsOf(latest, positions, entrant) + "</td></tr>\n";
  }
  return body + "</tbody>\n</table></section>\n";
}

}  // namespace

std::string crosstablePage(const SiteInput& input) {
  const SiteRound* latest = latestStandings(input);
  const std::vector<int> positions = latest ? positionsIn(input, *latest) : std::vector<int>{};
  const std::vector<int> order = crosstableOrder(input, latest);
  std::string body;
  if (isRoundRobin(input)) {
    body += "<p>Ogni casella: pedine proprie - pedine dell'avversario, turno per turno.</p>\n";
    body += roundRobinGrid(input, order, positions, latest);
  } else {
    body +=
        "<p>Ogni turno: posizione dell'avversario, colore (N nero, B bianco), risultato "
        "(+ vinta, = patta, - persa), pedine.</p>\n";
    body += swissTable(input, order, positions, latest);
  }
  return htmlPage(input, "Tabellone", body);
}

}  // namespace palvio::web
