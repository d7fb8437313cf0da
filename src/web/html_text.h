// The small pieces every page and CSV file is made of: escaped text, the entrants' names as
// the site spells them, numbers, disc fields and the file names of the pages.
#pragma once

#include <string>
#include <string_view>

#include "core/records.h"
#include "web/site_facts.h"
#include "web/site_input.h"

namespace palvio::web {

// Text for an HTML element or a quoted attribute: & < > " escaped.
std::string escapeHtml(std::string_view text);

// A roster slot's text in UTF-8, trailing spaces dropped; "BYE" for the BYE.
std::string slotName(const core::EntrantName& slot);
// Entrant e: the player, or the team's name in team mode (SiteInput::names); "?" outside the
// field.
std::string entrantName(const SiteInput& input, int entrant);
bool inField(const SiteInput& input, int entrant);
bool isBye(const SiteInput& input, int entrant);
// Withdrawn by `round` (a withdrawal with fromRound <= round); never the BYE.
bool isWithdrawnPlayer(const SiteInput& input, int entrant, int round);
// How a player out of `round` is marked: "assente" for a round asked to be missed (or one of a
// withdrawal come back from), else "ritirato".
std::string outWord(const SiteInput& input, int entrant, int round);

// A text cell of the CSV files: trimmed of spaces, and led by an apostrophe when a spreadsheet
// would otherwise run it as a formula (a leading =, +, -, @, tab or carriage return), so that
// a player named "=HYPERLINK(...)" stays a name. Numbers are never passed through here.
std::string spreadsheetText(std::string_view text);

// "%d" and "%+d".
std::string number(int value);
std::string signedNumber(int value);
// Black's or white's discs as a number's text ("07" gives "7"), the mark of a game not
// played ("FV", "FP"); empty while not entered.
std::string discText(const core::PairingRecord& record, bool black);
bool discsEntered(const core::PairingRecord& record);

// Page names, relative to the site's folder.
std::string roundPageName(int round);                     // turno-007.html
std::string standingsPageName(int round);                 // classifica-007.html
std::string entrantPageName(bool teamMode, int entrant);  // giocatore-007.html, squadra-007.html
std::string entrantPageName(const SiteInput& input, int entrant);
// An earlier block's page of a series: "tabellone-" gives tabellone-turni-001-050.html.
std::string blockPageName(std::string_view series, RoundBlock block);
// The series of an entrant's earlier blocks: giocatore-007-, squadra-007-.
std::string entrantBlockSeries(bool teamMode, int entrant);
std::string entrantBlockSeries(const SiteInput& input, int entrant);
inline constexpr std::string_view kCrosstableBlockSeries = "tabellone-";
// "<p>Turni precedenti: <a href=...>1-50</a>, ...</p>" for every earlier block of the series;
// empty when there is none.
std::string earlierBlockLinks(const SiteInput& input, std::string_view series);
inline constexpr std::string_view kIndexPage = "index.html";
inline constexpr std::string_view kLatestStandingsPage = "classifica.html";
inline constexpr std::string_view kCrosstablePage = "tabellone.html";
inline constexpr std::string_view kStylesheet = "stile.css";
inline constexpr std::string_view kStandingsCsv = "classifica.csv";
inline constexpr std::string_view kGamesCsv = "partite.csv";

// <a href="PAGE">NAME</a> for an entrant in the field (SiteInput::links); the BYE and unknown
// entrants are plain text.
const std::string& entrantLink(const SiteInput& input, int entrant);
// A board player of a team round (a roster slot): the name linked to the team's page.
std::string boardPlayerLink(const SiteInput& input, int slot);

}  // namespace palvio::web
