// The cursor of a list taller than its window: a first row shown and a row of the cursor,
// moved one line at a time, scrolling at the window's edges.
#pragma once

namespace palvio::screens {

struct ListSelection {
  int top = 0;  // line on the first row
  int cur = 0;  // row of the cursor, 0 .. rows - 1
  int line() const { return top + cur; }

  void down(int lines, int rows) {
    if (line() >= lines - 1) return;
    if (cur < rows - 1)
      ++cur;
    else
      ++top;
  }
  void up() {
    if (line() <= 0) return;
    if (cur > 0)
      --cur;
    else
      --top;
  }
  // After the list lost lines: the cursor back on the last one when it stood past it.
  void keepWithin(int lines) {
    while (line() > 0 && line() >= lines) up();
  }
};

}  // namespace palvio::screens
