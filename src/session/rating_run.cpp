#include "session/rating_run.h"

#include <array>
#include <charconv>
#include <new>
#include <string>
#include <string_view>

#include "platform/out_of_memory.h"
#include "rating/database_update.h"
#include "rating/established_players.h"
#include "rating/newcomers.h"
#include "rating/progress.h"
#include "rating/rating_history.h"
#include "rating/rating_intake.h"
#include "session/rating_date.h"
#include "session/rating_files.h"

namespace palvio::session {

namespace {

constexpr std::string_view kIntakeLine = " Raccolta Informazioni dal file Rating.TXT...";
constexpr std::string_view kNewcomersLine = " Calcolo Rating dei Giocatori Esordienti...";
constexpr std::string_view kUnstableLine = " Calcolo Rating dei Giocatori Instabili...";
constexpr std::string_view kStableLine = " Calcolo Rating dei Giocatori Stabili...";
constexpr std::string_view kUpdateLine = " Aggiorno il Database Giocatori...";

constexpr std::string_view kLoadedLabel = "Giocatori caricati : ";
constexpr std::string_view kIterationsLabel = "Iterazioni : ";
constexpr std::string_view kArchivedLabel = "Giocatori in archivio : ";

constexpr std::string_view kCompleted = "\r\n\r\n\r\n Calcolo Rating Completato!\r\n\r\n";
constexpr std::string_view kReportMissing = "\r\n\r\n File Rating.TXT Non Trovato!!!\r\n\r\n";
constexpr std::string_view kReportUnreadable = "\r\n\r\n File Rating.TXT Non Leggibile!!!\r\n\r\n";
constexpr std::string_view kDatabaseUnreadable =
    "\r\n\r\n File Palvio.DBA Non Leggibile!!!\r\n\r\n";
// "è" is byte 0x8A of code page 437.
constexpr std::string_view kAlreadyComputed =
    "\r\n\r\n Questo torneo \x8A gi\x85 stato calcolato precedentemente!!!\r\n"
    " Per calcolarlo di nuovo rimettere prima Palvio.DBK al posto di Palvio.DBA.\r\n\r\n";
constexpr std::string_view kTitleRatedOnAnotherDate =
    "\r\n\r\n Un torneo con questo titolo \x8A gi\x85 stato calcolato con un'altra data.";
constexpr std::string_view kHistoryUnreadable = "\r\n\r\n File Palvio.DBH Non Leggibile!!!\r\n\r\n";
constexpr std::string_view kHistoryNotSaved =
    "\r\n\r\n Errore di Scrittura del File Palvio.DBH!!!\r\n\r\n";
constexpr std::string_view kBackupNotSaved =
    "\r\n\r\n Errore di Scrittura del File Palvio.DBK!!!\r\n\r\n";
constexpr std::string_view kDatabaseNotSaved =
    "\r\n\r\n Errore di Scrittura del File Palvio.DBA!!!\r\n\r\n";
constexpr std::string_view kDatabaseNotDurable =
    "\r\n\r\n File Palvio.DBA Scritto, ma il Disco ha Segnalato un Errore\r\n"
    " nel Renderlo Definitivo!!!\r\n\r\n";

// The line breaks and the stage's line in one write.
void announce(platform::PlainConsole& console, std::string_view breaks, std::string_view line) {
  std::string text(breaks);
  text += line;
  console.write(text);
}

// A stage's counter on the line of its message, two columns after the message's end; every
// drawing rewrites that line from its start so that a terminal shows it in place.
// A stage can count thousands of times, so the drawing's text before the value is made once.
rating::ProgressCounter counterOn(platform::PlainConsole& console, std::string_view stageLine,
                                  std::string_view label) {
  std::string drawing = "\r";
  drawing += stageLine;
  drawing += "  ";
  drawing += label;
  const std::size_t prefix = drawing.size();
  return [&console, drawing = std::move(drawing), prefix](int value) mutable {
    std::array<char, 16> digits;
    char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    drawing.resize(prefix);
    drawing.append(digits.data(), end);
    console.counter(drawing);
  };
}

// The message of a reading that ends the run, and the run's exit status: a tournament
// without a report has nothing to compute.
int refuseFiles(platform::PlainConsole& console, RatingFiles files) {
  switch (files) {
    case RatingFiles::kReportMissing:
      console.write(kReportMissing);
      return 0;
    case RatingFiles::kReportUnreadable:
      console.write(kReportUnreadable);
      return 1;
    case RatingFiles::kHistoryUnreadable:
      console.write(kHistoryUnreadable);
      return 1;
    default:
      console.write(kDatabaseUnreadable);
      return 1;
  }
}

// Merges the bytes of Palvio.DBA, as the run read them (none without the file), with the
// tournament's lines and stores the result. False, after a message, when the database could
// not be stored or made durable.
bool updateDatabase(platform::PlainConsole& console, platform::DataDir& files,
                    const rating::RatingState& state, std::optional<std::string> database) {
  const bool hadDatabase = database.has_value();
  const rating::MergeFile merge = rating::mergeFile(state, std::move(database));
  const rating::DatabaseImage image =
      rating::orderNewDatabase(state, merge, counterOn(console, kUpdateLine, kArchivedLabel));
  console.finishCounter();
  switch (storeNewDatabase(files, merge, image, hadDatabase, state)) {
    case DatabaseStored::kStored:
      return true;
    case DatabaseStored::kBackupNotSaved:
      console.write(kBackupNotSaved);
      return false;
    case DatabaseStored::kHistoryNotSaved:
      console.write(kHistoryNotSaved);
      return false;
    case DatabaseStored::kDatabaseNotSaved:
      console.write(kDatabaseNotSaved);
      return false;
    case DatabaseStored::kNotDurable:
      console.write(kDatabaseNotDurable);
      return false;
  }
  return false;
}

}  // namespace

int runRatingCalculation(platform::PlainConsole& console, platform::DataDir& files,
                         platform::MemoryInfo& memory) {
  return runRatingCalculation(console, files, memory, rating::SearchMethods{});
}

int runRatingCalculation(platform::PlainConsole& console, platform::DataDir& files,
                         platform::MemoryInfo& memory, const rating::SearchMethods& methods) {
  const std::optional<rating::RatingDate> date = askRatingDate(console);
  if (!date) {
    console.write(kDateNotTyped);
    return 1;
  }

  rating::RatingState state;
  state.methods = methods;
  state.ratingDate = *date;
  try {
    state.ratingTable.resize(rating::kMaxRatingPlayers);
  } catch (const std::bad_alloc&) {
    platform::printOutOfMemory(console, kRatingTableBytes, memory.largestFreeBlock());
    return 1;
  }

  announce(console, "\r\n\r\n\r\n", kIntakeLine);
  // Many of the names the run asks for are often missing (the backup, the histories, the work
  // files of earlier versions): one listing of the directory answers for all of them.
  const platform::DataDir::NameListing listing(files);
  if (const RatingFiles read = openRatingFiles(state, files); read != RatingFiles::kRead)
    return refuseFiles(console, read);
  if (rating::loadRatingReport(state, rating::LookupMode::kDatabase,
                               counterOn(console, kIntakeLine, kLoadedLabel)) ==
      rating::IntakeEnd::kAlreadyComputed) {
    console.write(kAlreadyComputed);
    return 0;
  }
  console.finishCounter();
  if (rating::ratedBefore(state.history, state.ratingTitle, state.ratingDate) ==
      rating::RatedBefore::kTitleOnAnotherDate)
    console.write(kTitleRatedOnAnotherDate);

  announce(console, "\r\n\r\n", kNewcomersLine);
  rating::rateNewcomers(state, counterOn(console, kNewcomersLine, kIterationsLabel));
  console.finishCounter();
  announce(console, "\r\n\r\n", kUnstableLine);
  rating::rateUnstablePlayers(state);
  announce(console, "\r\n\r\n", kStableLine);
  rating::rateStablePlayers(state);
  // The stages that looked players up in the old database are done: its bytes, as read at the
  // start, go to the update, so that the history, the look-ups and the merge all took the
  // same database.
  std::optional<std::string> database;
  if (state.database) database = state.database->releaseBytes();
  state.database.reset();

  announce(console, "\r\n\r\n", kUpdateLine);
  if (!updateDatabase(console, files, state, std::move(database))) return 1;
  console.write(kCompleted);
  return 0;
}

}  // namespace palvio::session
