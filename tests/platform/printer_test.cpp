/*
 * Checks the printer layer from raw status bytes up to finished print jobs. The first tests run
 * tables through pure conversion functions; the later ones build ports with printerFromSetting and
 * drive status() and print() against temporary files, FIFOs, /dev/null and fake CUPS commands. The
 * setting's prefix picks the destination, and isPrinterReady judges the byte that status()
 * returns. The FIFO tests lean on the kernel's rules for opening pipes, and the CUPS tests change
 * PATH for the whole process, so their fixture has to put it back.
 */
#include "platform/printer.h"

#include <cstdlib>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "fixtures/temp_dir.h"
#include "platform/printer_status.h"

namespace palvio::platform {
namespace {

using testing::TempDir;

TEST(PrinterStatus, ParallelRegisterBecomesBiosStatus) {
  struct Case {
    int raw;
    std::uint8_t bios;
  };
  // All rows fit one rule: keep the top five bits, then flip 0x40 and 0x08. For 0xDF, masking with
  // 0xF8 gives 0xD8, and flipping 0x48 gives 0x90.
  const Case cases[] = {
      {0xD8, 0x90},  // not busy, acknowledged, selected, no error: ready
      {0x98, 0xD0},  // acknowledge line is ignored by the ready test
      {0xDF, 0x90},  // the low bits (IRQ, reserved) are dropped
      {0x58, 0x10},  // busy
      {0xF8, 0xB0},  // out of paper
      {0xD0, 0x98},  // error line active
      {0x00, 0x48},  // nothing connected
  };
  for (const Case& c : cases) {
    EXPECT_EQ(biosStatusFromParallel(c.raw), c.bios) << std::hex << c.raw;
  }
  // These outcomes fit a test for 0x80 set with 0x20 and 0x08 clear: 0x90 and 0xD0 pass, while
  // 0x10, 0xB0, 0x98 and 0x48 fail.
  EXPECT_TRUE(isPrinterReady(biosStatusFromParallel(0xD8)));
  EXPECT_TRUE(isPrinterReady(biosStatusFromParallel(0x98)));
  for (int raw : {0x58, 0xF8, 0xD0, 0x00})
    EXPECT_FALSE(isPrinterReady(biosStatusFromParallel(raw)));
}

TEST(PrinterStatus, UsbStatusByteBecomesBiosStatus) {
  struct Case {
    int raw;
    std::uint8_t bios;
    bool ready;
  };
  // There is no busy line here, so 0x80 is set in every result. 0xC7 masked with 0x38 leaves 0,
  // flipping the error bit gives 0x08, and adding 0x80 gives 0x88.
  const Case cases[] = {
      {0x18, 0x90, true},   // selected, no error
      {0x08, 0x80, true},   // not selected is not tested
      {0x10, 0x98, false},  // error
      {0x38, 0xB0, false},  // paper empty
      {0xC7, 0x88, false},  // unrelated bits are dropped, error stays
  };
  for (const Case& c : cases) {
    EXPECT_EQ(biosStatusFromUsb(c.raw), c.bios) << std::hex << c.raw;
    EXPECT_EQ(isPrinterReady(biosStatusFromUsb(c.raw)), c.ready) << std::hex << c.raw;
  }
}

TEST(PrinterStatus, LpstatOutputIsRead) {
  EXPECT_EQ(defaultQueueFromLpstat("system default destination: Ufficio\n"), "Ufficio");
  EXPECT_EQ(defaultQueueFromLpstat("system default destination: Ufficio/bozza \n"),
            "Ufficio/bozza");
  EXPECT_EQ(defaultQueueFromLpstat("no system default destination\n"), std::nullopt);
  EXPECT_EQ(defaultQueueFromLpstat(""), std::nullopt);

  struct Case {
    std::string_view output;
    bool enabled;
  };
  // The queue name has to match whole, and the state has to come from that queue's own entry: Sala
  // being enabled says nothing about Ufficio on the next line.
  const Case cases[] = {
      {"printer Ufficio is idle.  enabled since Mon 01 Jan 2024 10:00:00\n", true},
      {"printer Ufficio now printing Ufficio-12.  enabled since Mon 01 Jan 2024\n", true},
      {"printer Ufficio disabled since Mon 01 Jan 2024 -\n\tPaused\n", false},
      {"printer Ufficio2 is idle.  enabled since Mon 01 Jan 2024\n", false},  // another queue
      {"printer Sala is idle.  enabled since x\nprinter Ufficio disabled since x -\n", false},
      {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(queueEnabledInLpstat(c.output, "Ufficio"), c.enabled) << c.output;
}

TEST(PrinterStatus, PrintoutForCupsIsUtf8WithControlBytesKept) {
  EXPECT_EQ(printoutAsUtf8("Citt\x85 \x82\r\n"), "Città é\r\n");
  EXPECT_EQ(printoutAsUtf8("\xC9\xCD\xBB\x0C"), "╔═╗\x0C");
  // The explicit length of 4 carries the NUL through; read as a C string, the text would end after
  // "@".
  EXPECT_EQ(printoutAsUtf8(std::string_view("\x1B@\x00x", 4)), std::string("\x1B@\x00x", 4));
  EXPECT_EQ(printoutAsUtf8(""), "");
}

TEST(FilePrinter, AppendsEachPrintoutByteForByte) {
  TempDir dir;
  const std::string setting = "file:" + dir.file("stampa.prn");
  const auto printer = printerFromSetting(setting.c_str());
  EXPECT_TRUE(isPrinterReady(printer->status()));
  // Ten characters of text, CR LF and three raw bytes make 15; the length keeps the NUL and what
  // follows it.
  const std::string first("  TURNO  1\r\n\x00\xC9\xFF", 15);
  ASSERT_TRUE(printer->print(first));
  ASSERT_TRUE(printer->print("\r\nfine\r\n"));
  EXPECT_EQ(dir.read("stampa.prn"), first + "\r\nfine\r\n");
}

TEST(Printers, DestinationsThatCannotPrintAreNeverReady) {
  TempDir dir;
  const std::string missingDirectory = "file:" + dir.file("no/such/dir.prn");
  // Nothing creates lp9, so the device form has to fail on a missing path, where the file form
  // would create the file.
  const std::string missingDevice = "device:" + dir.file("lp9");
  for (const std::string& setting :
       {std::string("none"), std::string("file:"), std::string("device:"), std::string("lpt1"),
        std::string("NONE"), missingDirectory, missingDevice}) {
    const auto printer = printerFromSetting(setting.c_str());
    EXPECT_FALSE(isPrinterReady(printer->status())) << setting;
    EXPECT_FALSE(printer->print("x\r\n")) << setting;
  }
}

// A FIFO under either destination that writes through a descriptor.
class FifoPrinter : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { ASSERT_EQ(::mkfifo(fifo_.c_str(), 0644), 0); }
  std::unique_ptr<PrinterPort> printer() const {
    return printerFromSetting((std::string(GetParam()) + fifo_).c_str());
  }

  // Must stay declared before fifo_, whose initializer calls dir_.file().
  TempDir dir_;
  std::string fifo_ = dir_.file("stampante");
};

// Without a reader nothing would ever take the printout: not ready at once, never a wait.
TEST_P(FifoPrinter, WithoutAReaderIsNotReadyAtOnce) {
  const auto port = printer();
  // Only the error bit is set; with 0x80 clear as well, the port also reads as busy.
  EXPECT_EQ(port->status(), 0x08);
  EXPECT_FALSE(port->print("  TURNO  1\r\n"));
}

// The reader sees one writer from the readiness test to the printout's end, so it reads the
// whole printout rather than an end of input at the test.
TEST_P(FifoPrinter, TheReaderGetsThePrintoutThatFollowsTheTest) {
  // Runs on its own thread because a blocking open of a FIFO for reading waits for a writer, which
  // the port below provides.
  std::future<std::string> read = std::async(std::launch::async, [this] {
    const int fd = ::open(fifo_.c_str(), O_RDONLY);
    std::string bytes;
    char buffer[256];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, std::size_t(n));
    ::close(fd);
    return bytes;
  });
  const auto port = printer();
  // The reader's open waits for a writer: the test is asked until the reader is there.
  while (!isPrinterReady(port->status())) ::usleep(1000);
  ASSERT_TRUE(port->print("  TURNO  1\r\n\x0C"));
  // get() returns once the reader sees end of input, which needs every writer closed. The port is
  // still alive here, so print() itself has to close its descriptor or this waits forever.
  EXPECT_EQ(read.get(), "  TURNO  1\r\n\x0C");
}

TEST_P(FifoPrinter, AFullPipeIsNotReady) {
  const int reader = ::open(fifo_.c_str(), O_RDONLY | O_NONBLOCK);
  // The reader has to be open first: a non-blocking open for writing fails on a FIFO that has no
  // reader.
  const int writer = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_GE(writer, 0);
  const std::vector<char> block(4096, 'x');
  // The writer does not block, so the first write that finds no room returns -1 and ends the loop
  // with the pipe full.
  while (::write(writer, block.data(), block.size()) > 0) {
  }
  EXPECT_EQ(printer()->status(), 0x08);
  ::close(writer);
  ::close(reader);
}

// A reader that goes before the printout: the printout fails, the program goes on (no
// SIGPIPE is left to end it, and SIGPIPE's mask is as it was).
TEST_P(FifoPrinter, AReaderGoneFailsThePrintoutWithoutSigpipe) {
  const int reader = ::open(fifo_.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const auto port = printer();
  // Readiness is established while the reader exists, so the failure below comes from the reader
  // leaving between the two calls.
  ASSERT_TRUE(isPrinterReady(port->status()));
  ::close(reader);
  EXPECT_FALSE(port->print("  TURNO  1\r\n"));
  // A SIGPIPE that was blocked during the write and not consumed would still be pending here, and
  // would strike once unblocked.
  sigset_t pending, mask;
  ASSERT_EQ(sigpending(&pending), 0);
  EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
  // With a null new set, the call changes nothing and just reports the current mask.
  ASSERT_EQ(pthread_sigmask(SIG_SETMASK, nullptr, &mask), 0);
  EXPECT_EQ(sigismember(&mask, SIGPIPE), 0);
}

INSTANTIATE_TEST_SUITE_P(FileAndDevice, FifoPrinter, ::testing::Values("file:", "device:"));

TEST(DevicePrinter, DeviceWithoutStatusIsReadyWhenItOpens) {
  const auto printer = printerFromSetting("device:/dev/null");
  EXPECT_EQ(printer->status(), 0x90);
  EXPECT_TRUE(printer->print("  TURNO  1\r\n"));
}

// Fake lpstat and lp on PATH: they show what the program ran and fed them.
class CupsPrinter : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("PATH");
    // Keeps an unset PATH apart from an empty one, so TearDown can restore either exactly.
    oldPath_ = path != nullptr ? std::optional<std::string>(path) : std::nullopt;
    // Refuses to answer unless LC_ALL is C, since the parsed phrases are English. The default
    // queue comes from a file that a test may write later.
    script("lpstat",
           "[ \"$LC_ALL\" = C ] || exit 3\n"
           "case \"$1\" in\n"
           "  -d) [ -f \"$here/default\" ] && cat \"$here/default\"; exit 0;;\n"
           "  -p) case \"$2\" in\n"
           "        Spenta) echo \"printer $2 disabled since Mon -\";;\n"
           "        Sconosciuta) exit 1;;\n"
           "        *) echo \"printer $2 is idle.  enabled since Mon\";;\n"
           "      esac;;\n"
           "esac\n");
    // Records one argument per line and the job's bytes, then reports failure for the queue Rotta
    // through its exit status.
    script("lp",
           "printf '%s\\n' \"$@\" > \"$here/lp.args\"\n"
           "cat > \"$here/lp.out\"\n"
           "[ \"$2\" != Rotta ]\n");
    ::setenv("PATH", (dir_.path() + ":/usr/bin:/bin").c_str(), 1);
  }
  void TearDown() override {
    if (oldPath_) {
      ::setenv("PATH", oldPath_->c_str(), 1);
    } else {
      ::unsetenv("PATH");
    }
  }
  void script(const std::string& name, const std::string& body) {
    dir_.write(name, "#!/bin/sh\nhere=$(dirname \"$0\")\n" + body);
    std::filesystem::permissions(dir_.file(name), std::filesystem::perms::owner_all);
  }

  TempDir dir_;
  std::optional<std::string> oldPath_;
};

TEST_F(CupsPrinter, NamedQueueGetsOneJobInUtf8WithTheQueueAsOneArgument) {
  // The second name holds a semicolon, spaces and a command substitution, which a shell would
  // split or run; lp.args has to show it intact on one line.
  for (const std::string queue : {"Ufficio", "a;b $(c) d"}) {
    const std::string setting = "lp:" + queue;
    const auto printer = printerFromSetting(setting.c_str());
    EXPECT_EQ(printer->status(), 0x90) << queue;
    ASSERT_TRUE(printer->print("Citt\x85\r\n\xC4\xC4\r\n")) << queue;
    EXPECT_EQ(dir_.read("lp.args"), "-d\n" + queue + "\n");
    EXPECT_EQ(dir_.read("lp.out"), "Città\r\n──\r\n");
  }
}

TEST_F(CupsPrinter, QueueThatIsDisabledMissingOrFailingIsNotReady) {
  EXPECT_FALSE(isPrinterReady(printerFromSetting("lp:Spenta")->status()));
  EXPECT_FALSE(isPrinterReady(printerFromSetting("lp:Sconosciuta")->status()));
  // The fake lpstat calls Rotta idle and enabled, so this failure can come only from lp's exit
  // status.
  EXPECT_FALSE(printerFromSetting("lp:Rotta")->print("x\r\n"));
}

TEST_F(CupsPrinter, DefaultQueueIsTheOneLpstatNames) {
  // One port serves the whole sequence: the default queue appears after it was made, so it must be
  // looked up again on later calls.
  const auto printer = printerFromSetting("lp");
  EXPECT_FALSE(isPrinterReady(printer->status()));  // no default yet
  EXPECT_FALSE(printer->print("x"));
  dir_.write("default", "system default destination: Sala/bozza\n");
  EXPECT_TRUE(isPrinterReady(printer->status()));
  ASSERT_TRUE(printer->print("x"));
  EXPECT_EQ(dir_.read("lp.args"), "-d\nSala/bozza\n");
  // Without a setting, the default queue is expected just where /dev/lp0 is absent; elsewhere the
  // outcome is left unchecked.
  if (!std::filesystem::exists("/dev/lp0")) {
    EXPECT_TRUE(isPrinterReady(printerFromSetting(nullptr)->status()));
    EXPECT_TRUE(isPrinterReady(printerFromSetting("")->status()));
  }
}

TEST_F(CupsPrinter, NoCupsProgramsMeansNoPrinter) {
  ::setenv("PATH", dir_.file("empty").c_str(), 1);
  // PATH now names a directory that was never created, so neither lpstat nor lp can be found.
  EXPECT_FALSE(isPrinterReady(printerFromSetting("lp:Ufficio")->status()));
  EXPECT_FALSE(printerFromSetting("lp:Ufficio")->print("x"));
  if (!std::filesystem::exists("/dev/lp0")) {
    EXPECT_FALSE(isPrinterReady(printerFromSetting(nullptr)->status()));
  }
}

}  // namespace
}  // namespace palvio::platform
