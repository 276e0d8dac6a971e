/*
 * Serves player-facing texts from the current language's table, fills their placeholders, and lets
 * a window template have its listed objects localized. Text calls from game code and from the
 * Qz::TextFormatter hook end in the same lookup in LocalizationData, and formatting errors are
 * caught here so that a bad table text yields its key. The component does no localizing itself: on
 * creation it hands itself to the handlers on the loader object. LocalizationManager keeps a
 * separate table that InitConfigs must fill before GetItem can find anything.
 */
#include "ui/localization/Localization.h"

#include <exception>

#include "engine/assets/SerializedFields.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "qz/TextFormatter.h"
#include "engine/core/OnceRegistration.h"
#include "engine/core/StaticReset.h"

std::unordered_map<std::string, LanguageItem> LocalizationManager::mLanguageDict;

void Localization::Register() {
  static bool registered = false;
  if (!registered) {
    registered = true;
    const engine::OnceRegistration once;
    engine::SerializedFields::Register<Localization>("Localization")
        .Field("objects", &Localization::objects)
        .Field("keys", &Localization::keys);
  }
  // Stands outside the guard, so a repeated Register points the hook at StrFormat again.
  InstallTextFormatter();
  // The texts read and the language chosen: bundles are named by the
  // language, so a start over reads the device's again.
  engine::RegisterStaticReset(
      "LocalizationData",
      [] {
        LocalizationData::LangData.clear();
        LocalizationData::language = static_cast<int>(engine::SystemLanguage::ChineseSimplified);
      },
      [] {
        // Has to test the same two values the reset above writes; a new static added to one
        // belongs in the other as well.
        return LocalizationData::LangData.empty() &&
               LocalizationData::language == static_cast<int>(engine::SystemLanguage::ChineseSimplified);
      });
}

std::optional<std::string> Localization::GetString(std::string_view key) { return LocalizationData::TryGetValue(key); }

std::string Localization::StrFormat(std::string_view str, std::span<const Qz::FormatArg> args) {
  auto text = GetString(str);
  if (!text) return std::string(str);
  try {
    return Qz::FormatArgs(*text, args);
  } catch (const std::exception&) {
    // A text whose placeholders do not fit its arguments shows its key.
    return std::string(str);
  }
}

// `str` and `args` must not view the storage of `out`, because `out` is cleared before they are
// read. Without a table text the key itself goes through the formatter as the pattern.
void Localization::StrFormatInto(std::string& out, std::string_view str, std::span<const Qz::FormatArg> args) {
  out.clear();
  if (str.empty()) return;
  const std::optional<std::string_view> text = LocalizationData::FindText(str);
  try {
    Qz::AppendFormatArgs(out, text ? *text : str, args);
  } catch (const std::exception&) {
    // The formatter appends as it goes, so a failure can leave half a text in `out`; assign
    // replaces that with the key.
    out.assign(str);
  }
}

// Call it once per text: the angle is absolute, but the size is swapped relative to its current
// value. In English 40 by 120 becomes 120 by 40, and a second call would turn it back to 40 by
// 120.
void Localization::AdjustTabByLang(std::string_view key, engine::Text* text) {
  if (!text) return;
  if (LocalizationData::language == 10) {
    engine::SceneObject* object = text->gameObject();
    object->SetLocalEulerAngles(engine::Vector3{0, 0, 270});
    engine::RectTransform* rect = text->rectTransform();
    const engine::Vector2 size = rect->sizeDelta();
    rect->SetSizeDelta(engine::Vector2{size.y, size.x});
  }
  text->SetText(GetString(key).value_or(std::string()));
}

void Localization::InstallTextFormatter() {
  Qz::TextFormatter::Install(
      [](std::string_view key, std::span<const Qz::FormatArg> args) { return StrFormat(key, args); });
}

void Localization::Awake() {
  if (objects.size() != keys.size()) {
    engine::Log::Error("objects.Count != keys.Count---" + gameObject()->name());
    return;
  }
  if (objects.empty()) return;
  engine::SceneObject* loader = engine::SceneObject::FindInScene(LocalizationHandler::kObjectName);
  if (!loader) return;
  const engine::Ref<Localization> self(this);
  for (LocalizationHandler* handler : loader->GetComponents<LocalizationHandler>()) {
    // A handler may destroy this component while localizing it, so the reference is tested before
    // `this` is handed to the next one.
    if (!self) return;
    handler->OnLocalization(nullptr, this);
  }
}

void Localization::RemapReferences(const engine::RefRemap& remap) {
  for (auto& object : objects) object = remap(object);
}

void LocalizationManager::InitConfigs(const std::vector<LanguageItem>& arr) {
  mLanguageDict.clear();
  for (size_t i = 0; i < arr.size(); ++i) {
    const LanguageItem& item = arr[i];
    if (mLanguageDict.count(item.key)) {
      engine::Log::Error("错误 Localization key 重复添加  key=" + item.key + ",第 " + std::to_string(i + 1) + " 条数据");
      continue;
    }
    mLanguageDict.emplace(item.key, item);
  }
}

// The pointer leads into the table and stays good until the next InitConfigs clears it.
const LanguageItem* LocalizationManager::GetItem(std::string_view varKey) {
  auto it = mLanguageDict.find(std::string(varKey));
  return it == mLanguageDict.end() ? nullptr : &it->second;
}
