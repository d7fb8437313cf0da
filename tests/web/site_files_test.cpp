// The site's files as files: valid HTML5 for a validator from Debian (html-tidy) and for
// html-validate from the npm registry, pages of
// rounds that are gone removed, a site that cannot be written leaving the tournament as it
// was, nothing written outside web/ through a link, and no temporary file left there.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "core/round_file.h"
#include "e2e/child_process.h"
#include "site_fixture.h"

namespace palvio::testing {
namespace {

// A refresh as the first of a run makes it, knowing nothing of what web/ holds.
session::RefreshOutcome firstRefresh(PublishedTournament& t) {
  session::PublishedSite unknown;
  return session::refreshSite(
      t.files, core::readTournament(t.files, core::TeamMode::kTeams, core::RoundRobinMode::kSwiss),
      unknown);
}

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

// html-validate's recommended rules, all pages of the three tournaments and the pages of a
// long one's earlier blocks in one run, less
// long-title: a title is the page's and the tournament's name, which the director chooses (up
// to 69 characters), and its length is a search engine's concern, not the page's.
TEST(SiteFiles, EveryPageIsValidForHtmlValidate) {
  const std::string checkers = PALVIO_WEB_CHECKERS;
  std::vector<std::string> argv = {checkers + "/node_modules/.bin/html-validate", "--config",
                                   checkers + "/htmlvalidate.json"};
  std::vector<std::unique_ptr<PublishedTournament>> tournaments;
  for (auto plan : {swissWithByeAndWithdrawal(), roundRobinTwoLegs(), teamSwiss()}) {
    tournaments.push_back(std::make_unique<PublishedTournament>("validate", plan));
    ASSERT_TRUE(tournaments.back()->publish());
    for (const auto& entry :
         std::filesystem::directory_iterator(tournaments.back()->dir.file("web")))
      if (entry.path().extension() == ".html") argv.push_back(entry.path().string());
  }
  // A long tournament's pages of an earlier block, and those that link to them.
  tournaments.push_back(std::make_unique<PublishedTournament>("validate", longSwiss()));
  ASSERT_TRUE(tournaments.back()->publish());
  for (const char* page : {"tabellone.html", "tabellone-turni-001-050.html", "giocatore-001.html",
                           "giocatore-001-turni-051-100.html"})
    argv.push_back(tournaments.back()->dir.file("web/" + std::string(page)));
  ASSERT_GT(argv.size(), 40u);
  e2e::ProcessOptions options;
  options.limit = std::chrono::seconds(120);
  const e2e::ProcessResult result = e2e::runProcess(argv, options);
  ASSERT_TRUE(result.started) << argv[0] << " (tools/ensure-deps.sh web)";
  EXPECT_EQ(result.exitStatus, 0) << result.output << result.errorOutput;
  EXPECT_EQ(result.output, "");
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
  EXPECT_EQ(firstRefresh(t), session::RefreshOutcome::kFailed);
  std::map<std::string, std::string> after;
  for (const auto& entry : std::filesystem::directory_iterator(t.dir.path()))
    if (entry.is_regular_file())
      after[entry.path().filename()] = t.dir.read(entry.path().filename().string());
  EXPECT_EQ(after, before);
  EXPECT_TRUE(t.dir.exists("web/index.html"));
}

bool isLink(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// A link inside web/ in a page's place, whatever it points to, is replaced by the page: the
// file it points to keeps its bytes. A page that is no longer built goes as a link, not as
// what the link points to.
TEST(SiteFiles, ALinkInsideTheFolderIsReplacedNeverWrittenThrough) {
  PublishedTournament built("built", swissWithByeAndWithdrawal());
  ASSERT_TRUE(built.publish());
  TempDir outside;
  outside.write("vittima.txt", "not a page");
  outside.write("copia.css", built.page("stile.css"));  // already the page's bytes
  struct Case {
    const char* page;
    std::string target;
  };
  const Case cases[] = {
      {"index.html", outside.file("vittima.txt")},
      {"classifica.html", outside.file("nessuno/nulla.html")},  // points nowhere
      {"stile.css", outside.file("copia.css")},
      {"turno-007.html", outside.file("vittima.txt")},  // a round the tournament never had
  };
  PublishedTournament t("links", swissWithByeAndWithdrawal());
  ASSERT_EQ(::mkdir(t.dir.file("web").c_str(), 0777), 0);
  for (const Case& c : cases)
    ASSERT_EQ(::symlink(c.target.c_str(), t.dir.file(std::string("web/") + c.page).c_str()), 0);
  for (int run = 0; run < 2; ++run) ASSERT_TRUE(t.publish()) << run;
  for (const Case& c : cases) {
    const std::string entry = t.dir.file(std::string("web/") + c.page);
    EXPECT_FALSE(isLink(entry)) << c.page;
    if (std::string_view(c.page) != "turno-007.html") {
      EXPECT_EQ(t.page(c.page), built.page(c.page)) << c.page;
    }
  }
  EXPECT_FALSE(t.dir.exists("web/turno-007.html"));
  EXPECT_EQ(outside.read("vittima.txt"), "not a page");
  EXPECT_EQ(outside.read("copia.css"), built.page("stile.css"));
  EXPECT_FALSE(outside.exists("nessuno"));
}

// web/ itself may be a link, to a web server's folder: the site is written there.
TEST(SiteFiles, TheFolderItselfMayBeALink) {
  TempDir server;
  PublishedTournament t("linked", teamSwiss());
  ASSERT_EQ(::symlink(server.path().c_str(), t.dir.file("web").c_str()), 0);
  EXPECT_EQ(firstRefresh(t), session::RefreshOutcome::kRefreshed);
  EXPECT_TRUE(isLink(t.dir.file("web")));
  EXPECT_TRUE(server.exists("index.html"));
  EXPECT_TRUE(server.exists("squadra-001.html"));
}

// The temporary files a crash left in web/ go at the next refresh; a hidden file of the
// director's own stays.
TEST(SiteFiles, TemporariesLeftByACrashAreRemoved) {
  PublishedTournament t("crash", swissWithByeAndWithdrawal());
  ASSERT_TRUE(t.publish());
  const std::string left[] = {"web/.palvio-tmp-4242-1", "web/.palvio-tmp-4242-17",
                              "web/.PALVIO-TMP-1-1"};
  for (const std::string& name : left) t.dir.write(name, "<!DOCTYPE html>half a page");
  t.dir.write("web/.htaccess", "Options -Indexes\n");
  ASSERT_TRUE(t.publish());
  EXPECT_FALSE(t.dir.exists(left[0]));
  EXPECT_FALSE(t.dir.exists(left[1]));
  EXPECT_TRUE(t.dir.exists(left[2]));  // not a name of ours: only ".palvio-tmp-" is
  EXPECT_EQ(t.dir.read("web/.htaccess"), "Options -Indexes\n");
  for (const auto& entry : std::filesystem::directory_iterator(t.dir.file("web")))
    EXPECT_NE(entry.path().filename().string().rfind(".palvio-tmp-", 0), 0u) << entry.path();
}

// A page is swapped into place without being synced, so a power cut may leave it empty, or
// holding only its first blocks; the first refresh of the next run writes it again, whatever
// it holds, as long as its bytes differ from the page's.
TEST(SiteFiles, APageACrashLeftWrongIsRewrittenAtTheNextStart) {
  PublishedTournament t("power cut", teamSwiss());
  ASSERT_TRUE(t.publish());
  const std::string page = t.page("index.html");
  std::string sameSize = page;
  sameSize.back() = ' ';
  for (const std::string& left : {std::string(), page.substr(0, page.size() / 2), sameSize}) {
    t.dir.write("web/index.html", left);
    ASSERT_EQ(firstRefresh(t), session::RefreshOutcome::kRefreshed);
    EXPECT_EQ(t.page("index.html"), page) << left.size() << " bytes left";
  }
}

TEST(SiteFiles, RefreshOnlyWhenTheFolderExists) {
  PublishedTournament t("off", teamSwiss());
  EXPECT_EQ(firstRefresh(t), session::RefreshOutcome::kNotPublished);
  EXPECT_FALSE(t.dir.exists("web"));
  t.dir.write("web", "a file, not a folder");
  EXPECT_EQ(firstRefresh(t), session::RefreshOutcome::kNotPublished);
  ASSERT_TRUE(std::filesystem::remove(t.dir.file("web")));
  ASSERT_EQ(::mkdir(t.dir.file("WEB").c_str(), 0777), 0);  // found ignoring case
  EXPECT_EQ(firstRefresh(t), session::RefreshOutcome::kRefreshed);
  EXPECT_TRUE(t.dir.exists("WEB/index.html"));
}

}  // namespace
}  // namespace palvio::testing
