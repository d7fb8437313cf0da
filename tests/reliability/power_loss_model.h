// A model of what a power cut leaves of the tournament directory, fed with the file-system
// calls the file layer made (as a CallRecorder saw them): a file's data survives only once
// it was synced, and of the changes to the directory's names only those before the last
// directory sync survive, with any ordered prefix of the ones after it.
//
// The model knows the layer's ways: the calls on a replacement's temporary file, and the
// directory sync after it, carry the name of the file being replaced, so the temporary file
// of `name` is the one created (or linked) under that name and not yet renamed. A file's
// contents are told by where they come from: the file as it was before, or as the clean run
// left it; a hard link shares the contents of the file it links to.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/file_faults.h"
#include "platform/files.h"

namespace palvio::reliability {

class PowerLossModel {
 public:
  // `before` and `after` are the directory before the operation and after a clean run of it;
  // `linkSources` names, for each file made as a hard link, the file it links to.
  PowerLossModel(const std::map<std::string, std::string>& before,
                 std::map<std::string, std::string> after,
                 std::map<std::string, std::string> linkSources = {})
      : after_(std::move(after)), linkSources_(std::move(linkSources)) {
    for (const auto& [name, bytes] : before) {
      names_[name] = durableNames_[name] = newFile(bytes, /*durable=*/true);
    }
  }

  // One call the layer made; calls that were made to fail changed nothing.
  void apply(const palvio::testing::RecordedCall& recorded) {
    if (recorded.error != 0) return;
    const std::string& name = recorded.path;
    switch (recorded.call) {
      case platform::FileCall::kCreate:
        temporary_[name] = newFile(afterBytes(name), /*durable=*/false);
        break;
      case platform::FileCall::kLink:
        temporary_[name] = names_.at(linkSources_.at(name));
        break;
      case platform::FileCall::kWrite:
        files_[fileOf(name)].durable = false;
        break;
      case platform::FileCall::kFsync:
        files_[fileOf(name)].durable = true;
        break;
      case platform::FileCall::kRename:
        names_[name] = temporary_.at(name);
        temporary_.erase(name);
        pending_.push_back({name, names_[name]});
        break;
      case platform::FileCall::kRemove:
        // A temporary file taken away after a failure leaves the names as they were.
        if (temporary_.erase(name) == 0) {
          names_.erase(name);
          pending_.push_back({name, std::nullopt});
        }
        break;
      case platform::FileCall::kFsyncDir:
        durableNames_ = names_;
        pending_.clear();
        break;
      case platform::FileCall::kOpenAppend:
      case platform::FileCall::kTruncate:
        unmodelled_ = true;  // appends change a file in place: not part of this model
        break;
      case platform::FileCall::kOpenRead:
      case platform::FileCall::kRead:
      case platform::FileCall::kClose:
      case platform::FileCall::kStat:
      case platform::FileCall::kLookup:
      case platform::FileCall::kList:
      case platform::FileCall::kChmod:  // on a temporary file, before its data is synced
        break;
    }
  }

  struct Outcome {
    std::map<std::string, std::string> files;  // what a restart finds, name by name
    std::string torn;  // a name whose data had not reached the disk; empty when none
  };

  // Every directory a power cut at this moment may leave.
  std::vector<Outcome> powerCutOutcomes() const {
    std::vector<Outcome> outcomes;
    std::map<std::string, int> names = durableNames_;
    for (std::size_t survived = 0;; ++survived) {
      Outcome outcome;
      for (const auto& [name, file] : names) {
        outcome.files[name] = files_[static_cast<std::size_t>(file)].bytes;
        if (!files_[static_cast<std::size_t>(file)].durable && outcome.torn.empty())
          outcome.torn = name;
      }
      outcomes.push_back(std::move(outcome));
      if (survived == pending_.size()) break;
      const auto& [name, file] = pending_[survived];
      if (file)
        names[name] = *file;
      else
        names.erase(name);
    }
    return outcomes;
  }

  // True when nothing done so far can still be taken back by a power cut.
  bool everythingDurable() const {
    if (!pending_.empty()) return false;
    for (const auto& [name, file] : names_)
      if (!files_[static_cast<std::size_t>(file)].durable) return false;
    return true;
  }
  bool unmodelled() const { return unmodelled_; }

 private:
  struct File {
    std::string bytes;
    bool durable;
  };
  struct NameChange {
    std::string name;
    std::optional<int> file;  // none: the name was deleted
  };

  int newFile(std::string bytes, bool durable) {
    files_.push_back({std::move(bytes), durable});
    return static_cast<int>(files_.size()) - 1;
  }
  std::string afterBytes(const std::string& name) const {
    const auto found = after_.find(name);
    return found == after_.end() ? std::string() : found->second;
  }
  // The file a write or sync on `name` reaches: its temporary file while there is one.
  std::size_t fileOf(const std::string& name) const {
    const auto found = temporary_.find(name);
    return static_cast<std::size_t>(found != temporary_.end() ? found->second : names_.at(name));
  }

  std::map<std::string, std::string> after_;
  std::map<std::string, std::string> linkSources_;
  std::vector<File> files_;
  std::map<std::string, int> names_;         // the directory as the running system sees it
  std::map<std::string, int> durableNames_;  // the directory as of its last sync
  std::map<std::string, int> temporary_;     // name -> its replacement, not yet renamed
  std::vector<NameChange> pending_;          // name changes since the last directory sync
  bool unmodelled_ = false;
};

}  // namespace palvio::reliability
