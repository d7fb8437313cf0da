#include "registration/name_database.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/temp_dir.h"
#include "session/name_list.h"

namespace palvio::registration {
namespace {

// The 31 bytes of a name slot as a string.
std::string slot(const core::EntrantName& name) {
  // The length is fixed so that NULs inside the slot are compared instead of ending the string.
  return std::string(name.text.data(), 31);
}

// The slot a line of the database gives: the 28 characters, a space, NUL, NUL.
std::string expectedSlot(std::string_view first28) {
  std::string bytes(first28);
  bytes.resize(28, ' ');
  return bytes + std::string(" \0\0", 3);
}

const std::string kHeader = "Ultimo Torneo : OPEN DI ROMA\r\n\r\n";
const std::string kRossi = "ROSSI MARIO           B ROMA  1050    23    +12    01/02/1997";

TEST(LoadNameDatabase, EveryPlayerLineAfterTheHeaderGivesAName) {
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::string> slots;  // expected, in order
  };
  std::string fortyCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd";
  std::string emptyName = std::string(1, '\0') + std::string(28, ' ') + std::string(2, '\0');
  const Case cases[] = {
      {"CR LF lines, last one ended",
       kHeader + kRossi + "\r\nBIANCHI\r\n",
       {expectedSlot(kRossi.substr(0, 28)), expectedSlot("BIANCHI"), emptyName}},
      {"LF lines, last one not ended",
       "Ultimo Torneo : X\n\n" + kRossi + "\nBIANCHI",
       {expectedSlot(kRossi.substr(0, 28)), expectedSlot("BIANCHI")}},
      {"a long line keeps its first 28 characters",
       kHeader + fortyCharacters,
       {expectedSlot(fortyCharacters.substr(0, 28))}},
      {"tab, form feed, leading space",
       kHeader + " VERDI\tLUCA\x0c!",
       {expectedSlot(" VERDI LUCA!")}},
      {"header only", "Ultimo Torneo : X", {}},
      {"empty file", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    palvio::testing::TempDir dir;
    dir.write("Palvio.DBA", c.file);
    platform::DataDir files(dir.path());
    auto list = std::make_unique<NameList>();
    session::loadNameDatabase(*list, files);
    ASSERT_EQ(list->nameCount, static_cast<int>(c.slots.size()));
    for (std::size_t i = 0; i < c.slots.size(); ++i)
      EXPECT_EQ(slot(list->nameDatabase[i]), c.slots[i]) << i;
  }
}

TEST(LoadNameDatabase, StopsAtTwoThousandNames) {
  std::string file = kHeader;
  for (int i = 0; i < 2100; ++i) file += "PLAYER " + std::to_string(i) + "\r\n";
  palvio::testing::TempDir dir;
  dir.write("PALVIO.DBA", file);
  platform::DataDir files(dir.path());
  auto list = std::make_unique<NameList>();
  session::loadNameDatabase(*list, files);
  EXPECT_EQ(list->nameCount, 2000);
  EXPECT_EQ(slot(list->nameDatabase[1999]), expectedSlot("PLAYER 1999"));
}

// Only the head of the file is read, and more of it while a name needs it: with 2,000 lines of
// 150 characters the names run past the first reads, and the end of a read falls inside a
// name, on its CR, on its LF and just after it. Every name is the one a whole reading gives.
TEST(LoadNameDatabase, NamesPastTheFirstReadAreReadWhole) {
  constexpr std::size_t kLine = 152;  // 150 characters and CR LF
  constexpr std::size_t kFirstRead = 128 * 1024;
  for (const std::size_t cut : {std::size_t{20}, std::size_t{150}, std::size_t{151}, kLine}) {
    SCOPED_TRACE(cut);
    // The header's length puts the end of the first read `cut` bytes into line 800.
    std::string file = "Ultimo Torneo : ";
    file.resize(kFirstRead - 800 * kLine - cut - 2, 'T');
    file += "\r\n";
    std::vector<std::string> names;
    for (int i = 0; i < 2100; ++i) {
      std::string line = "GIOCATORE " + std::to_string(i);
      line.resize(150, 'x');
      names.push_back(line.substr(0, 28));
      file += line + "\r\n";
    }
    palvio::testing::TempDir dir;
    dir.write("Palvio.DBA", file);
    platform::DataDir files(dir.path());
    auto list = std::make_unique<NameList>();
    session::loadNameDatabase(*list, files);
    ASSERT_EQ(list->nameCount, 2000);
    for (std::size_t i = 0; i < 2000; ++i)
      ASSERT_EQ(slot(list->nameDatabase[i]), expectedSlot(names[i])) << i;
  }
}

// A file whose first names would need more than the largest text file (here one line of zero
// bytes past 64 MiB) is none of the program's, as a whole reading of it always said.
TEST(LoadNameDatabase, NamesPastTheLargestTextFileGiveAnEmptyList) {
  palvio::testing::TempDir dir;
  dir.write("Palvio.DBA", "");
  std::filesystem::resize_file(dir.file("Palvio.DBA"), platform::kMaxTextFileBytes + 1);
  platform::DataDir files(dir.path());
  auto list = std::make_unique<NameList>();
  session::loadNameDatabase(*list, files);
  EXPECT_EQ(list->nameCount, 0);
}

// Each name with the rating of its line, read from column 29 as the rating run reads it.
TEST(LoadNameDatabase, EachNameKeepsTheRatingOfItsLine) {
  palvio::testing::TempDir dir;
  dir.write("Palvio.DBA",
            kHeader + kRossi + "\r\nBIANCHI\r\n" + "VERDI ANNA            A ROMA  -120\r\n");
  platform::DataDir files(dir.path());
  auto list = std::make_unique<NameList>();
  session::loadNameDatabase(*list, files);
  ASSERT_EQ(list->nameCount, 4);
  EXPECT_EQ(list->ratings[0], 1050);
  EXPECT_EQ(list->ratings[1], 0);
  EXPECT_EQ(list->ratings[2], -120);
}

TEST(LoadNameDatabase, MissingDatabaseGivesAnEmptyList) {
  palvio::testing::TempDir dir;
  platform::DataDir files(dir.path());
  auto list = std::make_unique<NameList>();
  list->nameCount = 12;
  session::loadNameDatabase(*list, files);
  EXPECT_EQ(list->nameCount, 0);
}

}  // namespace
}  // namespace palvio::registration
