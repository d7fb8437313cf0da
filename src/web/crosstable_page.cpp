#include <algorithm>
#include <numeric>
#include <span>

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

// The leading space lets the result be appended straight to the class "n"; a draw adds no class.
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
  // The BYE is dropped from the rows only. Ranks are read from `positions`, so a BYE standing
  // third leaves a gap between 2 and 4 in the printed ranks.
  std::erase_if(order, [&](int entrant) { return isBye(input, entrant); });
  return order;
}

// An empty `positions` puts every entrant out of range, which is how the helpers below notice that
// there are no standings yet.
bool inRange(const std::vector<int>& positions, int entrant) {
  return entrant >= 0 && static_cast<std::size_t>(entrant) < positions.size();
}

// The text that stands for an entrant in the row heads, column heads and opponent cells. With
// standings it is the position counted from 1. Without them an entrant of the field shows its own
// number, so entrant 4 gives "5". An entrant outside the field, or one with a negative position,
// gives "?".
std::string rankOf(const SiteInput& input, const std::vector<int>& positions, int entrant) {
  if (isBye(input, entrant)) return "BYE";
  if (!inRange(positions, entrant)) return inField(input, entrant) ? number(entrant + 1) : "?";
  const int position = positions[static_cast<std::size_t>(entrant)];
  return position < 0 ? "?" : number(position + 1);
}

// The entrant's points in the standings shown ("0" before any).
std::string pointsOf(const SiteRound* latest, const std::vector<int>& positions, int entrant) {
  if (latest == nullptr || !inRange(positions, entrant)) return "0";
  const int position = positions[static_cast<std::size_t>(entrant)];
  if (position < 0) return "0";
  return number(latest->ranking[static_cast<std::size_t>(position)].points);
}

// The standings a crosstable is ranked by, and every entrant's rank in them as text: each row
// names its opponents' ranks again.
struct Ranks {
  const SiteRound* standings = nullptr;
  std::vector<int> positions;
  std::vector<std::string> texts;  // entrant -> its rank; "?" past the field
  const std::string& of(int entrant) const {
    const bool known = entrant >= 0 && static_cast<std::size_t>(entrant) + 1 < texts.size();
    return texts[known ? static_cast<std::size_t>(entrant) : texts.size() - 1];
  }
};

Ranks ranksIn(const SiteInput& input, const SiteRound* standings) {
  Ranks ranks{standings, standings ? positionsIn(input, *standings) : std::vector<int>{}, {}};
  for (int entrant = 0; entrant <= input.entrantCount; ++entrant)
    ranks.texts.push_back(rankOf(input, ranks.positions, entrant));
  return ranks;
}

// One cell of the Swiss line: the opponent's rank, the colour (N black / team A, B white /
// team B), the result and the discs taken (team: the boards' sum).
void appendSwissCell(std::string& body, const SiteInput& input, const SiteRound& round, int entrant,
                     const Ranks& ranks) {
  // A withdrawn player's record, kept to fill the round, is no game.
  if (isWithdrawnPlayer(input, entrant, round.number)) {
    body += "<td class=\"ritirato\">";
    body += outWord(input, entrant, round.number).substr(0, 3);
    body += ".</td>";
    return;
  }
  const auto seat = seatOf(round, entrant);
  if (!seat) {
    body += "<td>-</td>";
    return;
  }
  const int result = round.complete ? resultOf(input, round, entrant, *seat) : 0;
  body += "<td class=\"n";
  if (round.complete) body += resultClass(result);
  body += "\">";
  body += ranks.of(seat->opponent);
  body += seat->black ? " N" : " B";
  if (round.complete) {
    body += ' ';
    body += resultSign(result);
    body += ' ';
    body += discsShown(input, round, *seat, seat->black);
  }
  body += "</td>";
}

// The Swiss lines of `rounds`, in the order of `ranks`' standings.
std::string swissTable(const SiteInput& input, std::span<const SiteRound> rounds,
                       const Ranks& ranks) {
  const std::vector<int> order = crosstableOrder(input, ranks.standings);
  std::string body = std::string(kScrollingBox) +
                     "<table class=\"tabellone\">\n<thead><tr>"
                     "<th class=\"n\">Pos</th><th>Nome</th>";
  for (const SiteRound& round : rounds)
    body += "<th class=\"n\">T" + number(round.number) + "</th>";
  body += "<th class=\"n\">Punti</th></tr></thead>\n<tbody>\n";
  body.reserve(body.size() + order.size() * (160 + 40 * rounds.size()));
  for (const int entrant : order) {
    body += "<tr><td class=\"n\">";
    body += ranks.of(entrant);
    body += "</td><td class=\"nome\">";
    body += entrantLink(input, entrant);
    body += "</td>";
    for (const SiteRound& round : rounds) appendSwissCell(body, input, round, entrant, ranks);
    body += "<td class=\"n\">";
    body += pointsOf(ranks.standings, ranks.positions, entrant);
    body += "</td></tr>\n";
  }
  return body + "</tbody>\n</table></section>\n";
}

constexpr std::string_view kSwissLegend =
    "<p>Ogni turno: posizione dell'avversario, colore (N nero, B bianco), risultato "
    "(+ vinta, = patta, - persa), pedine.</p>\n";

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

std::string roundRobinGrid(const SiteInput& input, const Ranks& ranks) {
  const std::vector<int> order = crosstableOrder(input, ranks.standings);
  std::string body = std::string(kScrollingBox) +
                     "<table class=\"tabellone\">\n<thead><tr>"
                     "<th class=\"n\">Pos</th><th>Nome</th>";
  for (std::size_t column = 0; column < order.size(); ++column)
    body += "<th class=\"n\">" + ranks.of(order[column]) + "</th>";
  body += "<th class=\"n\">Punti</th></tr></thead>\n<tbody>\n";
  for (const int entrant : order) {
    body += "<tr><td class=\"n\">" + ranks.of(entrant) + "</td><td class=\"nome\">" +
            entrantLink(input, entrant) + "</td>";
    for (const int opponent : order) body += gridCell(input, entrant, opponent);
    body +=
        "<td class=\"n\">" + pointsOf(ranks.standings, ranks.positions, entrant) + "</td></tr>\n";
  }
  return body + "</tbody>\n</table></section>\n";
}

}  // namespace

std::string crosstablePage(const SiteInput& input) {
  const Ranks ranks = ranksIn(input, latestStandings(input));
  std::string body;
  if (isRoundRobin(input)) {
    body += "<p>Ogni casella: pedine proprie - pedine dell'avversario, turno per turno.</p>\n";
    body += roundRobinGrid(input, ranks);
  } else {
    body += kSwissLegend;
    body += earlierBlockLinks(input, kCrosstableBlockSeries);
    body += swissTable(input, currentBlock(input), ranks);
  }
  return htmlPage(input, "Tabellone", body);
}

// An earlier block of a Swiss tournament as it stood after its last round: the ranks and
// points of those standings, which later rounds leave as they are.
std::string crosstableBlockPage(const SiteInput& input, RoundBlock block) {
  const Ranks ranks = ranksIn(input, standingsBy(input, block.last));
  std::string body(kSwissLegend);
  body += "<p><a href=\"" + std::string(kCrosstablePage) + "\">Ultimi turni</a>";
  if (ranks.standings != nullptr)
    body += ". Posizioni e punti dopo il turno " + number(ranks.standings->number);
  body += ".</p>\n";
  body += swissTable(input, roundsOf(input, block), ranks);
  return htmlPage(input, "Tabellone dei turni " + number(block.first) + "-" + number(block.last),
                  body);
}

}  // namespace palvio::web
