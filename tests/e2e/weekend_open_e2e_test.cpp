// The weekend open through the real binary: an individual Swiss of eleven and the BYE over six
// rounds, with a round asked to be missed (round 2), a player who arrives after round 2, a
// no-show withdrawn once round 4 is paired (his game won by the opponent unplayed), a game both
// players forfeit (round 4), and the withdrawn player back in round 6; and a team Swiss with a
// team that arrives after round 1 and a board not played. The round files, the reports, the rating
// run, the export and the site are checked for each case, and the tournament reads back after a
// restart exactly as it was left.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/round_file.h"
#include "e2e/batch_runs.h"
#include "e2e/results_journey.h"

namespace palvio::e2e {
namespace {

const std::vector<std::string> kEleven = {
    "Rossi Mario", "Bianchi Luca", "Verdi Anna",  "Neri Paolo",  "Gialli Rosa", "Blu Carlo",
    "Viola Sara",  "Grigi Luigi",  "Bruni Elena", "Conti Marco", "Greco Ugo"};
constexpr int kBye = 11;
constexpr int kGames = 6;
// Ferri Dario, entered after round 2 with a draw's point for each round missed, and the BYE
// added after him; from round 3 the field has seven games.
constexpr int kLate = 12;
constexpr int kSecondBye = 13;
constexpr int kFirstGrownRound = 3;
constexpr int kAbsent = 2;  // Verdi Anna misses round 2 with a draw's point
constexpr int kNoShow = 5;  // Blu Carlo, withdrawn once round 4 is paired, back in round 6

// A round file as read back: the records and the RoundScore block.
struct RoundRead {
  std::vector<palvio::testing::Game> games;
  std::vector<Score> scores;
};

std::int16_t word(const std::string& bytes, std::size_t at) {
  return static_cast<std::int16_t>(static_cast<unsigned char>(bytes[at]) |
                                   (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

RoundRead readRound(const std::string& bytes, int games = kGames, int entrants = kBye + 1) {
  RoundRead round;
  for (int g = 0; g < games; ++g) {
    const std::size_t at = 4 + 10 * static_cast<std::size_t>(g);
    round.games.push_back(
        {word(bytes, at), word(bytes, at + 2), bytes.substr(at + 4, 2), bytes.substr(at + 7, 2)});
  }
  for (int e = 0; e < entrants && 4 + 10 * games + 12 * (e + 1) <= static_cast<int>(bytes.size());
       ++e) {
    const std::size_t at =
        4 + 10 * static_cast<std::size_t>(games) + 12 * static_cast<std::size_t>(e);
    round.scores.push_back({word(bytes, at), word(bytes, at + 2), word(bytes, at + 6)});
  }
  return round;
}

const palvio::testing::Game* gameOf(const RoundRead& round, int entrant) {
  for (const auto& game : round.games)
    if (game.black == entrant || game.white == entrant) return &game;
  return nullptr;
}

class WeekendOpenEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    std::filesystem::create_directory(dir_.file("web"));
  }
  RoundRead round(int r) const {
    const bool grown = r >= kFirstGrownRound;
    return readRound(dir_.read(core::roundFileName(r)), grown ? kGames + 1 : kGames,
                     grown ? kSecondBye + 1 : kBye + 1);
  }

  palvio::testing::TempDir dir_;
  palvio::testing::TempDir scratch_;
};

// The score field of each game line of the result entry window, as shown.
std::vector<std::string> scoreFields(const std::vector<std::string>& rows, int games) {
  static const std::regex kField("[0-9.F][0-9.VP]--[0-9.F][0-9.VP]");
  std::vector<std::string> fields;
  for (int g = 0; g < games; ++g) {
    std::smatch found;
    const std::string& row = rows[static_cast<std::size_t>(5 + 2 * g)];
    fields.push_back(std::regex_search(row, found, kField) ? found.str() : "");
  }
  return fields;
}

// "Inserimento Risultati": every game still "..--.." gets the next score of `scores` (with
// `forfeitOne`, the first of them is lost by both: F three times), the games filled in are
// passed over; RETURN, and the standings left with ESC.
void enterRound(Journey& director, int round, const std::vector<std::string>& scores,
                bool forfeitOne = false, int games = kGames) {
  director.choose(Journey::kResults);
  ASSERT_TRUE(director.session().waitFor(" Inserimento Risultati ")) << director.screen();
  const std::vector<std::string> fields = scoreFields(director.session().captureText(), games);
  std::size_t next = 0;
  for (const std::string& field : fields) {
    if (field == "..--.." && forfeitOne) {
      forfeitOne = false;
      director.session().sendText("FFF");
      ASSERT_TRUE(director.session().waitFor("FP--FP")) << director.screen();
      director.session().sendKeys({"Down"});
    } else if (field == "..--..") {
      director.session().sendText(scores[next++ % scores.size()]);
    } else {
      director.session().sendKeys({"Down"});
    }
  }
  director.session().sendKeys({"Enter"});
  ASSERT_TRUE(director.session().waitFor(" CLASSIFICA ")) << director.screen();
  director.session().sendKeys({"Escape"});
  director.expectMenuAt(round);
}

// "Ritiro Giocatori" with the cursor down to `entrant`; `key` (ENTER or A) opens the question,
// each of `answers` is typed once the window asking `questions` in turn shows it.
void onWithdrawalList(Journey& director, int entrant, const std::string& key,
                      const std::vector<std::pair<std::string, std::string>>& answers, int round) {
  director.choose(Journey::kWithdrawal);
  ASSERT_TRUE(director.session().waitFor("Selezione Ritirato")) << director.screen();
  for (int i = 0; i < entrant; ++i) director.session().sendKeys({"Down"});
  if (key == "Enter")
    director.session().sendKeys({"Enter"});
  else
    director.session().sendText(key);
  for (const auto& [question, answer] : answers) {
    ASSERT_TRUE(director.session().waitFor(question)) << director.screen();
    director.session().sendText(answer);
  }
  director.expectMenuAt(round);
}

// "Inserimento Giocatori" between rounds: the name kept, the cursor down past the last of
// `listed` rows, each of `late` typed on a row of its own, and the question on leaving answered.
void enterLate(Journey& director, int listed, const std::vector<std::string>& late,
               const std::string& drawPoints, int round) {
  director.choose(Journey::kEntry);
  ASSERT_TRUE(director.session().waitFor(" Nome Torneo ")) << director.screen();
  director.session().sendKeys({"Enter"});
  ASSERT_TRUE(director.session().waitFor(" Database Giocatori ")) << director.screen();
  for (int row = 1; row < listed; ++row) director.session().sendKeys({"Down"});
  director.session().sendKeys({"Enter"});
  for (const std::string& name : late) {
    director.session().sendText(name);
    director.session().sendKeys({"Enter"});
    ASSERT_TRUE(director.session().waitFor(name.substr(0, 20))) << director.screen();
  }
  director.session().sendKeys({"Escape"});
  ASSERT_TRUE(director.session().waitFor("punti della patta ? (S/N)")) << director.screen();
  director.session().sendText(drawPoints);
  director.expectMenuAt(round);
}

const std::vector<std::string> kScores = {"4024", "3331", "2044", "3232", "5410", "3727"};

TEST_F(WeekendOpenEndToEnd, AbsenceLateEntryNoShowDoubleForfeitAndReturn) {
  Files left;
  Files before;  // after round 2, before the late entry
  {
    Journey director(dir_.path(), {});
    ASSERT_NO_FATAL_FAILURE(director.open(0));
    ASSERT_NO_FATAL_FAILURE(director.registerEntrants("Open del Fine Settimana", kEleven));
    ASSERT_NO_FATAL_FAILURE(director.pair(1));
    ASSERT_NO_FATAL_FAILURE(enterRound(director, 1, kScores));
    // Verdi Anna asks to miss round 2, with a draw's point.
    ASSERT_NO_FATAL_FAILURE(onWithdrawalList(director, kAbsent, "A",
                                             {{"salta il turno", "S"}, {"della patta", "S"}}, 1));
    ASSERT_NO_FATAL_FAILURE(director.pair(2));
    ASSERT_NO_FATAL_FAILURE(enterRound(director, 2, kScores));
    before = filesIn(dir_);
    ASSERT_NO_FATAL_FAILURE(enterLate(director, kBye + 1, {"Ferri Dario"}, "S", 2));
    ASSERT_NO_FATAL_FAILURE(director.pair(3));
    ASSERT_NO_FATAL_FAILURE(enterRound(director, 3, kScores, false, kGames + 1));
    ASSERT_NO_FATAL_FAILURE(director.pair(4));
    // Blu Carlo does not come: withdrawn from the round just paired.
    ASSERT_NO_FATAL_FAILURE(
        onWithdrawalList(director, kNoShow, "Enter", {{"esatto ? (S/N)", "S"}}, 4));
    ASSERT_NO_FATAL_FAILURE(enterRound(director, 4, kScores, /*forfeitOne=*/true, kGames + 1));
    ASSERT_NO_FATAL_FAILURE(director.pair(5));
    ASSERT_NO_FATAL_FAILURE(enterRound(director, 5, kScores, false, kGames + 1));
    // Back for the last round.
    ASSERT_NO_FATAL_FAILURE(
        onWithdrawalList(director, kNoShow, "Enter", {{"rientra in gioco ? (S/N)", "S"}}, 5));
    ASSERT_NO_FATAL_FAILURE(director.pair(6));
    ASSERT_NO_FATAL_FAILURE(enterRound(director, 6, kScores, false, kGames + 1));
    ASSERT_NO_FATAL_FAILURE(director.leave());
    left = filesIn(dir_);
  }

  // Round 2: the absent player plays no game and scores a draw's point, no discs.
  const RoundRead round2 = round(2);
  const auto* absentGame = gameOf(round2, kAbsent);
  ASSERT_NE(absentGame, nullptr);
  EXPECT_TRUE(absentGame->black == kBye || absentGame->white == kBye)
      << "out of the round: paired with the BYE, no game";
  EXPECT_EQ(round2.scores[kAbsent].points, 1);
  EXPECT_EQ(round2.scores[kAbsent].discs, 0);

  // The late entry: rounds 1 and 2 keep their bytes, read by their own field (Palvio6.Dat); the
  // late player and a second BYE after him hold entries from round 1 (back in 3, a draw's point
  // a round) and from round 0.
  for (const char* name : {"Turno.001", "Turno.002"}) EXPECT_EQ(left[name], before[name]) << name;
  EXPECT_EQ(left["Palvio6.Dat"], palvio::testing::wordsFile({12, 12}));
  EXPECT_EQ(left["Palvio1.Dat"].size(), 70u + 14u * 31u);
  EXPECT_EQ(left["Palvio2.Dat"], palvio::testing::wordsFile({5, 0, kBye, 0, kAbsent, 2, kLate, 1,
                                                             kSecondBye, 0, kNoShow, 4}));
  EXPECT_EQ(left["Palvio5.Dat"],
            palvio::testing::wordsFile({5, 0, kBye, 0,          0, 0, kAbsent, 2,       3, 1, kLate,
                                        1, 3, 1,    kSecondBye, 0, 0, 0,       kNoShow, 4, 6, 0}));
  // Round 3: seven games, the late player over the board, the two BYEs paired together.
  const RoundRead round3 = round(3);
  ASSERT_EQ(round3.scores.size(), 14u);
  const auto* lateGame = gameOf(round3, kLate);
  ASSERT_NE(lateGame, nullptr);
  EXPECT_NE(lateGame->black == kLate ? lateGame->white : lateGame->black, kSecondBye);
  const auto* byeGame = gameOf(round3, kBye);
  ASSERT_NE(byeGame, nullptr);
  EXPECT_TRUE(byeGame->black == kSecondBye || byeGame->white == kSecondBye);

  // Round 4: the no-show's game won by the opponent, unplayed; a double forfeit.
  const RoundRead round4 = round(4);
  const auto* noShowGame = gameOf(round4, kNoShow);
  ASSERT_NE(noShowGame, nullptr);
  const int opponent = noShowGame->black == kNoShow ? noShowGame->white : noShowGame->black;
  EXPECT_EQ(noShowGame->blackDiscs, noShowGame->black == kNoShow ? "FP" : "FV");
  EXPECT_EQ(noShowGame->whiteDiscs, noShowGame->white == kNoShow ? "FP" : "FV");
  EXPECT_EQ(round4.scores[kNoShow].points, 0);
  EXPECT_EQ(round4.scores[static_cast<std::size_t>(opponent)].points, 2);
  EXPECT_EQ(round4.scores[static_cast<std::size_t>(opponent)].discs, 0);
  int doubleForfeits = 0;
  for (const auto& game : round4.games)
    if (game.blackDiscs == "FP" && game.whiteDiscs == "FP") {
      ++doubleForfeits;
      EXPECT_EQ(round4.scores[static_cast<std::size_t>(game.black)].points, 0);
      EXPECT_EQ(round4.scores[static_cast<std::size_t>(game.white)].points, 0);
    }
  EXPECT_EQ(doubleForfeits, 1);

  // Round 5 out, round 6 back and scored as a player again.
  EXPECT_EQ(round(5).scores[kNoShow].points, 0);
  const RoundRead round6 = round(6);
  const auto* backGame = gameOf(round6, kNoShow);
  ASSERT_NE(backGame, nullptr);
  EXPECT_NE(backGame->blackDiscs, "FP");
  EXPECT_NE(backGame->whiteDiscs, "FP");

  // The reports: Risult.TXT shows the marks; Rating.TXT lists no unplayed game or round missed.
  const std::string results = dir_.read("Risult.TXT");
  EXPECT_NE(results.find("FV--FP"), std::string::npos);
  EXPECT_NE(results.find("FP--FP"), std::string::npos);
  const std::string rating = dir_.read("Rating.TXT");
  EXPECT_EQ(rating.find(" : F"), std::string::npos);
  static const std::regex kGameLine("   .* : [+-][0-9]+\r");
  int ratedGames = 0;
  std::istringstream ratingLines(rating);
  for (std::string line; std::getline(ratingLines, line);)
    if (std::regex_match(line, kGameLine)) ++ratedGames;
  int playedGames = 0;  // over the board, neither side the BYE, in the six rounds
  int outGames = 0;     // games of rounds the absent or the no-show were out of
  for (int r = 1; r <= 6; ++r)
    for (const auto& game : round(r).games) {
      auto isBye = [](int entrant) { return entrant == kBye || entrant == kSecondBye; };
      const bool bye = isBye(game.black) || isBye(game.white);
      const bool unplayed = game.blackDiscs[0] == 'F';
      const bool out = (r == 2 && (game.black == kAbsent || game.white == kAbsent)) ||
                       ((r == 4 || r == 5) && (game.black == kNoShow || game.white == kNoShow));
      if (!bye && !unplayed) ++playedGames;
      if (!bye && !unplayed && out) ++outGames;
    }
  EXPECT_EQ(outGames, 0) << "an entrant out of a round played no game there";
  EXPECT_EQ(ratedGames, 2 * playedGames) << "each game played is rated for both, no other";
  // The late player: a draw's point for each of rounds 1 and 2, then his own results.
  int latePoints = 2;
  for (int r = kFirstGrownRound; r <= 6; ++r) latePoints += round(r).scores[kLate].points;
  static const std::regex kLateLine("Ferri Dario +([0-9]+) ");
  std::smatch found;
  const std::string finalStandings = results.substr(results.find("Classifica finale"));
  ASSERT_TRUE(std::regex_search(finalStandings, found, kLateLine)) << finalStandings;
  EXPECT_EQ(std::stoi(found[1].str()), latePoints);
  EXPECT_NE(results.find("Numero Partecipanti : 12\r\n"), std::string::npos) << "the BYEs left out";

  // The site: the marks on the round page and in the games' spreadsheet.
  EXPECT_NE(dir_.read("web/turno-004.html").find("FV - FP"), std::string::npos);
  EXPECT_NE(dir_.read("web/turno-004.html").find("FP - FP"), std::string::npos);
  EXPECT_NE(dir_.read("web/partite.csv").find("FV,FP"), std::string::npos);
  EXPECT_NE(dir_.read("web/giocatore-003.html").find(">assente</td>"), std::string::npos)
      << "Verdi Anna's round 2";
  EXPECT_NE(dir_.read("web/giocatore-006.html").find(">assente</td>"), std::string::npos)
      << "Blu Carlo's round 4: back since, his rounds out are absences";
  EXPECT_NE(dir_.read("web/tabellone.html").find(">ass.</td>"), std::string::npos);
  EXPECT_NE(dir_.read("web/giocatore-013.html").find(">assente</td>"), std::string::npos)
      << "Ferri Dario's rounds 1 and 2";

  // The rating run takes the tournament; the export lists only games played.
  const ProcessResult rated = runPalvioOnPipe(dir_.path(), {"CalcRat"}, " 01021999");
  EXPECT_EQ(rated.exitStatus, 0) << rated.output;
  const ProcessResult exported = runPalvioOnPipe(dir_.path(), {"IntRat"}, " ");
  EXPECT_EQ(exported.exitStatus, 0) << exported.output;
  const std::string table = dir_.read("IntRat.TXT");
  static const std::regex kTableLine(" +[0-9]+ [<>=] +[0-9]+");
  int exportedGames = 0;
  std::istringstream lines(table);
  for (std::string line; std::getline(lines, line);)
    if (std::regex_match(line, kTableLine)) ++exportedGames;
  EXPECT_EQ(exportedGames, playedGames);

  // Read back after a restart exactly as it was left.
  {
    Journey restarted(sameDirectoryAgain(dir_, scratch_), {});
    ASSERT_NO_FATAL_FAILURE(restarted.open(6));
    EXPECT_FALSE(restarted.shows("ricostruiti")) << restarted.screen();
    ASSERT_NO_FATAL_FAILURE(restarted.leave());
  }
  for (const char* name :
       {"Palvio1.Dat", "Palvio2.Dat", "Palvio5.Dat", "Palvio6.Dat", "Turno.006", "Risult.TXT"})
    EXPECT_EQ(dir_.read(name), left[name]) << name;
}

// A team Swiss of four: round 1 with a board not played (won by black), then a fifth team
// after it with no points for the round missed, and a BYE team after it; round 2 pairs the
// five and the BYE.
TEST_F(WeekendOpenEndToEnd, ALateTeamAndABoardNotPlayed) {
  std::vector<std::string> names;
  for (const char* team : {"Aurora", "Borgo", "Castello", "Duomo"})
    for (const char* slot : {"", " Primo", " Secondo", " Terzo"})
      names.push_back(std::string(slot[0] == '\0' ? "Squadra " : "") + team + slot);
  Files before;
  {
    Journey director(dir_.path(), {"S"});
    ASSERT_NO_FATAL_FAILURE(director.open(0));
    ASSERT_NO_FATAL_FAILURE(director.registerEntrants("Squadre del Fine Settimana", names));
    ASSERT_NO_FATAL_FAILURE(director.pair(1));
    director.choose(Journey::kResults);
    ASSERT_TRUE(director.session().waitFor(" Inserimento Risultati ")) << director.screen();
    director.session().sendText("F");
    ASSERT_TRUE(director.session().waitFor("FV--FP")) << director.screen();
    director.session().sendKeys({"Down"});
    director.session().sendText("34304024402440243232");
    director.session().sendKeys({"Enter"});
    ASSERT_TRUE(director.session().waitFor(" CLASSIFICA ")) << director.screen();
    director.session().sendKeys({"Escape"});
    director.expectMenuAt(1);
    before = filesIn(dir_);
    ASSERT_NO_FATAL_FAILURE(enterLate(
        director, 16, {"Squadra Elmo", "Elmo Primo", "Elmo Secondo", "Elmo Terzo"}, "N", 1));
    ASSERT_NO_FATAL_FAILURE(director.pair(2));
    director.choose(Journey::kResults);
    ASSERT_TRUE(director.session().waitFor(" Inserimento Risultati ")) << director.screen();
    director.session().sendText("402434304024402440243232");
    director.session().sendKeys({"Enter"});
    ASSERT_TRUE(director.session().waitFor(" CLASSIFICA ")) << director.screen();
    director.session().sendKeys({"Escape"});
    director.expectMenuAt(2);
    ASSERT_NO_FATAL_FAILURE(director.leave());
  }

  EXPECT_EQ(dir_.read("Turno.001"), before["Turno.001"]);
  EXPECT_EQ(dir_.read("Palvio6.Dat"), palvio::testing::wordsFile({4}));
  // Round 1: two matches and their six boards, four scores; the board not played counts for
  // its winner's match and for nobody's discs.
  const std::string round1 = dir_.read("Turno.001");
  EXPECT_EQ(round1.size(), 4u + 8u * 10u + 4u * 12u);
  EXPECT_EQ(round1.substr(4 + 2 * 10 + 4, 5), std::string("FV\0FP", 5));
  // Round 2: three matches, nine boards, six scores.
  EXPECT_EQ(dir_.read("Turno.002").size(), 4u + 12u * 10u + 6u * 12u);

  const std::string results = dir_.read("Risult.TXT");
  EXPECT_NE(results.find("Numero Partecipanti : 15\r\n"), std::string::npos);
  EXPECT_NE(results.find("FV--FP"), std::string::npos);
  EXPECT_NE(results.find("Squadra Elmo"), std::string::npos);
  EXPECT_EQ(dir_.read("Rating.TXT").find(" : F"), std::string::npos);
  const ProcessResult rated = runPalvioOnPipe(dir_.path(), {"CalcRat", "S"}, " 01021999");
  EXPECT_EQ(rated.exitStatus, 0) << rated.output;
}

}  // namespace
}  // namespace palvio::e2e
