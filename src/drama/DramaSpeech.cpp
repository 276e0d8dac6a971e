/*
 * Builds the on-screen text of two kinds of clip and keeps it in step with the playhead. On
 * create, a clip makes its root object at once, parents it when Main is ready and loads a template
 * from the common bundle to go under it; the end of that load calls LoadFinish. Play and pause
 * notices show and hide the root, and destroy removes it. DramaSpeak also runs two waits against
 * each other, one for the clip's length and one for the voice, and their order decides whether the
 * timeline freezes.
 */
#include "drama/DramaSpeech.h"

#include "boot/loader/BundleLoader.h"
#include "boot/main/Main.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/User.h"
#include "qz/Logger.h"
#include "tables/EffectTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"

namespace {

constexpr const char* kCommonBundle = "dramacommon";
constexpr double kLead = 0.2;

void WhenMainReady(std::function<void()> fn) {
  // Without a Main object `fn` runs inside this call, so callers must already have set up what it
  // reads.
  if (Main* main = Main::Existing())
    main->WaitForMainAndCall(std::move(fn));
  else
    fn();
}

// An id with no translation is shown as it is.
std::string TextOf(const std::string& id) { return Localization::GetString(id).value_or(id); }

void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
  if (from.empty()) return;
  // The search resumes behind the inserted text, so a replacement that itself contains `from` is
  // not replaced again and the loop ends. An empty `from` would match everywhere, hence the early
  // return.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

engine::Text* TextAt(engine::SceneObject* root, std::string_view path) {
  engine::SceneObject* object = root ? root->Find(path) : nullptr;
  return object ? object->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

// --- DramaSpeak ---

void DramaSpeak::OnPlayableCreate(engine::Playable playable) {
  DramaPlayableBehaviour::OnPlayableCreate(playable);
  playable_ = playable;
  engine::SceneObject* root = engine::SceneObject::Create("SpeakObjRoot");
  auto* rect = root->AddComponent<engine::RectTransform>();
  // Anchors at opposite corners with zero offsets make the root fill whatever it is parented to.
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetOffsetMin({0, 0});
  rect->SetOffsetMax({0, 0});
  talkObjRoot = engine::Ref<engine::SceneObject>(root);
  speak = TextOf(talkString);
  // The voice is keyed by the same id as the text. With no row Sound_asst stays empty and
  // PlaySound returns early, so the line shows in silence and starts no waits.
  if (Config::Ptr<Config::CGvoice> voice = Config::CGvoice::GetItem(talkString))
    Sound_asst = voice->music_id;
  else
    Qz::Logger::LogError("CGvoice表找不到id" + talkString);
  WhenMainReady(Guarded([this] { MainReady(); }));
}

void DramaSpeak::MainReady() {
  if (!talkObjRoot) {
    // Giving up still has to report the clip as loaded, or the wait gate would keep counting it.
    LoadFinish();
    return;
  }
  WindowManager* manager = WindowManager::Instance().get();
  talkObjRoot->SetParent(manager ? manager->NormalUI.get() : nullptr, false);
  BundleLoader::VoidLoadAssetAsync(
      kCommonBundle, "speak",
      GuardedArg<std::shared_ptr<engine::Asset>>([this](std::shared_ptr<engine::Asset> asset) {
        TemplateArrived(std::move(asset));
      }),
      engine::AssetKind::SceneObjectTemplate);
}

void DramaSpeak::TemplateArrived(std::shared_ptr<engine::Asset> asset) {
  auto prefab = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
  if (!prefab || !talkObjRoot) {
    LoadFinish();
    return;
  }
  engine::SceneObject* view = engine::Instantiate(prefab, talkObjRoot.get());
  if (!view) {
    LoadFinish();
    return;
  }
  // talkText is still null here, so no reveal can have begun with the placeholder left in the
  // line.
  if (Model::User::Me) ReplaceAll(speak, "xxx", Model::User::Me->UserName);
  if (showBlackBg)
    if (auto* black = view->Find("blackbg")) black->SetActive(true);
  if (letterMode) {
    if (auto* box = view->Find("bg")) box->SetActive(false);
    if (auto* letter = view->Find("letterText")) {
      letter->SetActive(true);
      if (auto* rect = letter->GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition(letterPos);
        rect->SetSizeDelta({letterWidth, 70});
      }
      if (auto* text = letter->GetComponent<engine::Text>()) {
        talkText = engine::Ref<engine::Text>(text);
        text->SetFontSize(letterFontSize);
        text->SetColor(letterColor);
      }
    }
  } else {
    talkText = engine::Ref<engine::Text>(TextAt(view, "bg/Text"));
    if (auto* marker = view->Find("bg/Image"))
      engine::DOLocalMoveY(marker, 15, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
  }
  if (talkText) talkText->SetText("");
  if (auto* button = view->Find("bgBtn")) {
    if (auto* b = button->GetComponent<engine::Button>()) {
      bgBtn = engine::Ref<engine::Button>(b);
      b->onClick.AddListener(engine::Delegate<void()>(Guarded([this] { onClick(); })));
    }
  }
  LoadFinish();
}

void DramaSpeak::OnGraphStart(engine::Playable playable) { NextTime = playable.GetDuration(); }

void DramaSpeak::OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) {
  DramaPlayableBehaviour::OnBehaviourPlay(playable, info);
  if (director) GraphStartTime = director->time();
  if (!talkObjRoot) return;
  talkObjRoot->SetActive(true);
  // Until the template has arrived there is no text to fill, and the voice is skipped along with
  // it.
  if (!talkText) return;
  if (WindowManager* manager = WindowManager::Instance().get())
    manager->StartTextRoutine(talkText.get(), speak, time_cd);
  PlaySound(playable);
}

void DramaSpeak::StopWait(engine::RoutineHandle& handle) {
  if (handle.IsRunning()) handle.Stop();
  // The reset handle reads as empty(), which is how the other methods tell that no wait is
  // pending.
  handle = {};
}

void DramaSpeak::PlaySound(engine::Playable playable) {
  if (Sound_asst.empty()) return;
  Main* main = Main::Existing();
  // Guard: without the main object there is no voice to play or time.
  if (!main) return;
  sound_time = static_cast<float>(main->GetSoundTime(Sound_asst) / 1000);
  main->PlayRoleSound(Sound_asst, nullptr);
  if (!sound_CountDownCoroutine.empty()) StopWait(sound_CountDownCoroutine);
  // Take a 3 s clip with a 5 s voice: CountDown freezes the timeline at 2.8 s, StarDrama releases
  // it at 4.8 s, and the clip's last 0.2 s run with the end of the voice. With a 2 s voice
  // StarDrama fires at 1.8 s and cancels CountDown, so nothing freezes.
  sound_CountDownCoroutine = WindowManager::StartOnMain(StarDrama(self_, sound_time));
  if (!text_CountDownCoroutine.empty()) StopWait(text_CountDownCoroutine);
  text_CountDownCoroutine = WindowManager::StartOnMain(CountDown(self_, static_cast<float>(playable.GetDuration())));
}

// Static and given a weak pointer because the coroutine may outlast the clip: its parameters live
// in the coroutine frame, and the clip is looked up only after the wait.
engine::Routine DramaSpeak::CountDown(std::weak_ptr<DramaSpeak*> self, float _time_cd) {
  co_await engine::WaitForSeconds(static_cast<float>(_time_cd - kLead));
  if (auto alive = self.lock()) (*alive)->SetRootSpeed(0);
}

engine::Routine DramaSpeak::StarDrama(std::weak_ptr<DramaSpeak*> self, float _time_cd) {
  co_await engine::WaitForSeconds(static_cast<float>(_time_cd - kLead));
  auto alive = self.lock();
  if (!alive) co_return;
  DramaSpeak* clip = *alive;
  // Cancelled first, as a text wait still pending would freeze the timeline after the voice has
  // released it.
  if (!clip->text_CountDownCoroutine.empty()) StopWait(clip->text_CountDownCoroutine);
  clip->SetRootSpeed(1);
}

void DramaSpeak::onClick() {
  // isfirst is true once a click has completed the line, so the next click goes on to the jump.
  if (!isfirst) {
    isfirst = true;
    if (WindowManager* manager = WindowManager::Instance().get())
      manager->OnclickBgBtn(talkText.get(), speak, time_cd, true);
    return;
  }
  if (!director) {
    Qz::Logger::LogError("director is null");
    return;
  }
  bool stopped = false;
  // The waits go first, since CountDown could otherwise freeze the timeline after the jump;
  // setting the speed to 1 then undoes a freeze already made.
  if (!sound_CountDownCoroutine.empty()) {
    StopWait(sound_CountDownCoroutine);
    if (!text_CountDownCoroutine.empty()) StopWait(text_CountDownCoroutine);
    stopped = true;
  } else if (!text_CountDownCoroutine.empty()) {
    StopWait(text_CountDownCoroutine);
    stopped = true;
  }
  if (stopped) {
    if (Main* main = Main::Existing()) main->PauseRoleSound();
    SetRootSpeed(1);
  }
  // GraphStartTime is the director's time at the last play notice, and NextTime the clip's length:
  // a clip entered at 12 s that lasts 3 s jumps to 15 s.
  director->SetTime(GraphStartTime + NextTime);
  isfirst = false;
}

void DramaSpeak::OnBehaviourPause(engine::Playable playable, const engine::FrameData& info) {
  DramaPlayableBehaviour::OnBehaviourPause(playable, info);
  if (!talkObjRoot) return;
  talkObjRoot->SetActive(false);
  if (talkText) talkText->SetText("");
}

void DramaSpeak::OnPlayableDestroy(engine::Playable) {
  if (WindowManager* manager = WindowManager::Instance().get()) manager->EndTextRoutine();
  if (Main* main = Main::Existing()) main->PauseRoleSound();
  // The waits run on Main and the root is a scene object of its own, so neither would end just
  // because the clip does.
  StopWait(sound_CountDownCoroutine);
  StopWait(text_CountDownCoroutine);
  if (talkObjRoot) engine::Destroy(talkObjRoot.get());
}

// --- DramaTalk ---

void DramaTalk::OnPlayableCreate(engine::Playable playable) {
  DramaPlayableBehaviour::OnPlayableCreate(playable);
  talkObjRoot = engine::Ref<engine::SceneObject>(engine::SceneObject::Create("TalkObjRoot"));
  // Parenting the root and loading the template are independent and may finish in either order;
  // only the load reports LoadFinish.
  WhenMainReady(Guarded([this] {
    if (!talkObjRoot) return;
    Main* main = Main::Existing();
    engine::Canvas* canvas = main ? main->WorldCanvas.get() : nullptr;
    talkObjRoot->SetParent(canvas ? canvas->gameObject() : nullptr, false);
    // This is the resting place of a bubble without `follow`; with one, ProcessFrame sets the
    // position anew.
    talkObjRoot->SetPosition(talkObjRoot->position() + offset);
  }));
  BundleLoader::VoidLoadAssetAsync(
      kCommonBundle, "talk",
      GuardedArg<std::shared_ptr<engine::Asset>>([this](std::shared_ptr<engine::Asset> asset) {
        auto prefab = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
        if (!prefab || !talkObjRoot) {
          LoadFinish();
          return;
        }
        engine::SceneObject* bubble = engine::Instantiate(prefab, talkObjRoot.get());
        if (bubble) {
          talk = engine::Ref<engine::SceneObject>(bubble);
          bubble->SetLocalScale(scale);
          if (engine::Text* text = TextAt(bubble, "Text")) {
            text->SetText(TextOf(talkString));
            if (textSize != 0) text->SetFontSize(textSize);
          }
        }
        LoadFinish();
      }),
      engine::AssetKind::SceneObjectTemplate);
}

void DramaTalk::OnBehaviourPlay(engine::Playable, const engine::FrameData&) {
  if (!talkObjRoot) return;
  talkObjRoot->SetActive(true);
  // The bubble is laid out now that it is active, so its size fits the text without waiting for a
  // later layout pass.
  if (talk)
    if (auto* rect = talk->GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void DramaTalk::OnBehaviourPause(engine::Playable, const engine::FrameData&) {
  if (talkObjRoot) talkObjRoot->SetActive(false);
}

void DramaTalk::ProcessFrame(engine::Playable, const engine::FrameData&, engine::Object*) {
  if (!talkObjRoot) return;
  // Computed from the target's position each frame, not added to the bubble's own, so the offset
  // does not accumulate.
  if (follow) talkObjRoot->SetPosition(follow->position() + offset);
  Main* main = Main::Existing();
  // Copying the camera's rotation keeps the bubble parallel to the screen, wherever it stands in
  // the view.
  if (engine::Camera* camera = main ? main->MainCamera() : nullptr)
    talkObjRoot->SetRotation(camera->gameObject()->rotation());
}

void DramaTalk::OnPlayableDestroy(engine::Playable) {
  if (talkObjRoot) engine::Destroy(talkObjRoot.get());
}
