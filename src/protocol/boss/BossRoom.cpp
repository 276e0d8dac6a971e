#include "protocol/boss/BossRoom.h"

#include "actors/ActorWorld.h"
#include "model/User.h"
#include "ui/windows/WindowManager.h"

namespace BossRoom {
namespace {
constexpr int32_t kRoadHallRoom = 2;
int32_t lastRequestBossType = 0;
}  // namespace

void NoteRequest(int32_t bossType) { lastRequestBossType = bossType; }

Kind ActiveKind() {
  const int32_t mapType = ActorWorld::Get().MapType();
  if (mapType == kWorldBossMapType) return Kind::World;
  if (mapType == kClubBossMapType) return Kind::Club;
  return lastRequestBossType == kRoadHallRoom ? Kind::Club : Kind::World;
}

void Reset() { lastRequestBossType = 0; }

void TipCode(uint32_t code) {
  if (WindowManager* windows = WindowManager::Instance().get()) windows->ShowTip(code, kTipSeconds);
}

void TipText(const std::string& text, float seconds) {
  if (WindowManager* windows = WindowManager::Instance().get()) windows->ShowTip(text, seconds);
}

void TipEnterRefusal(uint32_t code, const char* lowLevelText) {
  const auto& me = Model::User::Me;
  if (code == kLevelTooLow && me && me->Lv() <= kEnterTextLevel) {
    TipText(lowLevelText, kEnterTipSeconds);
    return;
  }
  TipCode(code);
}

}  // namespace BossRoom
