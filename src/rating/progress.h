// The messages that announce the rating run's stages, the labels of their progress counters,
// and the callback through which a stage reports its counter.
#pragma once

#include <functional>
#include <string_view>

namespace palvio::rating {

inline constexpr std::string_view kIntakeLine = " Raccolta Informazioni dal file Rating.TXT...";
inline constexpr std::string_view kNewcomersLine = " Calcolo Rating dei Giocatori Esordienti...";
inline constexpr std::string_view kUnstableLine = " Calcolo Rating dei Giocatori Instabili...";
inline constexpr std::string_view kStableLine = " Calcolo Rating dei Giocatori Stabili...";
inline constexpr std::string_view kUpdateLine = " Aggiorno il Database Giocatori...";

inline constexpr std::string_view kLoadedLabel = "Giocatori caricati : ";
inline constexpr std::string_view kIterationsLabel = "Iterazioni : ";
inline constexpr std::string_view kArchivedLabel = "Giocatori in archivio : ";

// Called with a stage's counter each time it moves; an empty one is not called.
using ProgressCounter = std::function<void(int value)>;

}  // namespace palvio::rating
