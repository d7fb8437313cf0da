/*
 * Saves the cells under a fixed box, draws the box over them, waits for an accepted letter and
 * puts the cells back before answering. The installed handler runs this for each disk error the
 * file layer reports, and calls the exit action only once the box is gone. Drawing goes through
 * setCell alone, which is how the interrupted screen's cursor and colours stay untouched.
 */
#include "console/disk_error_prompt.h"

#include <string>
#include <string_view>
#include <utility>

namespace palvio::console {

namespace {

using platform::Cell;
using platform::DiskAnswer;
using platform::DiskErrorKind;

constexpr int kLeft = 28;
constexpr int kTop = 9;
constexpr int kRight = 53;
constexpr int kBottom = 17;
// 53 - 28 - 1 = 24 columns between the two side borders.
constexpr int kInnerWidth = kRight - kLeft - 1;
// The border is at column 28 and the leading blank of an option row at 29, so its first letter
// falls on 30.
constexpr int kLetterColumn = 30;
constexpr std::uint8_t kBoxAttr = platform::kLightGray;
constexpr std::uint8_t kLetterAttr = platform::kWhite;

constexpr char kSingleLine = '\xc4';
constexpr char kDoubleVertical = '\xba';

std::string_view kindText(DiskErrorKind kind) {
  switch (kind) {
    case DiskErrorKind::kWriteProtected:
      return "Disk is write protected.";
    case DiskErrorKind::kDriveNotReady:
      return "Disk drive is not ready.";
    default:
      return "Disk error.";
  }
}

std::string edgeRow(char leftCorner, char rightCorner) {
  return leftCorner + std::string(kInnerWidth, kSingleLine) + rightCorner;
}

// Pads or cuts to exactly 24 characters, so the right border always lands on column 53. The two
// longest messages, write protected and not ready, are 24 characters already; a longer text would
// lose its end.
std::string textRow(std::string_view text) {
  std::string inner(text);
  inner.resize(kInnerWidth, ' ');
  return kDoubleVertical + inner + kDoubleVertical;
}

void writeRow(platform::Screen& screen, int row, std::string_view bytes) {
  int column = kLeft;
  // Frame bytes such as C4h are negative where char is signed; the cast keeps them as the cell
  // codes 0-255.
  for (char ch : bytes)
    screen.setCell(column++, row, Cell{static_cast<std::uint8_t>(ch), kBoxAttr});
}

void writeLetter(platform::Screen& screen, int row, char letter) {
  screen.setCell(kLetterColumn, row, Cell{static_cast<std::uint8_t>(letter), kLetterAttr});
}

void drawBox(platform::Screen& screen, DiskErrorKind kind, bool offerCancel) {
  // The rows are written as literals and must stay within kTop to kBottom, the area
  // diskErrorPrompt saves. A row drawn outside it would remain on the screen.
  writeRow(screen, 9, edgeRow('\xd6', '\xb7'));
  writeRow(screen, 10, textRow("Error!"));
  writeRow(screen, 11, textRow(""));
  writeRow(screen, 12, textRow(kindText(kind)));
  writeRow(screen, 13, textRow(""));
  writeRow(screen, 14, textRow(" Try again"));
  // The highlight must follow its row, since writeRow sets every cell of the row to the plain
  // attribute.
  writeLetter(screen, 14, 'T');
  writeRow(screen, 15, textRow(" Exit this program"));
  writeLetter(screen, 15, 'E');
  if (offerCancel) {
    writeRow(screen, 16, textRow(" Cancel this operation"));
    writeLetter(screen, 16, 'C');
  } else {
    writeRow(screen, 16, textRow(""));
  }
  writeRow(screen, 17, edgeRow('\xd3', '\xbd'));
}

// An extended key never answers, even when its scan code is a letter's code.
DiskAnswer readAnswer(platform::Terminal& terminal, bool offerCancel) {
  for (;;) {
    const platform::Key key = terminal.readKey();
    if (key.extended) continue;
    switch (upcaseKey(key.code)) {
      case 'T':
        return DiskAnswer::kRetry;
      case 'E':
        return DiskAnswer::kAbort;
      case 'C':
        // Without Cancel on offer, C falls through to the loop and is ignored like any other key.
        if (offerCancel) return DiskAnswer::kFail;
        break;
      default:
        break;
    }
  }
}

}  // namespace

DiskAnswer diskErrorPrompt(Console& console, DiskErrorKind kind, bool offerCancel) {
  platform::Screen& screen = console.screen;
  const std::vector<Cell> saved = screen.saveRect(kLeft, kTop, kRight, kBottom);
  drawBox(screen, kind, offerCancel);
  const DiskAnswer answer = readAnswer(console.terminal, offerCancel);
  screen.restoreRect(kLeft, kTop, kRight, kBottom, saved);
  return answer;
}

void installDiskErrorPrompt(Console& console, platform::DataDir& files,
                            std::function<void()> onExit) {
  // The handler keeps a reference to the console, so it must be removed or replaced before the
  // console is destroyed.
  files.setDiskErrorHandler([&console, onExit = std::move(onExit)](DiskErrorKind kind) {
    const DiskAnswer answer = diskErrorPrompt(console, kind);
    if (answer == DiskAnswer::kAbort) onExit();
    return answer;
  });
}

void removeDiskErrorPrompt(platform::DataDir& files) {
  files.clearDiskErrorHandler();
}

}  // namespace palvio::console
