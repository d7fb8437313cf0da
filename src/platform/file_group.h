// A save that changes several files together, with one commit point: the last step.
//
// Each step replaces one file whole and atomically (DataDir), from bytes or from a ByteSource,
// or makes it a copy of another file; each names the DataDir it works in, since a file that
// describes another may live beside a link's target. Before the first write the old contents
// of every file but the last are captured: held in memory, or for a file larger than its step
// allows set aside under a second name (a hard link where the file system has them). A file
// that is there and can be neither read nor set aside stops the save before anything is
// written, since it could not be put back.
//
// Every step's new file is written first, and then each is put in place in turn, a rename
// made durable before the next one (DataDir::Replacement): the disk writes the new files
// together, and a failure to write one leaves every file as it was.
//
// The commit point is the last step's replacement. Until it stands, a failure puts the files
// already written back in reverse order (a file that was not there is removed again) and the
// save fails: the files are the old ones, as far as the disk allows. Once it stands the save
// is done and nothing is undone; the files set aside are then deleted, and whether the disk
// made the changes durable is each DataDir's changesDurable() to tell.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/files.h"

namespace palvio::platform {

class FileGroup {
 public:
  // The steps in the order they are written; the one added last is the commit point. The
  // names, bytes and DataDirs must outlive save().
  FileGroup& replace(DataDir& files, std::string_view name, std::string_view bytes);
  FileGroup& replace(DataDir& files, std::string_view name, ByteSource bytes);
  // `to` becomes a copy of `from` (DataDir::copyFile).
  FileGroup& copy(DataDir& files, std::string_view from, std::string_view to);
  // The old contents of the step added last are held only up to `heldBytes`; a larger file
  // is set aside as `asideName`, so that it is not held a second time in memory.
  FileGroup& setAsideAbove(std::size_t heldBytes, std::string_view asideName);

  // How the save ended: done, or the step (counted from 0 in the order added) whose old
  // contents could not be captured or whose write failed. The failure has been put to the
  // disk-error prompt already.
  struct Outcome {
    std::optional<std::size_t> failedStep;
    explicit operator bool() const { return !failedStep; }
  };
  [[nodiscard]] Outcome save();

 private:
  struct CopyFrom {
    std::string_view from;
  };
  struct Step {
    DataDir* files;
    std::string_view name;
    std::variant<std::string_view, ByteSource, CopyFrom> contents;
    std::size_t heldBytes = kMaxTextFileBytes;
    std::string_view asideName = {};  // empty: the old contents are held or the save stops
  };
  // A file as it was before the save: not there, its bytes, or a second name for them.
  struct OldFile {
    enum class Kind { kMissing, kHeld, kSetAside } kind = Kind::kMissing;
    std::string bytes;
  };

  static std::optional<OldFile> capture(const Step& step);
  static DataDir::Replacement begin(const Step& step);
  static void putBack(const Step& step, const OldFile& old);
  static void dropAside(const Step& step, const OldFile& old);

  std::vector<Step> steps_;
};

}  // namespace palvio::platform
