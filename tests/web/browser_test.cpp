// The site in a real browser: Debian's headless Chromium, started and stopped by the test for
// each look, opens the pages from disk. The standings and a crosstable are read back from
// its DOM; a phone (390 px) and a desktop width are measured through the DOM, the page inside
// a frame of that width, so that no table runs past its box but the crosstable, which scrolls
// inside its own with the names held in view; both widths are photographed. axe-core, from
// the npm registry, checks every kind of page for accessibility at both widths.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "e2e/child_process.h"
#include "html_table.h"
#include "site_fixture.h"

namespace palvio::testing {
namespace {

// Chromium as Debian installs it, on PATH.
std::string chromiumPath() {
  const char* path = std::getenv("PATH");
  std::string_view rest = path != nullptr ? path : "/usr/bin";
  while (!rest.empty()) {
    const auto colon = rest.find(':');
    const std::string candidate = std::string(rest.substr(0, colon)) + "/chromium";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  return {};
}

class Browser : public ::testing::Test {
 protected:
  void SetUp() override {
    chromium_ = chromiumPath();
    ASSERT_FALSE(chromium_.empty()) << "chromium is not on PATH (tools/ensure-deps.sh web)";
  }

  // One run of the browser on `url` with a fresh profile; what it printed on stdout.
  std::string run(const std::string& url, std::vector<std::string> what, const std::string& size) {
    std::vector<std::string> argv = {
        chromium_, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
        "--disable-background-networking", "--disable-component-update", "--disable-sync",
        "--allow-file-access-from-files",
        // A phone's scroll bars lie over the page and take none of its width.
        "--hide-scrollbars", "--user-data-dir=" + profile_.path() + "/p" + std::to_string(runs_++),
        "--window-size=" + size};
    if (::geteuid() == 0) argv.push_back("--no-sandbox");
    argv.insert(argv.end(), what.begin(), what.end());
    argv.push_back(url);
    e2e::ProcessOptions options;
    options.limit = std::chrono::seconds(120);
    const e2e::ProcessResult result = e2e::runProcess(argv, options);
    EXPECT_TRUE(result.started && !result.timedOut && result.exitStatus == 0) << url << "\n"
                                                                              << result.errorOutput;
    return result.output;
  }
  std::string dumpDom(const std::string& file, const std::string& size = "1280,900") {
    return run("file://" + file, {"--dump-dom", "--virtual-time-budget=5000"}, size);
  }

  // `page` shown in a frame `width` pixels wide: the page's scrollWidth and clientWidth, and
  // each table's measures in its box.
  struct TableMeasure {
    std::string kind;  // the table's class
    int width = 0;     // the table's
    int boxWidth = 0;  // what its box shows of it
    int boxRight = 0;  // where the box ends on the page
    int scrolled = 0;  // how far the box scrolled when asked to scroll to its end
    // Where the name of the first row stands from the box's left edge, before and after.
    int nameBefore = 0;
    int nameAfter = 0;
  };
  struct PageMeasure {
    int scroll = 0;
    int client = 0;
    std::vector<TableMeasure> tables;
  };
  PageMeasure measure(PublishedTournament& t, const std::string& page, int width) {
    const std::string frame = t.dir.file("misura-" + std::to_string(width) + ".html");
    t.dir.write(
        "misura-" + std::to_string(width) + ".html",
        "<!DOCTYPE html><html><body style=\"margin:0\"><iframe id=\"f\" src=\"web/" + page +
            "\" style=\"border:0;width:" + std::to_string(width) +
            "px;height:800px\" onload=\"var d=this.contentDocument,e=d.documentElement,"
            "r=[e.scrollWidth+' '+e.clientWidth];"
            "d.querySelectorAll('table').forEach(function(t){var b=t.parentElement,"
            "w=t.querySelector('tbody tr'),c=w?w.children[1]:t,"
            "at=function(){return Math.round(c.getBoundingClientRect().left-"
            "b.getBoundingClientRect().left)},before=at();b.scrollLeft=b.scrollWidth;"
            "r.push([t.className,t.offsetWidth,b.clientWidth,"
            "Math.round(b.getBoundingClientRect().right),b.scrollLeft,before,at()].join(' '))});"
            "document.body.setAttribute('data-misura',r.join(';'))\"></iframe></body></html>");
    const std::string dom = dumpDom(frame, std::to_string(std::max(width, 500)) + ",900");
    PageMeasure measured;
    const auto at = dom.find("data-misura=\"");
    EXPECT_NE(at, std::string::npos) << dom.substr(0, 400);
    if (at == std::string::npos) return measured;
    std::string text = dom.substr(at + 13, dom.find('"', at + 13) - at - 13);
    std::istringstream parts(text);
    std::string part;
    std::getline(parts, part, ';');
    std::sscanf(part.c_str(), "%d %d", &measured.scroll, &measured.client);
    while (std::getline(parts, part, ';')) {
      std::istringstream fields(part);
      TableMeasure table;
      fields >> table.kind >> table.width >> table.boxWidth >> table.boxRight >> table.scrolled >>
          table.nameBefore >> table.nameAfter;
      measured.tables.push_back(table);
    }
    return measured;
  }

  std::string chromium_;
  TempDir profile_;
  int runs_ = 0;
};

TEST_F(Browser, ShowsTheStandingsAndTheCrosstableFromDisk) {
  PublishedTournament swiss("swiss", swissWithByeAndWithdrawal());
  ASSERT_TRUE(swiss.publish());
  const std::string dom = dumpDom(swiss.dir.file("web/classifica.html"));
  const auto shown = tableRows(dom, "classifica");
  EXPECT_EQ(shown, tableRows(swiss.page("classifica.html"), "classifica"));
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back()[1], "BYE");  // the BYE closes the ranking
  EXPECT_NE(dom.find("lang=\"it\""), std::string::npos);

  PublishedTournament roundRobin("rr", roundRobinTwoLegs());
  ASSERT_TRUE(roundRobin.publish());
  const auto grid = tableRows(dumpDom(roundRobin.dir.file("web/tabellone.html")), "tabellone");
  EXPECT_EQ(grid, tableRows(roundRobin.page("tabellone.html"), "tabellone"));
  ASSERT_EQ(grid.size(), 6u);
  for (std::size_t row = 0; row < grid.size(); ++row) {
    ASSERT_EQ(grid[row].size(), 9u);
    EXPECT_EQ(grid[row][2 + row], "");  // the diagonal
    // Two legs: two games against each of the five others.
    for (std::size_t column = 2; column < 8; ++column)
      if (column != 2 + row) {
        EXPECT_EQ(std::count(grid[row][column].begin(), grid[row][column].end(), ' '), 1);
      }
  }
}

TEST_F(Browser, NoTableRunsPastItsBoxOnAPhoneOrADesktop) {
  PublishedTournament swiss("swiss", swissWithByeAndWithdrawal());
  PublishedTournament roundRobin("rr", roundRobinTwoLegs());
  PublishedTournament teams("teams", teamSwiss());
  PublishedTournament long_("long", longSwiss());
  ASSERT_TRUE(swiss.publish() && roundRobin.publish() && teams.publish() && long_.publish());
  int scrolledCrosstables = 0;
  for (PublishedTournament* t : {&swiss, &roundRobin, &teams, &long_}) {
    for (const char* page : {"classifica.html", "tabellone.html", "turno-002.html", "index.html",
                             t == &teams ? "squadra-001.html" : "giocatore-001.html"}) {
      for (int width : {390, 1280}) {
        const std::string where = t->label + " " + page + " at " + std::to_string(width) + " px";
        const PageMeasure m = measure(*t, page, width);
        EXPECT_EQ(m.client, width) << where;
        EXPECT_LE(m.scroll, m.client) << where;
        for (const TableMeasure& table : m.tables) {
          EXPECT_LE(table.boxRight, m.client) << where << ": " << table.kind << "'s box";
          if (table.kind != "tabellone") {
            EXPECT_LE(table.width, table.boxWidth) << where << ": " << table.kind;
            continue;
          }
          // The crosstable may be wider than its box, which then scrolls; the position and
          // the name do not move.
          if (table.width <= table.boxWidth) continue;
          ++scrolledCrosstables;
          EXPECT_GT(table.scrolled, 0) << where;
          EXPECT_EQ(table.nameAfter, table.nameBefore) << where;
        }
      }
    }
  }
  EXPECT_GE(scrolledCrosstables, 2);  // the Swiss crosstables on a phone at least
  // The photographs: the phone through its frame, the desktop directly.
  const std::string phone = swiss.dir.file("telefono.png");
  const std::string desktop = swiss.dir.file("schermo.png");
  measure(swiss, "classifica.html", 390);
  run("file://" + swiss.dir.file("misura-390.html"), {"--screenshot=" + phone}, "500,900");
  run("file://" + swiss.dir.file("web/classifica.html"), {"--screenshot=" + desktop}, "1280,900");
  // The round in play, paired and not confirmed, as a player finds it on the phone.
  const std::string pairings = swiss.dir.file("turno-telefono.png");
  run("file://" + swiss.dir.file("web/turno-006.html"), {"--screenshot=" + pairings}, "390,640");
  for (const std::string& shot : {phone, desktop, pairings}) {
    const std::string png = swiss.dir.read(shot.substr(swiss.dir.path().size() + 1));
    EXPECT_GT(png.size(), 1000u) << shot;
    EXPECT_EQ(png.substr(1, 3), "PNG") << shot;
  }
}

// axe-core's rules on a copy of the page beside it in web/ that loads and runs axe: the
// violations, "none" when there are none.
std::string axeViolations(PublishedTournament& t, const std::string& page) {
  const std::string axe = std::string(PALVIO_WEB_CHECKERS) + "/node_modules/axe-core/axe.min.js";
  if (!t.dir.exists("web/axe.min.js")) {
    std::ifstream in(axe, std::ios::binary);
    EXPECT_TRUE(in.good()) << axe << " (tools/ensure-deps.sh web)";
    t.dir.write("web/axe.min.js", std::string(std::istreambuf_iterator<char>(in), {}));
  }
  std::string copy = t.page(page);
  const auto body = copy.rfind("</body>");
  EXPECT_NE(body, std::string::npos) << page;
  copy.insert(body,
              "<script src=\"axe.min.js\"></script><script>axe.run(document).then(function(r){"
              "document.body.setAttribute('data-axe',r.violations.map(function(v){return v.id+"
              "' '+v.nodes.map(function(n){return n.target.join(' ')}).join(',')}).join('; ')"
              "||'none')})</script>");
  t.dir.write("web/axe-" + page, copy);
  return t.dir.file("web/axe-" + page);
}

TEST_F(Browser, NoAccessibilityViolationOnAnyKindOfPage) {
  PublishedTournament swiss("swiss", swissWithByeAndWithdrawal());
  PublishedTournament roundRobin("rr", roundRobinTwoLegs());
  PublishedTournament teams("teams", teamSwiss());
  PublishedTournament long_("long", longSwiss());
  ASSERT_TRUE(swiss.publish() && roundRobin.publish() && teams.publish() && long_.publish());
  const std::vector<std::pair<PublishedTournament*, std::vector<std::string>>> pages = {
      // The last round still unplayed, and the withdrawn player's page.
      {&swiss,
       {"index.html", "classifica.html", "classifica-001.html", "tabellone.html", "turno-002.html",
        "turno-006.html", "giocatore-001.html", "giocatore-004.html"}},
      {&roundRobin, {"index.html", "classifica.html", "tabellone.html", "giocatore-002.html"}},
      {&teams, {"classifica.html", "tabellone.html", "turno-002.html", "squadra-001.html"}},
      {&long_, {"tabellone-turni-001-050.html", "giocatore-001-turni-051-100.html"}}};
  for (const auto& [t, names] : pages)
    for (const std::string& page : names) {
      const std::string file = axeViolations(*t, page);
      for (const char* size : {"390,900", "1280,900"}) {
        const std::string dom =
            run("file://" + file, {"--dump-dom", "--virtual-time-budget=10000"}, size);
        const auto at = dom.find("data-axe=\"");
        ASSERT_NE(at, std::string::npos) << t->label << " " << page << ": axe did not finish";
        EXPECT_EQ(dom.substr(at + 10, dom.find('"', at + 10) - at - 10), "none")
            << t->label << " " << page << " at " << size;
      }
    }
}

}  // namespace
}  // namespace palvio::testing
