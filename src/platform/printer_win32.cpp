// The printer on Windows: the default printer or a named one through the spooler, a file,
// or none. The spooler gets each printout as one raw job, in the printer's ANSI code page so
// that accented letters print; line ends and form feeds go as they are.
#include "platform/printer.h"

#include <windows.h>
#include <winspool.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/printer_destinations.h"
#include "platform/printer_status.h"
#include "platform/wide_text_win32.h"

namespace palvio::platform {

namespace {

// The printer's name as the spooler knows it: the one asked for, or the default printer.
std::optional<std::wstring> printerName(const std::optional<std::wstring>& named) {
  // A given name is returned unchecked; a wrong one shows up only when the printer is opened.
  if (named) return named;
  DWORD size = 0;
  // The first call has no buffer and serves only to learn the size, which stays 0 when there is no
  // default printer.
  GetDefaultPrinterW(nullptr, &size);
  if (size == 0) return std::nullopt;
  std::wstring name(size, L'\0');
  if (GetDefaultPrinterW(name.data(), &size) == 0) return std::nullopt;
  // The size counts the terminating null: a five-letter name reports 6, and the string is cut back
  // to 5.
  name.resize(size > 0 ? size - 1 : 0);
  return name;
}

// Owns a spooler handle for one status query or one job. A failed open leaves the handle null,
// which callers must test before using it.
class OpenPrinter {
 public:
  explicit OpenPrinter(const std::wstring& name) {
    if (OpenPrinterW(const_cast<wchar_t*>(name.c_str()), &handle_, nullptr) == 0) handle_ = nullptr;
  }
  ~OpenPrinter() {
    if (handle_ != nullptr) ClosePrinter(handle_);
  }
  // A copy would close the same handle twice.
  OpenPrinter(const OpenPrinter&) = delete;
  OpenPrinter& operator=(const OpenPrinter&) = delete;
  HANDLE handle() const { return handle_; }

 private:
  HANDLE handle_ = nullptr;
};

// Goes from CP437 through UTF-8 and UTF-16 to the ANSI code page, so both conversions share the
// glyph table behind printoutAsUtf8(). Control bytes survive the trip, and a character the code
// page lacks becomes "?".
std::string inAnsiCodePage(std::string_view cp437) {
  const std::wstring text = widen(printoutAsUtf8(cp437));
  // WideCharToMultiByte rejects a length of 0, so empty text returns early.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // Measures first, then converts. As the input length is given explicitly, no terminating null is
  // counted or written.
  const int length = WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, "?", nullptr);
  std::string out(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), size, out.data(), length, "?", nullptr);
  return out;
}

class SpoolerPrinter final : public PrinterPort {
 public:
  explicit SpoolerPrinter(std::optional<std::wstring> name) : name_(std::move(name)) {}

  std::uint8_t status() override {
    const std::optional<std::wstring> name = printerName(name_);
    if (!name) return kStatusNoPrinter;
    const OpenPrinter printer(*name);
    if (printer.handle() == nullptr) return kStatusNoPrinter;
    DWORD needed = 0;
    // This call is expected to fail; it only reports the bytes needed. That is more than the
    // structure's own size, since the strings it points to lie in the same buffer.
    GetPrinterW(printer.handle(), 2, nullptr, 0, &needed);
    if (needed == 0) return kStatusNoPrinter;
    std::vector<BYTE> buffer(needed);
    if (GetPrinterW(printer.handle(), 2, buffer.data(), needed, &needed) == 0)
      return kStatusNoPrinter;
    const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
    return biosStatusFromSpooler(info->Status, info->Attributes);
  }

  // The spooler calls nest: document, page, write, then page and document closed in reverse. Once
  // the document has started, each path ends it, even after a failed write.
  bool print(std::string_view bytes) override {
    const std::optional<std::wstring> name = printerName(name_);
    if (!name) return false;
    const OpenPrinter printer(*name);
    if (printer.handle() == nullptr) return false;
    wchar_t documentName[] = L"Palvio";
    wchar_t dataType[] = L"RAW";
    DOC_INFO_1W document{documentName, nullptr, dataType};
    if (StartDocPrinterW(printer.handle(), 1, reinterpret_cast<BYTE*>(&document)) == 0)
      return false;
    const std::string text = inAnsiCodePage(bytes);
    bool written = StartPagePrinter(printer.handle()) != 0;
    DWORD sent = 0;
    if (written) {
      written = WritePrinter(printer.handle(), const_cast<char*>(text.data()),
                             static_cast<DWORD>(text.size()), &sent) != 0 &&
                sent == text.size();
      // EndPagePrinter stands before the && so that it runs although the write failed;
      // EndDocPrinter below is placed first for the same reason.
      written = EndPagePrinter(printer.handle()) != 0 && written;
    }
    return EndDocPrinter(printer.handle()) != 0 && written;
  }

 private:
  std::optional<std::wstring> name_;
};

class FilePrinter final : public PrinterPort {
 public:
  explicit FilePrinter(std::wstring path) : path_(std::move(path)) {}

  std::uint8_t status() override {
    // The test is a real open with OPEN_ALWAYS, so asking for the status creates the file if it
    // does not exist.
    const HANDLE file = open();
    if (file == INVALID_HANDLE_VALUE) return kStatusNoPrinter;
    CloseHandle(file);
    return kStatusReadyNoDetail;
  }

  bool print(std::string_view bytes) override {
    const HANDLE file = open();
    if (file == INVALID_HANDLE_VALUE) return false;
    bool written = true;
    while (written && !bytes.empty()) {
      DWORD sent = 0;
      // A successful write of 0 bytes counts as failure, otherwise the loop would never end.
      written =
          WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &sent, nullptr) != 0 &&
          sent > 0;
      // On failure the rest is dropped, and the handle is still closed below.
      bytes.remove_prefix(written ? sent : bytes.size());
    }
    return CloseHandle(file) != 0 && written;
  }

 private:
  // Appending only: each printout goes after the ones before it.
  HANDLE open() const {
    return CreateFileW(path_.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  }

  std::wstring path_;
};

std::optional<std::string_view> valueAfter(std::string_view setting, std::string_view prefix) {
  // A bare prefix such as "win:" yields nothing, so it ends as the absent printer, not the default
  // one. The result is a view into the setting and must not outlive it.
  if (!setting.starts_with(prefix) || setting.size() == prefix.size()) return std::nullopt;
  return setting.substr(prefix.size());
}

}  // namespace

std::unique_ptr<PrinterPort> printerFromSetting(const char* setting) {
  if (setting == nullptr || *setting == '\0') return std::make_unique<SpoolerPrinter>(std::nullopt);
  const std::string_view value(setting);
  if (auto name = valueAfter(value, "win:")) return std::make_unique<SpoolerPrinter>(widen(*name));
  if (auto path = valueAfter(value, "file:")) return std::make_unique<FilePrinter>(widen(*path));
  // "none", and a setting we do not know: printouts are refused rather than sent astray.
  return makeAbsentPrinter();
}

}  // namespace palvio::platform
