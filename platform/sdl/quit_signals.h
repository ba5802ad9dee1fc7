#pragma once

namespace platform {

// SIGTERM and SIGINT end the window app promptly in every state. The display library's own
// handlers (installed when its event subsystem starts) still ask the event loop to quit, so
// that the app ends cleanly when the loop is free; in case it is not (a render or a load's
// hand-over under way), the process ends by itself one second after the signal. Call once
// the event subsystem is up.
void endPromptlyOnQuitSignals();

// Whether a quit signal has arrived (the loop checks it between events).
[[nodiscard]] bool quitSignalled();

}  // namespace platform
