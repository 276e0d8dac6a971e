/*
 * Runs the command panel of the camp battle. Start links a camera and an image through one render
 * texture, has the camp's figure built under that camera and wires the taps. The movement buttons
 * turn the actor's camp or the chosen camp into a point, hand it to WalkTo and close the panel;
 * the others open the result window or ask before quitting. The static helpers use no panel state,
 * so they work without an open panel. The camp comes from the live actor, and without one the
 * movement actions do nothing.
 */
#include "camp/WinCampFightInfo.h"

#include <algorithm>
#include <any>
#include <string>
#include <utility>

#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "camp/WinCampResult.h"
#include "protocol/camp/NDCCampFight.h"
#include "qz/Tools.h"
#include "tables/CampTables.h"
#include "ui/models/UICharacterModel.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"
#include "world/MapPath.h"

using namespace familyparts;
using namespace templateparts;

namespace {
// The figure's model number is this base plus the camp id, so camp 1 uses 1000042.
constexpr int32_t kCampFigureBase = 1000041;
constexpr const char* kTextureName = "new:WinCampFightInfo-roleimg";
}  // namespace

// --- Shared with the result window ---

std::optional<engine::Vector3> WinCampFightInfo::CampBase(int32_t campId) {
  auto constants = Config::CampBattleConstant::CampConstantConfig;
  // Camp ids start at 1 and rows at 0. The lower bound is tested before the cast, since a negative
  // id would turn into a huge size_t.
  if (!constants || campId < 1 || static_cast<size_t>(campId) > constants->energyShield.size()) return std::nullopt;
  const auto& row = constants->energyShield[campId - 1];
  // The coordinates sit in columns 1 to 3, hence at least four columns; column 0 is not read here.
  if (row.size() < 4) return std::nullopt;
  return engine::Vector3{row[1], row[2], row[3]};
}

std::optional<engine::Vector3> WinCampFightInfo::NextStronghold(const NDCCampFight* fight, int32_t campId) {
  if (!fight) return std::nullopt;
  std::vector<Config::Ptr<Config::CampBattleStrongHold>> holds;
  for (const auto& [id, hold] : Config::CampBattleStrongHold::CampBattleStrongConfigDic)
    if (hold->campId == campId) holds.push_back(hold);
  // Stable, so equal priorities keep the order of the table. With priorities 2, 1, 1 the second
  // row is tried first, then the third, then the first; once the second has fallen, the third
  // becomes the target.
  std::stable_sort(holds.begin(), holds.end(), [](const auto& a, const auto& b) { return a->priority < b->priority; });
  for (const auto& hold : holds) {
    auto it = fight->holdBelongDic.find(hold->id);
    // A stronghold without an owner entry counts as not held.
    if (it == fight->holdBelongDic.end() || it->second != hold->campId) continue;
    // A row without a full position is passed over, and the search goes on with the next
    // stronghold.
    if (hold->position.size() < 3) continue;
    return engine::Vector3{hold->position[0], hold->position[1], hold->position[2]};
  }
  return std::nullopt;
}

void WinCampFightInfo::WalkTo(engine::Vector3 point) {
  // When no path can be made the actor simply stays where it is; the caller is not told.
  if (auto path = MapPath::CreatePath(point, nullptr)) path->Go();
}

int32_t WinCampFightInfo::MyActorCamp() {
  // Exists is asked first so that Singleton is used only when there is a manager.
  Player* me = CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr;
  return me ? me->CampID : 0;
}

void WinCampFightInfo::AskQuit(std::function<void()> then) {
  WindowManager* windows = WindowManager::Instance().get();
  MessageBox* box = windows ? windows->ShowMessageBox(std::string(), TextOfId(kQuitAsk), MessageBox::ButtonType::MB_OKCANCEL)
                            : nullptr;
  // Without a box nobody can confirm, so neither the give-up is sent nor `then` run.
  if (!box) return;
  // `then` is moved into the button's callback because the answer comes after this function has
  // returned. It runs after the give-up is sent, and also when there is no controller to send it.
  box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback([then = std::move(then)] {
                          if (NDCCampFight* fight = NDCCampFight::Instance()) fight->SendGiveUpCampBattle();
                          if (then) then();
                        }));
}

// --- The panel ---

void WinCampFightInfo::Start() {
  FamilyWin::Start();
  ndcCampFight = engine::Ref<NDCCampFight>(NDCCampFight::Instance());
  myTran = engine::Ref<engine::SceneObject>(Child(gameObject(), "BG"));
  roleCamera = engine::Ref<engine::SceneObject>(Child(gameObject(), "BG/Camera"));
  AssaultChoose = engine::Ref<engine::SceneObject>(Child(gameObject(), "BG/AssaultChoose"));
  // One texture joins both ends: the camera draws into it and the raw image shows it. The panel
  // keeps its own share until OnDestroy.
  texture_ = std::make_shared<engine::RenderTexture>(640, 640, 24, engine::RenderTextureFormat::ARGB32);
  texture_->SetAntiAliasing(2);
  texture_->SetName(kTextureName);
  if (engine::SceneObject* image = Child(gameObject(), "BG/Image"))
    if (auto* raw = image->GetComponent<engine::RawImage>()) raw->SetTexture(texture_);
  if (engine::SceneObject* camera = roleCamera.get())
    if (auto* lens = camera->GetComponent<engine::Camera>()) lens->SetTargetTexture(texture_);
  if (engine::SceneObject* chooser = AssaultChoose.get()) {
    for (int i = 0; i < chooser->childCount(); ++i) {
      engine::SceneObject* item = chooser->GetChild(i);
      // Each button passes itself along, because ClickAssaultChooseItem tells the camps apart by
      // the tapped object's name.
      engine::Ref<engine::SceneObject> tapped(item);
      OnTap(
          this, item, [this, tapped] { ClickAssaultChooseItem(tapped.get()); }, UIType::CommonButton,
          EarlierTaps::Replace);
    }
    // Stays hidden until ClickAssault opens it.
    chooser->SetActive(false);
  }
  OnTap(this, Child(gameObject(), "BG/Mass"), [this] { ClickMass(); }, UIType::CommonButton, EarlierTaps::Replace);
  OnTap(this, Child(gameObject(), "BG/Assault"), [this] { ClickAssault(); },
        UIType::CommonButton, EarlierTaps::Replace);
  OnTap(this, Child(gameObject(), "BG/Quit"), [this] { ClickQuit(); }, UIType::CommonButton, EarlierTaps::Replace);
  OnTap(this, Child(gameObject(), "BG/Rank"), [this] { ClickRank(); }, UIType::CommonButton, EarlierTaps::Replace);
  OnTap(this, Child(gameObject(), "BG/Zhankuang"), [this] { ClickZhanKuang(); },
        UIType::CommonButton, EarlierTaps::Replace);
  OnPlainTap(this, Child(gameObject(), "Image"), [this] { ClickClose(); });
  const int32_t camp = MyActorCamp();
  // The figure is built only for an actor with a camp, and the camera object is passed along as
  // the place to put it.
  if (camp > 0 && roleCamera.get()) {
    const std::string model = std::to_string(camp + kCampFigureBase);
    UICharacterModel::CreateUIModel(Qz::Tools::GetPetNpcBundleNameByName(model), model, "CampNpc", roleCamera.get(),
                                    {0.05f, -1.6f, 4.3f}, {0, 180, 0}, engine::Vector3::one(), false, {}, 8, false);
  }
}

void WinCampFightInfo::OnDestroy() {
  // The model loader took the camera (and the figure under it) out of the
  // window; both go with the panel, and the texture with them.
  if (engine::SceneObject* camera = roleCamera.get()) engine::Destroy(camera);
  // The camera targets the texture, so it is destroyed before the panel gives up its share.
  roleCamera = {};
  texture_.reset();
  FamilyWin::OnDestroy();
}

void WinCampFightInfo::ClickMass() {
  // The chooser is hidden even when the actor has no camp and the panel stays open.
  Show(AssaultChoose.get(), false);
  const int32_t camp = MyActorCamp();
  if (camp < 1) return;
  // A camp without a base row starts no walk, but the panel closes all the same; the assault
  // choice, in contrast, stays open when it finds no target.
  if (auto base = CampBase(camp)) WalkTo(*base);
  Close();
}

void WinCampFightInfo::ClickAssault() {
  const int32_t camp = MyActorCamp();
  engine::SceneObject* chooser = AssaultChoose.get();
  if (camp < 1 || !chooser) return;
  chooser->SetActive(true);
  // All entries are shown again before the own camp's is hidden, so nothing remains hidden from an
  // earlier opening. For camp 2, Assault_1 and Assault_3 are left to choose from.
  for (int i = 0; i < chooser->childCount(); ++i) chooser->GetChild(i)->SetActive(true);
  Show(chooser->Find("Assault_" + std::to_string(camp)), false);
}

void WinCampFightInfo::ClickAssaultChooseItem(engine::SceneObject* tapped) {
  if (!tapped) return;
  const std::string& name = tapped->name();
  // 0 means the name matched none of the three camps, and the tap is ignored.
  int32_t target = 0;
  for (int32_t camp = 1; camp <= 3; ++camp)
    if (name == "Assault_" + std::to_string(camp)) target = camp;
  if (target == 0) return;
  // Looked up at the tap, so the target follows the ownership known at that moment.
  auto point = NextStronghold(ndcCampFight.get(), target);
  if (!point) return;
  WalkTo(*point);
  Close();
}

void WinCampFightInfo::ClickQuit() {
  Show(AssaultChoose.get(), false);
  // The message box may be answered after the panel has gone; the Ref then yields null and only
  // the give-up is sent.
  engine::Ref<WinCampFightInfo> self(this);
  AskQuit([self] {
    if (WinCampFightInfo* panel = self.get()) panel->Close();
  });
}

// The mode travels as an int32_t inside std::any, so the result window has to cast it back to
// exactly that type. The panel closes even when there is no window manager to open the other
// window.
void WinCampFightInfo::OpenResult(int32_t mode) {
  if (WindowManager* windows = WindowManager::Instance().get())
    windows->CreateWindow(BundlePath::camp_ui, MainWinFile::CampFightResult, WinCampResult::kClassName)
        ->SetShowCoverBack(false)
        .SetParam(std::any(mode))
        .Open();
  Close();
}

void WinCampFightInfo::ClickRank() { OpenResult(static_cast<int32_t>(WinCampResult::CampRankType::Rank)); }
void WinCampFightInfo::ClickZhanKuang() {
  OpenResult(static_cast<int32_t>(WinCampResult::CampRankType::BattleProgress));
}
