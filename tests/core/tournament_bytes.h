// The bytes of small tournaments for tests to lay into a directory: the roster file and round
// files, written out field by field rather than by the code under test.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace palvio::core::testing {

struct Game {
  std::int16_t black;
  std::int16_t white;
  std::string blackDiscs;  // two characters: "40", or ".." while not entered
  std::string whiteDiscs;
};

inline void appendWord(std::string& out, int value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

// Palvio1.Dat: the 70-byte name (69 characters and a NUL), then one 31-byte slot per name
// (29 characters, a space, a NUL).
inline std::string rosterBytes(std::string_view title, const std::vector<std::string>& names) {
  std::string out(title.substr(0, 69));
  out.resize(69, ' ');
  out.push_back('\0');
  for (const std::string& name : names) {
    std::string slot = name.substr(0, 29);
    slot.resize(30, ' ');
    slot.push_back('\0');
    out += slot;
  }
  return out;
}

// Turno.NNN: the two mode words and the pairing records (no score block).
inline std::string roundBytes(int teamMode, int roundRobinMode, const std::vector<Game>& games) {
  std::string out;
  appendWord(out, teamMode);
  appendWord(out, roundRobinMode);
  for (const Game& game : games) {
    appendWord(out, game.black);
    appendWord(out, game.white);
    out += game.blackDiscs.substr(0, 2);
    out.push_back('\0');
    out += game.whiteDiscs.substr(0, 2);
    out.push_back('\0');
  }
  return out;
}

inline const std::vector<std::string> kFourPlayers = {"Rossi Mario", "Bianchi Luca", "Verdi Anna",
                                                      "Neri Paolo"};

// Three rounds of the four players. Round 1: Rossi beats Bianchi 40-24, Verdi and Neri draw.
inline const std::vector<Game> kRound1 = {{0, 1, "40", "24"}, {2, 3, "32", "32"}};
inline const std::vector<Game> kRound2 = {{0, 2, "33", "31"}, {3, 1, "20", "44"}};
inline const std::vector<Game> kRound3 = {{0, 3, "10", "54"}, {2, 1, "32", "30"}};
// A round as paired, before any result (round 1 or round 2 of the four players).
inline const std::vector<Game> kUnplayedRound = {{0, 2, "..", ".."}, {1, 3, "..", ".."}};

using TournamentFiles = std::vector<std::pair<std::string, std::string>>;

inline std::string fourPlayerRoster() {
  return rosterBytes("Torneo di prova", kFourPlayers);
}

inline TournamentFiles threeRoundTournament() {
  return {{"Palvio1.Dat", fourPlayerRoster()},
          {"Turno.001", roundBytes(0, 0, kRound1)},
          {"Turno.002", roundBytes(0, 0, kRound2)},
          {"Turno.003", roundBytes(0, 0, kRound3)}};
}

}  // namespace palvio::core::testing
