#include "platform/file_group.h"

#include <tuple>
#include <utility>

namespace palvio::platform {

FileGroup& FileGroup::replace(DataDir& files, std::string_view name, std::string_view bytes) {
  steps_.push_back({.files = &files, .name = name, .contents = bytes});
  return *this;
}

FileGroup& FileGroup::replace(DataDir& files, std::string_view name, ByteSource bytes) {
  steps_.push_back({.files = &files, .name = name, .contents = std::move(bytes)});
  return *this;
}

FileGroup& FileGroup::copy(DataDir& files, std::string_view from, std::string_view to) {
  steps_.push_back({.files = &files, .name = to, .contents = CopyFrom{from}});
  return *this;
}

FileGroup& FileGroup::setAsideAbove(std::size_t heldBytes, std::string_view asideName) {
  steps_.back().heldBytes = heldBytes;
  steps_.back().asideName = asideName;
  return *this;
}

std::optional<FileGroup::OldFile> FileGroup::capture(const Step& step) {
  ReadResult read = step.files->readFile(step.name, step.heldBytes);
  if (read) return OldFile{OldFile::Kind::kHeld, std::move(*read)};
  if (read.missing()) return OldFile{};
  if (!step.asideName.empty() && step.files->copyFile(step.name, step.asideName))
    return OldFile{OldFile::Kind::kSetAside, {}};
  return std::nullopt;
}

DataDir::Replacement FileGroup::begin(const Step& step) {
  DataDir& files = *step.files;
  if (const auto* bytes = std::get_if<std::string_view>(&step.contents))
    return files.beginReplacement(step.name, *bytes);
  if (const auto* source = std::get_if<ByteSource>(&step.contents))
    return files.beginReplacement(step.name, *source);
  return files.beginCopy(std::get<CopyFrom>(step.contents).from, step.name);
}

// Only after a failure that is being reported already: one that cannot be put back adds
// nothing to it, and a file set aside that cannot be copied back stays under its second name.
void FileGroup::putBack(const Step& step, const OldFile& old) {
  DataDir& files = *step.files;
  switch (old.kind) {
    case OldFile::Kind::kHeld:
      std::ignore = files.replaceFile(step.name, old.bytes);
      break;
    case OldFile::Kind::kSetAside:
      if (files.copyFile(step.asideName, step.name)) dropAside(step, old);
      break;
    case OldFile::Kind::kMissing:
      std::ignore = files.removeFile(step.name);
      break;
  }
}

void FileGroup::dropAside(const Step& step, const OldFile& old) {
  if (old.kind == OldFile::Kind::kSetAside) std::ignore = step.files->removeFile(step.asideName);
}

FileGroup::Outcome FileGroup::save() {
  if (steps_.empty()) return {};
  const std::size_t commit = steps_.size() - 1;
  std::vector<OldFile> old;
  old.reserve(commit);
  const auto dropAsideFrom = [&](std::size_t first) {
    for (std::size_t i = first; i < old.size(); ++i) dropAside(steps_[i], old[i]);
  };
  for (std::size_t i = 0; i < commit; ++i) {
    std::optional<OldFile> captured = capture(steps_[i]);
    if (!captured) {
      dropAsideFrom(0);
      return {i};
    }
    old.push_back(std::move(*captured));
  }
  // Every new file is written before the first is put in place, so that the disk writes them
  // all at once; each rename still waits for the one before it to be durable.
  std::vector<DataDir::Replacement> begun;
  begun.reserve(steps_.size());
  const auto discardFrom = [&](std::size_t first) {
    for (std::size_t j = first; j < begun.size(); ++j) steps_[j].files->discard(begun[j]);
  };
  for (std::size_t i = 0; i <= commit; ++i) {
    begun.push_back(begin(steps_[i]));
    if (!begun.back().failed()) continue;
    // Nothing is in place yet: the files are the old ones.
    discardFrom(0);
    dropAsideFrom(0);
    return {i};
  }
  for (std::size_t i = 0; i <= commit; ++i) {
    if (steps_[i].files->finish(begun[i])) continue;
    // The failed step left its own file as it was.
    discardFrom(i + 1);
    dropAsideFrom(i);
    for (std::size_t j = i; j-- > 0;) putBack(steps_[j], old[j]);
    return {i};
  }
  dropAsideFrom(0);
  return {};
}

}  // namespace palvio::platform
