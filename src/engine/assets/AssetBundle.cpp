/*
 * Opens bundle containers and turns their entries into shared asset objects on demand. A container
 * is mapped, or read when mapping fails, then parsed into a BundleImage and entered by Open in a
 * process-wide list of weak references, which also serves lookups across bundles. Loads go from
 * FindEntry to LoadEntry, which consults the weak caches before Decode builds the object; Decode
 * may call back into LoadEntry or other bundles for textures and shaders. The async variants queue
 * the same synchronous work for PumpAll to run in a later frame. Unload drops the image, after
 * which lookups find nothing.
 */
#include "engine/assets/AssetBundle.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetDecoders.h"
#include "engine/assets/AssetLoadLatency.h"
#include "engine/assets/AudioBankAsset.h"
#include "engine/assets/FrameHook.h"
#include "engine/assets/JsonRead.h"
#include "engine/assets/Material.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Log.h"
#include "engine/core/ScopeExit.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Open bundles in opening order. Bundles leave it when they unload; an
// expired entry is a bundle dropped without Unload.
std::vector<std::weak_ptr<AssetBundle>>& OpenBundles() {
  static std::vector<std::weak_ptr<AssetBundle>> open;
  return open;
}

// `frame` is the last frame in which the operation must still wait; PumpAll runs `complete` once
// the frame count has passed it.
struct PendingOperation {
  int64_t frame;
  std::function<void()> complete;
};

std::vector<PendingOperation>& Pending() {
  static std::vector<PendingOperation> pending;
  return pending;
}

// The runtime pumps the loads at the start of every frame.
detail::LazyFrameHook& PumpHook() {
  static detail::LazyFrameHook hook(FramePhase::BeginFrame, [] { AssetBundle::PumpAll(); });
  return hook;
}

// Stamps the work with the current frame plus the delay. Queued in frame 10 with no delay it is
// stamped 10 and runs at the pump of frame 11; with laterFrames 2 it is stamped 12 and runs at
// frame 13 at the earliest.
void Enqueue(std::function<void()> complete, int64_t laterFrames = 0) {
  PumpHook().Ensure();
  Pending().push_back({Time::frameCount() + laterFrames, std::move(complete)});
}

class File {
 public:
  explicit File(const std::string& path) : file_(std::fopen(path.c_str(), "rb")) {}
  ~File() {
    if (file_) std::fclose(file_);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  explicit operator bool() const { return file_ != nullptr; }
  std::FILE* get() const { return file_; }

 private:
  std::FILE* file_;
};

// The checks both ways of reading a container make: the offset inside the
// file, and the length the header claims inside what follows it. False
// with the reason.
bool OffsetInFile(uint64_t offset, uint64_t fileSize, std::string* error) {
  // An offset equal to the file size passes and leaves zero bytes behind it, so the header check
  // that follows has to cope with an empty span.
  if (offset <= fileSize) return true;
  *error =
      "offset " + std::to_string(offset) + " lies past the end of the file (" + std::to_string(fileSize) + " bytes)";
  return false;
}
// `available` counts from the offset, not from the start of the file: with 1000 bytes and offset
// 200 there are 800, so a claimed total of 900 is refused.
bool LengthFits(uint64_t total, uint64_t available, uint64_t offset, std::string* error) {
  if (total <= available) return true;
  *error = "truncated: the header claims " + std::to_string(total) + " bytes, the file holds " +
           std::to_string(available) + " from offset " + std::to_string(offset);
  return false;
}

// A file mapped read-only, unmapped with its last holder.
class MappedFile {
 public:
  // Takes over a successful mapping of exactly `size` bytes. The destructor unmaps it
  // unconditionally, so a failed mapping must never get here, and copying is deleted because two
  // copies would unmap the same range twice.
  MappedFile(void* base, size_t size) : base_(base), size_(size) {}
  ~MappedFile() { ::munmap(base_, size_); }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  std::span<const uint8_t> bytes() const { return {static_cast<const uint8_t*>(base_), size_}; }

 private:
  void* base_;
  size_t size_;
};

// The whole file mapped, or none when it cannot be (an empty file, a
// system without mappings): the caller then reads it.
std::shared_ptr<const MappedFile> MapFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  // Stays at this value when a check below fails, so one test after the close covers both a
  // refused file and a failed mmap.
  void* base = MAP_FAILED;
  // mmap refuses a length of zero, hence the size check. The descriptor can be closed straight
  // afterwards because a mapping outlives it.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
    base = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  if (base == MAP_FAILED) return nullptr;
  return std::make_shared<const MappedFile>(base, static_cast<size_t>(st.st_size));
}

// The container at `offset` of a mapped file; nullopt with a reason, the
// same as reading it would give.
std::optional<BundleImage> ParseMappedBundle(std::shared_ptr<const MappedFile> file, uint64_t offset,
                                             std::string* error) {
  const std::span<const uint8_t> whole = file->bytes();
  const uint64_t file_size = whole.size();
  if (!OffsetInFile(offset, file_size, error)) return std::nullopt;
  // subspan requires an offset within the span, so this must stay behind the OffsetInFile check.
  const std::span<const uint8_t> from = whole.subspan(offset);
  uint64_t total = 0;
  // A tail shorter than a header is passed on as it is; asking first() for more bytes than the
  // span has would be undefined.
  if (!BundleFormat::ReadTotalLength(from.first(std::min<uint64_t>(BundleFormat::kHeaderSize, from.size())), &total,
                                     error))
    return std::nullopt;
  if (!LengthFits(total, from.size(), offset, error)) return std::nullopt;
  const std::span<const uint8_t> container = from.first(total);
  // The mapping is handed over together with the span, which merely points into it and would
  // dangle once the file is unmapped.
  auto image = BundleImage::Parse(file, container, error);
  // Checking the container read every page of it; the client keeps every
  // bundle open for the whole run but reads few of their assets, so the
  // pages go back to the file's cache and come in again as assets are read.
  ::madvise(const_cast<uint8_t*>(whole.data()), whole.size(), MADV_DONTNEED);
  return image;
}

// Hands the pages of the container `whole` (in a read-only file mapping)
// back to the file's cache once an asset was decoded from it: every decoder
// copies what it keeps, so the bytes are not read again unless an asset is
// decoded anew, and the pages come in again then, the same as the file
// holds. The whole container goes, not only the asset's bytes: a read maps
// every page of the file's cache block it falls in (blocks of up to
// megabytes for a file read in whole), pages of assets never decoded
// among them.
void ReleaseMappedPages(std::span<const uint8_t> whole) {
  if (whole.empty()) return;
  static const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  // madvise needs a page-aligned start, so the range grows outwards to whole pages. With 4096-byte
  // pages, a container at 0x10010 of 0x1000 bytes ends at 0x11010 and gives the range 0x10000 to
  // 0x12000. Neighbouring bytes on the edge pages are dropped too and come back from the file when
  // next read.
  const uintptr_t begin = reinterpret_cast<uintptr_t>(whole.data()) & ~(page - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(whole.data()) + whole.size() + page - 1) & ~(page - 1);
  ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
}

// Reads the container at `offset` of the file; nullopt with a reason.
std::optional<BundleImage> ReadBundleFile(const std::string& path, uint64_t offset, std::string* error) {
  // Once the file is mapped, the mapped parse has the last word: a bad offset or header is
  // reported and not tried again through the reading path below.
  if (auto mapped = MapFile(path)) return ParseMappedBundle(std::move(mapped), offset, error);
  File file(path);
  if (!file) {
    *error = std::string("cannot open the file: ") + std::strerror(errno);
    return std::nullopt;
  }
  if (std::fseek(file.get(), 0, SEEK_END) != 0) {
    *error = "cannot read the file size";
    return std::nullopt;
  }
  long size = std::ftell(file.get());
  if (size < 0) {
    *error = "cannot read the file size";
    return std::nullopt;
  }
  const uint64_t file_size = static_cast<uint64_t>(size);
  if (!OffsetInFile(offset, file_size, error)) return std::nullopt;
  // Shorter than a full header when fewer bytes remain after the offset.
  std::vector<uint8_t> header(std::min<uint64_t>(BundleFormat::kHeaderSize, file_size - offset));
  // After this read the file position is just behind the header, and the second fread relies on
  // that: it fetches the rest without another seek.
  if (std::fseek(file.get(), static_cast<long>(offset), SEEK_SET) != 0 ||
      std::fread(header.data(), 1, header.size(), file.get()) != header.size()) {
    *error = "cannot read the header";
    return std::nullopt;
  }
  uint64_t total = 0;
  if (!BundleFormat::ReadTotalLength(header, &total, error)) return std::nullopt;
  if (!LengthFits(total, file_size - offset, offset, error)) return std::nullopt;
  std::vector<uint8_t> bytes(total);
  std::memcpy(bytes.data(), header.data(), header.size());
  const size_t rest = total - header.size();
  if (std::fread(bytes.data() + header.size(), 1, rest, file.get()) != rest) {
    *error = "cannot read the file";
    return std::nullopt;
  }
  return BundleImage::Parse(std::move(bytes), error);
}

}  // namespace

// The results are stored before Complete, so whatever reacts to completion finds them in place. An
// empty list, as after a failed load, leaves asset_ null and still completes the request.
void AssetBundleRequest::Finish(std::vector<std::shared_ptr<Asset>> assets) {
  all_ = std::move(assets);
  asset_ = all_.empty() ? nullptr : all_.front();
  Complete();
}

// A null bundle marks a load that failed; the request completes in that case too.
void AssetBundleCreateRequest::Finish(std::shared_ptr<AssetBundle> bundle) {
  bundle_ = std::move(bundle);
  Complete();
}

// Indexes the entries by lower-cased name. One name may stand for several entries, for example a
// texture "Icon" and a material "icon", so each key keeps a list of indices in container order.
// Both caches get one slot per entry and share the entry's index.
AssetBundle::AssetBundle(Private, std::string source, BundleImage image)
    : name_(image.bundleName()), source_(std::move(source)), crc_(image.crc()), image_(std::move(image)) {
  const auto& entries = image_->entries();
  for (size_t i = 0; i < entries.size(); ++i) by_name_[AsciiLower(entries[i].name)].push_back(i);
  cache_.resize(entries.size());
  sprite_cache_.resize(entries.size());
}

// The entry in OpenBundles has expired by this point; lookups skip it and the next Open or Unload
// erases it.
AssetBundle::~AssetBundle() {
  // Dropped without Unload: closes like Unload(false).
  image_.reset();
}

// Shared last step of opening from a file and from memory; `image` must hold a value. A crc of 0
// skips the checksum comparison. Duplicates are recognised by the bundle name inside the image,
// not by path, so a renamed copy of an open bundle is refused as well.
std::shared_ptr<AssetBundle> AssetBundle::Open(std::string source, std::optional<BundleImage> image, uint32_t crc) {
  if (crc != 0 && image->crc() != crc) {
    Log::Error("AssetBundle '" + source + "': CRC mismatch (expected " + std::to_string(crc) + ", the bundle has " +
               std::to_string(image->crc()) + "); not loaded");
    return nullptr;
  }
  auto& open = OpenBundles();
  std::erase_if(open, [](const std::weak_ptr<AssetBundle>& w) { return w.expired(); });
  for (const auto& weak : open) {
    auto other = weak.lock();
    if (other && other->isLoaded() && other->name() == image->bundleName()) {
      Log::Error("The AssetBundle '" + source +
                 "' can't be loaded because another AssetBundle with the same files is already loaded.");
      return nullptr;
    }
  }
  auto bundle = std::make_shared<AssetBundle>(Private{}, std::move(source), std::move(*image));
  // The list holds a weak reference: the caller gets the sole owning pointer, and dropping it
  // closes the bundle.
  open.push_back(bundle);
  return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path, uint32_t crc, uint64_t offset) {
  std::string error;
  auto image = ReadBundleFile(path, offset, &error);
  if (!image) {
    Log::Error("AssetBundle '" + path + "' could not be opened: " + error);
    return nullptr;
  }
  return Open(path, std::move(image), crc);
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path, uint32_t crc,
                                                                         uint64_t offset) {
  auto request = std::make_shared<AssetBundleCreateRequest>();
  // The file is not touched until the pump runs this, and the read then happens synchronously. A
  // missing file is therefore reported there, and the request finishes with a null bundle.
  Enqueue([request, path, crc, offset] { request->Finish(LoadFromFile(path, crc, offset)); });
  return request;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::span<const uint8_t> bytes, uint32_t crc) {
  std::string error;
  auto image = BundleImage::Parse(bytes, &error);
  if (!image) {
    Log::Error("AssetBundle from memory could not be opened: " + error);
    return nullptr;
  }
  return Open("memory", std::move(image), crc);
}

// Returns owning pointers in opening order. The result is a snapshot, so callers can unload
// bundles while walking it, which erases elements from the underlying list.
std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() {
  std::vector<std::shared_ptr<AssetBundle>> out;
  for (const auto& weak : OpenBundles())
    if (auto bundle = weak.lock(); bundle && bundle->isLoaded()) out.push_back(bundle);
  return out;
}

void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects) {
  for (auto& bundle : GetAllLoadedAssetBundles()) bundle->Unload(unloadAllObjects);
}

void AssetBundle::PumpAll() {
  const int64_t frame = Time::frameCount();
  auto& pending = Pending();
  // Take the due operations out first: a completion callback may start new
  // operations (they wait for a later frame) or pump again.
  std::vector<PendingOperation> due;
  std::vector<PendingOperation> later;
  // Strictly less: work queued during the current frame waits even if the pump runs again in that
  // frame. Both lists keep the queue order.
  for (auto& op : pending) (op.frame < frame ? due : later).push_back(std::move(op));
  pending = std::move(later);
  // These operations have already left the queue, so a callback that calls DropPendingOperations
  // does not stop the remaining ones.
  for (auto& op : due) op.complete();
}

size_t AssetBundle::PendingOperations() { return Pending().size(); }
// Requests whose work is dropped here are never finished, so nothing may keep waiting for them.
void AssetBundle::DropPendingOperations() { Pending().clear(); }

// Gate of the public loads: using an unloaded bundle is logged as an error, whereas FindEntry just
// reports no match.
bool AssetBundle::CheckLoaded(std::string_view assetName) const {
  if (image_) return true;
  Log::Error("AssetBundle '" + name_ + "' has been unloaded: cannot load '" + std::string(assetName) + "'");
  return false;
}

// Returns the first entry in container order with this name, ignoring ASCII case, and a fitting
// kind, or -1. With a texture "icon" at 3 and a material "Icon" at 7, Any and Sprite give 3,
// Material gives 7 and Shader gives -1.
int AssetBundle::FindEntry(std::string_view assetName, AssetKind kind) const {
  if (!image_) return -1;
  auto it = by_name_.find(AsciiLower(assetName));
  if (it == by_name_.end()) return -1;
  const auto& entries = image_->entries();
  for (size_t index : it->second) {
    AssetKind type = entries[index].type;
    if (kind == AssetKind::Any || type == kind || (kind == AssetKind::Sprite && type == AssetKind::Texture2D))
      return static_cast<int>(index);
  }
  return -1;
}

bool AssetBundle::Contains(std::string_view assetName) const { return FindEntry(assetName, AssetKind::Any) >= 0; }

// Scenes are left out here and listed by GetAllScenePaths instead. Names keep the spelling they
// have in the container, and an unloaded bundle gives an empty list.
std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> names;
  if (!image_) return names;
  for (const auto& entry : image_->entries())
    if (entry.type != AssetKind::Scene) names.push_back(entry.name);
  return names;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
  std::vector<std::string> names;
  if (!image_) return names;
  for (const auto& entry : image_->entries())
    if (entry.type == AssetKind::Scene) names.push_back(entry.name);
  return names;
}

// Null has three causes: the bundle was unloaded (logged), no entry fits (silent), or the entry
// failed to decode (logged by LoadEntry).
std::shared_ptr<Asset> AssetBundle::LoadAsset(std::string_view assetName, AssetKind kind) {
  if (!CheckLoaded(assetName)) return nullptr;
  int index = FindEntry(assetName, kind);
  if (index < 0) return nullptr;
  return LoadEntry(static_cast<size_t>(index), kind);
}

// Needs a loaded image and an index within its entries. `kind` matters only for choosing between a
// texture entry's two faces, Sprite or the stored type; for other requests the entry's own type
// decides, so Any works as well.
std::shared_ptr<Asset> AssetBundle::LoadEntry(size_t index, AssetKind kind) {
  const BundleEntry& entry = image_->entries()[index];
  const bool sprite = kind == AssetKind::Sprite;
  // A texture entry can yield a Texture2D and a Sprite, two separate objects, hence a cache for
  // each.
  auto& slot = sprite ? sprite_cache_[index] : cache_[index];
  // Sharing lasts as long as somebody holds the asset. A slot that expired or whose asset was
  // destroyed leads to a fresh decode; a failed decode is not remembered and is tried again on the
  // next request.
  if (auto cached = slot.lock(); cached && !cached->IsDestroyed()) return cached;
  std::string error;
  auto asset = Decode(entry, sprite ? AssetKind::Sprite : entry.type, &error);
  if (!asset) {
    Log::Error("AssetBundle '" + name_ + "': asset '" + entry.name + "' (" +
               AssetKindName(sprite ? AssetKind::Sprite : entry.type) + ") is corrupt: " + error);
    return nullptr;
  }
  slot = asset;
  return asset;
}

// Looks in this bundle first and, if asked, in the other open ones in opening order. An entry
// found here settles the matter: if it is corrupt the result is null and no other bundle is tried.
std::shared_ptr<Asset> AssetBundle::FindByName(std::string_view assetName, AssetKind kind, bool otherBundles) {
  if (int index = FindEntry(assetName, kind); index >= 0) return LoadEntry(static_cast<size_t>(index), kind);
  if (!otherBundles) return nullptr;
  for (auto& bundle : GetAllLoadedAssetBundles()) {
    if (bundle.get() == this) continue;
    // Passing false keeps the search one level deep; otherwise two bundles lacking the name would
    // call each other without end.
    if (auto asset = bundle->FindByName(assetName, kind, false)) return asset;
  }
  return nullptr;
}

// A shader can be referred to by its entry name or by the name in its JSON, say entry "ui_blur"
// holding "UI/Blur". The first is an index lookup; the second has to load the bundle's shaders one
// after another until one matches.
std::shared_ptr<Shader> AssetBundle::ShaderInBundle(std::string_view name) {
  if (!image_) return nullptr;
  if (int index = FindEntry(name, AssetKind::Shader); index >= 0)
    return std::static_pointer_cast<Shader>(LoadEntry(static_cast<size_t>(index), AssetKind::Shader));
  for (size_t i = 0; i < image_->entries().size(); ++i) {
    if (image_->entries()[i].type != AssetKind::Shader) continue;
    auto shader = std::static_pointer_cast<Shader>(LoadEntry(i, AssetKind::Shader));
    if (shader && shader->shaderName() == name) return shader;
  }
  return nullptr;
}

// Builds a new object from the entry's bytes, or returns null with the reason in `error`. Logging
// and caching are left to the caller. `entry` must be an element of this image's entries, because
// the sprite case computes its index from its address.
std::shared_ptr<Asset> AssetBundle::Decode(const BundleEntry& entry, AssetKind kind, std::string* error) {
  std::span<const uint8_t> bytes = image_->Bytes(entry);
  // The client keeps its bundles open for the whole run: the pages an
  // asset was decoded from would otherwise stay resident beside the copy
  // the asset keeps (a texture's PNG bytes among them).
  const ScopeExit release{[&] {
    // Runs on every way out of Decode, nested calls included. A texture decoded on behalf of a
    // material in the same container drops the pages the material's text lies in; the addresses
    // stay valid and the pages are read from the file again on the next access.
    if (image_->mapped()) ReleaseMappedPages(image_->containerBytes());
  }};
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  switch (kind) {
    case AssetKind::TextAsset:
      return std::make_shared<TextAsset>(entry.name, std::string(text));
    case AssetKind::AudioBank:
      return std::make_shared<AudioBankAsset>(entry.name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    case AssetKind::Texture2D: {
      auto payload = TexturePayload::Decode(bytes, error);
      if (!payload) return nullptr;
      return std::make_shared<Texture2D>(entry.name, payload->width, payload->height, std::move(payload->png));
    }
    case AssetKind::Sprite: {
      auto payload = TexturePayload::Decode(bytes, error);
      if (!payload) return nullptr;
      // Goes through LoadEntry rather than building a second texture, so a sprite and a direct
      // load of the same entry share one Texture2D while it is alive. The pointer difference is
      // the entry's index.
      auto texture = std::static_pointer_cast<Texture2D>(
          LoadEntry(static_cast<size_t>(&entry - image_->entries().data()), AssetKind::Texture2D));
      if (!texture) {
        *error = "its texture could not be loaded";
        return nullptr;
      }
      return std::make_shared<Sprite>(entry.name, std::move(texture), payload->EffectiveSprite());
    }
    case AssetKind::SceneObjectTemplate: {
      auto tree = TemplateTree::ParseTemplate(text, error);
      if (!tree) return nullptr;
      return std::make_shared<SceneObjectTemplate>(entry.name, std::move(*tree));
    }
    case AssetKind::Scene: {
      auto tree = TemplateTree::ParseScene(text, error);
      if (!tree) return nullptr;
      return std::make_shared<SceneAsset>(entry.name, std::move(*tree));
    }
    case AssetKind::Manifest: {
      auto bundles = AssetBundleManifest::Parse(text, error);
      if (!bundles) return nullptr;
      return std::make_shared<AssetBundleManifest>(entry.name, std::move(*bundles));
    }
    case AssetKind::Shader: {
      // With exceptions switched off, a syntax error shows up as a discarded value instead of a
      // throw; the try block below deals with wrong types and shapes.
      nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
      if (json.is_discarded()) {
        *error = "not valid JSON";
        return nullptr;
      }
      try {
        JsonReader reader(json, "shader");
        reader.AllowOnly({"name", "properties", "keywords"});
        auto shader = std::make_shared<Shader>(entry.name, reader.String("name", ""));
        std::map<std::string, std::string> properties;
        if (const nlohmann::json* props = reader.Object("properties")) {
          for (const auto& item : props->items()) {
            if (!item.value().is_string()) throw JsonReadError("shader.properties." + item.key() + " is not a string");
            properties[item.key()] = item.value().get<std::string>();
          }
        }
        std::vector<std::string> keywords;
        if (const nlohmann::json* list = reader.Array("keywords")) {
          for (const auto& k : *list) {
            if (!k.is_string()) throw JsonReadError("shader.keywords holds a non-string");
            keywords.push_back(k.get<std::string>());
          }
        }
        shader->SetProperties(std::move(properties));
        shader->SetKeywords(std::move(keywords));
        // Comes after the properties and keywords have been checked and set, so a shader rejected
        // for a bad value is not registered.
        Shader::Register(shader);
        return shader;
      } catch (const JsonReadError& e) {
        *error = e.what();
        return nullptr;
      }
    }
    case AssetKind::Material: {
      nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
      if (json.is_discarded()) {
        *error = "not valid JSON";
        return nullptr;
      }
      try {
        JsonReader reader(json, "material");
        reader.AllowOnly({"shader", "floats", "colors", "vectors", "textures", "keywords", "renderQueue"});
        std::shared_ptr<Shader> shader;
        // An empty or absent name leaves the shader null, and the material is built with that.
        const std::string shader_name = reader.String("shader", "");
        if (!shader_name.empty()) {
          // Own bundle first (by asset or shader name), then the shaders
          // alive, then the other open bundles.
          shader = ShaderInBundle(shader_name);
          if (!shader) shader = Shader::Find(shader_name);
          for (auto& other : GetAllLoadedAssetBundles())
            if (!shader && other.get() != this) shader = other->ShaderInBundle(shader_name);
          // Found nowhere: the material gets a new Shader made from the name alone, so an
          // unresolved shader does not fail the load.
          if (!shader) shader = std::make_shared<Shader>(shader_name);
        }
        auto material = std::make_shared<Material>(entry.name, std::move(shader));
        if (const nlohmann::json* floats = reader.Object("floats")) {
          JsonReader f(*floats, "material.floats");
          for (const auto& item : floats->items()) material->SetFloat(item.key(), f.Float(item.key().c_str(), 0));
        }
        if (const nlohmann::json* colors = reader.Object("colors")) {
          JsonReader c(*colors, "material.colors");
          for (const auto& item : colors->items())
            material->SetColor(item.key(), c.ColorValue(item.key().c_str(), {}));
        }
        if (const nlohmann::json* vectors = reader.Object("vectors")) {
          JsonReader v(*vectors, "material.vectors");
          for (const auto& item : vectors->items())
            material->SetVector(item.key(), v.Vector4Value(item.key().c_str(), {}));
        }
        if (const nlohmann::json* textures = reader.Object("textures")) {
          JsonReader t(*textures, "material.textures");
          for (const auto& item : textures->items()) {
            const std::string texture_name = t.String(item.key().c_str(), "");
            // Resolved once, while the material is decoded. As long as that material stays alive,
            // later loads return the same object, so a bundle holding its textures has to be open
            // before the material is first loaded.
            auto texture = std::static_pointer_cast<Texture2D>(FindByName(texture_name, AssetKind::Texture2D, true));
            if (!texture) {
              Log::Warning("AssetBundle '" + name_ + "': material '" + entry.name + "' names the texture '" +
                           texture_name + "', which no open bundle holds");
              // A missing texture costs just this slot; the material still loads without it.
              continue;
            }
            material->SetTexture(item.key(), std::move(texture));
          }
        }
        if (const nlohmann::json* keywords = reader.Array("keywords")) {
          for (const auto& k : *keywords) {
            if (!k.is_string()) throw JsonReadError("material.keywords holds a non-string");
            material->EnableKeyword(k.get<std::string>());
          }
        }
        material->SetRenderQueue(reader.Int("renderQueue", -1, -1, 5000));
        return material;
      } catch (const JsonReadError& e) {
        *error = e.what();
        return nullptr;
      }
    }
    // LoadEntry replaces Any by the entry's own type before it gets here, so Any has nothing to
    // decode and ends in the error below.
    case AssetKind::Any:
      break;
    default:
      // Kinds without a case here, such as AnimationClip, depend on a decoder registered
      // beforehand. It receives this bundle along with the text, which lets it look up other
      // assets.
      if (AssetDecoder decoder = AssetDecoders::Find(kind)) return decoder(*this, entry.name, text, error);
      *error = std::string("no decoder is registered for the kind ") + AssetKindName(kind);
      return nullptr;
  }
  *error = "unknown kind";
  return nullptr;
}

// Any skips scenes and gives two objects for each texture: a texture, a material and a scene yield
// texture, sprite and material. Entries that fail to decode are logged and left out, so the list
// can be shorter than expected.
std::vector<std::shared_ptr<Asset>> AssetBundle::LoadAllAssets(AssetKind kind) {
  std::vector<std::shared_ptr<Asset>> out;
  if (!CheckLoaded("(all assets)")) return out;
  const auto& entries = image_->entries();
  for (size_t i = 0; i < entries.size(); ++i) {
    const AssetKind type = entries[i].type;
    const bool texture = type == AssetKind::Texture2D;
    if (kind == AssetKind::Any) {
      if (type == AssetKind::Scene) continue;
      // The texture goes into `out` before its sprite is loaded. That keeps it alive, so the
      // sprite finds it through the weak cache instead of decoding a second copy.
      if (auto asset = LoadEntry(i, type)) out.push_back(std::move(asset));
      if (texture)
        if (auto sprite = LoadEntry(i, AssetKind::Sprite)) out.push_back(std::move(sprite));
    } else if (type == kind || (kind == AssetKind::Sprite && texture)) {
      if (auto asset = LoadEntry(i, kind)) out.push_back(std::move(asset));
    }
  }
  return out;
}

// Requires a bundle owned by a shared_ptr. The queued work holds it weakly, so a pending load does
// not keep a dropped bundle open. The name is looked up when the work runs, so an Unload in
// between makes the request finish empty with an error logged.
std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view assetName, AssetKind kind) {
  auto request = std::make_shared<AssetBundleRequest>();
  std::weak_ptr<AssetBundle> weak = weak_from_this();
  // The optional latency hook chooses the extra frames; without one the load is due at the next
  // frame's pump.
  const int later = AssetLoadLatency::frames ? AssetLoadLatency::frames(name_, std::string(assetName)) : 0;
  if (later < 0) return request;  // held back for good
  Enqueue([request, weak, name = std::string(assetName), kind] {
    std::vector<std::shared_ptr<Asset>> assets;
    auto bundle = weak.lock();
    if (!bundle)
      Log::Error("AssetBundle was destroyed before '" + name + "' could be loaded");
    else if (auto asset = bundle->LoadAsset(name, kind))
      assets.push_back(std::move(asset));
    request->Finish(std::move(assets));
  }, later);
  return request;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAllAssetsAsync(AssetKind kind) {
  auto request = std::make_shared<AssetBundleRequest>();
  std::weak_ptr<AssetBundle> weak = weak_from_this();
  Enqueue([request, weak, kind] {
    auto bundle = weak.lock();
    if (!bundle) {
      Log::Error("AssetBundle was destroyed before its assets could be loaded");
      // Finishing with an empty list lets whoever waits on the request carry on after the error.
      request->Finish({});
      return;
    }
    request->Finish(bundle->LoadAllAssets(kind));
  });
  return request;
}

// A second call does nothing. With false, assets already handed out live on but the caches forget
// them, so this bundle can no longer destroy them, and opening the container again produces new
// objects beside the old ones.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  if (!image_) return;
  image_.reset();
  by_name_.clear();
  if (unloadAllLoadedObjects) {
    // Has to run before the caches are cleared, since they are the bundle's one record of what it
    // handed out. Slots that nobody holds any more have expired and are skipped.
    for (auto* cache : {&sprite_cache_, &cache_})
      for (auto& weak : *cache)
        if (auto asset = weak.lock()) asset->Destroy();
  }
  cache_.clear();
  sprite_cache_.clear();
  std::erase_if(OpenBundles(), [this](const std::weak_ptr<AssetBundle>& w) {
    auto bundle = w.lock();
    return !bundle || bundle.get() == this;
  });
}

// Decodes every entry once and stops at the first failure. The bundle is built directly, not
// through Open, so it never appears among the open ones and may share its name with one of them.
// Names a material cannot resolve do not fail the check.
bool AssetBundle::Validate(std::span<const uint8_t> bytes, std::string* error) {
  auto image = BundleImage::Parse(bytes, error);
  if (!image) return false;
  AssetBundle bundle(Private{}, "validation", std::move(*image));
  const auto& entries = bundle.image_->entries();
  for (size_t i = 0; i < entries.size(); ++i) {
    std::vector<AssetKind> kinds{entries[i].type};
    // A texture entry must also work as a sprite, since callers can request either.
    if (entries[i].type == AssetKind::Texture2D) kinds.push_back(AssetKind::Sprite);
    for (AssetKind kind : kinds) {
      std::string why;
      // Calls Decode directly because LoadEntry would log the reason instead of returning it.
      auto asset = bundle.Decode(entries[i], kind, &why);
      if (!asset) {
        if (error) *error = "asset '" + entries[i].name + "' (" + AssetKindName(kind) + "): " + why;
        return false;
      }
      (kind == AssetKind::Sprite ? bundle.sprite_cache_ : bundle.cache_)[i] = asset;
    }
  }
  return true;
}

// The first open bundle with a scene of that name decides; if its entry is corrupt the result is
// null, even when a later bundle has a good one.
std::shared_ptr<SceneAsset> AssetBundle::FindScene(std::string_view sceneName) {
  for (auto& bundle : GetAllLoadedAssetBundles()) {
    int index = bundle->FindEntry(sceneName, AssetKind::Scene);
    if (index >= 0) return std::static_pointer_cast<SceneAsset>(bundle->LoadEntry(static_cast<size_t>(index), AssetKind::Scene));
  }
  return nullptr;
}

}  // namespace engine
