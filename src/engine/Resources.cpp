/*
 * Finds templates, sprites, audio clips and texts by extensionless path and remembers every
 * outcome, misses included, in one process-wide state. The three loaders take the same way: a
 * hidden path answers empty, then the kept entries are asked, then the disk under the asset root,
 * and the result is stored whether or not a file was found. Templates are builders held in memory
 * and run anew for each instance. Changing the asset root drops what was loaded but leaves the
 * templates registered.
 */
#include "engine/Resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SpriteRaster.h"
#include "engine/StaticState.h"

namespace engine {

namespace {
// The transparent comparator std::less<> lets a string_view be looked up without building a string
// first. A null pointer or nullopt stored as a value means the path was tried and gave nothing.
struct ResourceState {
    std::map<std::string, Resources::TemplateBuilder, std::less<>> templates;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    std::map<std::string, std::optional<std::string>, std::less<>> texts;
    std::set<std::string, std::less<>> hidden;
    std::string root;
};
ResourceState& State() {
    return ProcessWide<ResourceState>();
}

bool IsHidden(std::string_view path) { return State().hidden.count(path) != 0; }

// Extensions are tried in the order given, so with {".svg", ".png"} a drawing wins over a picture
// of the same path. The error_code overload makes a folder that cannot be read count as no file
// instead of throwing.
std::string ExistingFile(std::string_view folder, std::string_view path, std::initializer_list<const char*> extensions) {
    for (const char* ext : extensions) {
        std::string file = Resources::AssetRoot() + "/" + std::string(folder) + "/" + std::string(path) + ext;
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

// Reads the width and height attributes of an SVG's root element.
bool SvgSize(const std::string& svg, float& width, float& height) {
    // Only the first 2048 bytes are searched; a root element that starts later counts as a drawing
    // without a size.
    std::string head = svg.substr(0, 2048);
    size_t root = head.find("<svg");
    if (root == std::string::npos) return false;
    auto attribute = [&](const char* name) -> float {
        // The leading space keeps "width" from matching the end of a longer name such as
        // stroke-width.
        std::string key = std::string(" ") + name + "=\"";
        size_t at = head.find(key, root);
        if (at == std::string::npos) return 0.0f;
        // strtof stops at the first character that is not part of a number, so "64px" reads as 64.
        return std::strtof(head.c_str() + at + key.size(), nullptr);
    };
    width = attribute("width");
    height = attribute("height");
    // When either side is missing or not positive, both come from the view box: viewBox="0 0 64
    // 32" gives 64 by 32. The 9 added below is the length of the searched text, up to and
    // including its quote.
    if (width <= 0 || height <= 0) {
        size_t vb = head.find("viewBox=\"", root);
        if (vb == std::string::npos) return false;
        float x, y;
        std::istringstream values(head.substr(vb + 9));
        values >> x >> y >> width >> height;
    }
    return width > 0 && height > 0;
}
}  // namespace

bool Resources::RegisterTemplate(const std::string& path, TemplateBuilder builder) {
    // Registering a path again replaces the earlier builder.
    State().templates[path] = std::move(builder);
    return true;
}

bool Resources::HasTemplate(std::string_view path) {
    return !IsHidden(path) && State().templates.find(path) != State().templates.end();
}

Object* Resources::Instantiate(std::string_view path, Vector3 position, Object* parent) {
    if (IsHidden(path)) return nullptr;
    auto it = State().templates.find(path);
    if (it == State().templates.end()) return nullptr;
    size_t slash = path.rfind('/');
    // The path "items/lamp" names the root "lamp"; a path without a slash is used whole.
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    // The scope lives until the function returns, so it spans the root's creation, the builder and
    // the placement.
    BuildScope scope;
    Object* root = CreateObject(name, parent);
    if (!root) return nullptr;
    // The builder runs before the root is placed, so a root position set by the builder is
    // overwritten.
    it->second(*root);
    if (parent)
        root->SetPosition(position);
    else
        root->SetLocalPosition(position);
    return root;
}

std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view path) {
    if (IsHidden(path)) return nullptr;
    auto& cache = State().sprites;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<Sprite> sprite;
    std::string file = ExistingFile("sprites", path, {".svg", ".png"});
    if (!file.empty()) {
        auto s = std::make_shared<Sprite>();
        s->path = std::string(path);
        // The length test comes first because a shorter name would make the start position of the
        // comparison wrap round.
        bool isSvg = file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
        if (isSvg) {
            // Only read here: the drawing is rasterised when and at the size it is drawn.
            std::ifstream in(file, std::ios::binary);
            std::ostringstream content;
            content << in.rdbuf();
            float w = 0, h = 0;
            if (in && SvgSize(content.str(), w, h)) {
                auto source = std::make_shared<SpriteSource>();
                source->svg = std::move(content).str();
                // The hash goes into the name and the header of the kept raster files, so an
                // edited drawing does not pick up rasters of its older content.
                source->contentHash = SpriteRaster::HashBytes(source->svg.data(), source->svg.size());
                s->widthUnits = w;
                s->heightUnits = h;
                s->source = std::move(source);
                sprite = s;
            } else {
                Log::Warning("Sprite could not be read: " + file + " (no size in the drawing)");
            }
        } else {
            SDL_Surface* surface = IMG_Load(file.c_str());
            if (surface) {
                s->widthUnits = static_cast<float>(surface->w);
                s->heightUnits = static_cast<float>(surface->h);
                // The conversion makes a new surface with bytes in R, G, B, A order whatever the
                // picture's own format, so the loaded one can be freed at once.
                SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
                SDL_FreeSurface(surface);
                if (rgba) s->surface = std::shared_ptr<SDL_Surface>(rgba, SDL_FreeSurface);
                sprite = s;
            } else {
                Log::Warning("Sprite could not be read: " + file + " (" + SDL_GetError() + ")");
            }
        }
    }
    // A miss is stored too: the disk is not searched and the warning not logged again for this
    // path until SetAssetRoot clears the map.
    cache.emplace(std::string(path), sprite);
    return sprite;
}

std::shared_ptr<AudioClip> Resources::LoadClip(std::string_view path) {
    if (IsHidden(path)) return nullptr;
    auto& cache = State().clips;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<AudioClip> clip;
    std::string file = ExistingFile("audio", path, {".wav", ".ogg"});
    if (!file.empty()) clip = LoadAudioClipFile(std::string(path), file);
    cache.emplace(std::string(path), clip);
    return clip;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    if (IsHidden(path)) return std::nullopt;
    auto& cache = State().texts;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::optional<std::string> text;
    std::string file = ExistingFile("text", path, {".json", ".txt"});
    if (!file.empty()) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        // An empty file gives an empty string, which callers can tell from the nullopt of a
        // missing one.
        if (in || in.eof()) text = content.str();
    }
    cache.emplace(std::string(path), text);
    return text;
}

namespace {
// An installed program keeps its assets at a fixed place relative to itself (or at an
// absolute data directory); a development build has none there and reads the sources'.
std::string FindAssetRoot() {
    const char* env = std::getenv("TARNHOLLOW_ASSETS");
    if (env && *env) return env;
    std::filesystem::path installed = TARNHOLLOW_INSTALLED_ASSET_DIR;
    if (installed.is_relative()) {
        char* base = SDL_GetBasePath();
        // Without a base path the result is an empty path, which skips the installed folder below.
        installed = base ? std::filesystem::path(base) / installed : std::filesystem::path();
        SDL_free(base);
    }
    std::error_code error;
    // A "sprites" folder inside is the sign that assets are really installed there.
    if (!installed.empty() && std::filesystem::is_directory(installed / "sprites", error))
        return installed.lexically_normal().string();
    return TARNHOLLOW_ASSET_DIR;
}
}  // namespace

const std::string& Resources::AssetRoot() {
    auto& root = State().root;
    // The search runs once and its answer stays; setting an empty root makes the next call search
    // again.
    if (root.empty()) root = FindAssetRoot();
    return root;
}

void Resources::SetAssetRoot(std::string root) {
    State().root = std::move(root);
    // Entries found under the old root would otherwise still be answered. Holders of a shared
    // pointer keep their object.
    State().sprites.clear();
    State().clips.clear();
    State().texts.clear();
}

// Hiding is checked ahead of the kept entries, so it also works on resources already loaded, and
// unhiding brings those back without a reload.
void Resources::HideForTests(std::string_view path) { State().hidden.emplace(path); }
void Resources::UnhideAllForTests() { State().hidden.clear(); }

}  // namespace engine
