#include "reports/results_report.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/game_result.h"
#include "core/slot_text.h"
#include "reports/report_inputs.h"
#include "reports/text_format.h"
#include "standings/standings_text_columns.h"

namespace palvio::reports {

namespace {

constexpr std::size_t kStandingsNameWidth = 29;
constexpr char kDegreeSign = '\xF8';
// "name  ", "bb--ww", "  name\r\n".
constexpr std::size_t kGameLineMost = (kGameNameWidth + 2) + 6 + (2 + kGameNameWidth + 2);

// Every slot's name as a game line starts ("name  ") and ends it ("  name\r\n"), made once
// for all the lines it is in.
struct GameNames {
  std::vector<ShortText> asBlack;
  std::vector<ShortText> asWhite;
};

void appendRound(std::string& out, const core::Tournament& state, const ReportedRound& round,
                 const GameNames& names) {
  out += "\r\n*********************** TURNO ";
  appendNumber(out, round.number, 2);
  out += " ***********************\r\n\r\n";
  char* at = openRoom(out, round.games.size() * kGameLineMost);
  for (const auto& game : round.games) {
    if (!isEntrantSlot(state, game.black) || !isEntrantSlot(state, game.white)) continue;
    at = names.asBlack[static_cast<std::size_t>(game.black)].putAt(at);
    const core::GameResult result = core::decodeGameResult(game);
    const core::DiscField black = core::discField(result, /*black=*/true);
    *at++ = black[0];
    *at++ = black[1];
    *at++ = '-';
    *at++ = '-';
    const core::DiscField white = core::discField(result, /*black=*/false);
    *at++ = white[0];
    *at++ = white[1];
    at = names.asWhite[static_cast<std::size_t>(game.white)].putAt(at);
  }
  closeRoom(out, at);
}

void appendStandings(std::string& out, const core::Tournament& state,
                     const std::vector<core::StandingsEntry>& ranking) {
  const standings::RankingCriteria criteria = standings::rankingCriteria(state.roundRobinMode);
  out += "\r\n\r\n**************************** Classifica finale *****************************\r\n";
  out += " Pos   Nome Giocatore                ";
  standings::appendColumnHeaders(out, criteria);
  out += "\r\n";
  out.append(76, '-');
  out += "\r\n";
  const int positions = std::min(core::tableEntrantCount(state), static_cast<int>(ranking.size()));
  for (int p = 0; p < positions; ++p) {
    const auto& entry = ranking[static_cast<std::size_t>(p)];
    const int slot = core::firstSlotOf(state, entry.entrant);
    if (!isEntrantSlot(state, slot)) continue;
    appendNumber(out, p + 1, 3);
    out += kDegreeSign;
    out += "   ";
    out += core::slotText(state.roster[static_cast<std::size_t>(slot)], kStandingsNameWidth);
    standings::appendColumnValues(out, criteria, entry);
    out += "\r\n";
  }
}

}  // namespace

std::string buildResultsReport(const core::Tournament& state) {
  const std::vector<ReportedRound> rounds = reportedRounds(state);
  GameNames names;
  for (int slot = 0; slot < entrantSlots(state); ++slot) {
    const std::string_view name =
        core::slotText(state.roster[static_cast<std::size_t>(slot)], kGameNameWidth);
    names.asBlack.emplace_back(std::string(name) + "  ");
    names.asWhite.emplace_back("  " + std::string(name) + "\r\n");
  }
  // Room for every round's game lines (at most one per two slots) and the standings, so that a
  // long tournament's text is not copied again as it grows, and for the room the last round's
  // games are written into.
  std::string out;
  out.reserve((rounds.size() * names.asBlack.size() / 2 + names.asBlack.size() + 20) *
                  kGameLineMost +
              kGameLineMost * names.asBlack.size() / 2 + kShortTextSize);
  appendReportHeading(out, state);
  for (const ReportedRound& round : rounds) appendRound(out, state, round, names);
  appendStandings(out, state, reportedRanking(state));
  return out;
}

}  // namespace palvio::reports
