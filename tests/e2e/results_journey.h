// A director at the keyboard of the real binary for the result-entry journeys: the main menu
// driven one key at a time (it discards keys typed ahead), the screens waited for by what
// they show, and the bytes expected in the tournament files built field by field.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "e2e/palvio_in_tmux.h"
#include "e2e/tmux_session.h"
#include "fixtures/temp_dir.h"
#include "fixtures/tournament_files.h"

namespace palvio::e2e {

// One entrant's RoundScore: points, disc balance, opponent's points.
struct Score {
  int points;
  int discs;
  int opponentPoints;
};

// A round file as result entry leaves it: header, records, one RoundScore per entrant.
inline std::string scoredRound(int teamMode, int roundRobinMode,
                               const std::vector<palvio::testing::Game>& records,
                               const std::vector<Score>& scores) {
  std::string bytes = palvio::testing::roundBytes(teamMode, roundRobinMode, records);
  for (const Score& score : scores)
    for (int word : {score.points, score.discs, 0, score.opponentPoints, 0, 0})
      palvio::testing::appendWord(bytes, word);
  return bytes;
}

// A line of the standings in the results report, Swiss or round-robin form.
inline std::string swissLine(int rank, const std::string& name, int points, int buchholz,
                             int lowest, int discs) {
  char line[160];
  std::snprintf(line, sizeof line, "%3d\xF8   %-29.29s%4d      %4d        %4d      %+5d\r\n", rank,
                name.c_str(), points, buchholz, lowest, discs);
  return line;
}
inline std::string roundRobinLine(int rank, const std::string& name, int points, int sb,
                                  int buchholz, int lowest, int discs) {
  char line[160];
  std::snprintf(line, sizeof line, "%3d\xF8   %-29.29s%4d    %4d   %4d      %4d   %+5d\r\n", rank,
                name.c_str(), points, sb, buchholz, lowest, discs);
  return line;
}

// What Risult.TXT holds from its standings header on.
inline std::string standingsSection(const std::string& report) {
  const std::size_t start = report.find("**************************** Classifica finale");
  return start == std::string::npos ? std::string() : report.substr(start);
}

inline std::string paddedName(const std::string& name, std::size_t width) {
  std::string text = name.substr(0, width);
  text.resize(width, ' ');
  return text;
}

// `dir` under another name, a link made in `scratch`. The tmux server of a session is named
// after its directory, and the server of a run just ended may still be going away: a second
// run in the same directory starts through the link.
inline std::string sameDirectoryAgain(const palvio::testing::TempDir& dir,
                                      const palvio::testing::TempDir& scratch) {
  const std::filesystem::path link =
      scratch.file("again-" + std::filesystem::path(dir.path()).filename().string());
  std::filesystem::create_directory_symlink(dir.path(), link);
  return link.string();
}

// Every file of a tournament directory with its bytes (its folders, such as web/, left out).
using Files = std::map<std::string, std::string>;
inline Files filesIn(const palvio::testing::TempDir& dir) {
  Files all;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    if (entry.is_regular_file())
      all[entry.path().filename().string()] = dir.read(entry.path().filename().string());
  return all;
}

// The process whose parent is `parent`, 0 when there is none: the program under the pane's
// shell.
inline int childOf(int parent) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream status(entry.path() / "status");
    std::string line;
    while (std::getline(status, line))
      if (line.rfind("PPid:", 0) == 0 && std::stoi(line.substr(5)) == parent)
        return std::stoi(name);
  }
  return 0;
}

class Journey {
 public:
  // A column and the row of each menu item, the column within both texts of item 0
  // ("Inserimento Giocatori" and, in team mode, "Inserimento Squadre").
  static constexpr std::array<std::array<int, 2>, 7> kItems = {
      {{32, 10}, {35, 12}, {31, 14}, {32, 16}, {33, 18}, {33, 20}, {33, 22}}};
  enum Item { kEntry, kPairing, kResults, kStandings, kPrevious, kNext, kWithdrawal };

  Journey(const std::string& directory, std::vector<std::string> arguments,
          std::string printer = "none", std::vector<std::string> launcher = {},
          std::string binary = PALVIO_BINARY)
      : session_(startPalvio(directory, printer, arguments, launcher, binary)) {}

  TmuxSession& session() { return *session_; }
  std::string screen() const { return session_->screenText(); }
  bool shows(const std::string& text) const { return screen().find(text) != std::string::npos; }

  // Past the banner's key prompt into the menu at round `round`.
  void open(int round) {
    ASSERT_TRUE(session_->waitFor("Batti un tasto")) << screen();
    session_->sendKeys({"Enter"});
    expectMenuAt(round);
  }

  void expectMenuAt(int round) {
    const std::string line = "TURNO : " + std::to_string(round) + " ";
    ASSERT_TRUE(waitUntil([&] { return shows(line) && !shows(" CLASSIFICA "); })) << screen();
  }

  // Moves the selection to `item`, one key at a time, and presses ENTER.
  void choose(int item) {
    while (selected_ != item) {
      const bool down = (item - selected_ + 7) % 7 <= 3;
      session_->sendKeys({down ? "Down" : "Up"});
      selected_ = (selected_ + (down ? 1 : 6)) % 7;
      const auto& place = kItems[static_cast<std::size_t>(selected_)];
      ASSERT_TRUE(waitUntil([&] {
        return cellAt(session_->captureCells(), place[0], place[1]).background == 2;
      })) << "item "
          << selected_ << " selected\n"
          << screen();
    }
    session_->sendKeys({"Enter"});
  }

  // The entry screen: the tournament name, then the names one row each, ESC.
  void registerEntrants(const std::string& tournament, const std::vector<std::string>& names) {
    choose(kEntry);
    ASSERT_TRUE(session_->waitFor(" Nome Torneo ")) << screen();
    session_->sendText(tournament);
    session_->sendKeys({"Enter"});
    ASSERT_TRUE(session_->waitFor(" Database Giocatori ")) << screen();
    for (const std::string& name : names) {
      session_->sendText(name);
      session_->sendKeys({"Enter"});
      ASSERT_TRUE(session_->waitFor(name.substr(0, 20))) << screen();
    }
    session_->sendKeys({"Escape"});
    ASSERT_TRUE(waitUntil([&] { return !shows("Nome Torneo"); })) << screen();
  }

  // "Accoppiamenti": round 1 not random; `whileListed` runs while the list is on screen, which
  // is then left with ESC.
  void pair(int round, const std::function<void()>& whileListed = {}) {
    choose(kPairing);
    if (round == 1) {
      ASSERT_TRUE(session_->waitFor("Turno Casuale ? (S/N)")) << screen();
      session_->sendText("N");
    }
    ASSERT_TRUE(session_->waitFor("Versus")) << screen();
    if (whileListed) whileListed();
    session_->sendKeys({"Escape"});
    ASSERT_TRUE(waitUntil([&] { return !shows("Versus"); })) << screen();
    expectMenuAt(round);
  }

  // "Inserimento Risultati": `keys` typed from the first game's first digit on, then RETURN,
  // the printing question answered with `printAnswer` when there is one, and the standings
  // screen, kept in `standings`, left with ESC.
  void enterResults(int round, const std::string& keys, const std::string& printAnswer = "") {
    choose(kResults);
    ASSERT_TRUE(session_->waitFor(" Inserimento Risultati ")) << screen();
    session_->sendText(keys);
    session_->sendKeys({"Enter"});
    if (!printAnswer.empty()) {
      ASSERT_TRUE(session_->waitFor("Stampare Accoppiamenti ? (S/N)")) << screen();
      session_->sendText(printAnswer);
    }
    ASSERT_TRUE(session_->waitFor(" CLASSIFICA ")) << screen();
    standings = session_->captureText();
    session_->sendKeys({"Escape"});
    expectMenuAt(round);
  }

  void stepBack(int toRound) {
    choose(kPrevious);
    expectMenuAt(toRound);
  }
  void stepForward(int toRound) {
    choose(kNext);
    expectMenuAt(toRound);
  }

  // ESC, "S" to "Uscire ?", and `dropAnswer` to "Cancellare dai files" when it is asked.
  void leave(const std::string& dropAnswer = "") {
    session_->sendKeys({"Escape"});
    ASSERT_TRUE(session_->waitFor("Uscire ? (S/N)")) << screen();
    session_->sendText("S");
    if (!dropAnswer.empty()) {
      ASSERT_TRUE(session_->waitFor("i turni successivi ? (S/N)")) << screen();
      session_->sendText(dropAnswer);
    }
    ASSERT_TRUE(session_->waitFor("exited 0")) << screen();
  }

  std::vector<std::string> standings;  // the last standings screen shown after entry

 private:
  std::unique_ptr<TmuxSession> session_;
  int selected_ = 0;
};

}  // namespace palvio::e2e
