/*
 * Runs dramas from request to cleanup. A request passes its checks, gets a scene object with a
 * Drama component, takes the own slot or a place in the list of other players' dramas, and then
 * loads its template. Instantiating the template builds the clips, which count themselves in and
 * out on the Drama through CurrentInitDrama; the director runs once the count is back at zero. A
 * stop of the director leads to End, which destroys the object, and OnDestroy then frees the slot
 * and restores screen sleep and music.
 */
#include "drama/DramaManager.h"

#include <algorithm>

#include "boot/loader/BundleLoader.h"
#include "boot/main/Main.h"
#include "boot/sdk/GMEvent.h"
#include "drama/DramaActors.h"
#include "engine/core/Routine.h"
#include "protocol/ids/CommonIds.h"
#include "protocol/task/NDCTask.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/timeline/PlayableDirector.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/PbID.h"
#include "protocol/map/map.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "world/GraphicSettings.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"
#include "world/MapDramas.h"

namespace {

// Null while no map scene stands; End and Drama::OnDestroy both check for it.
MapScene* NowMapScene() { return MapSceneManager::Sington().nowMapScene.get(); }

}  // namespace

// --- DramaManager ---

void DramaManager::Awake() {
  Instance_ = engine::Ref<DramaManager>(this);
  // The map code calls these hooks instead of the manager. They are set here and cleared in
  // OnDestroy, so they exist only as long as a manager does.
  MapDramas::playMyDrama = [](int32_t id) { PlayMyDrama(id); };
  MapDramas::myDramaPlays = [] { return MyDrama() != nullptr; };
  MapDramas::closeCurDrama = [] { CloseCurDrama(); };
}

void DramaManager::OnDestroy() {
  // A manager that a newer one has replaced must not clear the newer one's instance and hooks.
  if (Instance_.get() != this) return;
  Instance_ = {};
  MapDramas::playMyDrama = nullptr;
  MapDramas::myDramaPlays = nullptr;
  MapDramas::closeCurDrama = nullptr;
}

// Null means either no manager or no own drama; the hook myDramaPlays reports both as "not
// playing".
Drama* DramaManager::MyDrama() {
  DramaManager* manager = Instance_.get();
  return manager ? manager->_MyDrama.get() : nullptr;
}

Drama* DramaManager::MakeDrama(const std::string& name, Config::Ptr<Config::DramaItem> row) {
  engine::SceneObject* object = engine::SceneObject::Create(name);
  Drama* drama = object->AddComponent<Drama>()->Init(std::move(row));
  // Kept for PlayOthersDrama, which measures the gap between two dramas of the same row from it.
  drama->createTime = engine::Time::time();
  return drama;
}

void DramaManager::PlayMyDrama(int32_t _id) {
  DramaManager* manager = Instance_.get();
  if (!manager) return;
  // The player stops before anything else is checked, even when the
  // request is refused below; the ferry crossing keeps it moving.
  if (_id != kShipDramaId) DramaActors::StopOwnMovement();
  Config::Ptr<Config::DramaItem> row = Config::DramaItem::GetItem(_id);
  if (!row) {
    Qz::Logger::LogErrorFormat("剧情 {0} 未在配置中找到", _id);
    return;
  }
  // A request made while an own drama exists is dropped, not queued. The check comes before the
  // music so that a refused request does not change what is playing.
  if (manager->_MyDrama) return;
  Main::PlayBgSound(row->BGM);
  Drama* drama = MakeDrama(Qz::Format("Drama_my_{0}", _id), row);
  // The slot is filled before loading, because DramaChangeMainCamera compares its drama with
  // MyDrama while the template is being built.
  manager->_MyDrama = engine::Ref<Drama>(drama);
  // Other players' dramas give way; a running one ends by its stop.
  std::vector<engine::Ref<Drama>> others;
  // The list is emptied first and the loop walks a local copy: destroying a drama calls
  // OnDramaDestroy, which erases from OthersDramas_ and would upset a loop over it.
  others.swap(manager->OthersDramas_);
  for (const engine::Ref<Drama>& other : others) {
    if (!other) continue;
    if (engine::PlayableDirector* director = other->director.get()) director->Stop();
    // Also removes dramas still loading or held, which a stop does not end. The reference is
    // checked again because the stop may already have removed the object.
    if (other) engine::Destroy(other->gameObject());
  }
  manager->LoadDrama(drama);
  // Announces the accepted request; the template may still be loading and the timeline not yet
  // running.
  Messenger::Broadcast(GlobalEvent_Type::剧情开始, _id);
}

void DramaManager::PlayOthersDrama(int64_t _uid, int32_t _id) {
  DramaManager* manager = Instance_.get();
  if (!manager) return;
  // Dead references are dropped first so that they do not count towards the limit below.
  std::erase_if(manager->OthersDramas_, [](const engine::Ref<Drama>& d) { return !d; });
  if (manager->OthersDramas_.size() >= kOthersLimit) return;
  Config::Ptr<Config::DramaItem> row = Config::DramaItem::GetItem(_id);
  if (!row) return;
  int sameRow = 0;
  float latest = -1;
  for (const engine::Ref<Drama>& other : manager->OthersDramas_) {
    if (!other->config || other->config->id != _id) continue;
    ++sameRow;
    latest = std::max(latest, other->createTime);
  }
  // Limits per row: with three dramas of one id present a fourth is refused. With fewer, the
  // newest must be at least ten seconds old, so one created at 42 blocks its row until 52.
  if (sameRow >= kOthersPerRowLimit) return;
  if (latest > 0 && engine::Time::time() < latest + kOthersRowGapSeconds) return;
  Drama* drama = MakeDrama(Qz::Format("Drama_u{0}_{1}", _uid, _id), row);
  manager->OthersDramas_.push_back(engine::Ref<Drama>(drama));
  manager->LoadDrama(drama);
}

void DramaManager::CloseCurDrama() {
  Drama* drama = MyDrama();
  // A drama whose template is still loading has no director yet, so the call leaves it alone.
  if (!drama || !drama->director) return;
  drama->director->Stop();
  Qz::Logger::LogError("关闭剧情");
}

void DramaManager::OnDramaDestroy(Drama* _drama) {
  DramaManager* manager = Instance_.get();
  if (!manager) return;
  if (manager->_MyDrama.get() == _drama) {
    manager->_MyDrama = {};
    return;
  }
  // Sweeps out references that died in other ways along with the given drama.
  std::erase_if(manager->OthersDramas_,
                [_drama](const engine::Ref<Drama>& d) { return !d || d.get() == _drama; });
}

void DramaManager::LoadDrama(Drama* _drama) {
  // The callback holds a Ref and not the raw pointer, since the drama can be destroyed while its
  // template loads.
  engine::Ref<Drama> drama(_drama);
  BundleLoader::VoidLoadAssetAsync(
      kBundle, _drama->config->prefab,
      [drama](std::shared_ptr<engine::Asset> asset) {
        Drama* target = drama.get();
        if (!target || target->isBeingDestroyed()) return;
        auto prefab = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
        if (!prefab) {
          target->OnAssetMissing();
          return;
        }
        CurrentInitDrama_ = drama;
        // Building the instance builds its timeline: the clips made now
        // register with CurrentInitDrama.
        engine::SceneObject* instance = engine::Instantiate(prefab, target->gameObject(), true);
        // Cleared before OnAssetLoaded. While it names this drama, DonePlayableAssetLoading will
        // not start the timeline, so it must not stay set once building is over.
        CurrentInitDrama_ = {};
        if (!drama) return;
        if (!instance) {
          drama->OnAssetMissing();
          return;
        }
        drama->OnAssetLoaded();
      },
      engine::AssetKind::SceneObjectTemplate);
}

// --- Drama ---

Drama* Drama::Init(Config::Ptr<Config::DramaItem> row) {
  config = std::move(row);
  return this;
}

int32_t Drama::dramaId() const { return config ? config->id : 0; }

void Drama::Awake() {
  GraphicSettings::SetNeverSleep(true);
}

void Drama::BeginPlayableAssetLoading() { ++loadingCount_; }

void Drama::DonePlayableAssetLoading() {
  --loadingCount_;
  // During the build the count can touch zero early: two clips that register and finish in turn
  // take it through 1, 0, 1, 0. The second test keeps the first zero from starting a half-built
  // timeline.
  if (loadingCount_ <= 0 && DramaManager::CurrentInitDrama() != this) Run();
}

void Drama::Run() {
  // A clip may report ready after the drama has ended; the timeline must not be resumed then.
  if (ended_) return;
  played_ = true;
  if (director) director->Resume();
}

void Drama::OnAssetLoaded() {
  engine::SceneObject* root = gameObject();
  director = engine::Ref<engine::PlayableDirector>(root->GetComponentInChildren<engine::PlayableDirector>(false));
  // Guard: without the main object there is no lock to raise.
  if (Main* main = Main::Existing()) {
    // A counter and not a flag, as several dramas can hold the lock at once. lockHeld_ remembers
    // that this one added its share.
    ++main->lockCamera;
    lockHeld_ = true;
  }
  if (!director) {
    // Nothing can ever stop a timeline that is not there: kept, it would
    // hold the own-drama slot (every later drama dropped) and the camera's
    // swipe lock for good, so it ends now.
    played_ = true;
    End();
    return;
  }
  director->stopped += engine::Delegate<void(engine::PlayableDirector*)>(this, &Drama::OnTimelineStop);
  // Clips are still loading, so the timeline waits for Run. With none left it is not paused, and
  // marking it played lets OnTimelineStop accept its end.
  if (loadingCount_ >= 1) {
    director->Pause();
  } else {
    played_ = true;
  }
}

void Drama::OnAssetMissing() {
  Qz::Logger::LogErrorFormat("剧情 {0} - {1} 不存在", dramaId(), config ? config->prefab : std::string());
  // Takes the place of End here: no DramaEnd message is sent, but the task controller still hears
  // that the drama is over.
  NDCTask::SendTaskDramaAniFinish(dramaId());
  // Left in place it would block every later drama and the windows that
  // wait for it: it goes now.
  engine::Destroy(gameObject());
}

void Drama::OnTimelineStop(engine::PlayableDirector* stopped) {
  if (!played_ || ended_) return;
  engine::PlayableDirector* d = director.get();
  if (!d || d != stopped) return;
  // Two kinds of stop count as an end: the time has reached the duration, such as 12 of 12
  // seconds, or it is back at 0 with the director paused, as after a requested stop. A stop at 5
  // of 12 is ignored.
  const bool atEnd = d->time() >= d->duration();
  const bool onRequest = d->time() == 0 && d->state() == engine::PlayState::Paused;
  if (!atEnd && !onRequest) return;
  End();
}

void Drama::End() {
  if (ended_) return;
  // Set before anything else so that a further stop during the steps below cannot send DramaEnd
  // twice.
  ended_ = true;
  engine::Destroy(gameObject());
  // A scene opened on its own (not through the launcher) has no server
  // waiting for the end.
  MapScene* scene = NowMapScene();
  if (Main::fromLaunch && scene) {
    Pb::DramaInfo info;
    info.set_id(dramaId());
    ClientNetManager::SendPB(scene->IsInBattle() ? ClientType::Battle : ClientType::Game,
                             PbID::Message::DramaEnd, info);
  }
  ReleaseLock();
}

void Drama::ReleaseLock() {
  if (!lockHeld_) return;
  // Cleared with the first release, so when End has given the lock back the call from OnDestroy
  // does nothing and the counter drops only once.
  lockHeld_ = false;
  if (Main* main = Main::Existing()) --main->lockCamera;
}

void Drama::OnDestroy() {
  if (director) director->stopped -= engine::Delegate<void(engine::PlayableDirector*)>(this, &Drama::OnTimelineStop);
  // The slot is freed before the end event goes out below, so a listener that asks for the next
  // own drama finds it empty.
  DramaManager::OnDramaDestroy(this);
  // However it goes, the swipe lock goes with it: a drama destroyed before
  // its end (a scene change, the own drama replacing it) would otherwise
  // leave the camera ignoring swipes for good.
  ReleaseLock();
  GraphicSettings::SetNeverSleep(false);
  // Returns to the map's last music, since an own drama replaced it with its row's BGM.
  if (MapScene* scene = NowMapScene()) Main::PlayBgSound("music", scene->lastPlayMusic);
  Messenger::Broadcast(GlobalEvent_Type::剧情结束, dramaId());
}

// --- CloseDramaAndOpenScene ---

void CloseDramaAndOpenScene::SetParams(engine::SceneObject* _timeline, std::string bundle, std::string _sceneName) {
  timeline = engine::Ref<engine::SceneObject>(_timeline);
  bundleName = std::move(bundle);
  sceneName = std::move(_sceneName);
}

void CloseDramaAndOpenScene::Start() {
  // With the timeline already gone nothing runs at all, so no scene is loaded either.
  if (!timeline) return;
  StartRoutine(RemoveThenLoad());
}

engine::Routine CloseDramaAndOpenScene::RemoveThenLoad() {
  // Removed at once, not at the end of the frame, so that the timeline's clips have finished their
  // cleanup before the next frame starts the load.
  engine::DestroyImmediate(timeline.get());
  co_await engine::NextFrame{};
  LoadScene();
}

void CloseDramaAndOpenScene::LoadScene() {
  if (sceneName.empty()) return;
  // Copied into the callback because this component belongs to the scene being replaced and may be
  // gone when the load completes.
  const std::string scene = sceneName;
  BundleLoader::VoidLoadSceneAsync(bundleName, sceneName, false, [scene] {
    if (Main* main = Main::Existing()) main->CheckSoundBanks();
    if (scene == "bedroom") GMEvent::SendOncePerDevice("创角_开始播放创角动画");
  });
}
