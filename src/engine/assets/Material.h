#pragma once
// Shaders and materials as data: nothing is drawn, but game code reads and
// sets properties and keywords, copies materials and re-binds shaders by
// name, and tests look at the result.
//
// Entry bytes in a bundle (JSON; every key optional):
//   shader:   {"name": "Custom/CharacterXRay",        (default: asset name)
//              "properties": {"_Color": "Color", "_MainTex": "Texture"},
//              "keywords": ["_COMBINED_ON"]}
//   material: {"shader": "Custom/CharacterXRay",
//              "floats": {"_Cutoff": 0.5}, "colors": {"_Color": [1,1,1,1]},
//              "vectors": {"_Tiling": [1,1,0,0]},
//              "textures": {"_MainTex": "asset name of a texture"},
//              "keywords": ["_COMBINED_ON"], "renderQueue": 2000}
// A material's shader and textures are found by name when it is loaded:
// first in its own bundle, then among the shaders alive (Shader::Find) and
// the other open bundles. A shader found nowhere becomes a shader that has
// only the name, so the material still reports which shader it wants.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Math.h"

namespace engine {

class Texture2DArray;

class Shader : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::Shader;

  // `assetName` is the name in the bundle; `shaderName` the name materials
  // and Find use (the asset name when empty).
  Shader(std::string assetName, std::string shaderName = {});
  ~Shader() override;
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  // The shader name (what materials refer to), not the asset name.
  const std::string& shaderName() const { return shader_name_; }
  // Declared properties: name to type ("Float", "Color", "Vector", "Texture").
  const std::map<std::string, std::string>& properties() const { return properties_; }
  void SetProperties(std::map<std::string, std::string> properties) { properties_ = std::move(properties); }
  const std::vector<std::string>& keywords() const { return keywords_; }
  void SetKeywords(std::vector<std::string> keywords) { keywords_ = std::move(keywords); }

  // A shader alive in this process with this shader name, or none (the
  // first one created wins when several share a name).
  static std::shared_ptr<Shader> Find(std::string_view shaderName);
  // Makes `shader` findable by its name; shaders loaded from bundles are
  // registered by the bundle.
  static void Register(const std::shared_ptr<Shader>& shader);

 protected:
  void ReleaseData() override;

 private:
  std::string shader_name_;
  std::map<std::string, std::string> properties_;
  std::vector<std::string> keywords_;
};

class Material : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::Material;

  Material(std::string name, std::shared_ptr<Shader> shader);
  // A copy with the same shader, properties and keywords (the game copies
  // shared materials before it changes them).
  Material(const Material& other) = default;
  Material& operator=(const Material&) = default;

  const std::shared_ptr<Shader>& shader() const { return shader_; }
  void SetShader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }

  bool HasProperty(std::string_view name) const;
  float GetFloat(std::string_view name) const;  // 0 when unset
  void SetFloat(std::string name, float value) { floats_[std::move(name)] = value; }
  Color GetColor(std::string_view name) const;  // white when unset
  void SetColor(std::string name, Color value) { colors_[std::move(name)] = value; }
  Vector4 GetVector(std::string_view name) const;
  void SetVector(std::string name, Vector4 value) { vectors_[std::move(name)] = value; }
  // The main texture's offset, kept where shaders read it: the z and w of
  // "_MainTex_ST" (x and y hold the scale, 1 until set).
  Vector2 mainTextureOffset() const {
    auto found = vectors_.find("_MainTex_ST");
    return found == vectors_.end() ? Vector2{0, 0} : Vector2{found->second.z, found->second.w};
  }
  void SetMainTextureOffset(Vector2 offset) { SetTextureOffset("_MainTex", offset); }
  Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
  void SetMainTextureScale(Vector2 scale) { SetTextureScale("_MainTex", scale); }
  // Any texture property's offset and scale, kept in "<name>_ST" alike.
  Vector2 GetTextureOffset(std::string_view name) const {
    const Vector4 st = TextureST(name);
    return {st.z, st.w};
  }
  Vector2 GetTextureScale(std::string_view name) const {
    const Vector4 st = TextureST(name);
    return {st.x, st.y};
  }
  void SetTextureOffset(std::string_view name, Vector2 offset) {
    auto [at, fresh] = vectors_.try_emplace(std::string(name) + "_ST", Vector4{1, 1, 0, 0});
    at->second.z = offset.x;
    at->second.w = offset.y;
  }
  void SetTextureScale(std::string_view name, Vector2 scale) {
    auto [at, fresh] = vectors_.try_emplace(std::string(name) + "_ST", Vector4{1, 1, 0, 0});
    at->second.x = scale.x;
    at->second.y = scale.y;
  }
  std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;
  void SetTexture(std::string name, std::shared_ptr<Texture2D> texture) { textures_[std::move(name)] = std::move(texture); }

  // Texture arrays (layers sampled by index in one shader property).
  std::shared_ptr<Texture2DArray> GetTextureArray(std::string_view name) const {
    auto found = textureArrays_.find(name);
    return found == textureArrays_.end() ? nullptr : found->second;
  }
  void SetTextureArray(std::string name, std::shared_ptr<Texture2DArray> array) {
    textureArrays_[std::move(name)] = std::move(array);
  }

  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
  const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
  const std::map<std::string, Vector4, std::less<>>& vectors() const { return vectors_; }
  const std::map<std::string, std::shared_ptr<Texture2D>, std::less<>>& textures() const { return textures_; }

  void EnableKeyword(std::string keyword) { keywords_.insert(std::move(keyword)); }
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const { return keywords_.find(keyword) != keywords_.end(); }
  std::vector<std::string> shaderKeywords() const { return {keywords_.begin(), keywords_.end()}; }

  int renderQueue() const { return render_queue_; }
  void SetRenderQueue(int queue) { render_queue_ = queue; }

 protected:
  void ReleaseData() override;

 private:
  Vector4 TextureST(std::string_view name) const {
    auto found = vectors_.find(std::string(name) + "_ST");
    return found == vectors_.end() ? Vector4{1, 1, 0, 0} : found->second;
  }

  std::shared_ptr<Shader> shader_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, Vector4, std::less<>> vectors_;
  std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> textures_;
  std::map<std::string, std::shared_ptr<Texture2DArray>, std::less<>> textureArrays_;
  std::set<std::string, std::less<>> keywords_;
  int render_queue_ = -1;  // -1: the shader's own queue
};

}  // namespace engine
