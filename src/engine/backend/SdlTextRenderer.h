#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/backend/TextRenderer.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// SDL_ttf with DejaVu Sans, found through fontconfig. Fonts are opened per pixel size
// (a few kept), and rendered text images are cached by (text, size, colour, weight,
// wrap, alignment); the least recently used ones go when the cache grows large.
class SdlTextRenderer : public TextRenderer {
public:
    SdlTextRenderer();
    ~SdlTextRenderer() override;
    SdlTextRenderer(const SdlTextRenderer&) = delete;
    SdlTextRenderer& operator=(const SdlTextRenderer&) = delete;

    // False when SDL_ttf or the font could not be started (logged); then nothing draws.
    bool IsReady() const { return ready; }
    const std::string& FontFile(bool bold) const { return bold ? boldFile : regularFile; }
    size_t CachedImageCount() const { return images.size(); }

    float LineWidth(std::string_view line, float pixelSize, bool bold) override;
    float LineHeight(float pixelSize, bool bold) override;
    std::shared_ptr<Sprite> Render(std::string_view text, const TextStyle& style) override;

    // Most images kept; past this the least recently used are dropped.
    static constexpr size_t MaxCachedImages = 512;
    static constexpr size_t MaxOpenFonts = 24;

private:
    struct FontEntry {
        int size = 0;
        bool bold = false;
        TTF_Font* font = nullptr;
    };
    struct ImageEntry {
        std::shared_ptr<Sprite> image;
        uint64_t lastUse = 0;
    };
    TTF_Font* Font(float pixelSize, bool bold);

    bool ready = false;
    bool ownsTtf = false;
    bool syntheticBold = false;
    std::string regularFile;
    std::string boldFile;
    std::list<FontEntry> fonts;  // most recently used first
    std::unordered_map<std::string, ImageEntry> images;
    uint64_t useCounter = 0;
};

}  // namespace engine
