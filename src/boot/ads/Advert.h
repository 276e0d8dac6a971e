#pragma once
// The downloaded advert lists. A list file (AllAds) holds "ads", a list of
// adverts, and "close_ad", the pop-up table ids that must not open.
//
// Advert::GetLocalStr reads the advert's "localization" (a JSON array kept
// as text) once, by the current language; a key listed twice keeps its first
// text.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct AdButtonInfo {
  // x and y of the anchored position, width, height.
  std::array<float, 4> rect{};
  int win_type1 = -1, win_type2 = 0, win_type3 = 0;
  // The key of the button's text.
  std::string name;
};

class Advert {
 public:
  int id = 0;
  std::string pic_name;
  // The jump of a click on the picture; win_type1 -1: none.
  int win_type1 = -1, win_type2 = 0, win_type3 = 0;
  int64_t start_time = 0, end_time = 0;
  std::string name;
  int priority = 0;
  std::vector<AdButtonInfo> ad_button_infos;
  std::string localization;
  std::map<std::string, std::string> localData;

  // The text of `key` in the current language; "" for a key it lacks.
  std::string GetLocalStr(const std::string& key);
};

struct AllAds {
  // False when the file had no "ads" member.
  bool hasAds = false;
  std::vector<std::shared_ptr<Advert>> ads;
  std::vector<int> close_ad;

  // Throws std::exception for a text that is not such a list.
  static AllAds Parse(std::string_view text);
};
