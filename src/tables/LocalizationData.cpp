#include "tables/LocalizationData.h"

#include "tables/Simdjson.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/JsonRead.h"
#include "tables/Localize.h"
#include "tables/LookupMiss.h"
#include "tables/PaddedText.h"

int LocalizationData::language = 40;
Config::OrderedDict<int, LocalizationData::LanguageItemInfo> LocalizationData::languageDic;
const std::string LocalizationData::savelankey = "mirvale_language";
LocalizationData::TextMap LocalizationData::LangData;
std::shared_ptr<engine::AssetBundle> LocalizationData::langBundle;

namespace {

// The language asset the texts came from (what a missed text id names).
std::string& LoadedAsset() {
  static std::string name;
  return name;
}

// Text ids are one word of ASCII letters, digits, '_' and '-' ("-1001562",
// "npc_name_2005"); anything else is a text already.
bool LooksLikeTextId(std::string_view key) {
  if (key.empty()) return false;
  for (const char c : key)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-'))
      return false;
  return true;
}

std::function<std::string()>& DeviceLanguage() {
  static std::function<std::string()> get;
  return get;
}
std::function<std::string()>& DeviceCountry() {
  static std::function<std::string()> get;
  return get;
}

constexpr int kNotStored = -999;
constexpr int kReviewLanguage = 6;
constexpr int kSimplified = 40;
constexpr int kTraditional = 41;
constexpr int kEnglish = 10;

}  // namespace

void LocalizationData::SetDeviceLocale(std::function<std::string()> getLanguage,
                                       std::function<std::string()> getCountry) {
  DeviceLanguage() = std::move(getLanguage);
  DeviceCountry() = std::move(getCountry);
}

int LocalizationData::LanguageForDevice(std::string_view deviceLanguage, std::string_view country) {
  std::string code = std::string(deviceLanguage) + "-" + std::string(country);
  for (const char* simplified : {"zh-CN", "zh-Hans", "zh-CHS", "zh-SG"}) {
    if (code == simplified) return kSimplified;
  }
  for (const char* traditional : {"zh-TW", "zh-HK", "zh-MO", "zh-Hant", "zh-CHT", "-zh-SG"}) {
    if (code == traditional) return kTraditional;
  }
  return kEnglish;
}

void LocalizationData::AddLanguage() {
  languageDic.Clear();
  languageDic.Set(40, {40, "简体中文", "local_zhs"});
  languageDic.Set(41, {41, "繁體中文", "local_zht"});
  languageDic.Set(10, {10, "English", "local_en"});
  languageDic.Set(6, {6, "评审", "local_review"});
}

void LocalizationData::Init() {
  AddLanguage();
  int stored = engine::PlayerPrefs::GetInt(savelankey, kNotStored);
  if (stored == kNotStored) {
    std::string deviceLanguage = DeviceLanguage() ? DeviceLanguage()() : std::string();
    std::string country = DeviceCountry() ? DeviceCountry()() : std::string();
    stored = LanguageForDevice(deviceLanguage, country);
  }
  language = stored == kReviewLanguage ? kSimplified : stored;
  SetLanguage(language);
  LoadData(GetCurrLanguageFileName());
}

std::optional<std::string> LocalizationData::TryGetValue(std::string_view key) {
  if (key.empty()) return std::nullopt;
  if (auto text = FindText(key)) return std::string(*text);
  return std::string(key);
}

std::shared_ptr<const LocalizationData::SharedTexts> LocalizationData::ShareTexts() {
  auto texts = std::make_shared<SharedTexts>();
  texts->table = LangData.Share();
  texts->asset = LoadedAsset();
  return texts;
}

std::optional<std::string_view> LocalizationData::FindText(const SharedTexts& texts, std::string_view key) {
  if (auto text = texts.table.Find(key)) return text;
  if (LooksLikeTextId(key) && !texts.table.empty())
    Config::ReportMissedLookup(texts.asset.empty() ? std::string_view("language texts") : texts.asset, key);
  return std::nullopt;
}

std::optional<std::string_view> LocalizationData::FindText(std::string_view key) {
  if (auto text = LangData.Find(key)) return text;
  // Without any texts (none loaded) every id would miss: only a language
  // that lacks this one id is worth a line. Texts are looked up too (a
  // table cell written as its text, a format such as "{0}/{1}"): they show
  // as they stand, and only an id is reported.
  if (LooksLikeTextId(key) && !LangData.empty())
    Config::ReportMissedLookup(LoadedAsset().empty() ? std::string_view("language texts") : LoadedAsset(), key);
  return std::nullopt;
}

int LocalizationData::GetEnumKeyByShowName(std::string_view showName) {
  for (const auto& [key, info] : languageDic) {
    if (info.showName == showName) return info.key;
  }
  return kSimplified;
}

void LocalizationData::SetLanguage(int lang) {
  language = lang;
  engine::PlayerPrefs::SetInt(savelankey, lang);
  engine::PlayerPrefs::Save();
}

void LocalizationData::SetTempLanguage(int lang) {
  language = lang;
  LoadData(GetCurrLanguageFileName());
}

std::string LocalizationData::GetCurrLanguageFileName() { return GetLanguageFileName(language); }

std::string LocalizationData::GetLanguageFileName(int lang) {
  const LanguageItemInfo* info = languageDic.Find(lang);
  return info ? info->fileName : std::string();
}

std::string LocalizationData::GetCurrLanguageShowName() { return GetLanguageShowName(language); }

std::string LocalizationData::GetLanguageShowName(int lang) {
  const LanguageItemInfo* info = languageDic.Find(lang);
  return info ? info->showName : std::string();
}

void LocalizationData::LoadData(const std::string& fileName) { LoadLang(fileName); }

void LocalizationData::LoadLang(const std::string& fileName) {
  LangData.clear();
  LoadedAsset().clear();
  if (langBundle) {
    langBundle->Unload(false);  // texts already taken stay valid
    langBundle.reset();
  }
  std::filesystem::path path = std::filesystem::path(engine::Application::persistentDataPath()) / "localization";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    path = std::filesystem::path(engine::Application::streamingAssetsPath()) / "localization";
  }
  langBundle = engine::AssetBundle::LoadFromFile(path.string());
  if (!langBundle) {
    // The bundle reports why it could not open; the game runs on with ids.
    Qz::Logger::LogError(Qz::Format("没有找到本地化文件:{0}", path.string()));
    return;
  }
  auto asset = langBundle->LoadAsset<engine::TextAsset>(fileName);
  LoadedAsset() = fileName;
  if (!asset) {
    asset = langBundle->LoadAsset<engine::TextAsset>("local_en");
    LoadedAsset() = "local_en";
  }
  if (!asset) {
    LoadedAsset().clear();
    Qz::Logger::LogError(Qz::Format("没有找到本地化表:{0}", fileName));
    return;
  }
  std::string text = Config::PaddedCopy(asset->text());
  asset.reset();
  std::string error;
  if (!ReadLanguageText(std::move(text), &error)) {
    Qz::Logger::LogError(Qz::Format("解析JSON错误,localization-{0},{1}", fileName, error));
  }
}

bool LocalizationData::ReadLanguageText(std::string text, std::string* error) {
  using namespace simdjson;
  Config::Json::EnsurePadding(text);
  bool ok = false;
  Config::Json::WithParser(text.size(), [&](ondemand::parser& parser) {
    auto fail = [error](error_code e) {
      if (error) *error = error_message(e);
      return false;
    };
    // A key or text: a string, or null for the empty text. A string without
    // escapes is viewed where it stands in the text (which outlives the
    // table's filling), so that the parser's string buffer, as large as the
    // file, is not written: only one with escapes is unescaped there.
    auto readText = [](ondemand::value value, std::string_view& out) -> error_code {
      std::string_view token = value.raw_json_token();
      while (!token.empty() && (token.back() == ' ' || token.back() == '\n' || token.back() == '\r' ||
                                token.back() == '\t'))
        token.remove_suffix(1);
      if (token.size() >= 2 && token.front() == '"' && token.back() == '"' &&
          token.substr(1, token.size() - 2).find('\\') == std::string_view::npos) {
        out = token.substr(1, token.size() - 2);
        return SUCCESS;
      }
      ondemand::json_type type;
      if (auto e = value.type().get(type)) return e;
      if (type == ondemand::json_type::null) {
        out = {};
        return SUCCESS;
      }
      return value.get_string().get(out);
    };
    // The items are read first and go in once they are all known: the
    // table is then sized to them (its index and characters), where a guess
    // from the file's size would leave megabytes of room unused. A fault
    // stops the reader, not the items read before it.
    std::vector<std::pair<std::string_view, std::string_view>> entries;
    entries.reserve(text.size() / 90);  // about one text per 90 bytes of file
    size_t characters = 0;
    auto read = [&]() -> bool {
      ondemand::document doc;
      if (auto e = parser.iterate(text.data(), text.size(), text.capacity()).get(doc)) return fail(e);
      ondemand::object root;
      if (auto e = doc.get_object().get(root)) return fail(e);
      for (auto field : root) {
        std::string_view name;
        if (auto e = field.unescaped_key().get(name)) return fail(e);
        if (name != "items") continue;
        ondemand::array items;
        if (auto e = field.value().get_array().get(items)) return fail(e);
        for (auto element : items) {
          ondemand::object item;
          if (auto e = element.get_object().get(item)) return fail(e);
          // Both views point into the text or into the parser's string
          // buffer, which holds every string of the document until the
          // next one.
          std::string_view itemKey, itemText;
          for (auto f : item) {
            std::string_view key;
            if (auto e = f.unescaped_key().get(key)) return fail(e);
            std::string_view* target = key == "key" ? &itemKey : key == "value" ? &itemText : nullptr;
            if (!target) continue;
            ondemand::value value;
            if (auto e = f.value().get(value)) return fail(e);
            if (auto e = readText(value, *target)) return fail(e);
          }
          entries.emplace_back(itemKey, itemText);
          characters += itemKey.size() + itemText.size();
        }
      }
      if (!Config::Json::AtEnd(doc)) return fail(TRAILING_CONTENT);
      return true;
    };
    ok = read();
    LangData.reserve(entries.size(), characters);
    // Each item's index slot is asked for a few items ahead of its
    // insertion: the index is far larger than the cache, and a lone
    // insertion waits for its slot. Same order, same outcome.
    constexpr size_t kAhead = 16;
    for (size_t i = 0; i < entries.size(); ++i) {
      if (i + kAhead < entries.size()) LangData.PrefetchSlot(entries[i + kAhead].first);
      const auto& [itemKey, itemText] = entries[i];
      if (!LangData.Set(itemKey, itemText)) {
        Qz::Logger::LogError("本地化表已存在相同的key：" + std::string(itemKey));
      }
    }
  });
  return ok;
}

void Config::PointAtLanguageText(Text& id, std::string_view text) {
  const std::vector<RowArena*>* keepers = TextKeeperScope::Current();
  const std::shared_ptr<char[]>* block = id.viewed() && keepers && !keepers->empty() && !text.empty()
                                             ? LocalizationData::LangData.BlockHolding(text.data())
                                             : nullptr;
  if (!block) {
    id = text;
    return;
  }
  for (RowArena* arena : *keepers)
    if (!arena->Keeps(block->get())) arena->Keep(*block);
  id = Text::View(text.data(), text.size());
}
