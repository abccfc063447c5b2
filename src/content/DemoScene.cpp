#include "engine/Object.h"
#include "engine/SceneManager.h"

// A tiny scene for checking the engine end to end.
static const bool demoRegistered = engine::SceneManager::Register("Demo", [] { engine::CreateObject("Demo"); });
