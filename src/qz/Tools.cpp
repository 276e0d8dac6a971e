/*
 * Implements the scene-free part of Tools, mostly as plain conversions and arithmetic around a few
 * process-wide objects: the clock hook, the integer-text cache, the random generator and the
 * layer, mask and colour tables. The countdown texts take their time from ServerTime and their
 * wording from TextFormatter, so both hooks shape the result. The GetStaticIntString overloads
 * narrow to int32_t and meet in StoreIntString. The layer tables are filled from engine::LayerMask
 * on first use and then frozen, so layer names must be registered before the first call.
 */
#include "qz/Tools.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/message_lite.h>
#include <nettle/md5.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "protocol/common/common.pb.h"
#include "engine/system/LayerMask.h"
#include "protocol/PbID.h"
#include "qz/TextFormatter.h"

namespace Qz {
namespace {

// A function-local static, so the hook exists whenever it is first touched, even from another
// file's static initialization.
std::function<double()>& ServerTimeSource() {
  static std::function<double()> source;
  return source;
}

// (int)value as x86 converts it: truncation toward zero, and the "integer
// indefinite" value for NaN and values out of range.
int32_t TruncateToInt(double value) {
  // The test is negated because NaN fails both comparisons and so lands here too. The lower bound
  // is one below INT32_MIN since -2147483648.5 still truncates to a representable value; outside
  // the range the cast would be undefined.
  if (!(value > -2147483649.0 && value < 2147483648.0)) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// The unsigned angle between two vectors in degrees, single precision with
// the arc cosine in double, as the engine the game ran on computes it.
float UnsignedAngle(float dot, float sqrA, float sqrB) {
  float denominator = static_cast<float>(std::sqrt(static_cast<double>(sqrA * sqrB)));
  // A zero-length vector has no direction; returning 0 avoids dividing by zero.
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the quotient of parallel vectors slightly past 1, for which acos would give
  // NaN.
  float cosine = engine::Mathf::Clamp(dot / denominator, -1.0f, 1.0f);
  return static_cast<float>(std::acos(static_cast<double>(cosine))) * engine::Mathf::Rad2Deg;
}

// The shift count is taken modulo 32 and the shift done unsigned, so any input is defined: 8 gives
// 0x100, and -1, the number of an unknown name, gives bit 31.
int32_t LayerBit(int32_t layer) { return static_cast<int32_t>(1u << (static_cast<uint32_t>(layer) & 31u)); }

// Picks the largest unit that is at least 1 and drops the smaller ones; `keys` must be ordered
// days, hours, minutes, seconds. With 7325 seconds left (2 h 2 min 5 s) the result is keys[1]
// filled with 2. Zero or negative time left passes every test and gives the empty string.
std::string TimeTip(int64_t time, const char* const (&keys)[4]) {
  int64_t now = static_cast<int64_t>(std::trunc(Tools::ServerTime()));
  // Only the low 32 bits of the difference are kept, going through unsigned so that the narrowing
  // is explicit.
  int32_t seconds = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(time - now)));
  engine::TimeSpan span(0, 0, seconds);
  if (span.Days() >= 1) return TextFormatter::StrFormat(keys[0], span.Days());
  if (span.Hours() >= 1) return TextFormatter::StrFormat(keys[1], span.Hours());
  if (span.Minutes() >= 1) return TextFormatter::StrFormat(keys[2], span.Minutes());
  if (span.Seconds() >= 1) return TextFormatter::StrFormat(keys[3], span.Seconds());
  return {};
}

}  // namespace

// --- vectors, arrays and protocol records --------------------------------------

Pb::Vector3 Tools::Vector3ToPB(const engine::Vector3& v) {
  Pb::Vector3 pb;
  pb.set_x(v.x);
  pb.set_y(v.y);
  pb.set_z(v.z);
  return pb;
}

Pb::IntVector3 Tools::Vector3IntToPB(const engine::Vector3Int& v) {
  Pb::IntVector3 pb;
  pb.set_x(v.x);
  pb.set_y(v.y);
  pb.set_z(v.z);
  return pb;
}

engine::Vector3 Tools::PBVector3ToVector3(const Pb::Vector3* v) {
  if (!v) return {};
  return {v->x(), v->y(), v->z()};
}

engine::Vector3Int Tools::PBVector3IntToVector3Int(const Pb::IntVector3& v) { return {v.x(), v.y(), v.z()}; }

engine::Vector3 Tools::ArrayToVector3(std::span<const float> a) {
  if (a.size() < 2) return {};
  if (a.size() == 2) return {a[0], 0.0f, a[1]};
  return {a[0], a[1], a[2]};
}

engine::Vector3 Tools::ArrayToVector3(std::span<const double> a) {
  if (a.size() < 2) return {};
  if (a.size() == 2) return {static_cast<float>(a[0]), 0.0f, static_cast<float>(a[1])};
  return {static_cast<float>(a[0]), static_cast<float>(a[1]), static_cast<float>(a[2])};
}

// --- distances and angles --------------------------------------------------------

bool Tools::isDisLonger(float length, const engine::Vector3& from, const engine::Vector3& to) {
  engine::Vector3 d = to - from;
  float squared = (d.x * d.x + d.y * d.y) + d.z * d.z;
  // Comparing squares saves the root but loses the sign of `length`: -5 acts like 5. For an offset
  // of (3, 0, 4), length 5 gives false, because 25 > 25 fails.
  return length * length > squared;
}

float Tools::Distance(const engine::Vector3& from, const engine::Vector3& to) { return (to - from).magnitude(); }

float Tools::Distance(const Pb::Vector3& from, const Pb::Vector3& to) {
  engine::Vector3 d{to.x() - from.x(), to.y() - from.y(), to.z() - from.z()};
  return d.magnitude();
}

float Tools::DistanceWithoutY(const engine::Vector3& from, const engine::Vector3& to) {
  float dx = to.x - from.x, dz = to.z - from.z;
  return std::sqrt(dx * dx + dz * dz);
}

bool Tools::isAtCubeCneter(const engine::Vector3& rolePos, const engine::Vector3& cubePos) {
  constexpr float kLimit = 0.1f * 0.1f;  // 0.010000001 in single precision
  engine::Vector3 d = cubePos - rolePos;
  return d.x * d.x + d.z * d.z < kLimit;
}

float Tools::Angle_360(const engine::Vector3& from, const engine::Vector3& to) {
  float angle = UnsignedAngle(engine::Vector3::Dot(from, to), from.sqrMagnitude(), to.sqrMagnitude());
  // The z component of the cross product tells the turning direction, so only x and y decide the
  // side although the angle itself uses all three components. From (1,0,0) to (0,1,0) c is 1 and
  // the result 90; swapped, c is -1 and the result 270. When c is 0 the second branch applies, so
  // opposite vectors give 180.
  float c = from.x * to.y - from.y * to.x;
  return c > 0 ? angle : 360.0f - angle;
}

float Tools::Vector2Angle(const engine::Vector2& from, const engine::Vector2& to) {
  float angle = UnsignedAngle(from.x * to.x + from.y * to.y, from.sqrMagnitude(), to.sqrMagnitude());
  float c = from.x * to.y - from.y * to.x;
  // The sign is the reverse of the usual mathematical one: (1,0) to (0,1) gives c = 1 and -90.
  // With c at 0 the angle stays as it is, 0 for parallel and 180 for opposite vectors.
  return c > 0 ? -angle : angle;
}

// --- names and numbers -------------------------------------------------------------

std::string_view Tools::GetPBMessageIdName(uint32_t id) {
  // Members are int-valued: ids of 2^31 and above name none of them.
  if (id > static_cast<uint32_t>(INT32_MAX)) return "--unknown--";
  const PbID::MessageEntry* entry = PbID::FindEntry(id);
  return entry ? entry->name : std::string_view("--unknown--");
}

std::string Tools::GetSpecialName(int64_t number) {
  // Negative numbers also take this path, whatever their size. Above the limit the integer
  // division drops the rest: 1234567 passes 123 to the text.
  if (number <= 999999) return std::to_string(number);
  return TextFormatter::StrFormat("-300159", number / 10000);
}

namespace {
std::unordered_map<int32_t, std::string>* StaticIntStrings = nullptr;  // made on first use, kept for the run
}  // namespace

// Returns a reference into the shared map, so callers may keep it without copying. The map is
// deliberately reached through a plain pointer that is not deleted here, which keeps such
// references usable during static destruction as well.
const std::string& Tools::StoreIntString(int32_t value) {
  if (!StaticIntStrings) {
    StaticIntStrings = new std::unordered_map<int32_t, std::string>();
    StaticIntStrings->reserve(4096);
    for (int32_t i = 0; i <= 2048; ++i) StaticIntStrings->emplace(i, std::to_string(i));
  }
  auto it = StaticIntStrings->find(value);
  // Entries are not evicted: each new value outside the prepared range stays in memory for the
  // run, which matters for callers that pass widely varying numbers.
  if (it == StaticIntStrings->end()) it = StaticIntStrings->emplace(value, std::to_string(value)).first;
  return it->second;  // map nodes never move: the reference stays valid
}

const std::string& Tools::GetStaticIntString(int32_t value) { return StoreIntString(value); }
const std::string& Tools::GetStaticIntString(int64_t value) {
  // 4294967301 (2^32 + 5) therefore yields "5".
  return StoreIntString(static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))));
}
// NaN and values out of range come back from TruncateToInt as INT32_MIN and so read "-2147483648";
// 2.9 reads "2" and -2.9 reads "-2".
const std::string& Tools::GetStaticIntString(float value) { return StoreIntString(TruncateToInt(value)); }
const std::string& Tools::GetStaticIntString(double value) { return StoreIntString(TruncateToInt(value)); }

// --- time ----------------------------------------------------------------------------

engine::DateTime Tools::GetTime(int64_t unixTime) {
  // The seconds pass through a double, which holds whole numbers exactly up to 2^53;
  // TimeFromUnixstamp stays in integer ticks instead.
  return engine::DateTime::UnixEpoch().AddSeconds(static_cast<double>(unixTime)).ToLocalTime();
}

engine::DateTime Tools::TimeFromUnixstamp(int64_t unixTime) {
  int64_t ticks;
  // The product is checked before use because signed overflow is undefined; a timestamp too large
  // for ticks throws rather than yielding an arbitrary date.
  if (__builtin_mul_overflow(unixTime, engine::TimeSpan::TicksPerSecond, &ticks))
    throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
  return engine::DateTime::UnixEpoch().AddTicks(ticks).ToLocalTime();
}

int64_t Tools::DateTimeToUnixTimestamp(const engine::DateTime& time) {
  // Both sides of the subtraction must be in UTC, hence the conversion first. The division
  // truncates toward zero, so half a second before the epoch gives 0, not -1.
  return (time.ToUniversalTime() - engine::DateTime::UnixEpoch()).Ticks() / engine::TimeSpan::TicksPerSecond;
}

std::string Tools::GetStartTimeTip(int64_t startTime) {
  static const char* const keys[4] = {"-1005691", "-1005692", "-1005693", "-1005694"};
  return TimeTip(startTime, keys);
}

std::string Tools::GetEndTimeTip(int64_t endTime) {
  static const char* const keys[4] = {"-1005695", "-1005696", "-1005697", "-1005698"};
  return TimeTip(endTime, keys);
}

std::string Tools::GetwhatDay(int64_t serverTime) {
  // The epoch is converted to local time first, then the seconds are added:
  // a day boundary follows the zone's offset at the epoch.
  engine::DateTime t = engine::DateTime::UnixEpoch().ToLocalTime().AddSeconds(static_cast<double>(serverTime));
  int32_t days = 7 - static_cast<int32_t>(t.GetDayOfWeek());
  int32_t hours = 24 - t.Hour();
  int32_t minutes = 60 - t.Minute();
  int32_t seconds = 60 - t.Second();
  // Without an installed formatter the result begins with the key "-1004908" itself.
  std::string dayText = TextFormatter::StrFormat("-1004908", std::to_string(days));
  return Format("{0}{1}:{2}:{3}", dayText, std::to_string(hours), std::to_string(minutes), std::to_string(seconds));
}

void Tools::SetServerTimeSource(std::function<double()> source) { ServerTimeSource() = std::move(source); }

double Tools::ServerTime() {
  // The source is asked anew on every call, with no caching, so successive calls can differ.
  if (const auto& source = ServerTimeSource()) return source();
  // Dividing by 1000.0 keeps the milliseconds as a fraction; TimeTip cuts them off itself.
  return static_cast<double>(engine::DateTime::UtcNow().ToUnixTimeMilliseconds()) / 1000.0;
}

// --- others ----------------------------------------------------------------------------

std::string Tools::EncryptWithMD5(std::string_view text) {
  // A one-way digest despite the method's name: the text cannot be recovered from the result.
  uint8_t digest[MD5_DIGEST_SIZE];
  md5_ctx context;
  md5_init(&context);
  md5_update(&context, text.size(), reinterpret_cast<const uint8_t*>(text.data()));
  md5_digest(&context, sizeof digest, digest);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(sizeof digest * 2);
  for (size_t i = 0; i < sizeof digest; ++i) {
    // The high half of each byte comes first, so 0xA7 becomes "a7" and leading zeros are kept.
    out.push_back(kHex[digest[i] >> 4]);
    out.push_back(kHex[digest[i] & 15]);
  }
  return out;
}

std::vector<uint8_t> Tools::PBToBuffer(const google::protobuf::MessageLite& message) {
  // The exact encoded size is computed up front, so the array stream below never needs to grow; an
  // empty message gives an empty buffer.
  std::vector<uint8_t> buffer(message.ByteSizeLong());
  bool ok;
  {
    google::protobuf::io::ArrayOutputStream stream(buffer.data(), static_cast<int>(buffer.size()));
    google::protobuf::io::CodedOutputStream coded(&stream);
    ok = message.SerializeToCodedStream(&coded);
    // Trim flushes what the coded stream still holds, so it must come before the error and
    // byte-count checks, and both streams must end before the buffer is returned.
    coded.Trim();
    // Success also requires that exactly the computed number of bytes was written, so a partly
    // filled buffer is never returned.
    ok = ok && !coded.HadError() && coded.ByteCount() == static_cast<int64_t>(buffer.size());
  }
  if (!ok) throw std::runtime_error("PBToBuffer: could not write " + message.GetTypeName());
  return buffer;
}

engine::Random& Tools::CRandom() {
  // Every caller, Shuffle included, draws from this one sequence, so an extra draw in one place
  // changes the numbers seen elsewhere.
  static std::optional<engine::Random> random;
  if (!random) random.emplace();
  return *random;
}

// --- tables ----------------------------------------------------------------------------

const Tools::LayerTable& Tools::Layers() {
  // The initializer runs once; a name not registered by then stays -1 for the rest of the run.
  static const LayerTable table = [] {
    using engine::LayerMask;
    LayerTable t;
    t.Default = LayerMask::NameToLayer("Default");
    t.IgnoreRaycast = LayerMask::NameToLayer("Ignore Raycast");
    t.Ground = LayerMask::NameToLayer("Ground");
    t.Water = LayerMask::NameToLayer("Water");
    t.Tree = LayerMask::NameToLayer("Tree");
    t.Building = LayerMask::NameToLayer("Building");
    t.Smallthings = LayerMask::NameToLayer("Smallthings");
    t.RoleModel = LayerMask::NameToLayer("RoleModel");
    t.PostProcessing = LayerMask::NameToLayer("PostProcessing");
    t.RoleAgent = LayerMask::NameToLayer("RoleAgent");
    // Written as a number rather than looked up, so it must be kept equal to
    // ProjectLayers::Effect.
    t.Effect = 20;
    return t;
  }();
  return table;
}

const Tools::LayerMaskTable& Tools::LayerMasks() {
  static const LayerMaskTable table = [] {
    // Building the masks also builds and freezes the layer table.
    const LayerTable& l = Layers();
    LayerMaskTable m;
    m.IgnoreRaycast = LayerBit(l.IgnoreRaycast);
    m.Ground = LayerBit(l.Ground);
    m.Tree = LayerBit(l.Tree);
    m.Building = LayerBit(l.Building);
    m.Smallthings = LayerBit(l.Smallthings);
    m.RoleModel = LayerBit(l.RoleModel);
    m.Water = LayerBit(l.Water);
    // LayerTable has no DeepWater member, so this name is looked up directly.
    m.DeepWater = LayerBit(engine::LayerMask::NameToLayer("DeepWater"));
    m.AllWater = m.Water | m.DeepWater;
    m.PostProcessing = LayerBit(engine::LayerMask::NameToLayer("PostProcessing"));
    m.Effect = LayerBit(l.Effect);
    m.Default = LayerBit(l.Default);
    // The combined masks read members set above, which start uninitialized, so the order matters.
    // With the ProjectLayers numbers, Ground 0x100, Building 0x400, Default 0x1 and AllWater
    // 0x8010 give 0x8511, and 0x501 without water.
    m.AllGround = m.Ground | m.Building | m.Default | m.AllWater;
    m.FlyCollider = m.AllGround;
    m.AllGroundExceptWater = m.Ground | m.Building | m.Default;
    return m;
  }();
  return table;
}

const Tools::ColorTable& Tools::Colors() {
  // Filled by position: the entries must follow ColorTable's order red, green, blue, white.
  static const ColorTable table = {engine::Color32{255, 84, 55, 255}.ToColor(),
                                   engine::Color32{1, 206, 1, 255}.ToColor(),
                                   engine::Color32{60, 143, 252, 255}.ToColor(),
                                   engine::Color32{255, 255, 255, 255}.ToColor()};
  return table;
}

}  // namespace Qz
