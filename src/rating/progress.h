// The texts the rating run prints on the plain console, and its progress counters.
//
// A counter stands on the line of its stage's message, two columns after the message's end;
// every drawing rewrites that line from its start so that a terminal shows it in place.
#pragma once

#include <string_view>

#include "platform/plain_console.h"

namespace palvio::rating {

inline constexpr std::string_view kIntakeLine = " Raccolta Informazioni dal file Rating.TXT...";
inline constexpr std::string_view kNewcomersLine = " Calcolo Rating dei Giocatori Esordienti...";
inline constexpr std::string_view kUnstableLine = " Calcolo Rating dei Giocatori Instabili...";
inline constexpr std::string_view kStableLine = " Calcolo Rating dei Giocatori Stabili...";
inline constexpr std::string_view kUpdateLine = " Aggiorno il Database Giocatori...";

inline constexpr std::string_view kLoadedLabel = "Giocatori caricati : ";
inline constexpr std::string_view kIterationsLabel = "Iterazioni : ";
inline constexpr std::string_view kArchivedLabel = "Giocatori in archivio : ";

// Palvio.DBA is there but cannot be read: taken for missing, its players would all be rated as
// newcomers and the database rebuilt without them.
inline constexpr std::string_view kDatabaseUnreadable =
    "\r\n\r\n File Palvio.DBA Non Leggibile!!!\r\n\r\n";

void showCounter(platform::PlainConsole& console, std::string_view stageLine,
                 std::string_view label, int value);

}  // namespace palvio::rating
