#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/AudioClip.h"
#include "engine/Math.h"
#include "engine/Sprite.h"

namespace engine {

class Object;

// Resources by path without extension, loaded once and kept for the process.
//  templates: code builders registered by path (src/content)
//  sprites:   assets/sprites/<path>.svg or .png
//  clips:     assets/audio/<path>.wav or .ogg
//  texts:     assets/text/<path>.json or .txt
// A missing resource answers empty; callers log as the game says.
class Resources {
public:
    using TemplateBuilder = std::function<void(Object& root)>;

    // Returns true so it can initialise a static registrar.
    static bool RegisterTemplate(const std::string& path, TemplateBuilder builder);
    static bool HasTemplate(std::string_view path);
    // Builds the template's tree at a world position with no rotation; the root is
    // named after the path's last segment. Creation hooks have run when it returns.
    // nullptr when there is no such template.
    static Object* Instantiate(std::string_view path, Vector3 position = {}, Object* parent = nullptr);

    static std::shared_ptr<Sprite> LoadSprite(std::string_view path);
    static std::shared_ptr<AudioClip> LoadClip(std::string_view path);
    static std::optional<std::string> LoadText(std::string_view path);

    // The assets folder: TARNHOLLOW_ASSETS when set, else the installed one next to the
    // program, else the source tree's.
    static const std::string& AssetRoot();
    static void SetAssetRoot(std::string root);

    // Tests: hide a resource as if it were missing, or bring all back.
    static void HideForTests(std::string_view path);
    static void UnhideAllForTests();
};

// Implemented by the audio output: decodes a clip file (length known headless too).
std::shared_ptr<AudioClip> LoadAudioClipFile(const std::string& path, const std::string& filePath);

}  // namespace engine
