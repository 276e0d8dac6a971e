/*
 * Reads a downloaded list file into AllAds and serves the localized texts of its adverts. Parse
 * goes through ReadAdvert for each item; members that are missing or null keep the defaults of the
 * structs, while a member of an unfit type throws and fails the whole list. The localization text
 * is left unparsed until the first GetLocalStr call, which fills localData.
 */
#include "boot/ads/Advert.h"

#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/platform/SystemLanguage.h"
#include "tables/LocalizationData.h"

namespace {

using nlohmann::json;

// A string where a number is wanted makes get throw a json exception, which leaves Parse through
// its caller.
template <class T>
void Read(const json& object, const char* key, T& out) {
  auto it = object.find(key);
  if (it != object.end() && !it->is_null()) out = it->get<T>();
}

// find on a JSON value that is no object returns end(), so such an item becomes an advert with
// default values.
std::shared_ptr<Advert> ReadAdvert(const json& item) {
  auto advert = std::make_shared<Advert>();
  Read(item, "id", advert->id);
  Read(item, "pic_name", advert->pic_name);
  Read(item, "win_type1", advert->win_type1);
  Read(item, "win_type2", advert->win_type2);
  Read(item, "win_type3", advert->win_type3);
  Read(item, "start_time", advert->start_time);
  Read(item, "end_time", advert->end_time);
  Read(item, "name", advert->name);
  Read(item, "priority", advert->priority);
  Read(item, "localization", advert->localization);
  if (auto buttons = item.find("ad_button_infos"); buttons != item.end() && buttons->is_array()) {
    for (const json& b : *buttons) {
      AdButtonInfo info;
      // A short rect keeps zeros for the rest and extra numbers are ignored: [10, 20] gives {10,
      // 20, 0, 0}.
      if (auto rect = b.find("rect"); rect != b.end() && rect->is_array())
        for (size_t k = 0; k < info.rect.size() && k < rect->size(); ++k) info.rect[k] = (*rect)[k].get<float>();
      Read(b, "win_type1", info.win_type1);
      Read(b, "win_type2", info.win_type2);
      Read(b, "win_type3", info.win_type3);
      Read(b, "name", info.name);
      advert->ad_button_infos.push_back(std::move(info));
    }
  }
  return advert;
}

std::optional<std::string> TextOf(const json& element, const char* key) {
  auto it = element.find(key);
  if (it == element.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

std::string Advert::GetLocalStr(const std::string& key) {
  // localData is the cache: once filled it is not rebuilt, so a later change of language does not
  // reach this advert.
  if (localData.empty() && !localization.empty()) {
    // With exceptions switched off, malformed text yields a discarded value, which is no array and
    // so ends in "".
    const json list = json::parse(localization, nullptr, false);
    if (!list.is_array()) return "";
    const auto language = static_cast<engine::SystemLanguage>(LocalizationData::language);
    for (const json& element : list) {
      if (!element.is_object()) continue;
      // Chinese is the fallback: an element without "english" shows its "chinese" text to an
      // English player.
      std::optional<std::string> text = TextOf(element, "chinese");
      if (language == engine::SystemLanguage::ChineseTraditional) {
        if (auto traditional = TextOf(element, "chineseTraditional")) text = traditional;
      } else if (language == engine::SystemLanguage::English) {
        if (auto english = TextOf(element, "english")) text = english;
      }
      // The first text of a key stays.
      localData.emplace(TextOf(element, "key").value_or(""), text.value_or(""));
    }
  }
  auto it = localData.find(key);
  return it != localData.end() ? it->second : std::string();
}

AllAds AllAds::Parse(std::string_view text) {
  const json object = json::parse(text);
  if (!object.is_object()) throw std::invalid_argument("advert list: not an object");
  AllAds all;
  if (auto ads = object.find("ads"); ads != object.end() && ads->is_array()) {
    // True for an empty array too, which AdManager::GetAdvert treats differently from a file
    // lacking "ads".
    all.hasAds = true;
    for (const json& item : *ads) all.ads.push_back(ReadAdvert(item));
  }
  Read(object, "close_ad", all.close_ad);
  return all;
}
