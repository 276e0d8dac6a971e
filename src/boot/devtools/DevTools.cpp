/*
 * Holds the developer tools: a frame rate counter, an on-screen text line, an editor for region
 * borders, and panels that start a test battle or switch the weather. They are separate
 * components, joined by RegisterDevTools, which registers them and the reset of their shared
 * state. The client answers through devToolHooks whether the counter shows and whether a battle
 * runs; an unset hook counts as no. In the border editor Refresh has to run before SaveTo, since
 * SaveTo takes the polygon from the line that Refresh drew.
 */
#include "boot/devtools/DevTools.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <ctime>
#include <fstream>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Ray.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PixelTexture2D.h"
#include "engine/render/Terrain.h"
#include "engine/sky/SkyWeather.h"
#include "engine/system/Random.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "net/ClientNetManager.h"
#include "net/Messenger.h"
#include "protocol/NetPacket.h"
#include "protocol/battle/battle_requests.pb.h"
#include "protocol/ids/BattleIds.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/MapTables.h"
#include "tables/TaskTables.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowManager.h"

namespace {

// Calling an empty std::function throws, so an unset hook is answered with false here.
bool On(const std::function<bool()>& hook) { return hook && hook(); }

// The second number of statm is the resident size in pages: 25600 pages of 4096 bytes are
// 104857600 bytes, shown as 100M. If the file cannot be read the result is 0.
int64_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  int64_t size = 0, resident = 0;
  statm >> size >> resident;
  return resident * static_cast<int64_t>(::sysconf(_SC_PAGESIZE));
}

// Gives the game, map and battle delays in that order. A missing client, a negative value, or the
// battle client outside a battle shows as 0. wait selects waitHeartBeat instead of the last delay.
std::string Delays(bool wait) {
  int64_t values[3] = {0, 0, 0};
  if (ClientNetManager* manager = ClientNetManager::Instance()) {
    const ClientType kinds[3] = {ClientType::Game, ClientType::Map, ClientType::Battle};
    for (int k = 0; k < 3; ++k) {
      if (kinds[k] == ClientType::Battle && !On(devToolHooks.inBattle)) continue;
      if (auto client = manager->FindClient(kinds[k])) {
        const int64_t value = wait ? client->waitHeartBeat() : client->delay();
        values[k] = value < 0 ? 0 : value;
      }
    }
  }
  return Qz::Format("{0}/{1}/{2}ms", values[0], values[1], values[2]);
}

// Keeps empty parts: "1;2;" gives "1", "2" and "", and an empty text gives one empty part.
// AddPairs therefore rejects an empty id field or a trailing semicolon.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(';', start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

template <class T>
std::optional<T> ParseNumber(const std::string& text) {
  T value{};
  const char* first = text.data();
  const char* last = first + text.size();
  // std::from_chars does not accept a leading plus sign, so it is stepped over.
  if (first != last && *first == '+') ++first;
  auto [ptr, ec] = std::from_chars(first, last, value);
  // The whole text must be the number: "12a", " 5", an empty text and a value too large for T all
  // give nullopt.
  if (ec != std::errc() || ptr != last || first == last) return std::nullopt;
  return value;
}

// Adds the id/level pairs of the fields; false when an id is not a number.
bool AddPairs(const std::string& ids, const std::string& levels, google::protobuf::Map<int64_t, int32_t>& out) {
  const auto idParts = Split(ids);
  const auto levelParts = Split(levels);
  // Levels are matched by position and default to 0 when missing or unreadable: ids "5;7" with
  // levels "10" give 5 at level 10 and 7 at level 0. A repeated id keeps its last level. On false,
  // out may already hold the earlier pairs, so the caller has to drop it.
  for (size_t k = 0; k < idParts.size(); ++k) {
    auto id = ParseNumber<int64_t>(idParts[k]);
    if (!id) return false;
    int32_t level = 0;
    if (k < levelParts.size()) level = ParseNumber<int32_t>(levelParts[k]).value_or(0);
    out[*id] = level;
  }
  return true;
}

engine::Random& DevRandom() {
  // One generator for all calls, made on first use, so successive draws continue one sequence.
  static engine::Random random;
  return random;
}


}  // namespace

// ---------------------------------------------------------------- FPS

namespace {
// The process CPU time at the last ReadCPUPC call; 0 makes the next call count from the start of
// the process.
double lastCpuSeconds = 0;
}

// Returns hundredths of a CPU second used since the last call, so it reads as a percentage only
// when called once a second: 0.25 s of work gives 25. std::clock adds up the threads of the
// process, so several busy cores can exceed 100.
int FPS::ReadCPUPC() {
  const double now = static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
  const double used = now - lastCpuSeconds;
  lastCpuSeconds = now;
  return static_cast<int>(used * 100);
}

void FPS::ResetCPUClock() { lastCpuSeconds = 0; }

void FPS::Start() {
  text = gameObject()->GetComponentInChildren<engine::Text>();
  // Both timers and the frame count start here, so the first rate does not include the frames
  // before this component.
  lastRateTime = lastTextTime = engine::Time::realtimeSinceStartup();
  frames = engine::Time::frameCount();
}

// Runs two timers: the text is rewritten every quarter second, the rate is measured over at least
// one second. The rate is measured while the counter is hidden too, so it is current when shown.
void FPS::Update() {
  const bool show = On(devToolHooks.showfps);
  // Only the text component is switched off; the object stays active, so Update keeps running and
  // can show it again.
  if (text) text->SetEnabled(show);
  const double now = engine::Time::realtimeSinceStartup();
  if (now - lastTextTime > 0.25) {
    lastTextTime = now;
    if (show && text) {
      std::string line = "FPS:" + Qz::Tools::GetStaticIntString(fps);
      if (WindowHooks::FromLaunch()) line += "   " + Delays(false) + "   " + Delays(true);
      // The engine is this process: its reserved memory is the resident set.
      line += "  " + std::to_string(ResidentBytes() / (1024 * 1024)) + "M";
      text->SetText(line);
    }
  }
  if (now - lastRateTime > 1) {
    const int64_t frameNow = engine::Time::frameCount();
    // Divided by the time really passed, not by 1: 61 frames in 1.02 s give about 59.8.
    fps = static_cast<float>(static_cast<double>(frameNow - frames) / (now - lastRateTime));
    lastRateTime = now;
    frames = frameNow;
  }
}

// ---------------------------------------------------------------- DebugTip

void DebugTip::Awake() {
  instance = this;
  text = gameObject()->GetComponentInChildren<engine::Text>();
  if (text) text->SetText("");
}

void DebugTip::OnDestroy() {
  // An older tip destroyed after a newer one has woken must not clear the newer one's pointer.
  if (instance.get() == this) instance = nullptr;
}

void DebugTip::Append(const std::string& txt) {
  // Without a live tip the text is dropped, so callers need not check for one.
  if (DebugTip* tip = instance.get(); tip && tip->text) tip->text->SetText(tip->text->text() + txt);
}

void DebugTip::Clear() {
  if (DebugTip* tip = instance.get(); tip && tip->text) tip->text->SetText("");
}

// ---------------------------------------------------------------- EditorShowBorder

EditorShowBorder::EditorShowBorder(const EditorShowBorder& other)
    : engine::Component(other), regionId(other.regionId), color(other.color), circle(other.circle) {}

// The low three bytes of the id are red, green and blue, and the fourth is taken from 255 for
// alpha: id 66051 (0x010203) gives 1, 2, 3 and alpha 255. Ids below 2^24 are thus opaque, and ids
// that agree in their low 32 bits share a colour.
engine::Color32 EditorShowBorder::RegionColor(int64_t id) {
  const auto bits = static_cast<uint64_t>(id);
  return engine::Color32{static_cast<uint8_t>((bits >> 16) & 0xFF), static_cast<uint8_t>((bits >> 8) & 0xFF),
                         static_cast<uint8_t>(bits & 0xFF), static_cast<uint8_t>(255 - ((bits >> 24) & 0xFF))};
}

void EditorShowBorder::OnEnable() {
  // A line renderer already on the object is reused, so enabling again adds no second one.
  line_ = gameObject()->GetComponent<engine::LineRenderer>();
  if (!line_) {
    auto* line = gameObject()->AddComponent<engine::LineRenderer>();
    line->SetShadowCastingMode(engine::ShadowCastingMode::Off);
    line->SetReceiveShadows(false);
    line_ = line;
  }
}

void EditorShowBorder::Update() {
  // Refresh sets lastFrame, so a direct call of it also puts off the next automatic one by five
  // frames.
  if (engine::Time::frameCount() - lastFrame < 5) return;
  Refresh();
}

// Puts each child corner on the ground, then rebuilds the line and the centre text from the
// corners' final places. The corners are taken in child order, which is the order of the border.
void EditorShowBorder::Refresh() {
  lastFrame = engine::Time::frameCount();
  if (line_) line_->SetLoop(circle);
  color = RegionColor(regionId);
  std::vector<engine::Vector3> positions;
  engine::Vector3 previous{};
  const auto& masks = Qz::Tools::LayerMasks();
  const int32_t layers = masks.Ground | masks.Building | masks.Smallthings | masks.AllWater | masks.Default;
  for (int k = 0; k < gameObject()->childCount(); ++k) {
    engine::SceneObject* corner = gameObject()->GetChild(k);
    engine::Vector3 local = corner->localPosition();
    // A corner lying on its predecessor, as a fresh copy does, is moved 1 to 2 units away in x and
    // z so that the two can be told apart. The distance is measured in local space against the
    // predecessor's already corrected place.
    if (k > 0 && engine::Vector3::Distance(local, previous) < 0.5f) {
      local = previous + engine::Vector3{static_cast<float>(1 + DevRandom().NextDouble()), 0,
                                         static_cast<float>(1 + DevRandom().NextDouble())};
      corner->SetLocalPosition(local);
    }
    // Read after the move above, so the height is sampled where the corner now stands.
    const engine::Vector3 world = corner->position();
    float ground = world.y;
    if (engine::Terrain* terrain = engine::Terrain::activeTerrain()) {
      // SampleHeight is relative to the terrain object, hence its own height is added.
      ground = terrain->SampleHeight(world) + terrain->gameObject()->position().y;
    } else {
      engine::RaycastHit hits[16];
      // The ray starts 2.5 above the corner and goes down 1000, so a surface higher than that
      // above the corner is not met.
      const float highest = Qz::Tools::RaycastMaxY(engine::Ray(world + engine::Vector3{0, 2.5f, 0}, {0, -1, 0}),
                                                   hits, 1000, layers);
      if (highest > -3e38f) ground = highest;  // nothing hit: the corner's own height
    }
    // The corner stands 1.5 above the ground, its local height cut to two decimals.
    const float parentY = corner->position().y - corner->localPosition().y;
    // With ground 10.237 and the parent at 2 the result is 9.737, cut to 9.73.
    local.y = std::trunc((ground + 1.5f - parentY) * 100) / 100;
    corner->SetLocalPosition(local);
    previous = local;
    // Taken after SetLocalPosition, so the line runs through the corrected heights.
    positions.push_back(corner->position());
  }
  if (line_) {
    const engine::Color c = color.ToColor();
    line_->SetStartColor(c);
    line_->SetEndColor(c);
    line_->SetPositions(positions);
  }
  engine::Vector3 mean{};
  for (const auto& p : positions) mean = mean + p;
  // Without corners the division is skipped and the centre stays at zero.
  if (!positions.empty()) mean = mean * (1.0f / static_cast<float>(positions.size()));
  center = Qz::Format("[{0:N2},{1:N2},{2:N2}]", mean.x, mean.y, mean.z);
}

// Paints the region's colour into the mask cells whose centre lies inside the border; other pixels
// keep their value. The polygon is stored relative to the map's offset, the frame in which the
// mask starts at 0, 0.
void EditorShowBorder::SaveTo(engine::PixelTexture2D& texture, const Config::MapData& nowMap) {
  polyX.clear();
  polyZ.clear();
  const float offsetX = nowMap.offset_1.size() > 0 ? nowMap.offset_1[0] : 0;
  const float offsetZ = nowMap.offset_1.size() > 1 ? nowMap.offset_1[1] : 0;
  const std::vector<engine::Vector3> points = line_ ? line_->GetPositions() : std::vector<engine::Vector3>{};
  // Returns with the polygon cleared, so pointInPolygon answers false until a later call fills it.
  if (points.empty() || texture.width() <= 0 || texture.height() <= 0) return;
  float minX = points[0].x, maxX = points[0].x, minZ = points[0].z, maxZ = points[0].z;
  for (const auto& p : points) {
    polyX.push_back(p.x - offsetX);
    polyZ.push_back(p.z - offsetZ);
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
  }
  // The world size of one mask cell: a mask 1024 wide on 512 pixels has cells 2 wide.
  const float cellW = nowMap.maskSize.x / static_cast<float>(texture.width());
  const float cellD = nowMap.maskSize.y / static_cast<float>(texture.height());
  // Only the cells of the border's bounding box are tested, rounded outwards: with cells 2 wide, 5
  // to 9 becomes cells 2 to 5.
  const int i0 = static_cast<int>(std::floor((minX - offsetX) / cellW));
  const int i1 = static_cast<int>(std::ceil((maxX - offsetX) / cellW));
  const int j0 = static_cast<int>(std::floor((minZ - offsetZ) / cellD));
  const int j1 = static_cast<int>(std::ceil((maxZ - offsetZ) / cellD));
  const engine::Color c = color.ToColor();
  for (int i = i0; i <= i1; ++i)
    for (int j = j0; j <= j1; ++j) {
      // Guard: cells beyond the mask would wrap onto its other side.
      if (i < 0 || j < 0 || i >= texture.width() || j >= texture.height()) continue;
      // The half step tests the middle of the cell: cell 3 of width 2 is tested at x = 7.
      if (pointInPolygon(cellW * (static_cast<float>(i) + 0.5f), cellD * (static_cast<float>(j) + 0.5f)))
        texture.SetPixel(i, j, c);
    }
}

// Even-odd test: counts the edges crossed to the left of the point, an odd count meaning inside.
// The coordinates must be relative to the map's offset, like polyX and polyZ.
bool EditorShowBorder::pointInPolygon(float x, float z) const {
  const size_t n = polyX.size();
  if (n == 0) return false;
  bool inside = false;
  // j trails i and starts at the last corner, so the closing edge is included.
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    // One end is strict and the other is not, so a corner exactly at height z is not counted for
    // both of its edges when the border passes through it. A level edge never spans, which keeps
    // the division below from being by zero.
    const bool spans = (polyZ[i] < z && polyZ[j] >= z) || (polyZ[j] < z && polyZ[i] >= z);
    // An edge with both ends right of the point cannot cross to its left and is skipped.
    if (spans && (polyX[i] <= x || polyX[j] <= x)) {
      const float crossX = polyX[i] + (z - polyZ[i]) / (polyZ[j] - polyZ[i]) * (polyX[j] - polyX[i]);
      if (crossX < x) inside = !inside;
    }
  }
  return inside;
}

// ---------------------------------------------------------------- WinTestBattleSet

std::optional<Pb::CreateTestBattle> TestBattleRequest::Build(bool toggleOn, const std::string& pets,
                                                            const std::string& petLevels, const std::string& monsters,
                                                            const std::string& monsterLevels) {
  Pb::CreateTestBattle request;
  request.set_monsterfrom(!toggleOn);
  // With the toggle on, the pet fields are not read at all, so bad text in them does no harm and
  // petsids stays empty.
  if (!toggleOn && !AddPairs(pets, petLevels, *request.mutable_petsids())) return std::nullopt;
  // The monster ids are required in both modes; an empty field makes the build fail.
  if (!AddPairs(monsters, monsterLevels, *request.mutable_monsterids())) return std::nullopt;
  return request;
}

void WinTestBattleSet::Start() {
  AddEventCallBack(gameObject()->Find("Submit"), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(engine::Ref<WinTestBattleSet>(this),
                                     [this](engine::PointerEventData&) { SetSubmit(); }));
  AddEventCallBack(gameObject()->Find("Cancel"), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(engine::Ref<WinTestBattleSet>(this),
                                     [this](engine::PointerEventData&) { SetCancel(); }));
}

void WinTestBattleSet::SetCancel() { gameObject()->SetActive(false); }

void WinTestBattleSet::SetSubmit() {
  engine::SceneObject* root = gameObject();
  auto field = [root](const char* path) {
    auto* input = templateparts::PartRef<engine::InputField>(root, path).get();
    // A missing input field reads as empty text, which for a required id field ends in the tip
    // below.
    return input ? input->text() : std::string();
  };
  auto* toggle = templateparts::PartRef<engine::Toggle>(root, "Toggle").get();
  auto request = TestBattleRequest::Build(toggle && toggle->isOn(), field("owner/pets"), field("owner/levels"),
                              field("enemy/monsters"), field("enemy/levels"));
  // The panel stays open after a bad entry, so the text can be corrected and sent again.
  if (!request) {
    if (WindowManager* manager = WindowManager::Instance().get()) manager->ShowTip(kTipBadEntry, 2);
    return;
  }
  ClientNetManager::Singleton().GetClient(ClientType::Game)->SendPacket(
      Net::NetPacket::NewPBPacket(PbID::Message::CreateTestBattle, *request));
  gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- WinWeatherTest

void WinWeatherTest::Start() {
  engine::SceneObject* root = gameObject();
  // The panel starts hidden; Show opens it.
  if (engine::SceneObject* bg = root->Find("bg")) bg->SetActive(false);
  if (auto* type = templateparts::PartRef<engine::Dropdown>(root, "bg/type").get()) {
    std::vector<std::string> names;
    // The names are read from key 1 up to the first missing key, so drop-down position p stands
    // for key p + 1. OnTypeChosen relies on this, and a gap in the keys would cut off the names
    // behind it.
    for (int32_t key = 1;; ++key) {
      const std::string* name = Config::TaskLimit::Weather_type_dic.Find(key);
      if (!name) break;
      names.push_back(*name);
    }
    type->ClearOptions();
    type->AddOptions(names);
    // Set without notifying, so presetting the first entry does not call OnTypeChosen; the
    // listener is added only after the set-up.
    type->SetValueWithoutNotify(0);
    type->RefreshShownValue();
    type->onValueChanged.AddListener(engine::Delegate<void(int)>(this, &WinWeatherTest::OnTypeChosen));
  }
  if (auto* hours = templateparts::PartRef<engine::Dropdown>(root, "bg/hours").get()) {
    std::vector<std::string> options;
    for (int h = 1; h <= 24; ++h) options.push_back(std::to_string(h) + "点");
    hours->ClearOptions();
    hours->AddOptions(options);
    hours->SetValueWithoutNotify(0);
    hours->RefreshShownValue();
    hours->onValueChanged.AddListener(engine::Delegate<void(int)>(this, &WinWeatherTest::OnHourChosen));
    ShowFirstHour();
  }
  AddEventCallBack(root->Find("bg/Button"), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(engine::Ref<WinWeatherTest>(this),
                                     [this](engine::PointerEventData&) { OnButton(); }));
  AddEventCallBack(root->Find("bg/exit"), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(engine::Ref<WinWeatherTest>(this),
                                     [this](engine::PointerEventData&) { OnExit(); }));
}

void WinWeatherTest::Show() {
  if (engine::SceneObject* bg = gameObject()->Find("bg")) bg->SetActive(true);
  ShowFirstHour();
}

// Until another hour is chosen the caption reads the bare "1", not its
// option's "1点"; showing the panel refreshes the drop-down's caption, so it
// is set again then.
void WinWeatherTest::ShowFirstHour() {
  auto* hours = templateparts::PartRef<engine::Dropdown>(gameObject(), "bg/hours").get();
  // Any hour other than the first keeps the caption of its own option.
  if (!hours || hours->value() != 0) return;
  if (engine::Text* caption = hours->captionText()) caption->SetText("1");
}

void WinWeatherTest::OnTypeChosen(int position) {
  const std::string* name = Config::TaskLimit::Weather_type_dic.Find(position + 1);
  // A position without a table entry empties the name.
  weatherName = name ? *name : std::string();
}

void WinWeatherTest::OnHourChosen(int position) { hour = position; }

void WinWeatherTest::OnButton() {
  engine::SkyWeather* sky = engine::SkyWeather::instance();
  // Without a sky object weather is null as well, so both cases end in the log line below and sky
  // is valid after it.
  const auto weather = sky ? sky->GetWeatherType(weatherName) : nullptr;
  if (!weather) {
    Qz::Logger::LogError("没有此类型的天气" + weatherName);
    return;
  }
  if (sky->currentWeatherType() == weather) return;
  Messenger::Broadcast(kWeatherChosenEvent);
  // The time is a fraction of the day: position 6 gives 0.25, and the last position, 23, stays
  // below 1.
  sky->SetTimeOfDay(static_cast<float>(hour) / 24.0f);
  sky->ChangeWeatherInstant(weather);
}

// The released event is sent on every exit, even when no weather was chosen.
void WinWeatherTest::OnExit() {
  if (engine::SceneObject* bg = gameObject()->Find("bg")) bg->SetActive(false);
  Messenger::Broadcast(kWeatherReleasedEvent);
}

// ---------------------------------------------------------------- small tests

void ScrollTest::Start() {
  // Without such a child the reference keeps its former value.
  if (engine::SceneObject* bar = gameObject()->Find("Scrollbar Vertical"))
    scrollbar = bar->GetComponent<engine::Scrollbar>();
}

void RegisterDevTools() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<FPS>("FPS");
  ComponentRegistry::Register<DebugTip>("DebugTip");
  ComponentRegistry::Register<EditorShowBorder>("EditorShowBorder");
  ComponentRegistry::Register<ScrollTest>("ScrollTest");
  ComponentRegistry::Register<SliderTest>("SliderTest");
  // The hooks the client wires and the rate the counter shows are one start's.
  engine::RegisterStaticReset(
      "DevTools",
      [] {
        // The check that follows tests the same state as this reset, so a new shared value belongs
        // in both, with the same start value as the 30 of the rate.
        devToolHooks.Reset();
        FPS::fps = 30;
      },
      [] { return !devToolHooks.showfps && !devToolHooks.inBattle && FPS::fps == 30; });
  ComponentRegistry::Register<WinTestBattleSet>("WinTestBattleSet");
  ComponentRegistry::Register<WinWeatherTest>("WinWeatherTest");
}
