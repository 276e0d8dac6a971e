#pragma once
// A row's text (a text id, or the text the language gives it), in 16 bytes
// and without a block of its own where it can help it.
//
// A Text either views characters that something else keeps alive, or owns a
// copy it frees. A table read from its asset views: the id's characters are
// copied into the table's arena, and localizing points the text at the
// language table's own characters, which the table's arena then keeps
// (RowArena::Keep), so a later language load or a reload leaves rows
// held elsewhere valid. Anything else (a copy, a text assigned in code, a
// row made by hand) owns its characters. A moved text takes what the other
// held, view or copy. The characters are always followed by a NUL.
//
// Reads like a std::string: it converts to std::string_view and to
// std::string, compares with either and with literals, and offers the
// read-only members of std::string that the callers use.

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
  Text(Text&& other) noexcept : data_(other.data_), size_(other.size_), owned_(other.owned_) { other.Reset(); }
  ~Text() { Free(); }

  Text& operator=(const Text& other) {
    if (this != &other) Replace(other.view());
    return *this;
  }
  Text& operator=(Text&& other) noexcept {
    if (this == &other) return *this;
    Free();
    data_ = other.data_;
    size_ = other.size_;
    owned_ = other.owned_;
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
    text.data_ = size ? data : nullptr;
    text.size_ = static_cast<uint32_t>(size);
    return text;
  }
  // True when the text views characters kept elsewhere (an empty text does
  // neither).
  bool viewed() const { return data_ && !owned_; }

  std::string_view view() const { return {data_ ? data_ : "", size_}; }
  std::string str() const { return std::string(view()); }
  operator std::string_view() const { return view(); }  // NOLINT
  operator std::string() const { return str(); }        // NOLINT

  const char* c_str() const { return data_ ? data_ : ""; }
  const char* data() const { return c_str(); }
  size_t size() const { return size_; }
  size_t length() const { return size_; }
  bool empty() const { return size_ == 0; }
  const char* begin() const { return c_str(); }
  const char* end() const { return c_str() + size_; }
  char operator[](size_t i) const { return c_str()[i]; }  // [size()] is the NUL, as for a std::string
  char front() const { return c_str()[0]; }
  char back() const { return c_str()[size_ - 1]; }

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
  void Own(std::string_view text) {
    if (text.empty()) return;
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    data_ = copy;
    size_ = static_cast<uint32_t>(text.size());
    owned_ = 1;
  }
  // The text may view this one's own characters: copied before they go.
  void Replace(std::string_view text) {
    Text fresh(text);
    *this = std::move(fresh);
  }
  void Free() {
    if (owned_) delete[] data_;
  }
  void Reset() {
    data_ = nullptr;
    size_ = 0;
    owned_ = 0;
  }

  const char* data_ = nullptr;  // null for the empty text
  uint32_t size_ = 0;
  uint32_t owned_ = 0;  // 1 when data_ is a copy of this text's own
};

}  // namespace Config
