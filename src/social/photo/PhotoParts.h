#pragma once
// Small lookups the photo and postcard windows share.

#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/localization/Localization.h"

namespace photoparts {

inline engine::Image* ImageOf(engine::SceneObject* node) { return node ? node->GetComponent<engine::Image>() : nullptr; }

// The language's text of `id`, or the id itself when it has none.
inline std::string TextOf(std::string_view id) { return Localization::GetString(id).value_or(std::string(id)); }

}  // namespace photoparts
