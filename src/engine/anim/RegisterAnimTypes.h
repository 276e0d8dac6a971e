#pragma once
// Registers the animation area: the Animator component by class name with
// its fields, and the bundle decoders of clips, controllers and override
// controllers. In templates an Animator names its controller by asset name
// (an AnimatorController or AnimatorOverrideController of an open bundle):
//   {"type": "Animator", "fields": {"controller": "role_body", "speed": 1,
//                                   "cullingMode": 0, "updateMode": 0}}

namespace engine {
void RegisterAnimTypes();
}
