// The crystal score, the crystal order and the small drawing rules every
// crystal window shares.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/ItemBase.h"
#include "model/User.h"
#include "pets/skills/WinPetCrystalZ.h"
#include "pets/skills/WinPetCrystalZBag.h"
#include "tables/ConstantTables.h"
#include "ui/windows/MainWin.h"

namespace {

using engine::SceneObject;
using SORT_TYPE = WinPetCrystalZBag::SORT_TYPE;

// What the order compares, read once per crystal.
struct Keys {
  bool worn = false;
  int32_t star = 0, lv = 0, exp = 0, pos = 0;
  double score = 0;
  int32_t instance = 0;
};

Keys KeysOf(const Model::ItemBase& item) {
  Keys k;
  k.worn = WinPetCrystalZ::IsWorn(item);
  if (const auto row = Config::ZCrystalMain::GetItem(item.ConfigID)) {
    k.star = row->zcrystal_star;
    k.pos = row->zcrystal_pos;
  }
  k.lv = item.zc.CurLv;
  k.exp = item.zc.CurExp;
  k.score = WinPetCrystalZBag::GetZcrystalScore(item);
  k.instance = item.InstanceID;
  return k;
}

// -1 when a goes first in descending mode, 1 when b does, 0 when equal.
int More(int32_t a, int32_t b) { return a > b ? -1 : a < b ? 1 : 0; }
int Less(int32_t a, int32_t b) { return -More(a, b); }
// A NaN score is the lowest of all: a score that counted as equal to every
// other would break the ordering the list sort needs (undefined behaviour,
// a crash in the sort).
int MoreScore(double a, double b) {
  const bool na = std::isnan(a), nb = std::isnan(b);
  if (na || nb) return na == nb ? 0 : na ? 1 : -1;
  return a > b ? -1 : a < b ? 1 : 0;
}

// Crystals equal in every key compare 0; the list sort alone breaks such
// ties by instance (`byInstance`) so its order is the same on every run.
int Compare(const Keys& x, const Keys& y, SORT_TYPE type, bool down, bool byInstance = false) {
  if (x.worn != y.worn) return x.worn ? 1 : -1;
  const int star = More(x.star, y.star);
  const int lv = x.lv != y.lv ? More(x.lv, y.lv) : More(x.exp, y.exp);
  const int pos = Less(x.pos, y.pos);
  const int score = MoreScore(x.score, y.score);
  std::array<int, 4> keys{};
  switch (type) {
    case SORT_TYPE::STAR: keys = {star, lv, pos, score}; break;
    case SORT_TYPE::LV: keys = {lv, star, pos, score}; break;
    case SORT_TYPE::POS: keys = {pos, star, lv, score}; break;
    case SORT_TYPE::SCORE: keys = {score, star, lv, pos}; break;
  }
  for (int k : keys)
    if (k != 0) return down ? k : -k;
  if (!byInstance) return 0;
  return x.instance < y.instance ? -1 : x.instance > y.instance ? 1 : 0;
}

}  // namespace

// With a zero growth so the value helpers read it.
std::optional<Config::Array<int32_t>> WinPetCrystalZ::AppendedProperty(int32_t star, int64_t packetId, int32_t rate) {
  if (!Config::ZCrystaAdd::GetItem(packetId)) return std::nullopt;
  const auto* p = Config::ZCrystaAdd::GetPropertyArray(star, packetId);
  if (!p) return std::nullopt;
  std::vector<int32_t> out(p->begin(), p->end());
  if (out.size() >= 3) out[2] = out[2] * rate;
  if (out.size() < 4) out.resize(4, 0);
  return Config::Array<int32_t>(std::move(out));
}

const Config::Array<int32_t>* WinPetCrystalZ::MainProperty(const Model::ItemBase& item) {
  const auto row = Config::ZCrystalMain::GetItem(item.ConfigID);
  const auto index = item.zc.AttrIndex;
  // Guard: an index outside row->zcrystal_attribute would be read out of range.
  if (!row || index < 0 || static_cast<size_t>(index) >= row->zcrystal_attribute.size()) return nullptr;
  return &row->zcrystal_attribute[static_cast<size_t>(index)];
}

double WinPetCrystalZBag::GetZcrystalScore(const Model::ItemBase& item) {
  const auto row = Config::ZCrystalMain::GetItem(item.ConfigID);
  if (!row) return 0;
  double score = 0;
  const auto index = item.zc.AttrIndex;
  if (index >= 0 && static_cast<size_t>(index) < row->zcrystal_attribute.size()) {
    const auto& a = row->zcrystal_attribute[static_cast<size_t>(index)];
    if (a.size() >= 3) {
      Config::Array<int32_t> grown(a);
      grown[2] = a[2] + item.zc.CurLv * (a.size() >= 4 ? a[3] : 0);
      score += Config::GameConstant::GetCrystalZScore(&grown);
    }
  }
  for (const auto& packet : item.zc.AppendPropPacket)
    if (const auto p = WinPetCrystalZ::AppendedProperty(row->zcrystal_star, packet.PacketID, packet.Rate))
      score += Config::GameConstant::GetCrystalZScore(&*p);
  return score;
}

int WinPetCrystalZBag::SortZCrystalItem(const Model::ItemBase& x, const Model::ItemBase& y, SORT_TYPE type,
                                        bool IsDownSort) {
  return Compare(KeysOf(x), KeysOf(y), type, IsDownSort);
}

void WinPetCrystalZBag::SortZCrystalItem(std::vector<ItemPtr>* list, SORT_TYPE type, bool IsDownSort) {
  // Guard: a parameter of fewer than 2 entries would be read out of range.
  if (!list || list->size() < 2) return;
  std::vector<Keys> keys;
  keys.reserve(list->size());
  for (const auto& item : *list) keys.push_back(item ? KeysOf(*item) : Keys{});
  std::vector<uint32_t> order(list->size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(),
                   [&](uint32_t a, uint32_t b) { return Compare(keys[a], keys[b], type, IsDownSort, true) < 0; });
  std::vector<ItemPtr> sorted;
  sorted.reserve(list->size());
  for (uint32_t i : order) sorted.push_back(std::move((*list)[i]));
  *list = std::move(sorted);
}

bool WinPetCrystalZ::IsWorn(const Model::ItemBase& item) {
  return Model::User::Me && item.zc.PetId > 0 && Model::User::Me->GetPet(item.zc.PetId) != nullptr;
}

void WinPetCrystalZ::ShowZCCurLv(SceneObject* text, int32_t CurLv) {
  auto* label = text ? text->GetComponent<engine::Text>() : nullptr;
  if (!label) return;
  if (CurLv == 0) {
    label->SetText("");
    return;
  }
  const auto constants = Config::GameConstant::GetItemDefault();
  const auto* colours = constants ? &constants->prop_quality : nullptr;
  // Guard: without the colour table the level shows uncoloured.
  if (!colours || colours->empty()) {
    label->SetText(fmt::format("+{}", CurLv));
    return;
  }
  const int32_t q = std::clamp(CurLv < 1 ? 0 : (CurLv - 1) / 3, 0, static_cast<int32_t>(colours->size()) - 1);
  label->SetText(fmt::format("<color=#{}>+{}</color>", (*colours)[static_cast<size_t>(q)], CurLv));
}

void WinPetCrystalZ::SetZCrystaliconAngles(const Model::ItemBase& item, SceneObject* holder) {
  SceneObject* frame = holder ? holder->FindChild("icon_bg") : nullptr;
  const auto row = Config::ZCrystalMain::GetItem(item.ConfigID);
  if (!frame || !row) return;
  static constexpr float kAngles[] = {-45, 0, 45, 135, 180, -135};
  // Guard: a position outside the six slots would be read out of range.
  if (row->zcrystal_pos < 1 || row->zcrystal_pos > 6) return;
  const engine::Vector3 now = frame->localEulerAngles();
  frame->SetLocalEulerAngles({now.x, now.y, kAngles[row->zcrystal_pos - 1]});
}

void WinPetCrystalZ::RefreshCrystalZItemIcon(const Model::ItemBase& item, SceneObject* frame, MainWin* owner) {
  const auto row = Config::ZCrystalMain::GetItem(item.ConfigID);
  if (!frame || !row) return;
  if (auto* image = frame->GetComponent<engine::Image>())
    WinBase::ChangeSpriteAsync("prop_quality", fmt::format("p_{}", row->zcrystal_star), image, owner, true, false);
  SceneObject* icon = frame->FindChild("icon");
  if (auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr)
    WinBase::ChangeSpriteAsync("prop_icon", row->zcrystal_icon, image, owner, true, false);
}
