#pragma once
// A row's text (a text id, or the text the language gives it), in 16 bytes
// and without a block of its own where it can help it.
//
// A text of up to 14 characters is held in the Text itself. A longer one
// either views characters that something else keeps alive, or owns a copy
// it frees. A table read from its asset views: the characters of its long
// texts are copied into the table's arena, and localizing points the text
// at the language table's own characters, which the table's arena then
// keeps (RowArena::Keep), so a later language load or a reload leaves rows
// held elsewhere valid. Anything else (a copy, a text assigned in code, a
// row made by hand) owns its characters or holds them. A moved text takes
// what the other held. The characters are always followed by a NUL.
//
// Reads like a std::string: it converts to std::string_view and to
// std::string, compares with either and with literals, and offers the
// read-only members of std::string that the callers use. As with a
// std::string, a view of a short text lasts as long as the Text stays where
// it is.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace Config {

class Text {
 public:
  using value_type = char;
  using size_type = size_t;
  using const_iterator = const char*;
  using iterator = const char*;
  static constexpr size_t npos = std::string::npos;

  Text() = default;
  // Explicit from strings, so that `row ? row->name : std::string()` is a
  // std::string, not a choice between two conversions.
  explicit Text(std::string_view text) { Own(text); }
  explicit Text(const std::string& text) { Own(text); }
  Text(const char* text) { Own(text ? std::string_view(text) : std::string_view()); }  // NOLINT: a literal
  Text(const Text& other) { Own(other.view()); }
  Text(Text&& other) noexcept {
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    other.Reset();
  }
  ~Text() { Free(); }

  Text& operator=(const Text& other) {
    if (this != &other) Replace(other.view());
    return *this;
  }
  Text& operator=(Text&& other) noexcept {
    if (this == &other) return *this;
    Free();
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    other.Reset();
    return *this;
  }
  Text& operator=(std::string_view text) {
    Replace(text);
    return *this;
  }
  Text& operator=(const std::string& text) { return *this = std::string_view(text); }
  Text& operator=(const char* text) { return *this = (text ? std::string_view(text) : std::string_view()); }

  // A text that views `size` characters at `data`, followed by a NUL, which
  // must outlive it.
  static Text View(const char* data, size_t size) {
    Text text;
    text.SetFar(size ? data : nullptr, size, false);
    return text;
  }
  // The longest text a Text holds in itself.
  static constexpr size_t kHeldMax = 14;
  // A short text (at most kHeldMax characters, not empty) as a table's read
  // leaves it: held in the Text, and viewed() as a text of the table's.
  static Text Held(std::string_view text) {
    Text held;
    held.Hold(text, kTableRead);
    return held;
  }
  // True when the text is a table's as its read left it: it views
  // characters kept elsewhere, or holds a short text the read wrote in
  // place (an empty text is neither).
  bool viewed() const { return held() ? (Tag() & kTableRead) != 0 : FarData() && !bytes_[kOwnedAt]; }

  std::string_view view() const { return {c_str(), size()}; }
  std::string str() const { return std::string(view()); }
  operator std::string_view() const { return view(); }  // NOLINT
  operator std::string() const { return str(); }        // NOLINT

  const char* c_str() const {
    if (held()) return bytes_;
    const char* data = FarData();
    return data ? data : "";
  }
  const char* data() const { return c_str(); }
  size_t size() const { return held() ? Tag() & kSizeBits : FarSize(); }
  size_t length() const { return size(); }
  bool empty() const { return size() == 0; }
  const char* begin() const { return c_str(); }
  const char* end() const { return c_str() + size(); }
  char operator[](size_t i) const { return c_str()[i]; }  // [size()] is the NUL, as for a std::string
  char front() const { return c_str()[0]; }
  char back() const { return c_str()[size() - 1]; }

  size_t find(std::string_view s, size_t from = 0) const { return view().find(s, from); }
  size_t find(char c, size_t from = 0) const { return view().find(c, from); }
  size_t rfind(std::string_view s, size_t from = npos) const { return view().rfind(s, from); }
  size_t rfind(char c, size_t from = npos) const { return view().rfind(c, from); }
  size_t find_first_of(std::string_view s, size_t from = 0) const { return view().find_first_of(s, from); }
  size_t find_last_of(std::string_view s, size_t from = npos) const { return view().find_last_of(s, from); }
  bool starts_with(std::string_view s) const { return view().starts_with(s); }
  bool ends_with(std::string_view s) const { return view().ends_with(s); }
  std::string substr(size_t from = 0, size_t count = npos) const { return std::string(view().substr(from, count)); }
  int compare(std::string_view s) const { return view().compare(s); }
  // As Qz::Format writes it: as the text it is (a text takes no format).
  std::string ToString(std::string_view /*format*/) const { return str(); }

  friend bool operator==(const Text& a, const Text& b) { return a.view() == b.view(); }
  friend bool operator==(const Text& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const Text& a, const std::string& b) { return a.view() == std::string_view(b); }
  friend bool operator==(const Text& a, const char* b) { return a.view() == std::string_view(b); }
  friend std::strong_ordering operator<=>(const Text& a, const Text& b) { return a.view() <=> b.view(); }
  friend std::strong_ordering operator<=>(const Text& a, std::string_view b) { return a.view() <=> b; }
  friend std::strong_ordering operator<=>(const Text& a, const std::string& b) {
    return a.view() <=> std::string_view(b);
  }
  friend std::strong_ordering operator<=>(const Text& a, const char* b) { return a.view() <=> std::string_view(b); }

  friend std::string operator+(const Text& a, std::string_view b) { return Join(a.view(), b); }
  friend std::string operator+(const Text& a, const std::string& b) { return Join(a.view(), b); }
  friend std::string operator+(const Text& a, const char* b) { return Join(a.view(), b); }
  friend std::string operator+(const Text& a, const Text& b) { return Join(a.view(), b.view()); }
  friend std::string operator+(const Text& a, char b) { return Join(a.view(), std::string_view(&b, 1)); }
  friend std::string operator+(std::string_view a, const Text& b) { return Join(a, b.view()); }
  friend std::string operator+(const std::string& a, const Text& b) { return Join(a, b.view()); }
  friend std::string operator+(const char* a, const Text& b) { return Join(a, b.view()); }
  friend std::string operator+(char a, const Text& b) { return Join(std::string_view(&a, 1), b.view()); }
  friend std::string operator+(std::string&& a, const Text& b) { return std::move(a.append(b.view())); }
  friend std::string& operator+=(std::string& a, const Text& b) { return a.append(b.view()); }

 private:
  static std::string Join(std::string_view a, std::string_view b) {
    std::string out;
    out.reserve(a.size() + b.size());
    out.append(a).append(b);
    return out;
  }
  // Where a text not held in place keeps its address, count and owner
  // flag; the last byte is the tag, zero for such a text. A held text's
  // characters start at the first byte and are followed by NULs.
  static constexpr size_t kSizeAt = 8, kOwnedAt = 12, kTagAt = 15;
  static constexpr unsigned char kHeld = 0x80;       // the characters are held in place
  static constexpr unsigned char kTableRead = 0x40;  // ... as a table's read wrote them
  static constexpr unsigned char kSizeBits = 0x0F;

  unsigned char Tag() const { return static_cast<unsigned char>(bytes_[kTagAt]); }
  bool held() const { return Tag() & kHeld; }
  const char* FarData() const {
    const char* data;
    std::memcpy(&data, bytes_, sizeof data);
    return data;
  }
  size_t FarSize() const {
    uint32_t size;
    std::memcpy(&size, bytes_ + kSizeAt, sizeof size);
    return size;
  }
  void SetFar(const char* data, size_t size, bool owned) {
    const uint32_t count = static_cast<uint32_t>(size);
    std::memcpy(bytes_, &data, sizeof data);
    std::memcpy(bytes_ + kSizeAt, &count, sizeof count);
    bytes_[kOwnedAt] = owned ? 1 : 0;
  }
  void Hold(std::string_view text, unsigned char flags) {
    std::memcpy(bytes_, text.data(), text.size());
    bytes_[kTagAt] = static_cast<char>(kHeld | flags | text.size());
  }
  void Own(std::string_view text) {
    if (text.empty()) return;
    if (text.size() <= kHeldMax) {
      Hold(text, 0);
      return;
    }
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    SetFar(copy, text.size(), true);
  }
  // The text may view this one's own characters: copied before they go.
  void Replace(std::string_view text) {
    Text fresh(text);
    *this = std::move(fresh);
  }
  void Free() {
    if (!held() && bytes_[kOwnedAt]) delete[] FarData();
  }
  void Reset() { std::memset(bytes_, 0, sizeof bytes_); }

  alignas(8) char bytes_[16] = {};
};

}  // namespace Config
