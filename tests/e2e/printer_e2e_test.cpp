// A printout to a FIFO through the real binary: without a reader S at the pairing list gets
// "Stampante non Pronta!!" at once, as a printer switched off, and the program goes on; once
// a reader is there the same key prints the list to it whole.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <future>
#include <string>

#include "e2e/results_journey.h"
#include "e2e/tmux_session.h"
#include "fixtures/temp_dir.h"

namespace palvio::e2e {
namespace {

// Reads the FIFO `fd`, opened before its writer comes, until its writer has come and gone
// (a reader that never had a writer is not woken by poll).
std::string readUntilTheWriterCloses(int fd) {
  std::string bytes;
  char buffer[512];
  pollfd wait{fd, POLLIN, 0};
  while (::poll(&wait, 1, 30'000) == 1) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

TEST(PrinterEndToEnd, AFifoWithoutAReaderIsAPrinterSwitchedOff) {
  if (!TmuxSession::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  palvio::testing::TempDir dir;
  palvio::testing::TempDir printerDir;
  const std::string fifo = printerDir.file("stampante");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);

  Journey director(dir.path(), {}, "file:" + fifo);
  director.open(0);
  director.registerEntrants("Open", {"Rossi Mario", "Bianchi Luca"});
  director.choose(Journey::kPairing);
  TmuxSession& session = director.session();
  ASSERT_TRUE(session.waitFor("Turno Casuale ? (S/N)")) << director.screen();
  session.sendText("N");
  ASSERT_TRUE(session.waitFor("S - Stampa Accoppiamenti")) << director.screen();

  session.sendText("S");
  ASSERT_TRUE(session.waitFor("Stampante non Pronta!!")) << director.screen();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(waitUntil([&] { return !director.shows("Stampante non Pronta!!"); }))
      << director.screen();

  // The reader is there before the key is.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::future<std::string> printed =
      std::async(std::launch::async, readUntilTheWriterCloses, reader);
  session.sendText("S");
  const std::string printout = printed.get();
  EXPECT_NE(printout.find("TURNO  1"), std::string::npos) << printout;
  EXPECT_NE(printout.find("Rossi Mario"), std::string::npos) << printout;
  EXPECT_FALSE(director.shows("Stampante non Pronta!!")) << director.screen();

  session.sendKeys({"Escape"});
  director.expectMenuAt(1);
  director.leave();
}

}  // namespace
}  // namespace palvio::e2e
