#include "actors/WinPlayerEnter.h"

#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "tables/ConstantTables.h"

namespace {
// The unlock-preview entry of the air-drop robbery.
constexpr int32_t kAirDropUnlock = 21;
}  // namespace

bool WinPlayerEnter::CheckShowTransportBtn(const Player& other) {
  const Player* me = CharacterManager::Singleton().myCharacter.get();
  return me && me->CampID != 0 && !me->IsCampTrans() && other.IsCampTrans();
}

bool WinPlayerEnter::CheckShowAirPortBtn(const Player& other) {
  const Player* me = CharacterManager::Singleton().myCharacter.get();
  if (!me || other.MapAirDropItemDic.empty()) return false;
  auto unlock = Config::UnlockPreviewData::GetUnlockPreview(kAirDropUnlock);
  return unlock && me->Level >= unlock->unlock_limt;
}

void WinPlayerEnter::OnInit(std::any param) {
  MainWin::OnInit(param);
  if (auto* shown = std::any_cast<engine::Ref<Player>>(&param)) player = *shown;
}

void WinPlayerEnter::ResetPlayerData(Player* p) { player = p; }
