#pragma once
// Replacing text ids by their texts while a table loads. The tables read the
// language table directly (the window layer's Localization.GetString is a
// front for the same lookup): an id without a text gives the id itself, an
// empty id gives the empty text.

#include <exception>
#include <string>
#include <vector>

#include "qz/Format.h"
#include "tables/LocalizationData.h"
#include "tables/Rows.h"

namespace Config {

inline std::string LocalizeText(const std::string& id) {
  auto text = LocalizationData::TryGetValue(id);
  return text ? std::move(*text) : std::string();
}

// The text is copied straight into the cell (an id without a text, and the
// empty id, stay as they are): no text is built on the way.
inline void LocalizeInPlace(std::string& id) {
  if (id.empty()) return;
  if (auto text = LocalizationData::FindText(id)) id.assign(text->data(), text->size());
}

// Points a table's text at its language text, which the table's arenas
// then keep: no copy. A text that owns its characters (or any text outside
// a table's InitConfigs) gets a copy instead.
void PointAtLanguageText(Text& id, std::string_view text);

inline void LocalizeInPlace(Text& id) {
  if (id.empty()) return;
  if (auto text = LocalizationData::FindText(id)) PointAtLanguageText(id, *text);
}

// LocalizeInPlace from texts shared at load.
inline void LocalizeInPlace(std::string& id, const LocalizationData::SharedTexts& texts) {
  if (id.empty()) return;
  if (auto text = LocalizationData::FindText(texts, id)) id.assign(text->data(), text->size());
}
inline void LocalizeInPlace(Text& id, const LocalizationData::SharedTexts& texts) {
  if (id.empty()) return;
  if (auto text = LocalizationData::FindText(texts, id)) id = *text;
}

// The text of `id` with its "{0}" placeholders filled; the id itself when it
// has no text or the text does not fit the arguments.
template <class... Args>
std::string StrFormat(const std::string& id, const Args&... args) {
  auto text = LocalizationData::TryGetValue(id);
  if (!text) return id;
  const Qz::FormatArg list[] = {Qz::FormatArg(args)...};
  try {
    return Qz::FormatArgs(*text, list);
  } catch (const std::exception&) {
    return id;
  }
}

// Every element of a text-id array; an absent array stays absent.
inline void LocalizeInPlace(Array<std::string>& ids) {
  for (auto& id : ids) LocalizeInPlace(id);
}
inline void LocalizeInPlace(std::vector<std::string>& ids) {  // NOLINT
  for (auto& id : ids) LocalizeInPlace(id);
}
inline void LocalizeInPlace(Array<Text>& ids) {
  for (auto& id : ids) LocalizeInPlace(id);
}

// LocalizeInPlace of many cells (a table's text ids, gathered first), in
// their order: the same texts, with the look-ups' waits for memory
// overlapped. The language table is far larger than the cache, so a lone
// look-up waits twice (its index slot, then its entry).
template <class Id>
void LocalizeAllInPlace(const std::vector<Id*>& ids) {
  constexpr size_t kSlotAhead = 16, kEntryAhead = 8;
  const auto& texts = LocalizationData::LangData;
  for (size_t i = 0; i < ids.size(); ++i) {
    if (i + kSlotAhead < ids.size()) texts.PrefetchSlot(*ids[i + kSlotAhead]);
    if (i + kEntryAhead < ids.size()) texts.PrefetchEntry(*ids[i + kEntryAhead]);
    LocalizeInPlace(*ids[i]);
  }
}

// LocalizeAllInPlace of the named text fields (strings, or arrays of them)
// of every row, row by row in field order, as a loop of LocalizeInPlace
// would do them.
namespace Detail {
inline void GatherTextIds(std::string& id, std::vector<std::string*>& ids) { ids.push_back(&id); }
inline void GatherTextIds(Array<std::string>& list, std::vector<std::string*>& ids) {
  for (auto& id : list) ids.push_back(&id);
}
inline void GatherTextIds(Text& id, std::vector<Text*>& ids) { ids.push_back(&id); }
inline void GatherTextIds(Array<Text>& list, std::vector<Text*>& ids) {
  for (auto& id : list) ids.push_back(&id);
}
// The kind of text the first named field holds.
template <class F>
struct TextIdOf;
template <class T, class F>
struct TextIdOf<F T::*> {
  using type = F;
};
template <class T, class F>
struct TextIdOf<Array<F> T::*> {
  using type = F;
};
}  // namespace Detail

template <class T, class First, class... Fields>
void LocalizeRows(Rows<T>& rows, First first, Fields... fields) {
  std::vector<typename Detail::TextIdOf<First>::type*> ids;
  ids.reserve(rows.size() * (1 + sizeof...(fields)));
  for (auto& row : rows) {
    Detail::GatherTextIds((*row).*first, ids);
    (Detail::GatherTextIds((*row).*fields, ids), ...);
  }
  LocalizeAllInPlace(ids);
}

}  // namespace Config
