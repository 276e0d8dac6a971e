#include "engine/assets/Material.h"

#include <algorithm>

namespace engine {
namespace {

// Every shader created, weakly: Find looks here.
std::vector<std::weak_ptr<Shader>>& ShaderRegistry() {
  static std::vector<std::weak_ptr<Shader>> registry;
  return registry;
}

}  // namespace

Shader::Shader(std::string assetName, std::string shaderName)
    : Asset(kKind, std::move(assetName)), shader_name_(shaderName.empty() ? name() : std::move(shaderName)) {}

Shader::~Shader() = default;

void Shader::Register(const std::shared_ptr<Shader>& shader) {
  auto& registry = ShaderRegistry();
  std::erase_if(registry, [](const std::weak_ptr<Shader>& w) { return w.expired(); });
  registry.push_back(shader);
}

std::shared_ptr<Shader> Shader::Find(std::string_view shaderName) {
  for (const auto& weak : ShaderRegistry()) {
    auto shader = weak.lock();
    if (shader && !shader->IsDestroyed() && shader->shaderName() == shaderName) return shader;
  }
  return nullptr;
}

void Shader::ReleaseData() {
  properties_.clear();
  keywords_.clear();
}

Material::Material(std::string name, std::shared_ptr<Shader> shader)
    : Asset(kKind, std::move(name)), shader_(std::move(shader)) {}

bool Material::HasProperty(std::string_view name) const {
  if (floats_.count(name) || colors_.count(name) || vectors_.count(name) || textures_.count(name) ||
      textureArrays_.count(name))
    return true;
  return shader_ && shader_->properties().count(std::string(name)) > 0;
}

float Material::GetFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

Color Material::GetColor(std::string_view name) const {
  auto it = colors_.find(name);
  return it == colors_.end() ? Color::white() : it->second;
}

Vector4 Material::GetVector(std::string_view name) const {
  auto it = vectors_.find(name);
  return it == vectors_.end() ? Vector4{} : it->second;
}

std::shared_ptr<Texture2D> Material::GetTexture(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}

void Material::DisableKeyword(std::string_view keyword) {
  auto it = keywords_.find(keyword);
  if (it != keywords_.end()) keywords_.erase(it);
}

void Material::ReleaseData() {
  shader_.reset();
  floats_.clear();
  colors_.clear();
  vectors_.clear();
  textures_.clear();
  textureArrays_.clear();
  keywords_.clear();
}

}  // namespace engine
