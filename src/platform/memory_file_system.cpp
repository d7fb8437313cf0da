/*
 * Keeps files and directories in memory behind calls shaped like the POSIX ones, returning -1 with
 * errno set on failure. A path maps to a shared node holding bytes and mode, and an open
 * descriptor holds the same node with its own offset. Renaming, linking or removing therefore
 * changes only the path table, while descriptors already open go on using their node. Directories
 * are a separate set of paths, and a descriptor opened on one has a null node, which the
 * descriptor calls use to tell it from a file.
 */
#include "platform/memory_file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>

namespace palvio::platform {

namespace {

// Text before the last slash: "/a/b" gives "/a", while "/a" gives the empty string, which
// isDirectory accepts, so entries can be made directly under the root.
std::string parentOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

long fail(int error) {
  errno = error;
  return -1;
}

}  // namespace

// Registers each ancestor as well, since creating an entry requires its parent to exist: "/a/b/c"
// inserts "/a", "/a/b" and then "/a/b/c". The search starts at 1 to step over the leading slash.
MemoryFileSystem::MemoryFileSystem(const std::string& directory) {
  for (std::size_t slash = directory.find('/', 1); slash != std::string::npos;
       slash = directory.find('/', slash + 1))
    directories_.insert(directory.substr(0, slash));
  directories_.insert(directory);
}

void MemoryFileSystem::putFile(const std::string& path, std::string_view bytes) {
  // A new node replaces the old one rather than changing its bytes, so descriptors and hard links
  // to the earlier node keep the earlier contents. The parent directory is not checked here.
  files_[path] = std::make_shared<Node>(Node{std::string(bytes)});
}

std::map<std::string, std::string> MemoryFileSystem::filesIn(const std::string& directory) const {
  std::map<std::string, std::string> found;
  for (const auto& [path, node] : files_) {
    // Direct children only, keyed by bare name: for "/a", the file "/a/x" is found as "x" and
    // "/a/b/y" is passed over.
    if (parentOf(path) == directory) found.emplace(path.substr(directory.size() + 1), node->bytes);
  }
  return found;
}

bool MemoryFileSystem::isDirectory(const std::string& path) const {
  return path.empty() || path == "/" || directories_.contains(path);
}

bool MemoryFileSystem::parentIsDirectory(const std::string& path) const {
  return isDirectory(parentOf(path));
}

MemoryFileSystem::OpenFile* MemoryFileSystem::openFile(int fd) {
  const auto found = open_.find(fd);
  return found == open_.end() ? nullptr : &found->second;
}

// Directories open for reading only, and leave the node null. An existing file keeps its bytes and
// starts at offset 0; a missing one is created only with O_CREAT and under an existing parent.
long MemoryFileSystem::open(const std::string& path, int flags) {
  const bool writing = (flags & O_WRONLY) != 0;
  OpenFile opened{nullptr, 0, (flags & O_APPEND) != 0, writing};
  if (isDirectory(path)) {
    if (writing || (flags & O_EXCL) != 0) return fail((flags & O_EXCL) != 0 ? EEXIST : EISDIR);
  } else if (const auto found = files_.find(path); found != files_.end()) {
    if ((flags & O_CREAT) != 0 && (flags & O_EXCL) != 0) return fail(EEXIST);
    opened.node = found->second;
  } else {
    if ((flags & O_CREAT) == 0 || !parentIsDirectory(path)) return fail(ENOENT);
    opened.node = files_[path] = std::make_shared<Node>();
  }
  const int fd = nextDescriptor_++;
  open_.emplace(fd, std::move(opened));
  return fd;
}

long MemoryFileSystem::write(int fd, const char* data, std::size_t size) {
  OpenFile* file = openFile(fd);
  // A writable descriptor has a node, because open refuses directories for writing; that is why
  // the node is used below without a null test.
  if (file == nullptr || !file->writable) return fail(EBADF);
  std::string& bytes = file->node->bytes;
  // The end is looked up at every write, so appends land after bytes added through another
  // descriptor in the meantime.
  if (file->append) file->offset = bytes.size();
  // Fills a gap with zero bytes. After writing 10 bytes and truncating to 4, a write of 3 starts
  // at offset 10: the size becomes 13 and bytes 4 to 9 are zero.
  if (bytes.size() < file->offset + size) bytes.resize(file->offset + size);
  std::memcpy(bytes.data() + file->offset, data, size);
  file->offset += size;
  return static_cast<long>(size);
}

long MemoryFileSystem::read(int fd, char* buffer, std::size_t size) {
  OpenFile* file = openFile(fd);
  if (file == nullptr || file->writable) return fail(EBADF);
  if (file->node == nullptr) return fail(EISDIR);
  const std::string& bytes = file->node->bytes;
  // Short at the end of the file and 0 beyond it: with 10 bytes and offset 8, a request for 4 gets
  // 2.
  const std::size_t got =
      file->offset < bytes.size() ? std::min(size, bytes.size() - file->offset) : 0;
  std::memcpy(buffer, bytes.data() + file->offset, got);
  file->offset += got;
  return static_cast<long>(got);
}

long MemoryFileSystem::sync(int fd) {
  return openFile(fd) == nullptr ? fail(EBADF) : 0;
}

long MemoryFileSystem::close(int fd) {
  return open_.erase(fd) == 0 ? fail(EBADF) : 0;
}

long MemoryFileSystem::syncDirectory(const std::string& directory) {
  return isDirectory(directory) ? 0 : fail(ENOENT);
}

// Moves the node to the new name, replacing a file already there; descriptors open on the replaced
// file keep its old node. Directories are not moved: a source directory gives EXDEV.
long MemoryFileSystem::rename(const std::string& from, const std::string& to) {
  const auto source = files_.find(from);
  if (source == files_.end()) return fail(isDirectory(from) ? EXDEV : ENOENT);
  if (isDirectory(to)) return fail(EISDIR);
  if (!parentIsDirectory(to)) return fail(ENOENT);
  // Two names of one file: the system leaves both.
  if (const auto target = files_.find(to);
      target != files_.end() && target->second == source->second)
    return 0;
  // Taken before the erase, which invalidates the iterator and drops the table's own reference to
  // the node.
  std::shared_ptr<Node> node = source->second;
  files_.erase(source);
  files_[to] = std::move(node);
  return 0;
}

// Files only: the layer never swaps a folder.
long MemoryFileSystem::exchange(const std::string& a, const std::string& b) {
  const auto first = files_.find(a);
  const auto second = files_.find(b);
  if (first == files_.end() || second == files_.end())
    return fail(isDirectory(a) || isDirectory(b) ? EINVAL : ENOENT);
  // Only the nodes change places, so open descriptors stay with the contents they were opened on,
  // now under the other name.
  std::swap(first->second, second->second);
  return 0;
}

// Opens or creates the file for writing with its existing bytes kept, and reports its status. An
// open descriptor counts as a use of the node just as a second name does, so a file still open is
// refused with EINVAL too.
long MemoryFileSystem::openSpare(const std::string& path, FileStatus& status) {
  if (isDirectory(path)) return fail(EISDIR);
  // A hard link shares the node.
  if (const auto found = files_.find(path); found != files_.end() && found->second.use_count() != 1)
    return fail(EINVAL);
  const long fd = open(path, O_WRONLY | O_CREAT);
  return fd < 0 || this->status(static_cast<int>(fd), status) == 0 ? fd : -1;
}

long MemoryFileSystem::remove(const std::string& path) {
  if (isDirectory(path)) return fail(EISDIR);
  // Drops the name only; the bytes last until the last hard link and descriptor let go of the
  // node.
  return files_.erase(path) == 0 ? fail(ENOENT) : 0;
}

long MemoryFileSystem::link(const std::string& from, const std::string& to) {
  const auto source = files_.find(from);
  if (source == files_.end()) return fail(isDirectory(from) ? EPERM : ENOENT);
  if (files_.contains(to) || isDirectory(to)) return fail(EEXIST);
  if (!parentIsDirectory(to)) return fail(ENOENT);
  // Both names now share one node, so writes, truncation and mode changes through either show
  // under both.
  files_[to] = source->second;
  return 0;
}

long MemoryFileSystem::makeDirectory(const std::string& path) {
  if (files_.contains(path) || isDirectory(path)) return fail(EEXIST);
  if (!parentIsDirectory(path)) return fail(ENOENT);
  directories_.insert(path);
  return 0;
}

long MemoryFileSystem::status(int fd, FileStatus& status) {
  const OpenFile* file = openFile(fd);
  if (file == nullptr) return fail(EBADF);
  // Reset only once the descriptor is known, so after EBADF the caller's struct is unchanged; the
  // overload taking a path resets it first, even when it fails.
  status = FileStatus{};
  status.directory = file->node == nullptr;
  status.regular = !status.directory;
  if (file->node != nullptr) {
    status.size = static_cast<std::int64_t>(file->node->bytes.size());
    status.mode = file->node->mode;
  }
  return 0;
}

long MemoryFileSystem::status(const std::string& path, FileStatus& status) {
  status = FileStatus{};
  if (isDirectory(path)) {
    status.directory = true;
    return 0;
  }
  const auto found = files_.find(path);
  if (found == files_.end()) return fail(ENOENT);
  status.regular = true;
  status.size = static_cast<std::int64_t>(found->second->bytes.size());
  status.mode = found->second->mode;
  return 0;
}

long MemoryFileSystem::entryStatus(const std::string& path, bool& symbolicLink) {
  symbolicLink = false;
  return isDirectory(path) || files_.contains(path) ? 0 : fail(ENOENT);
}

// Copies the mode alone. It is stored in the node, so every hard link to the file shows it.
long MemoryFileSystem::keepModeAndOwner(int fd, const FileStatus& old) {
  const OpenFile* file = openFile(fd);
  if (file == nullptr || file->node == nullptr) return fail(EBADF);
  file->node->mode = old.mode;
  return 0;
}

// No path here is a symbolic link, so an existing path resolves to itself, unchanged; on failure
// the output is left alone.
long MemoryFileSystem::realPath(const std::string& path, std::string& resolved) {
  bool symbolicLink = false;
  if (entryStatus(path, symbolicLink) != 0) return -1;
  resolved = path;
  return 0;
}

long MemoryFileSystem::truncate(int fd, std::int64_t length) {
  const OpenFile* file = openFile(fd);
  if (file == nullptr || !file->writable) return fail(EBADF);
  if (length < 0) return fail(EINVAL);
  // Growing adds zero bytes. Descriptor offsets do not move, so one may end up past the new end.
  file->node->bytes.resize(static_cast<std::size_t>(length));
  return 0;
}

long MemoryFileSystem::truncate(const std::string& path, std::int64_t length) {
  if (isDirectory(path)) return fail(EISDIR);
  const auto found = files_.find(path);
  if (found == files_.end()) return fail(ENOENT);
  if (length < 0) return fail(EINVAL);
  found->second->bytes.resize(static_cast<std::size_t>(length));
  return 0;
}

// Lists the bare names of direct children, files first and then directories. The output is cleared
// even when the call fails.
long MemoryFileSystem::listDirectory(const std::string& directory,
                                     std::vector<std::string>& names) {
  names.clear();
  if (!isDirectory(directory)) return fail(files_.contains(directory) ? ENOTDIR : ENOENT);
  for (const auto& [path, node] : files_) {
    if (parentOf(path) == directory) names.push_back(path.substr(directory.size() + 1));
  }
  for (const std::string& path : directories_) {
    // The empty path is its own parent, so without the first test listing it could reach substr(1)
    // on an empty string, which throws.
    if (path != directory && parentOf(path) == directory)
      names.push_back(path.substr(directory.size() + 1));
  }
  return 0;
}

// True for two hard links or the same existing name twice; equal bytes in separate nodes do not
// count, and directories give false.
bool MemoryFileSystem::sameFile(const std::string& a, const std::string& b) {
  const auto first = files_.find(a);
  const auto second = files_.find(b);
  return first != files_.end() && second != files_.end() && first->second == second->second;
}

}  // namespace palvio::platform
