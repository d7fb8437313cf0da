// The file calls on Windows. Files are opened sharing read, write and delete, so that a
// replacement can be renamed over a file another program (an editor, a viewer) holds open,
// as on Linux. A rename is MoveFileExW with write-through: it returns once the new entry is
// on the disk, which is what the directory sync does elsewhere.
#include "platform/system_files.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <string>

#include "platform/system_errors_win32.h"
#include "platform/wide_text_win32.h"

namespace palvio::platform::sys {

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE handleOf(int fd) {
  return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

DWORD creationOf(int flags) {
  if ((flags & O_CREAT) == 0) return OPEN_EXISTING;
  return (flags & O_EXCL) != 0 ? CREATE_NEW : OPEN_ALWAYS;
}

// A file handle that is closed when it goes out of scope, for the calls that open by name.
struct ScopedHandle {
  HANDLE handle;
  ~ScopedHandle() {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
  bool valid() const { return handle != INVALID_HANDLE_VALUE; }
};

HANDLE openByName(const std::string& path, DWORD access, DWORD creation, DWORD attributes) {
  return CreateFileW(widen(path).c_str(), access, kShareAll, nullptr, creation, attributes,
                     nullptr);
}

// Windows keeps one permission bit, the read-only attribute: the layer sees it as the mode a
// read-only file has elsewhere, so that a replacement keeps it as the Linux build keeps a mode.
constexpr unsigned kReadOnlyMode = 0444;
constexpr unsigned kWritableMode = 0666;

unsigned modeOf(DWORD attributes) {
  return (attributes & FILE_ATTRIBUTE_READONLY) != 0 ? kReadOnlyMode : kWritableMode;
}

bool isReadOnly(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool setReadOnly(const std::wstring& path, bool readOnly) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  const DWORD wanted = readOnly ? attributes | FILE_ATTRIBUTE_READONLY
                                : attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
  return SetFileAttributesW(path.c_str(), wanted) != 0;
}

// Windows refuses to delete a read-only file, or to rename over one, where Linux does both
// (the directory's permission is what counts there). `change` is tried as it is; refused on a
// read-only `path`, once more with the attribute off, and the attribute is put back when that
// fails too. The Windows error of the first refusal stands when nothing better is known.
template <typename Change>
bool changeDespiteReadOnly(const std::wstring& path, Change change) {
  if (change()) return true;
  const DWORD refusal = GetLastError();
  if (refusal != ERROR_ACCESS_DENIED || !isReadOnly(path) || !setReadOnly(path, false)) {
    SetLastError(refusal);
    return false;
  }
  if (change()) return true;
  const DWORD failure = GetLastError();
  setReadOnly(path, true);
  SetLastError(failure);
  return false;
}

long setLength(HANDLE handle, std::int64_t length) {
  LARGE_INTEGER position{};
  position.QuadPart = length;
  if (SetFilePointerEx(handle, position, nullptr, FILE_BEGIN) == 0 || SetEndOfFile(handle) == 0)
    return failWithSystemError();
  return 0;
}

}  // namespace

// Windows opens a named pipe in a file's place without waiting for its writer.
int SystemFiles::openNoWaitFlag() const {
  return 0;
}

long SystemFiles::open(const std::string& path, int flags) {
  const bool writing = (flags & O_WRONLY) != 0;
  // A folder in a file's place opens for reading, as on Linux, so that the layer sees what it
  // is and refuses it as unreadable rather than as a disk error.
  const DWORD attributes =
      writing ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS;
  const HANDLE handle =
      openByName(path, writing ? GENERIC_WRITE : GENERIC_READ, creationOf(flags), attributes);
  if (handle == INVALID_HANDLE_VALUE) return failWithSystemError();
  // Appends go at the end; the tournament directory's lock keeps other writers away.
  if ((flags & O_APPEND) != 0 &&
      SetFilePointerEx(handle, LARGE_INTEGER{}, nullptr, FILE_END) == 0) {
    const long failed = failWithSystemError();
    CloseHandle(handle);
    return failed;
  }
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle),
                                   (writing ? _O_WRONLY : _O_RDONLY) | _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
    errno = EMFILE;
  }
  return fd;
}

long SystemFiles::write(int fd, const char* data, std::size_t size) {
  DWORD written = 0;
  const DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
  if (WriteFile(handleOf(fd), data, chunk, &written, nullptr) == 0) return failWithSystemError();
  return static_cast<long>(written);
}

long SystemFiles::read(int fd, char* buffer, std::size_t size) {
  DWORD got = 0;
  const DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
  if (ReadFile(handleOf(fd), buffer, chunk, &got, nullptr) == 0) return failWithSystemError();
  return static_cast<long>(got);
}

// Windows has no hint of the kind: the sync does all the writing.
long SystemFiles::startWriteback(int) {
  return 0;
}

long SystemFiles::sync(int fd) {
  const HANDLE handle = handleOf(fd);
  if (FlushFileBuffers(handle) != 0) return 0;
  if (GetLastError() != ERROR_ACCESS_DENIED) return failWithSystemError();
  // Windows flushes only through a handle that may write; a file opened for reading (the
  // source of a hard link) is flushed through a second handle on it.
  const ScopedHandle writable{ReOpenFile(handle, GENERIC_WRITE, kShareAll, 0)};
  if (writable.valid()) return FlushFileBuffers(writable.handle) != 0 ? 0 : failWithSystemError();
  // A read-only file takes no handle that writes: its attribute is set aside for the flush.
  const DWORD refusal = GetLastError();
  FILE_BASIC_INFO basic{};
  const ScopedHandle attributes{
      ReOpenFile(handle, FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES, kShareAll, 0)};
  if (refusal != ERROR_ACCESS_DENIED || !attributes.valid() ||
      GetFileInformationByHandleEx(attributes.handle, FileBasicInfo, &basic, sizeof basic) == 0 ||
      (basic.FileAttributes & FILE_ATTRIBUTE_READONLY) == 0) {
    SetLastError(refusal);
    return failWithSystemError();
  }
  FILE_BASIC_INFO writableInfo = basic;
  writableInfo.FileAttributes &= ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
  if (SetFileInformationByHandle(attributes.handle, FileBasicInfo, &writableInfo,
                                 sizeof writableInfo) == 0)
    return failWithSystemError();
  const ScopedHandle flushing{ReOpenFile(handle, GENERIC_WRITE, kShareAll, 0)};
  const bool flushed = flushing.valid() && FlushFileBuffers(flushing.handle) != 0;
  const DWORD failure = GetLastError();
  SetFileInformationByHandle(attributes.handle, FileBasicInfo, &basic, sizeof basic);
  if (flushed) return 0;
  SetLastError(failure);
  return failWithSystemError();
}

long SystemFiles::close(int fd) {
  // The C library closes the system handle with the descriptor.
  if (::_close(fd) == 0) return 0;
  errno = EIO;
  return -1;
}

long SystemFiles::syncDirectory(const std::string&) {
  // Windows keeps no separate record of a directory to flush: the write-through rename and
  // the file's own flush have already put the entries on the disk.
  return 0;
}

long SystemFiles::rename(const std::string& from, const std::string& to) {
  const std::wstring source = widen(from);
  const std::wstring target = widen(to);
  return changeDespiteReadOnly(
             target,
             [&] {
               return MoveFileExW(source.c_str(), target.c_str(),
                                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
             })
             ? 0
             : failWithSystemError();
}

// A replacement here is always the write-through rename.
long SystemFiles::exchange(const std::string&, const std::string&) {
  errno = ENOSYS;
  return -1;
}

long SystemFiles::openSpare(const std::string&, FileStatus&) {
  errno = ENOSYS;
  return -1;
}

long SystemFiles::remove(const std::string& path) {
  const std::wstring name = widen(path);
  return changeDespiteReadOnly(name, [&] { return DeleteFileW(name.c_str()) != 0; })
             ? 0
             : failWithSystemError();
}

long SystemFiles::link(const std::string& from, const std::string& to) {
  return CreateHardLinkW(widen(to).c_str(), widen(from).c_str(), nullptr) != 0
             ? 0
             : failWithSystemError();
}

long SystemFiles::makeDirectory(const std::string& path) {
  return CreateDirectoryW(widen(path).c_str(), nullptr) != 0 ? 0 : failWithSystemError();
}

long SystemFiles::status(int fd, FileStatus& status) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileInformationByHandle(handleOf(fd), &info) == 0) return failWithSystemError();
  const bool directory = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  status = FileStatus{};
  status.directory = directory;
  status.regular = !directory && GetFileType(handleOf(fd)) == FILE_TYPE_DISK;
  status.size = (static_cast<std::int64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  status.mode = modeOf(info.dwFileAttributes);
  return 0;
}

long SystemFiles::status(const std::string& path, FileStatus& status) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (GetFileAttributesExW(widen(path).c_str(), GetFileExInfoStandard, &data) == 0)
    return failWithSystemError();
  status = FileStatus{};
  status.directory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  status.regular = !status.directory;
  status.size = (static_cast<std::int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  status.mode = modeOf(data.dwFileAttributes);
  return 0;
}

// The read-only attribute is the one bit kept; set on the open new file, it leaves this handle
// writing (Windows looks at it when a file is opened). Owners and access lists are the
// folder's, as for every file written there.
long SystemFiles::keepModeAndOwner(int fd, const FileStatus& old) {
  if ((old.mode & 0222) != 0) return 0;
  FILE_BASIC_INFO basic{};
  const HANDLE handle = handleOf(fd);
  if (GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic) == 0)
    return failWithSystemError();
  basic.FileAttributes |= FILE_ATTRIBUTE_READONLY;
  if (SetFileInformationByHandle(handle, FileBasicInfo, &basic, sizeof basic) == 0)
    return failWithSystemError();
  return 0;
}

long SystemFiles::realPath(const std::string& path, std::string& resolved) {
  const ScopedHandle file{openByName(path, 0, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS)};
  if (!file.valid()) return failWithSystemError();
  wchar_t buffer[MAX_PATH + 1];
  const DWORD length = GetFinalPathNameByHandleW(file.handle, buffer, MAX_PATH, VOLUME_NAME_DOS);
  if (length == 0 || length > MAX_PATH) return failWithSystemError();
  std::wstring wide(buffer, length);
  // "\\?\C:\Tornei\Palvio1.Dat" with the layer's own separators.
  if (wide.starts_with(L"\\\\?\\")) wide.erase(0, 4);
  for (wchar_t& c : wide)
    if (c == L'\\') c = L'/';
  resolved = narrow(wide);
  return 0;
}

long SystemFiles::truncate(int fd, std::int64_t length) {
  // The position stays at the new end, where the next append goes.
  return setLength(handleOf(fd), length);
}

long SystemFiles::truncate(const std::string& path, std::int64_t length) {
  const ScopedHandle file{openByName(path, GENERIC_WRITE, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL)};
  if (!file.valid()) return failWithSystemError();
  return setLength(file.handle, length);
}

long SystemFiles::entryStatus(const std::string& path, bool& symbolicLink) {
  const DWORD attributes = GetFileAttributesW(widen(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return failWithSystemError();
  symbolicLink = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  return 0;
}

bool SystemFiles::sameFile(const std::string& a, const std::string& b) {
  const ScopedHandle first{openByName(a, 0, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS)};
  const ScopedHandle second{openByName(b, 0, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS)};
  BY_HANDLE_FILE_INFORMATION one{};
  BY_HANDLE_FILE_INFORMATION two{};
  return first.valid() && second.valid() && GetFileInformationByHandle(first.handle, &one) != 0 &&
         GetFileInformationByHandle(second.handle, &two) != 0 &&
         one.dwVolumeSerialNumber == two.dwVolumeSerialNumber &&
         one.nFileIndexHigh == two.nFileIndexHigh && one.nFileIndexLow == two.nFileIndexLow;
}

long SystemFiles::listDirectory(const std::string& directory, std::vector<std::string>& names) {
  names.clear();
  WIN32_FIND_DATAW entry{};
  const HANDLE search = FindFirstFileW(widen(directory + "/*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return failWithSystemError();
  do {
    names.push_back(narrow(entry.cFileName));
  } while (FindNextFileW(search, &entry) != 0);
  FindClose(search);
  return 0;
}

unsigned SystemFiles::processId() {
  return static_cast<unsigned>(GetCurrentProcessId());
}

}  // namespace palvio::platform::sys

namespace palvio::platform {

FileSystem& systemFileSystem() {
  static sys::SystemFiles files;
  return files;
}

}  // namespace palvio::platform
