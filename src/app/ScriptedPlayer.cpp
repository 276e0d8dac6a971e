#include "ScriptedPlayer.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

#include "actors/CharacterManager.h"
#include "actors/FirstControl.h"
#include "actors/Npc.h"
#include "actors/Player.h"
#include "battle/window/WinBattle.h"
#include "boot/login/WinLogin.h"
#include "boot/main/Main.h"
#include "boot/update/UILoading.h"
#include "engine/android/AndroidBridge.h"
#include "engine/android/JavaNames.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/DOTween.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "home/WinHome.h"
#include "social/chat/WinChatBanners.h"
#include "ui/windows/tips/MessageBox.h"
#include "ui/windows/tips/NetConnectWindow.h"
#include "ui/windows/tips/WindowTip.h"
#include "engine/ui/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/events/EventSystem.h"
#include "net/Messenger.h"
#include "items/WinItemReward.h"
#include "ui/redpoint/RedPointManager.h"
#include "items/WinNewBag.h"
#include "pets/roster/WinPet.h"
#include "social/chat/WinChatPage.h"
#include "net/ClientNetManager.h"
#include "net/NetClient.h"
#include "net/NetSession.h"
#include "protocol/PbID.h"
#include "protocol/PbPairing.h"
#include "protocol/battle/Battle.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/ids/BattleIds.h"
#include "protocol/ids/MapIds.h"
#include "protocol/task/NDCTask.h"
#include "tables/NpcTables.h"
#include "ui/controls/SmallControls.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/NetConnectWindow.h"
#include "world/DropOutProp.h"
#include "world/MainMapScene.h"
#include "world/MapPath.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"
#include "world/WinJoyStick.h"
#include "world/WinSceneName.h"

namespace play {
namespace {

using Verb = PlayStep::Verb;
using engine::Input;
using engine::SceneObject;
using engine::Vector2;

// Taps use finger 0, the joystick finger 1 (a thumb on the stick while
// another finger taps stays possible).
constexpr int kTapFinger = 0;
constexpr int kStickFinger = 1;
// The HUD's switch button, which folds and unfolds its lower-right row.
constexpr const char* kHomeSwitch = "MasterControl/RightDown/BT_Switch";
// The buttons of that row.
constexpr const char* kHomeRow = "MasterControl/RightDown/Mask/";

bool Matches(const WindowManager::WindowInfo& info, const std::string& name) {
  return info.Type() == name || info.Asset() == name || info.Type() == "Win" + name;
}

// Every open window's class and root, then every message box shown.
void ForEachOpenWindow(const std::function<void(const std::string&, const SceneObject*)>& visit) {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  for (const auto& info : manager->_winInfoList)
    if (info && info->Win()) visit(info->Type(), info->Win()->gameObject());
  SceneObject* top = manager->TopUI.get();
  for (int i = 0; top && i < top->childCount(); ++i) {
    SceneObject* child = top->GetChild(i);
    if (!child->isBeingDestroyed() && child->activeInHierarchy() && child->GetComponent<MessageBox>())
      visit("MessageBox", child);
  }
}

// A player taps a skill card once he sees it: shown, and moved in to its
// slot at full size (a card flies in from the next-skill marker).
bool CardArrived(const WinBattle& battle, int slot) {
  SceneObject* item = battle.skillItems[static_cast<size_t>(slot)].get();
  SceneObject* card = item ? item->Find("enable") : nullptr;
  if (!card || !card->activeInHierarchy()) return false;
  const engine::Vector3 away = card->position() - battle.skillPos[static_cast<size_t>(slot)];
  return away.magnitude() < 0.01f && std::abs(card->localScale().x - 1.0f) < 0.001f;
}

// The centre of the object's rectangle on the screen.
std::optional<Vector2> ScreenPointOf(SceneObject* object) {
  auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return std::nullopt;
  engine::Canvas::ForceUpdateCanvases();
  const auto corners = rect->GetWorldCorners();
  return engine::RectTransformUtility::WorldToScreenPoint(nullptr, (corners[0] + corners[2]) * 0.5f);
}

// Points of an object's rectangle on the screen a finger may tap, the
// middle first, then towards its edges and corners: a backdrop whose middle
// a panel covers is tapped where it shows, outside the panel.
std::vector<Vector2> ScreenPointsOf(SceneObject* object) {
  auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return {};
  engine::Canvas::ForceUpdateCanvases();
  const auto corners = rect->GetWorldCorners();
  static constexpr std::pair<float, float> kAt[] = {{0.5f, 0.5f}, {0.5f, 0.1f}, {0.5f, 0.9f}, {0.1f, 0.5f},
                                                    {0.9f, 0.5f}, {0.1f, 0.1f}, {0.9f, 0.1f}, {0.1f, 0.9f},
                                                    {0.9f, 0.9f}};
  std::vector<Vector2> points;
  for (const auto& [x, y] : kAt) {
    const auto across = corners[0] + (corners[3] - corners[0]) * x;
    const auto up = (corners[1] - corners[0]) * y;
    points.push_back(engine::RectTransformUtility::WorldToScreenPoint(nullptr, across + up));
  }
  return points;
}

// The topmost object the event system's raycasts hit at a screen point.
SceneObject* ObjectAt(Vector2 point) {
  engine::EventSystem* system = engine::EventSystem::current();
  if (!system) return nullptr;
  engine::PointerEventData data;
  data.pointerId = kTapFinger;
  data.position = point;
  std::vector<engine::RaycastResult> hits;
  system->RaycastAll(data, hits);
  return hits.empty() ? nullptr : hits.front().gameObject.get();
}

// The message boxes on the screen, newest first.
std::vector<SceneObject*> OpenMessageBoxes() {
  std::vector<SceneObject*> boxes;
  WindowManager* manager = WindowManager::Instance().get();
  SceneObject* top = manager ? manager->TopUI.get() : nullptr;
  for (int i = top ? top->childCount() - 1 : -1; i >= 0; --i) {
    SceneObject* child = top->GetChild(i);
    if (!child->isBeingDestroyed() && child->activeInHierarchy() && child->GetComponent<MessageBox>())
      boxes.push_back(child);
  }
  return boxes;
}

// The newest message box on the screen.
SceneObject* NewestMessageBox() {
  const std::vector<SceneObject*> boxes = OpenMessageBoxes();
  return boxes.empty() ? nullptr : boxes.front();
}

// "Waitting/bg/icon": the object's name under its two nearest ancestors.
std::string PathOf(SceneObject* object) {
  std::string path = object->name();
  for (SceneObject* up = object->parent(); up && path.size() < 200 && std::count(path.begin(), path.end(), '/') < 2;
       up = up->parent())
    path = up->name() + "/" + path;
  return path;
}

// Whether a tip's text is one of the client's answers to a lost link: the
// game connection's waiting and failure tips, the lost-link tip of the
// login window, the review check's retry tip and the battle's connect
// failure. Any other tip (a request's success or refusal) says nothing
// about the link. A waiting tip's moving dots and a failure's reason
// follow the text.
bool AnswersLostLink(const std::string& text) {
  for (const char* id : {Main::kTipConnecting, Main::kTipConnectFailed, Main::kRetryTip, WinLogin::kLinkLostTip}) {
    const std::string known = Main::TextOf(id);
    const std::string lead = known.substr(0, known.find("{0}"));
    if (!lead.empty() && text.starts_with(lead)) return true;
  }
  return text == Main::TextOf(Battle::kConnectFailedTip);
}

// The tips on the screen that answer a lost link, oldest first.
std::vector<std::string> LostLinkTips() {
  std::vector<std::string> texts;
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return texts;
  for (const auto& tip : manager->_winTips)
    if (WindowTip* shown = tip.get(); shown && shown->text && AnswersLostLink(shown->text->text()))
      texts.push_back(shown->text->text());
  return texts;
}

// The client says it is trying again: a connection is between losing its
// link and logging in again (the reconnect window is up), or a tip answers
// the lost link (a fetch that retries says so with one).
bool Reconnecting() {
  WindowManager* manager = WindowManager::Instance().get();
  return manager && (!manager->_netConnecting._netConnetingWinsByType.empty() || !LostLinkTips().empty());
}

// The reconnect window is the topmost thing at `point`: it takes a touch
// there.
bool ReconnectWindowAt(Vector2 point) {
  WindowManager* manager = WindowManager::Instance().get();
  NetConnectWindow* window = manager ? manager->_netConnectWin.get() : nullptr;
  SceneObject* hit = window && window->gameObject()->activeInHierarchy() ? ObjectAt(point) : nullptr;
  return hit && hit->IsChildOf(window->gameObject());
}

NPC* FindNpc(int64_t row) {
  if (!CharacterManager::Exists()) return nullptr;
  return CharacterManager::Singleton().GetNpcByProtoId(static_cast<int32_t>(row));
}

Player* Me() {
  return CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr;
}

std::string ServerName(ClientType kind) {
  switch (kind) {
    case ClientType::Game: return "game";
    case ClientType::Battle: return "battle";
    case ClientType::Map: return "map";
  }
  return "?";
}

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f s", seconds);
  return text;
}

// The reward props on their way to the own actor.
int RewardProps() {
  auto* scene = dynamic_cast<MainMapScene*>(MapSceneManager::Sington().nowMapScene.get());
  SceneObject* group = scene ? scene->GetDropOutPropGroup() : nullptr;
  int count = 0;
  for (int i = group ? group->childCount() - 1 : -1; i >= 0; --i) {
    SceneObject* child = group->GetChild(i);
    if (!child->isBeingDestroyed() && child->GetComponent<DropOutProp>()) ++count;
  }
  return count;
}

// Whether the map shows its name plates: the plate window is open with its
// groups shown, and the own actor's plate is on the screen. Otherwise
// `lack` says what is missing.
bool PlatesShown(std::string& lack) {
  WinSceneName* names = WinSceneName::Instance.get();
  if (!names || !names->gameObject() || !names->gameObject()->activeInHierarchy()) {
    lack = "the name-plate window is not open";
    return false;
  }
  for (const char* group : {"rolenames", "npcnames"}) {
    SceneObject* object = names->gameObject()->Find(group);
    if (!object || !object->activeInHierarchy()) {
      lack = std::string("the plate group ") + group + " is hidden";
      return false;
    }
  }
  Player* me = Me();
  for (const auto& plate : names->rolenamelist) {
    if (!me || !plate.data->isUsing || plate.actor.get() != me) continue;
    SceneObject* shown = plate.data->uiObj.get();
    if (shown && shown->activeInHierarchy()) return true;
    lack = "the own actor's plate is hidden";
    return false;
  }
  lack = "the own actor has no plate";
  return false;
}

// The steps counting broadcasts, and the count each reads.
bool CountsEvents(const PlayStep& step) { return step.verb == Verb::Event || step.verb == Verb::Finish; }
std::string EventKey(const PlayStep& step) { return step.verb == Verb::Finish ? "finish " + step.target : step.target; }

}  // namespace

MainWin* FindOpenWindow(const std::string& name) {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return nullptr;
  for (const auto& info : manager->_winInfoList)
    if (info && info->Win() && Matches(*info, name)) return info->Win();
  return nullptr;
}

uint64_t ContentOf(const engine::SceneObject* object) {
  uint64_t hash = 1469598103934665603ull;
  const auto mix = [&hash](uint64_t value) {
    hash ^= value;
    hash *= 1099511628211ull;
  };
  const std::function<void(const SceneObject*)> walk = [&](const SceneObject* at) {
    if (!at->activeSelf()) return;
    mix(std::hash<std::string>{}(at->name()));
    if (const auto* text = at->GetComponent<engine::Text>(); text && text->enabled())
      mix(std::hash<std::string>{}(text->text()));
    if (const auto* image = at->GetComponent<engine::Image>(); image && image->enabled())
      mix(reinterpret_cast<uintptr_t>(image->overrideSprite().get()));
    if (const auto* raw = at->GetComponent<engine::RawImage>(); raw && raw->enabled())
      mix(reinterpret_cast<uintptr_t>(raw->texture().get()));
    mix(static_cast<uint64_t>(at->childCount()));
    for (int i = 0; i < at->childCount(); ++i) walk(at->GetChild(i));
  };
  if (object) walk(object);
  return hash;
}

bool OwnActorWalking() {
  const Player* me = Me();
  return me && me->m_ftControl && me->m_ftControl->isMoving();
}

std::string SlidesUnder(const engine::SceneObject* object) {
  int slides = engine::DOTween::PlayingTweensUnder(object, INT64_MAX, false);
  // A panel hidden for the frame before its slide begins is one too.
  if (object)
    for (const WinBase* window : object->GetComponentsInChildren<WinBase>())
      if (window->SlideInDue()) ++slides;
  if (slides == 0) return {};
  return std::to_string(slides) + (slides == 1 ? " slide" : " slides");
}

std::string SlidesOnScreen() {
  std::string moving;
  const auto add = [&moving](const std::string& slides, const std::string& where) {
    if (!slides.empty()) moving += (moving.empty() ? "" : ", ") + slides + " " + where;
  };
  ForEachOpenWindow([&](const std::string& name, const SceneObject* root) {
    add(SlidesUnder(root), "under " + name);
    // The loudspeaker's line shows for its seconds of the server's clock,
    // which runs on its own: a picture would catch it or not depending on
    // when it came. The notice banner's line crawls for its whole life on
    // the run's clock, so it is pictured where the clock has it (its grow
    // and shrink are slides like any other).
    for (const WinChatBanner* banner : root->GetComponentsInChildren<WinChatBanner>())
      if (!dynamic_cast<const WinChatNotice*>(banner) && banner->text_bg && banner->text_bg->activeInHierarchy())
        add(std::string("a loudspeaker line"), "under " + name);
  });
  // Photo mode's stick fades out by itself a while after the last touch.
  if (const FixedJoystick* stick = WinJoyStick::Joystick.get();
      stick && stick->gameObject() && stick->gameObject()->activeInHierarchy() && stick->Fading())
    add(std::string("the joystick"), "fading");
  if (WindowManager* manager = WindowManager::Instance().get()) {
    add(SlidesUnder(manager->IndependentUI.get()), "of the tips");
    add(SlidesUnder(manager->SceneUI.get()), "of the reward panels");
    // A window that closes slides out after its record went: the slides on
    // the window layers that no open window holds.
    if (moving.empty())
      for (const SceneObject* layer : {manager->NormalUI.get(), manager->TopUI.get(), manager->FloatUI.get()})
        if (const std::string slides = SlidesUnder(layer); !slides.empty()) {
          moving = slides + " of a closing window";
          break;
        }
  }
  return moving;
}

PicturePose::PicturePose() {
  // The hint's alpha is a triangle wave of the game's time; its top is the
  // point of the cycle a player reads it at.
  constexpr double kHintTop = 2.0;
  WindowManager* manager = WindowManager::Instance().get();
  for (const auto& info : manager ? manager->_winInfoList : decltype(manager->_winInfoList){}) {
    auto* window = info ? dynamic_cast<ItemRewardWindow*>(info->Win()) : nullptr;
    engine::SceneObject* tip = window ? window->DescribeTip.get() : nullptr;
    auto* label = tip ? tip->GetComponent<engine::Text>() : nullptr;
    if (!label) continue;
    engine::Color colour = label->color();
    hints_.emplace_back(engine::Ref<engine::Text>(label), colour.a);
    colour.a = ItemRewardWindow::HintAlpha(kHintTop);
    label->SetColor(colour);
  }
  if (ThirdCamera* camera = ThirdCamera::Instance.get()) camera_ = camera->PoseAtRest();
}

PicturePose::~PicturePose() {
  if (ThirdCamera* camera = ThirdCamera::Instance.get(); camera && camera_) camera->RestorePose(*camera_);
  for (const auto& [hint, alpha] : hints_)
    if (engine::Text* label = hint.get()) {
      engine::Color colour = label->color();
      colour.a = alpha;
      label->SetColor(colour);
    }
}

std::string RedPointsUnchecked(int64_t& awaited) {
  const RPP::RedPointManager* marks = RPP::RedPointManager::Instance().get();
  if (!marks) return {};
  if (awaited < 0) {
    // None pending at the first look: the marks are as the screen shows
    // them, and a batch asked later is not waited for.
    const bool pending = !marks->RedPoints.empty() && marks->waitUpdateRedPoint.IsRunning();
    awaited = pending ? marks->passes + 1 : marks->passes;
  }
  return marks->passes >= awaited ? std::string() : std::string("red points about to be checked");
}

std::string OpenWindowNames() {
  std::string names;
  WindowManager* manager = WindowManager::Instance().get();
  for (const auto& info : manager ? manager->_winInfoList : decltype(manager->_winInfoList){}) {
    if (!info) continue;
    if (!names.empty()) names += ", ";
    // A window kept for the next time (the reconnect window between two
    // losses) is listed, but not as showing.
    const MainWin* win = info->Win();
    names += info->Type() + (!win ? " (loading)" : win->gameObject()->activeSelf() ? "" : " (hidden)");
  }
  return names.empty() ? "none" : names;
}

PlayDrop PlayDrop::Parse(const std::string& text) {
  PlayDrop drop;
  const size_t at = text.find('@');
  if (at == std::string::npos) throw std::invalid_argument("--drop: \"" + text + "\" is not LINK@STEP[:SECONDS]");
  drop.link = text.substr(0, at);
  if (drop.link != "game" && drop.link != "map" && drop.link != "battle" && drop.link != "web")
    throw std::invalid_argument("--drop: the link \"" + drop.link + "\" is none of game, map, battle, web");
  std::string rest = text.substr(at + 1);
  if (const size_t colon = rest.find(':'); colon != std::string::npos) {
    const std::string seconds = rest.substr(colon + 1);
    size_t used = 0;
    try {
      drop.seconds = std::stod(seconds, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    if (seconds.empty() || used != seconds.size() || !(drop.seconds >= 0) || drop.seconds > 3600)
      throw std::invalid_argument("--drop: \"" + seconds + "\" is not a number of seconds");
    rest.resize(colon);
  }
  if (rest.empty()) throw std::invalid_argument("--drop: \"" + text + "\" names no step");
  drop.step = rest;
  return drop;
}

bool MapEntered() {
  const MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  return scene && scene->mapClient && scene->mapClient->authenticated && !UILoading::isShow && !scene->IsInBattle();
}

ScriptedPlayer::ScriptedPlayer(std::vector<PlayStep> steps, std::optional<std::string> until)
    : steps_(std::move(steps)), until_(std::move(until)) {
  if (until_) {
    bool known = false;
    for (const PlayStep& step : steps_) known = known || step.name == *until_;
    if (!known) throw std::invalid_argument("--until: the script has no step \"" + *until_ + "\"");
  }
  // Events are counted from the start, so that one broadcast while the step
  // before still ran is not missed.
  bool finishes = false;
  for (const PlayStep& step : steps_) {
    finishes = finishes || step.verb == Verb::Finish;
    if (step.verb != Verb::Event || eventCounts_.contains(step.target)) continue;
    eventCounts_[step.target] = 0;
    const std::string name = step.target;
    // The bus keeps one signature per event: the task hand-in events carry
    // the task's id, the others nothing.
    if (name == NDCTask::kTaskFinishEvent.name || name == NDCTask::kTaskCompletedEvent.name)
      listener_.AddListener<int32_t>(name, Messenger::Callback<int32_t>([this, name](int32_t) { CountEvent(name); }));
    else
      listener_.AddListener<>(name, Messenger::Callback<>([this, name] { CountEvent(name); }));
  }
  // The role's entries: each one after a cut ends what the talk showed.
  entriesAtBegin_.assign(steps_.size(), 0);
  comebacksAtBegin_.assign(steps_.size(), 0);
  entriesAtEnd_.assign(steps_.size(), -1);
  listener_.AddListener<>(NDCAccount::kEnterGameEvent, Messenger::Callback<>([this] {
    ++entries_;
    ++comebacks_;
  }));
  // The battle's end carries its kind and outcome.
  if (finishes)
    listener_.AddListener(Battle::kBattleFinishNotify, Messenger::Callback<int32_t, bool>([this](int32_t, bool won) {
                            CountEvent(won ? "finish won" : "finish lost");
                          }));
  // A skill card's release counts once the battle server accepted it.
  listener_.AddListener(Battle::kFightReleaseSkillResponse, Messenger::Callback<>([this] { ++releaseAnswers_; }));
  Net::NetClient::PacketWatch = [this](ClientType kind, uint32_t id, bool sent) {
    if (sent) {
      unanswered_.push_back({kind, id, index_, engine::Time::frameCount()});
      return;
    }
    const double clock = engine::Time::realtimeSinceStartup();
    std::erase_if(unanswered_, [&](const Request& request) {
      if (request.kind != kind || request.id != id) return false;
      answers_.push_back({request.frame, clock});
      return true;
    });
    // Only the latest answers are asked about.
    if (answers_.size() > 64) answers_.erase(answers_.begin(), answers_.begin() + 32);
  };
}

ScriptedPlayer::~ScriptedPlayer() {
  listener_.RemoveAllListener();
  Net::NetClient::PacketWatch = nullptr;
}

void ScriptedPlayer::CountEvent(const std::string& name) { ++eventCounts_[name]; }

void ScriptedPlayer::Begin() {
  begun_ = true;
  phase_ = 0;
  note_.clear();
  lack_.clear();
  graceUsed_ = 0;
  coveredByReconnect_ = false;
  if (reconnectPress_ == 1) Input::InjectTouchEnded(kTapFinger, fingerAt_);
  reconnectPress_ = 0;
  unfoldingRow_ = false;
  entriesAtBegin_[index_] = entries_;
  comebacksAtBegin_[index_] = comebacks_;
  stepBeforeFrame_ = index_ == 0 ? engine::Time::frameCount() : stepFrame_;
  stepFrame_ = engine::Time::frameCount();
  stepClock_ = engine::Time::realtimeSinceStartup();
  stepWall_ = std::chrono::steady_clock::now();
  if (firstFrame_ < 0) {
    firstFrame_ = stepFrame_;
    firstWall_ = stepWall_;
  }
  // A request of the step before stays listed: a wait often follows the
  // gesture that sent it (the battle window after the challenge's OK).
  std::erase_if(unanswered_, [this](const Request& request) { return request.step + 1 < index_; });
  if (drop_ && !dropped_ && steps_[index_].name == drop_->step) {
    dropped_ = true;
    dropClock_ = stepClock_;
    loginOpenAtDrop_ = FindOpenWindow("Login") || FindOpenWindow("Updater");
    boxesAtDrop_.clear();
    for (const SceneObject* box : OpenMessageBoxes()) boxesAtDrop_.push_back(box->id().value());
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", drop_->seconds);
    Announce("drop " + drop_->link + " " + seconds + " at " + drop_->step);
    AwaitCutSeen();
  }
  // An event step counts the broadcasts from the start of the step before
  // it (the first step from the run's start).
  if (CountsEvents(steps_[index_])) eventBaseline_ = index_ == 0 ? 0 : nextEventBaseline_;
  // After a window closed by itself under the reconnect window, an event
  // counts from before that: it came as the window closed.
  if (!CountsEvents(steps_[index_]) && steps_[index_].verb != Verb::Tap) {
    closedUnderReconnect_.clear();
    countsBeforeClosed_.reset();
  } else if (countsBeforeClosed_ && CountsEvents(steps_[index_])) {
    eventBaseline_ = std::min(eventBaseline_, countsBeforeClosed_->events[EventKey(steps_[index_])]);
  }
  countsAtStepBegin_ = {eventCounts_, propsDropped_};
  if (index_ + 1 < steps_.size() && CountsEvents(steps_[index_ + 1]))
    nextEventBaseline_ = eventCounts_[EventKey(steps_[index_ + 1])];
  // A reward step counts the props dropped since the battle's end began
  // (its finish step), or else since the step before it.
  if (steps_[index_].verb == Verb::Finish) {
    propsBaseline_ = countsBeforeClosed_ ? std::min(propsDropped_, countsBeforeClosed_->props) : propsDropped_;
    propsFromFinish_ = true;
  } else if (index_ + 1 < steps_.size() && steps_[index_ + 1].verb == Verb::Reward && !propsFromFinish_) {
    propsBaseline_ = propsDropped_;
  }
  if (steps_[index_].verb == Verb::Reward) propsFromFinish_ = false;
}

std::string ScriptedPlayer::Describe(const std::vector<Request>& requests) {
  std::string text;
  for (const Request& request : requests) {
    const PbID::MessageEntry* entry = PbID::FindEntry(request.id);
    if (!text.empty()) text += ", ";
    text += (entry ? std::string(entry->name) : std::string("message")) + " (" + std::to_string(request.id) +
            ") to the " + ServerName(request.kind) + " server";
  }
  return text;
}

std::string ScriptedPlayer::Unanswered() const {
  if (unanswered_.empty()) return "no request of the step is unanswered";
  return "unanswered: " + Describe(unanswered_);
}

std::optional<double> ScriptedPlayer::LastAnswerSince(int64_t frame) const {
  std::optional<double> last;
  for (const Answer& answer : answers_)
    if (answer.sentFrame >= frame && (!last || answer.clock > *last)) last = answer.clock;
  return last;
}

std::string ScriptedPlayer::UnansweredSince(int64_t frame) const {
  // Only a request that has an answer waits for one, one whose id the
  // client listens to on that link: the client's notices (entering a city)
  // have none, and its moves come back only as the other players' moves.
  const auto awaited = [](ClientType kind, uint32_t id) {
    namespace M = PbID::Message;
    for (const PbID::MessageId move : {M::MapRoleMove, M::MapRoleStop, M::BattleUnitMove, M::BattleUnitStop})
      if (id == PbID::ToUInt(move)) return false;
    if (PbPairing::Find(id, PbPairing::Direction::Down)) return true;
    const auto client = ClientNetManager::Singleton().GetClient(kind);
    return client && client->Handlers.contains(id);
  };
  std::vector<Request> since;
  for (const Request& request : unanswered_)
    if (request.frame >= frame && awaited(request.kind, request.id)) since.push_back(request);
  return Describe(since);
}

void ScriptedPlayer::NoteConnectErrors() {
  ClientNetManager* net = ClientNetManager::Instance();
  if (!net) return;
  for (const ClientType kind : {ClientType::Game, ClientType::Map, ClientType::Battle}) {
    const std::shared_ptr<Net::NetClient> client = net->FindClient(kind);
    if (!client) continue;
    ClientSeen& seen = clientsSeen_[static_cast<size_t>(kind)];
    // A client made anew counts its failures from none.
    if (seen.client.lock() != client) seen = {client, 0};
    if (client->connectFailures() == seen.failures) continue;
    seen.failures = client->connectFailures();
    lastConnectError_ = "the " + ServerName(kind) + " server " + client->ip + ":" + std::to_string(client->port) +
                        ": " + client->lastConnectError();
    lastConnectErrorStep_ = index_;
  }
}

std::string ScriptedPlayer::ShownTrouble() const {
  std::string text;
  for (SceneObject* box : OpenMessageBoxes()) {
    const auto* component = box->GetComponent<MessageBox>();
    text += "; box \"" + (component ? component->message() : std::string()) + "\"";
  }
  // A failure of the step or the step before, as the requests are counted.
  if (!lastConnectError_.empty() && lastConnectErrorStep_ + 1 >= index_)
    text += "; last connection error: " + lastConnectError_;
  return text;
}

void ScriptedPlayer::End(bool ok) {
  const PlayStep& step = steps_[index_];
  const int64_t frames = engine::Time::frameCount() - stepFrame_;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - stepWall_).count();
  if (ok) {
    std::printf("step %s: %lld frames, %s%s\n", step.name.c_str(), static_cast<long long>(frames),
                Seconds(wall).c_str(), note_.empty() ? "" : (", " + note_).c_str());
    ++ended_;
    entriesAtEnd_[index_] = entries_;
  } else {
    std::printf("step %s: timed out after %lld frames (%.1f s) waiting for %s%s; %s; open windows: %s%s\n",
                step.name.c_str(), static_cast<long long>(frames), step.timeout, step.Describe().c_str(),
                lack_.empty() ? "" : (" (" + lack_ + ")").c_str(), Unanswered().c_str(), OpenWindowNames().c_str(),
                ShownTrouble().c_str());
  }
  std::fflush(stdout);
  // A finger still down goes up (a failed step must not leave it held).
  if (phase_ > 0 && step.verb == Verb::Joystick) Input::InjectTouchEnded(kStickFinger, fingerAt_);
  begun_ = false;
  if (!ok) {
    state_ = State::Failed;
    return;
  }
  if (jumpAfterVia_) {
    index_ = *jumpAfterVia_;
    jumpAfterVia_.reset();
    return;
  }
  if ((until_ && step.name == *until_) || ++index_ >= steps_.size()) state_ = State::Done;
}

ScriptedPlayer::State ScriptedPlayer::Tick() {
  if (state_ != State::Running) return state_;
  if (!begun_) {
    if (holdBeforeStep && holdBeforeStep()) return state_;
    // Gone back after a re-entry: the player looks at the screen a moment
    // before starting anew (the re-entry rebuilds the tracker's rows, and a
    // row pressed as it is rebuilt takes no tap).
    if (settleFrames_ > 0) {
      --settleFrames_;
      return state_;
    }
    Begin();
  }
  const double now = engine::Time::realtimeSinceStartup();
  if (const int props = RewardProps(); props != propsOnScreen_) {
    if (props > propsOnScreen_) propsDropped_ += props - propsOnScreen_;
    propsOnScreen_ = props;
  }
  if (dropped_ && !restored_ && drop_->seconds > 0 && now - dropClock_ >= drop_->seconds) {
    restored_ = true;
    ++comebacks_;
    Announce("restore " + drop_->link);
  }
  // The client says it is trying again: the player waits, up to a limit.
  if (dropped_ && lastClock_ > 0 && Reconnecting()) graceUsed_ = std::min(kReconnectGrace, graceUsed_ + (now - lastClock_));
  if (dropped_) NoteTips();
  lastClock_ = now;
  NoteConnectErrors();
  PlayStep& step = steps_[index_];
  if (GoBackAfterReEntry(step, false)) return state_;
  if (Advance(step)) {
    End(true);
  } else if (now - stepClock_ - graceUsed_ > step.timeout) {
    if (GoBackAfterReEntry(step, true)) return state_;
    answer_ = dropped_ ? AnswerShown() : std::string();
    if (answer_.empty()) {
      End(false);
    } else {
      std::printf("step %s: said so after %lld frames, %.1f s after the drop: %s\n", step.name.c_str(),
                  static_cast<long long>(engine::Time::frameCount() - stepFrame_), now - dropClock_, answer_.c_str());
      std::fflush(stdout);
      begun_ = false;
      state_ = State::SaidSo;
    }
  }
  return state_;
}

bool ScriptedPlayer::GoBackAfterReEntry(const PlayStep& step, bool timedOut) {
  if (!dropped_ || step.again.empty()) return false;
  const auto back = std::find_if(steps_.begin(), steps_.end(), [&](const PlayStep& s) { return s.name == step.again; });
  if (back == steps_.end()) return false;
  const size_t to = static_cast<size_t>(back - steps_.begin());
  if (to >= index_) return false;
  if (timedOut) {
    // What the step waited for was lost with the link (a request sent as
    // it went down): once it is back, the player tries once more.
    if (comebacks_ <= comebacksAtBegin_[to]) return false;
    std::printf("step %s: nothing came since the link was back; back to %s\n", step.name.c_str(), step.again.c_str());
  } else {
    if (step.retryOnly || entries_ <= entriesAtBegin_[to] || step.verb == Verb::Event || FindOpenWindow(step.target))
      return false;
    std::printf("step %s: the role entered the game again; back to %s\n", step.name.c_str(), step.again.c_str());
  }
  std::fflush(stdout);
  if (phase_ > 0 && step.verb == Verb::Joystick) Input::InjectTouchEnded(kStickFinger, fingerAt_);
  // What the steps from there on sent is asked for again when they are.
  std::erase_if(unanswered_, [&](const Request& request) { return request.step >= to; });
  settleFrames_ = kSettleFrames;
  if (!step.againVia.empty()) {
    const auto via =
        std::find_if(steps_.begin(), steps_.end(), [&](const PlayStep& s) { return s.name == step.againVia; });
    if (via != steps_.end()) {
      index_ = static_cast<size_t>(via - steps_.begin());
      jumpAfterVia_ = to;
      begun_ = false;
      wentBack_ = true;
      return true;
    }
  }
  index_ = to;
  begun_ = false;
  wentBack_ = true;
  return true;
}

void ScriptedPlayer::SetDrop(PlayDrop drop) {
  if (std::none_of(steps_.begin(), steps_.end(), [&](const PlayStep& step) { return step.name == drop.step; }))
    throw std::invalid_argument("--drop: the script has no step \"" + drop.step + "\"");
  drop_ = std::move(drop);
}

void ScriptedPlayer::Announce(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  // The program running the fake servers answers with one line once it has
  // acted; without it (no such program) the run goes on after a while.
  pollfd in{STDIN_FILENO, POLLIN, 0};
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (char c = 0; c != '\n';) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0 || ::poll(&in, 1, static_cast<int>(left.count())) <= 0 || ::read(STDIN_FILENO, &c, 1) != 1) {
      std::printf("play: nobody answered \"%s\"; going on\n", line.c_str());
      std::fflush(stdout);
      return;
    }
  }
}

void ScriptedPlayer::AwaitCutSeen() {
  // The server has closed the link; its end reaches the session's reader a
  // moment later, which on a busy machine could be after the next frame has
  // taken in the network. Waiting for it lands the loss on the same frame
  // in every run.
  std::optional<ClientType> kind;
  if (drop_->link == "game") kind = ClientType::Game;
  if (drop_->link == "map") kind = ClientType::Map;
  if (drop_->link == "battle") kind = ClientType::Battle;
  ClientNetManager* manager = ClientNetManager::Instance();
  if (!kind || !manager) return;
  const auto client = manager->GetClient(*kind);
  const auto session = client ? client->session() : nullptr;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (session && session->connected() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  // The reader's close clears connected() as it begins and queues the
  // close for the main thread as it ends, both under the sessions' close
  // lock. In between nothing is marked yet, so the next frame's settle finds
  // the network as it was at its last rest and returns at once: the loss
  // would land on whichever frame the reader got there, tens of frames late
  // when a busy machine holds it up. Taking the lock waits for that end.
  if (session) std::lock_guard closed(Net::NetSession::lock_close);
}

void ScriptedPlayer::NoteTips() {
  if (const std::vector<std::string> tips = LostLinkTips(); !tips.empty()) lastTip_ = tips.back();
}

std::string ScriptedPlayer::AnswerShown() const {
  for (SceneObject* box : OpenMessageBoxes()) {
    if (std::find(boxesAtDrop_.begin(), boxesAtDrop_.end(), box->id().value()) != boxesAtDrop_.end()) continue;
    const auto* component = box->GetComponent<MessageBox>();
    return "box \"" + (component ? component->message() : std::string()) + "\"";
  }
  if (!loginOpenAtDrop_ && (FindOpenWindow("Login") || FindOpenWindow("Updater"))) return "the login window";
  // Still trying: the reconnect window stays up while the link is down.
  if (WindowManager* manager = WindowManager::Instance().get();
      manager && !manager->_netConnecting._netConnetingWinsByType.empty()) {
    std::string kinds;
    for (int32_t kind : manager->_netConnecting._netConnetingWinsByType)
      kinds += (kinds.empty() ? "" : ", ") + ServerName(static_cast<ClientType>(kind));
    return "the reconnect window (" + kinds + ")";
  }
  // Given up with a tip (a battle whose server stays away ends with one, a
  // game connect refused with its failure).
  if (!lastTip_.empty()) return "the tip \"" + lastTip_ + "\"";
  return {};
}

bool ScriptedPlayer::AdvanceTap(const PlayStep& step, MainWin* window, const std::string& path) {
  return AdvanceTapAt([&]() -> std::optional<Vector2> {
    SceneObject* root = step.target == "MessageBox" && !window ? NewestMessageBox()
                        : window                          ? window->gameObject()
                                                          : nullptr;
    SceneObject* object = root ? root->Find(path) : nullptr;
    if (!object || !object->activeInHierarchy()) {
      lack_ = root ? "the object is not shown" : "the window is not open";
      return std::nullopt;
    }
    const std::vector<Vector2> points = ScreenPointsOf(object);
    if (points.empty()) return std::nullopt;
    std::optional<Vector2> point;
    for (const Vector2& at : points) {
      SceneObject* hit = ObjectAt(at);
      if (hit && hit->IsChildOf(object)) {
        point = at;
        break;
      }
      // What covers the middle is what the step names when no point shows.
      if (&at == &points.front()) {
        lack_ = hit ? "covered by " + PathOf(hit) : "nothing under the finger takes it";
        coveredAt_ = at;
      }
    }
    if (!point) return std::nullopt;
    if (auto* button = object->GetComponent<engine::Button>(); button && !button->interactable()) {
      lack_ = "the button takes no presses";
      return std::nullopt;
    }
    return point;
  });
}

bool ScriptedPlayer::AdvanceTapNpc(const PlayStep& step) {
  return AdvanceTapAt([&]() -> std::optional<Vector2> {
    NPC* npc = FindNpc(step.id);
    // Main's camera films the map (it carries the raycaster a tap reaches
    // the NPC through).
    Main* main = Main::Existing();
    engine::Camera* camera = main ? main->DefaultMainCamera.get() : nullptr;
    if (!npc || !camera || !camera->isActiveAndEnabled() || !MapEntered()) {
      const MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
      lack_ = !npc                                                    ? "the NPC is not on the map"
              : !scene || !scene->mapClient || !scene->mapClient->authenticated ? "the map login is not answered"
              : UILoading::isShow                                    ? "the loading window is up"
              : scene->IsInBattle()                                  ? "a battle runs"
                                                                     : "the map camera is off";
      return std::nullopt;
    }
    // The camera may film into a texture of another size than the screen
    // (the graphics quality's render scale): its points scale to the screen.
    Vector2 scale{1, 1};
    if (const auto& target = camera->targetTexture(); target && target->width() > 0 && target->height() > 0)
      scale = {static_cast<float>(engine::Screen::width()) / static_cast<float>(target->width()),
               static_cast<float>(engine::Screen::height()) / static_cast<float>(target->height())};
    // A finger goes where the NPC's body shows: the own actor standing
    // before it may hide its middle, so points over its height and width
    // are tried, the middle first.
    const float height = npc->config && npc->config->height > 0 ? npc->config->height : 2.0f;
    const float radius = npc->config && npc->config->radius > 0 ? npc->config->radius : 0.5f;
    const engine::Vector3 right = camera->gameObject()->rotation() * engine::Vector3::right();
    static constexpr float kUp[] = {0.5f, 0.75f, 0.9f, 0.25f, 0.1f};
    static constexpr float kSide[] = {0, -0.7f, 0.7f};
    lack_ = "the NPC is behind the camera";
    for (float up : kUp) {
      for (float side : kSide) {
        const engine::Vector3 at =
            camera->WorldToScreenPoint(npc->position() + engine::Vector3{0, height * up, 0} + right * (radius * side));
        if (at.z <= 0) continue;
        const Vector2 point{at.x * scale.x, at.y * scale.y};
        SceneObject* hit = ObjectAt(point);
        if (hit && hit->IsChildOf(npc->gameObject())) return point;
        lack_ = hit ? "covered by " + PathOf(hit) : "nothing under the finger takes it";
      }
    }
    return std::nullopt;
  });
}

bool ScriptedPlayer::AdvanceTapAt(const std::function<std::optional<Vector2>()>& target) {
  if (phase_ == 0) {
    if (reconnectPress_ == 1) {
      Input::InjectTouchEnded(kTapFinger, fingerAt_);
      reconnectPress_ = 2;
      return false;
    }
    coveredAt_.reset();
    const std::optional<Vector2> point = target();
    if (!point) {
      targetWas_ = engine::Vector2{-1e9f, -1e9f};
      // The reconnect window over the target: the player taps once all the
      // same, the window takes the touch, and the player taps again once it
      // has gone. The touch also holds back what waits for the player's
      // touch (a talk line's automatic "next"), as it would for a player.
      if (dropped_ && reconnectPress_ == 0 && coveredAt_ && ReconnectWindowAt(*coveredAt_)) {
        fingerAt_ = *coveredAt_;
        Input::InjectTouchBegan(kTapFinger, fingerAt_);
        reconnectPress_ = 1;
        note_ = "the reconnect window took a tap first";
      }
      return false;
    }
    // A target that had to be waited for (hidden, covered) may be sliding
    // in: it is pressed once it stands still, or the finger would come up
    // over another spot.
    if (targetWas_) {
      const bool resting = std::abs(targetWas_->x - point->x) < 0.5f && std::abs(targetWas_->y - point->y) < 0.5f;
      if (!resting) {
        targetWas_ = point;
        lack_ = "the target is still moving";
        return false;
      }
    }
    targetWas_.reset();
    fingerAt_ = *point;
    Input::InjectTouchBegan(kTapFinger, fingerAt_);
    phase_ = 1;
    return false;
  }
  if (phase_ == 1) {
    Input::InjectTouchEnded(kTapFinger, fingerAt_);
    // The reconnect window came up under the finger while it was down: the
    // touch went to it, and the player taps again once it has gone.
    if (dropped_ && ReconnectWindowAt(fingerAt_)) {
      phase_ = 0;
      lack_ = "covered by the reconnect window";
      coveredByReconnect_ = true;
      return false;
    }
    phase_ = 2;
    return false;
  }
  return true;  // the up frame has run
}

bool ScriptedPlayer::AdvanceJoystick(const PlayStep& step) {
  FixedJoystick* stick = WinJoyStick::Joystick.get();
  Player* me = Me();
  switch (phase_) {
    case 0: {
      if (!stick || !stick->gameObject()->activeInHierarchy() || !me) return false;
      const std::optional<Vector2> centre = ScreenPointOf(stick->gameObject());
      if (!centre) return false;
      fingerAt_ = *centre;
      startPosition_ = me->position();
      Input::InjectTouchBegan(kStickFinger, fingerAt_);
      phase_ = 1;
      return false;
    }
    case 1: {
      // Pushed past the stick's rim: full speed in the direction.
      float reach = 200;
      if (stick->background) {
        const auto corners = stick->background->GetWorldCorners();
        reach = std::max(reach, std::fabs(corners[2].x - corners[0].x));
      }
      fingerAt_ = fingerAt_ + step.direction * reach;
      Input::InjectTouchMoved(kStickFinger, fingerAt_);
      // The hold is timed by the frames' starts on the run's clock (the time
      // the game moves the actor by), not by when this frame's work ended,
      // and it ends on the frame nearest its length: frames of more or less
      // work, or woken a moment late, then hold the stick for the same
      // frames and the walk ends at the same place.
      phaseUntil_ = engine::Time::time() + step.seconds;
      phase_ = 2;
      return false;
    }
    case 2:
      if (engine::Time::time() + 0.5 * engine::Time::deltaTime() < phaseUntil_) return false;
      Input::InjectTouchEnded(kStickFinger, fingerAt_);
      phase_ = 3;
      return false;
    default:
      // The stick stops the walk a moment after the finger left it; the step
      // ends once it did, so the next step's trip is not stopped with it.
      if (me && me->m_ftControl && me->m_ftControl->isMoving() &&
          me->m_ftControl->NowMoveType == FirstControl::MoveType::JoyStickMove)
        return false;
      if (me) {
        const engine::Vector3 moved = me->position() - startPosition_;
        char text[64];
        std::snprintf(text, sizeof text, "walked %.1f m", std::sqrt(moved.x * moved.x + moved.z * moved.z));
        note_ = text;
      }
      phase_ = 0;
      return true;
  }
}

bool ScriptedPlayer::AdvanceNpc(const PlayStep& step) {
  if (phase_ == 0) {
    if (!MapEntered() || !Me() || !CharacterManager::Exists()) return false;
    NPC* target = FindNpc(step.id);
    if (!target) return false;
    arrived_ = std::make_shared<bool>(false);
    startPosition_ = Me()->position();
    MapPath::CreatePath(target->position(), [arrived = arrived_] { *arrived = true; })->Go();
    phase_ = 1;
    return false;
  }
  if (!*arrived_) return false;
  const engine::Vector3 moved = Me() ? Me()->position() - startPosition_ : engine::Vector3{};
  char text[64];
  std::snprintf(text, sizeof text, "walked %.1f m", std::sqrt(moved.x * moved.x + moved.z * moved.z));
  note_ = text;
  return true;
}

bool ScriptedPlayer::Advance(PlayStep& step) {
  switch (step.verb) {
    case Verb::Window:
      if (!FindOpenWindow(step.target)) return false;
      entriesWhenOpen_[step.target] = entries_;
      return true;
    case Verb::Event:
    case Verb::Finish:
      // Gone back: what came on the way before has come (a guide's
      // completion, which the server records once; a gathering made while
      // the link was down, which the server hears of once it is back).
      if (wentBack_ && entriesAtEnd_[index_] >= 0) {
        note_ = "came before the player went back";
        return true;
      }
      return eventCounts_[EventKey(step)] > eventBaseline_;
    case Verb::Reward: {
      const int props = RewardProps();
      if (phase_ == 0) {
        // Counted from the battle's end: a reward that came early (the map
        // was slow to come back) has dropped and flown already.
        if (propsDropped_ - propsBaseline_ >= step.count) phase_ = 1;
        return false;
      }
      if (props > 0) return false;
      note_ = std::to_string(step.count) + " props";
      return true;
    }
    case Verb::Map:
      if (!MapEntered()) return false;
      if (CharacterManager::Exists()) {
        const auto& registry = CharacterManager::Singleton();
        note_ = std::to_string(registry.players.size()) + " players, " + std::to_string(registry.npcOrder.size()) +
                " NPCs";
      }
      return true;
    case Verb::City: {
      const MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
      if (!scene) {
        lack_ = "no map is entered";
        return false;
      }
      if (scene->nowCityId != step.id) {
        lack_ = "the current city is " + std::to_string(scene->nowCityId);
        return false;
      }
      note_ = "city " + std::to_string(scene->nowCityId);
      return true;
    }
    case Verb::Plates: {
      if (!PlatesShown(lack_)) return false;
      int roles = 0, npcs = 0;
      const WinSceneName* names = WinSceneName::Instance.get();
      for (const auto& plate : names->rolenamelist)
        roles += plate.data->isUsing && plate.data->uiObj && plate.data->uiObj->activeInHierarchy();
      for (const auto& plate : names->npcnamelist)
        npcs += plate.data->isUsing && plate.data->uiObj && plate.data->uiObj->activeInHierarchy();
      note_ = std::to_string(roles) + " role plates, " + std::to_string(npcs) + " NPC plates";
      return true;
    }
    case Verb::Tap: {
      MainWin* window = FindOpenWindow(step.target);
      // After a cut link the reconnect window may cover the target until the
      // game goes on without the tap (a capture stage that quits by its own
      // clock): the window closed by itself, and the road goes on from there.
      if (dropped_ && phase_ == 0 && coveredByReconnect_ && !window && step.target != "MessageBox") {
        note_ = "not tapped: the reconnect window covered it until " + step.target + " closed by itself";
        closedUnderReconnect_.insert(step.target);
        if (!countsBeforeClosed_) countsBeforeClosed_ = countsAtStepBegin_;
        return true;
      }
      // A later tap of the same window (the capture stage's leave after its
      // throw): the window is gone, and so is what the tap was for.
      if (!window && phase_ == 0 && closedUnderReconnect_.contains(step.target)) {
        note_ = "not tapped: " + step.target + " had closed by itself under the reconnect window";
        return true;
      }
      if (window) {
        windowsTapped_.insert(window->gameObject()->id().value());
        entriesWhenOpen_[step.target] = entries_;
      } else if (dropped_ && phase_ == 0 && step.endedByReEntry) {
        const auto seen = entriesWhenOpen_.find(step.target);
        if (seen != entriesWhenOpen_.end() && entries_ > seen->second) {
          note_ = "not tapped: the role's re-entry closed " + step.target;
          return true;
        }
      }
      // The row folds itself away while the reconnect window holds the
      // player back: as a player who finds it folded, its switch first.
      if (auto* home = dynamic_cast<WinHome*>(window);
          dropped_ && home && step.path.starts_with(kHomeRow) && (unfoldingRow_ || (phase_ == 0 && home->IsClickSwitchBtn()))) {
        if (!unfoldingRow_) {
          unfoldingRow_ = true;
          note_ = "the row unfolded first";
        }
        // The switch's gesture runs to its end, then the slide out.
        if (phase_ == 0 && home->IsSwitchBtnIsMoving()) return false;
        if (phase_ > 0 || home->IsClickSwitchBtn()) {
          if (AdvanceTap(step, home, kHomeSwitch)) phase_ = 0;
          if (lack_.starts_with("covered by ") && Reconnecting()) coveredByReconnect_ = true;
          return false;
        }
        unfoldingRow_ = false;
      }
      const bool done = AdvanceTap(step, window, step.path);
      if (!done && phase_ == 0 && lack_.starts_with("covered by ") && Reconnecting()) coveredByReconnect_ = true;
      // After a cut the game may have gone on by itself to the window the
      // tap would open (the tracker walking on to the hand-in talk once the
      // link was back): the target is gone, the window is there. A window
      // the player has tapped in did not open by itself: the tap that would
      // have closed it went out while the link was down (the escort's
      // accept, held until the role is back).
      if (!done && dropped_ && phase_ == 0 && (lack_ == "the object is not shown" || lack_ == "the window is not open") &&
          index_ + 1 < steps_.size() && steps_[index_ + 1].verb == Verb::Window) {
        if (MainWin* next = FindOpenWindow(steps_[index_ + 1].target);
            next && !windowsTapped_.contains(next->gameObject()->id().value())) {
          note_ = "not tapped: " + steps_[index_ + 1].target + " opened by itself";
          return true;
        }
      }
      if (done) {
        closedUnderReconnect_.clear();
        countsBeforeClosed_.reset();
      }
      return done;
    }
    case Verb::TapNpc:
      return AdvanceTapNpc(step);
    case Verb::Joystick:
      return AdvanceJoystick(step);
    case Verb::Npc:
      return AdvanceNpc(step);
    case Verb::Skill: {
      auto* battle = dynamic_cast<WinBattle*>(FindOpenWindow("WinBattle"));
      if (phase_ == 0) {
        if (!battle || !battle->skillInfos[step.slot] || !CardArrived(*battle, step.slot)) return false;
        releaseBaseline_ = releaseAnswers_;
      }
      // After the tap: the release's answer.
      if (phase_ == 3) return releaseAnswers_ > releaseBaseline_;
      if (AdvanceTap(step, battle, "offset/right/skill/list/item" + std::to_string(step.slot))) phase_ = 3;
      return false;
    }
    case Verb::Idle:
      return engine::Time::realtimeSinceStartup() - stepClock_ >= step.seconds;
    case Verb::Pets: {
      // The pets the window's line-up cells show, by id.
      auto* window = dynamic_cast<WinPet*>(FindOpenWindow("WinPet"));
      if (!window) return false;
      const auto shown = window->GetShowPetList();
      if (static_cast<int>(shown.size()) != step.count) return false;
      note_.clear();
      for (const auto& pet : shown) note_ += (note_.empty() ? "pets " : ", ") + std::to_string(pet.SavePetId);
      return true;
    }
    case Verb::Items: {
      // The item cells the bag's grid shows, by item id.
      auto* bag = dynamic_cast<WinNewBag*>(FindOpenWindow("WinNewBag"));
      if (!bag) return false;
      const std::vector<SceneObject*> cells = bag->ShownCells();
      if (static_cast<int>(cells.size()) != step.count) return false;
      note_.clear();
      for (const SceneObject* cell : cells) note_ += (note_.empty() ? "items " : ", ") + cell->name();
      return true;
    }
    case Verb::Chat: {
      // The message rows the open chat page shows.
      auto* page = dynamic_cast<WinChatPage*>(FindOpenWindow(WinChatPage::kClassName));
      if (!page) return false;
      if (page->ShownRows() != step.count) return false;
      note_ = "chat rows " + std::to_string(page->ShownRows());
      return true;
    }
    case Verb::Online: {
      // The game link's reconnect re-enters the role, which closes the
      // windows of a talk, so the errand starts once that link has been
      // back for a moment.
      constexpr int kSteadyFrames = 15;
      const auto game = ClientNetManager::Singleton().GetClient(ClientType::Game);
      if (!game || !game->connected()) {
        phase_ = 0;
        lack_ = "the game link is down";
        return false;
      }
      return ++phase_ >= kSteadyFrames;
    }
    case Verb::Row: {
      // As a player who finds the row folded away: its switch brings it back.
      auto* home = dynamic_cast<WinHome*>(FindOpenWindow("WinHome"));
      if (!home) {
        lack_ = "the window is not open";
        return false;
      }
      if (phase_ == 0) {
        if (home->IsSwitchBtnIsMoving()) return false;
        if (!home->IsClickSwitchBtn()) {
          if (note_.empty()) note_ = "out";
          return true;
        }
        note_ = "unfolded";
      }
      if (!AdvanceTap(step, home, kHomeSwitch)) return false;
      phase_ = 0;  // the slide, then the row is looked at again
      return false;
    }
    case Verb::Picture: {
      // The end of the frame: what the frame drew, once the screen is at
      // rest, so that it does not depend on how fast the frames ran.
      // Without pictures the step still waits for the own actor to stand,
      // as the pictured road does: a walk the game makes by itself (the
      // tracker going on to the next target) ends before the next tap, as
      // it does on the pictured road.
      if (!takePicture) {
        if (!OwnActorWalking()) return true;
        lack_ = "the own actor walking";
        return false;
      }
      std::string moving;
      if (engine::AssetBundle::PendingOperations() != 0) moving = "pictures still loading";
      if (OwnActorWalking()) moving += (moving.empty() ? "" : ", ") + std::string("the own actor walking");
      if (const std::string slides = SlidesOnScreen(); !slides.empty()) moving += (moving.empty() ? "" : ", ") + slides;
      if (phase_ == 0) pictureRedPass_ = -1;
      if (const std::string marks = RedPointsUnchecked(pictureRedPass_); !marks.empty())
        moving += (moving.empty() ? "" : ", ") + marks;
      uint64_t content = 0;
      ForEachOpenWindow([&](const std::string&, const SceneObject* root) { content = content * 31 + ContentOf(root); });
      // After an answer the screen may still be filled from it a moment
      // later: it is looked at once it has stayed the same for a while.
      const double clock = engine::Time::realtimeSinceStartup();
      if (phase_ == 0 || content != screenContent_) {
        phase_ = 1;
        screenContent_ = content;
        screenStillSince_ = clock;
      }
      if (const auto answered = LastAnswerSince(stepBeforeFrame_);
          answered && clock - std::max(*answered, screenStillSince_) < kStillSeconds)
        moving += (moving.empty() ? "" : ", ") + std::string("the screen still filling from an answer");
      if (const std::string asked = UnansweredSince(stepBeforeFrame_); !asked.empty())
        moving += (moving.empty() ? "unanswered: " : "; unanswered: ") + asked;
      if (!moving.empty()) {
        lack_ = moving;
        return false;
      }
      takePicture(step.name);
      return true;
    }
    case Verb::Sdk:
      // Posted as the platform posts it; delivered at the next frame's start.
      if (phase_ == 0) {
        engine::AndroidBridge::PostMessage(engine::JavaNames::kSdkListenerObject, step.target, "0|{}");
        phase_ = 1;
        return false;
      }
      return true;
  }
  return false;
}

std::string ScriptedPlayer::Summary() const {
  const int64_t frames = firstFrame_ < 0 ? 0 : engine::Time::frameCount() - firstFrame_;
  const double wall =
      firstFrame_ < 0 ? 0 : std::chrono::duration<double>(std::chrono::steady_clock::now() - firstWall_).count();
  return std::to_string(ended_) + " of " + std::to_string(steps_.size()) + " steps in " + std::to_string(frames) +
         " frames, " + Seconds(wall);
}

}  // namespace play
