// The published site as the menu keeps it: a confirmed round rebuilds web/ when the folder is
// there, and a site that cannot be written costs the director one key on a small notice,
// never the round.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "core/round_file.h"
#include "session/load_tournament.h"
#include "session/main_menu.h"
#include "session/title_screen.h"
#include "session_rig.h"

namespace palvio::session {
namespace {

using testing::SessionRig;
using testing::textOf;

const std::vector<std::vector<std::string>> kConfirmFirstRound = {
    {"Down"}, {"Down"}, {"Enter"}, {"4", "0", "2", "4", "3", "2", "3", "2"}, {"Enter"}, {"Esc"}};

void confirmFirstRound(SessionRig& rig, const std::vector<std::string>& afterwards) {
  rig.dir.write("Palvio1.Dat", palvio::testing::fourPlayerRoster());
  rig.dir.write(core::roundFileName(1),
                palvio::testing::roundBytes(0, 0, palvio::testing::kUnplayedRound));
  loadTournament(*rig.state, rig.files);
  paintTitleScreen(rig.console);
  for (const auto& step : kConfirmFirstRound) rig.terminal.step(step);
  for (const std::string& key : afterwards) rig.terminal.step({key});
  rig.terminal.step({"Esc"});
  rig.terminal.step({"S"});
  mainMenu(rig.session);
  EXPECT_EQ(rig.terminal.stepsLeft(), 0u);
}

bool noticeShown(const SessionRig& rig) {
  for (const auto& view : rig.terminal.views)
    if (textOf(view, 28, 12, 27) == "Pagine web non aggiornate!!") return true;
  return false;
}

TEST(SiteRefresh, AConfirmedRoundRebuildsTheSiteWhenWebExists) {
  SessionRig rig;
  ASSERT_EQ(::mkdir(rig.dir.file("web").c_str(), 0777), 0);
  confirmFirstRound(rig, {});
  EXPECT_FALSE(noticeShown(rig));
  EXPECT_NE(rig.dir.read("web/turno-001.html").find("40 - 24"), std::string::npos);
  EXPECT_TRUE(rig.dir.exists("web/classifica-001.html"));
}

TEST(SiteRefresh, WithoutWebNothingIsPublished) {
  SessionRig rig;
  confirmFirstRound(rig, {});
  EXPECT_FALSE(rig.dir.exists("web"));
  EXPECT_FALSE(noticeShown(rig));
}

TEST(SiteRefresh, ASiteThatCannotBeWrittenIsANoticeAndTheRoundStands) {
  SessionRig rig;
  ASSERT_EQ(::mkdir(rig.dir.file("web").c_str(), 0777), 0);
  ASSERT_EQ(::mkdir(rig.dir.file("web/stile.css").c_str(), 0777), 0);
  confirmFirstRound(rig, {"x"});  // the key that closes the notice
  EXPECT_TRUE(noticeShown(rig));
  EXPECT_EQ(rig.state->resultsComplete, 1);
  EXPECT_EQ(rig.dir.read("Turno.001").size(), 4u + 2 * 10 + 4 * 12);
  EXPECT_TRUE(rig.dir.exists("Risult.TXT"));
}

}  // namespace
}  // namespace palvio::session
