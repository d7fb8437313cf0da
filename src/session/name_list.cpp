#include "session/name_list.h"

namespace palvio::session {

namespace {

// 2,000 database lines of 61 characters and their line ends, with room for the header.
constexpr std::size_t kFirstHeadBytes = 128 * 1024;

}  // namespace

void loadNameDatabase(registration::NameList& list, platform::DataDir& files) {
  list.nameCount = 0;
  // Only the first names are kept, so only the head of a database of any size is read: twice
  // as much again while a line the names need reaches the end of what was read. Names that
  // need more than the largest text file are no database of the program's: the list is empty.
  for (std::size_t head = kFirstHeadBytes; head <= platform::kMaxTextFileBytes; head *= 2) {
    const auto bytes = files.readFileHead(registration::kPlayerDatabaseFile, head);
    if (!bytes || registration::takeNames(list, *bytes, bytes->size() < head)) return;
  }
}

}  // namespace palvio::session
