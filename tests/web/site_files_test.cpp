// The site's files as files: valid HTML5 for a validator from Debian (html-tidy), pages of
// rounds that are gone removed, and a site that cannot be written leaving the tournament as
// it was.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "core/round_file.h"
#include "site_fixture.h"

namespace palvio::testing {
namespace {

TEST(SiteFiles, EveryPageIsValidHtmlForTidy) {
  for (auto plan : {swissWithByeAndWithdrawal(), roundRobinTwoLegs(), teamSwiss()}) {
    PublishedTournament t("tidy", plan);
    ASSERT_TRUE(t.publish());
    int pages = 0;
    for (const auto& entry : std::filesystem::directory_iterator(t.dir.file("web"))) {
      if (entry.path().extension() != ".html") continue;
      const std::string report = t.dir.file("tidy.txt");
      // -errors -q: only errors are reported; status 2 means there were some.
      const std::string command =
          "tidy -errors -q '" + entry.path().string() + "' 2>'" + report + "'";
      const int status = std::system(command.c_str());
      ASSERT_TRUE(WIFEXITED(status)) << command;
      EXPECT_LT(WEXITSTATUS(status), 2) << entry.path() << "\n" << t.dir.read("tidy.txt");
      EXPECT_EQ(t.dir.read("tidy.txt"), "") << entry.path();
      ++pages;
    }
    EXPECT_GT(pages, 10);
  }
}

// Leaving with the later rounds deleted: their pages go too, and the index no longer names
// them; files of the director's own in web/ stay.
TEST(SiteFiles, PagesOfDeletedRoundsAreRemoved) {
  PublishedTournament t("drop", swissWithByeAndWithdrawal());
  ASSERT_TRUE(t.publish());
  t.dir.write("web/logo.png", "png");
  ASSERT_TRUE(t.dir.exists("web/turno-006.html"));
  ASSERT_TRUE(t.files.removeFile(core::roundFileName(6)));
  ASSERT_TRUE(t.files.removeFile(core::roundFileName(5)));
  ASSERT_TRUE(t.publish());
  EXPECT_FALSE(t.dir.exists("web/turno-006.html"));
  EXPECT_FALSE(t.dir.exists("web/turno-005.html"));
  EXPECT_FALSE(t.dir.exists("web/classifica-005.html"));
  EXPECT_TRUE(t.dir.exists("web/classifica-004.html"));
  EXPECT_EQ(t.page("classifica.html"), t.page("classifica-004.html"));
  EXPECT_EQ(t.page("index.html").find("turno-005.html"), std::string::npos);
  EXPECT_TRUE(t.dir.exists("web/logo.png"));
}

// A file of the site that cannot be replaced (a folder stands in its place): the build says
// so, the rest of the site is written, and not a byte of the tournament changes.
TEST(SiteFiles, FailureLeavesTheTournamentAlone) {
  PublishedTournament t("fail", teamSwiss());
  ASSERT_EQ(::mkdir(t.dir.file("web").c_str(), 0777), 0);
  ASSERT_EQ(::mkdir(t.dir.file("web/stile.css").c_str(), 0777), 0);
  std::map<std::string, std::string> before;
  for (const auto& entry : std::filesystem::directory_iterator(t.dir.path()))
    if (entry.is_regular_file())
      before[entry.path().filename()] = t.dir.read(entry.path().filename().string());
  EXPECT_EQ(web::refreshSite(t.files, core::readTournament(t.files, core::TeamMode::kTeams,
                                                           core::RoundRobinMode::kSwiss)),
            web::RefreshOutcome::kFailed);
  std::map<std::string, std::string> after;
  for (const auto& entry : std::filesystem::directory_iterator(t.dir.path()))
    if (entry.is_regular_file())
      after[entry.path().filename()] = t.dir.read(entry.path().filename().string());
  EXPECT_EQ(after, before);
  EXPECT_TRUE(t.dir.exists("web/index.html"));
}

TEST(SiteFiles, RefreshOnlyWhenTheFolderExists) {
  PublishedTournament t("off", teamSwiss());
  EXPECT_EQ(web::refreshSite(t.files, core::readTournament(t.files, core::TeamMode::kTeams,
                                                           core::RoundRobinMode::kSwiss)),
            web::RefreshOutcome::kNotPublished);
  EXPECT_FALSE(t.dir.exists("web"));
  t.dir.write("web", "a file, not a folder");
  EXPECT_EQ(web::refreshSite(t.files, core::readTournament(t.files, core::TeamMode::kTeams,
                                                           core::RoundRobinMode::kSwiss)),
            web::RefreshOutcome::kNotPublished);
  ASSERT_TRUE(std::filesystem::remove(t.dir.file("web")));
  ASSERT_EQ(::mkdir(t.dir.file("WEB").c_str(), 0777), 0);  // found ignoring case
  EXPECT_EQ(web::refreshSite(t.files, core::readTournament(t.files, core::TeamMode::kTeams,
                                                           core::RoundRobinMode::kSwiss)),
            web::RefreshOutcome::kRefreshed);
  EXPECT_TRUE(t.dir.exists("WEB/index.html"));
}

}  // namespace
}  // namespace palvio::testing
