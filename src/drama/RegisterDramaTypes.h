#pragma once
// Registers the drama classes: the manager, drama and scene-switch
// components, the drama template components (DramaPause, DramaSlowMotion,
// DramaTransport, DramaResetAnimator), the clip classes with their
// parameter tables (the closed set a drama's stored parameters may name),
// the windows a drama may open, the talk windows and the task controller.
// Idempotent; call before frames run.
void RegisterDramaTypes();
