#pragma once
// The language tables: which languages the game offers, which one is
// current, and the texts of the current one by text id.
//
// Init (at launch, before any data table loads) chooses the language: the
// stored preference "mirvale_language" when there is one (a stored 6, the
// review language, is read as 40 and written back), else the device's
// language and country ("zh-TW" and the other traditional codes give 41,
// "zh-CN" and the other simplified codes 40, anything else 10). It stores the
// choice and loads that language's texts.
//
// Texts come from the asset bundle "localization", which this class opens
// itself (the bundle loader leaves it alone): the file in the persistent
// folder, else the one in the streaming-assets folder. Each language is one
// text asset {"items": [{"key": id, "value": text}, ...]}; a language whose
// asset is missing falls back to "local_en". A repeated id is logged and the
// later text wins.
//
// The device's language and country come from the SDK bridge, which the
// start-up layer installs with SetDeviceLocale; without it both are empty.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/SystemLanguage.h"
#include "tables/OrderedDict.h"
#include "tables/TextTable.h"

namespace engine {
class AssetBundle;
}

class LocalizationData {
 public:
  struct LanguageItemInfo {
    int key = 0;  // the engine's system-language number
    std::string showName;
    std::string fileName;
  };
  struct LangItem {
    std::string key;
    std::string value;
  };

  static int language;
  static Config::OrderedDict<int, LanguageItemInfo> languageDic;
  static const std::string savelankey;

  using TextMap = Config::TextTable;
  static TextMap LangData;
  static std::shared_ptr<engine::AssetBundle> langBundle;

  static void Init();
  // None for an empty key; the text when there is one; otherwise the key.
  static std::optional<std::string> TryGetValue(std::string_view key);
  // The text of an id, or none when the current language has none. The text
  // is good until the texts are cleared or loaded again.
  static std::optional<std::string_view> FindText(std::string_view key);

  // The current texts as they stand, for a table that puts its texts in on
  // first read instead of at load: a later load or change of the language
  // does not reach them, so that a row reads as it would have at load.
  using SharedTexts = Config::SharedTexts;
  static std::shared_ptr<const SharedTexts> ShareTexts();
  // FindText over shared texts (a miss is reported as FindText reports it).
  static std::optional<std::string_view> FindText(const SharedTexts& texts, std::string_view key);

  static void AddLanguage();
  static int GetEnumKeyByShowName(std::string_view showName);
  // Stores the language for the next start (the texts are not reloaded).
  static void SetLanguage(int lang);
  static void SetLanguage(engine::SystemLanguage lang) { SetLanguage(static_cast<int>(lang)); }
  // Switches the texts for this run only.
  static void SetTempLanguage(int lang);
  static std::string GetCurrLanguageFileName();
  static std::string GetLanguageFileName(int lang);
  static std::string GetCurrLanguageShowName();
  static std::string GetLanguageShowName(int lang);
  static void LoadData(const std::string& fileName);
  static void LoadLang(const std::string& fileName);

  // Fills LangData from a language asset's text (a JSON object with "items").
  // Returns false, with LangData holding the items read before the fault,
  // when the text does not parse.
  static bool ReadLanguageText(std::string text, std::string* error);

  // The SDK bridge's GetLanguage and GetCountry.
  static void SetDeviceLocale(std::function<std::string()> getLanguage,
                              std::function<std::string()> getCountry);
  // The language that a device language and country give at first start.
  static int LanguageForDevice(std::string_view language, std::string_view country);
};
