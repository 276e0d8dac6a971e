#pragma once
// Localization: the front every part of the game calls for player-facing
// texts, and the component that localizes a window template's texts and
// pictures when the window is created.
//
// Texts. GetString(key) is the current language's text of a text id
// (LocalizationData, the language tables): the key itself when the language
// has no text for it, none for an empty key. StrFormat(key, args...) fills
// that text's "{0}" placeholders with the composite formatter (Qz::Format);
// whenever the lookup or the formatting fails (no text, a placeholder
// without an argument, a malformed format) the result is the key itself, so
// a broken text shows its id instead of throwing.
//
// The component. A template lists, in two parallel fields, the interface
// objects to localize ("objects": texts, images, raw images) and their keys
// ("keys"). When the component is created (Awake) it checks that both
// lists have the same length (else one error line and nothing happens),
// finds the scene object "BundleLoader" and hands itself to the
// LocalizationHandler there (the bundle loader), which sets each text to
// its key's text and loads each picture named by its key from the
// current language's art bundle (GetLangBundle()).
//
// Qz::Tools formats its countdown and number texts through the
// Qz::TextFormatter hook; InstallTextFormatter points that hook at
// StrFormat (done at start-up, and by tests that want localized tools).
//
// LocalizationManager is a second key table (key to a Chinese and an
// English text) filled from an array by InitConfigs.
//
// Threads: main thread only.

#include <any>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "qz/Format.h"
#include "tables/LocalizationData.h"

namespace engine {
class BaseEventData;
class Text;
}  // namespace engine

class Localization;

// Localizes the elements of a Localization component; the bundle loader
// implements it. A Localization finds its handlers on the scene object of
// this name, so the window layer needs nothing of the loader above it.
class LocalizationHandler {
 public:
  static constexpr const char* kObjectName = "BundleLoader";
  virtual ~LocalizationHandler() = default;
  // `evt` is not read (kept for the callers' signature).
  virtual void OnLocalization(const engine::BaseEventData* evt, Localization* localization) = 0;
};

class Localization : public engine::Component {
 public:
  // The interface objects of the template (texts, images, raw images) and
  // the key of the object at the same index. Both start empty.
  std::vector<engine::Ref<engine::Component>> objects;
  std::vector<std::string> keys;

  // Registers the component class "Localization" and its fields "objects"
  // and "keys" for templates, and installs the text formatter (below): the
  // one start-up call of this library. Idempotent.
  static void Register();

  // The current language's text of `key`; the key itself when there is
  // none; nullopt for an empty key.
  static std::optional<std::string> GetString(std::string_view key);

  // The text of `str` formatted with `args`; `str` itself when the lookup or
  // the formatting fails.
  static std::string StrFormat(std::string_view str, std::span<const Qz::FormatArg> args);
  template <typename... Args>
  static std::string StrFormat(std::string_view str, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
      return StrFormat(str, std::span<const Qz::FormatArg>{});
    } else {
      const Qz::FormatArg list[] = {Qz::FormatArg(args)...};
      return StrFormat(str, std::span<const Qz::FormatArg>(list));
    }
  }

  // StrFormat written into `out`, whose storage is reused: for rows that
  // redraw their texts each time they scroll into view.
  static void StrFormatInto(std::string& out, std::string_view str, std::span<const Qz::FormatArg> args);
  template <typename... Args>
  static void StrFormatInto(std::string& out, std::string_view str, const Args&... args) {
    const Qz::FormatArg list[] = {Qz::FormatArg(args)...};
    StrFormatInto(out, str, std::span<const Qz::FormatArg>(list));
  }

  // The bundle word of a language number: 6 "chinese", 10 "english",
  // 40 "chinesesimplified", 41 "chinesetraditional"; empty for others.
  // Inline, like the two bundle names below, because the bundle loader
  // (a library below this one) names the language bundle too.
  static std::string LanguageWord(int language) {
    switch (language) {
      case 6: return "chinese";
      case 10: return "english";
      case 40: return "chinesesimplified";
      case 41: return "chinesetraditional";
      default: return {};
    }
  }
  // "localization_<word>" of the current language: where its art lives.
  static std::string GetLangBundle() { return "localization_" + LanguageWord(LocalizationData::language); }
  // "chatemoji_english" in English, "chatemoji_chinese" otherwise.
  static std::string GetChatEmojiBundle() {
    return LocalizationData::language == 10 ? "chatemoji_english" : "chatemoji_chinese";
  }

  // In English, turns the text's rectangle to the local angles (0, 0, 270)
  // and swaps its width and height (a word running along a vertical tab);
  // in every language then sets the text to the table's text of `key`.
  static void AdjustTabByLang(std::string_view key, engine::Text* text);

  // Points Qz::TextFormatter at StrFormat.
  static void InstallTextFormatter();

 protected:
  void Awake() override;
  void RemapReferences(const engine::RefRemap& remap) override;
};

// One row of LocalizationManager's table.
struct LanguageItem {
  std::string key;
  std::string chinese;
  std::string english;
};

class LocalizationManager {
 public:
  static std::unordered_map<std::string, LanguageItem> mLanguageDict;
  static constexpr const char* AssetName = "Localization_Json";

  // Empties the table, then adds each item in order; an item whose key is
  // already present is logged with its position (from 1) and skipped.
  static void InitConfigs(const std::vector<LanguageItem>& arr);
  // The item of that key, or none.
  static const LanguageItem* GetItem(std::string_view varKey);
};
