/*
 * Turns UTF-8 text into sprites in DejaVu Sans, regular or bold, through SDL_ttf. The constructor
 * settles the two font files and sets the ready flag; without it no font is opened, measurements
 * come back as zero and Render gives null. Measuring and rendering both get their font from Font,
 * which rounds sizes in one way and keeps recently used fonts open. Render looks for a finished
 * image under a key of text and style, and on a miss draws line by line onto one canvas and stores
 * the result.
 */
#include "engine/backend/SdlTextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/backend/RenderBackend.h"

namespace engine {

namespace {
constexpr const char* FallbackRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* FallbackBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The file fontconfig picks for the pattern, when it really is DejaVu Sans.
std::string FindFont(const char* pattern) {
    std::string file;
    if (!FcInit()) return file;
    FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!query) return file;
    // Both substitutions have to run before FcFontMatch, which expects a completed pattern.
    FcConfigSubstitute(nullptr, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, query, &result);
    if (match) {
        FcChar8* family = nullptr;
        FcChar8* path = nullptr;
        // FcFontMatch gives the nearest font when the wanted one is absent, hence the check of the
        // family name. Both strings belong to the match, so the path is copied before the pattern
        // is destroyed.
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
            std::string(reinterpret_cast<const char*>(family)) == "DejaVu Sans")
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(query);
    return file;
}

bool IsFile(const std::string& path) {
    // With the error code a failing lookup counts as "no file" instead of throwing.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Lines are spaced so that a line's whole rendered height fits above the next one.
int LineStep(TTF_Font* font) { return std::max(TTF_FontLineSkip(font), TTF_FontHeight(font)); }

// Sizes that round alike share a font and images: 12.5 and 13.2 both give 13, 0.3 gives 1.
int PixelSize(float pixelSize) { return std::clamp(static_cast<int>(std::lround(pixelSize)), 1, 1024); }
}  // namespace

SdlTextRenderer::SdlTextRenderer() {
    // SDL_ttf may already be running for someone else; only the object that started it shuts it
    // down.
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("Text rendering could not start: ") + TTF_GetError());
            return;
        }
        ownsTtf = true;
    }
    regularFile = FindFont("DejaVu Sans");
    if (!IsFile(regularFile)) regularFile = FallbackRegular;
    boldFile = FindFont("DejaVu Sans:bold");
    // The same file for both patterns means that no separate bold face was found. If the fallback
    // is missing too, the regular file is used and SDL_ttf thickens it.
    if (!IsFile(boldFile) || boldFile == regularFile) boldFile = FallbackBold;
    if (!IsFile(boldFile)) {
        boldFile = regularFile;
        syntheticBold = true;
    }
    if (!IsFile(regularFile)) {
        Log::Error("The font DejaVu Sans was not found (install fonts-dejavu-core)");
        return;
    }
    ready = true;
}

SdlTextRenderer::~SdlTextRenderer() {
    images.clear();
    // Fonts have to be closed while SDL_ttf is still running, so TTF_Quit comes last.
    for (FontEntry& f : fonts) TTF_CloseFont(f.font);
    fonts.clear();
    if (ownsTtf) TTF_Quit();
}

TTF_Font* SdlTextRenderer::Font(float pixelSize, bool bold) {
    if (!ready) return nullptr;
    int size = PixelSize(pixelSize);
    for (auto it = fonts.begin(); it != fonts.end(); ++it)
        if (it->size == size && it->bold == bold) {
            // The list runs from most to least recently used. Splicing moves the node without
            // copying it, so the iterator stays valid for the return.
            fonts.splice(fonts.begin(), fonts, it);
            return it->font;
        }
    // Point sizes are at 72 dpi in SDL_ttf, so a point is a pixel.
    TTF_Font* font = TTF_OpenFont((bold ? boldFile : regularFile).c_str(), size);
    if (!font) {
        Log::Error(std::string("Font could not be opened: ") + TTF_GetError());
        return nullptr;
    }
    if (bold && syntheticBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    fonts.push_front({size, bold, font});
    // The font at the back is the longest unused. Its pointer dies here, so a caller must not keep
    // a font across requests for other sizes or styles.
    if (fonts.size() > MaxOpenFonts) {
        TTF_CloseFont(fonts.back().font);
        fonts.pop_back();
    }
    return font;
}

float SdlTextRenderer::LineWidth(std::string_view line, float pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    if (!font || line.empty()) return 0.0f;
    // A string_view need not end in a zero byte, which SDL_ttf requires.
    std::string text(line);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0.0f;
    return static_cast<float>(w);
}

float SdlTextRenderer::LineHeight(float pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    return font ? static_cast<float>(LineStep(font)) : 0.0f;
}

std::shared_ptr<Sprite> SdlTextRenderer::Render(std::string_view text, const TextStyle& style) {
    if (!ready || text.empty()) return nullptr;
    int size = PixelSize(style.pixelSize);
    // The colour's alpha is neither drawn nor part of the key, so texts differing only in alpha
    // share one image.
    unsigned char r = RenderBackend::ToByte(style.colour.r), g = RenderBackend::ToByte(style.colour.g),
                  b = RenderBackend::ToByte(style.colour.b);
    int wrap = style.wrapWidth > 0.0f ? static_cast<int>(std::lround(style.wrapWidth)) : 0;
    // For example, "Hi" at size 16, bold, with colour bytes 255,0,0, wrap 200 and align value 0
    // gives "16|255,0,0|b|200|0|Hi". The text goes last, so a "|" inside it cannot be mistaken for
    // a separator.
    std::string key;
    key.reserve(text.size() + 24);
    key += std::to_string(size) + "|" + std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b) + "|" +
           (style.bold ? "b" : "n") + "|" + std::to_string(wrap) + "|" + std::to_string(static_cast<int>(style.align)) +
           "|";
    key += text;
    ++useCounter;
    if (auto it = images.find(key); it != images.end()) {
        it->second.lastUse = useCounter;
        // Callers with the same key share this one sprite, so a change to it would show for all of
        // them.
        return it->second.image;
    }

    TTF_Font* font = Font(static_cast<float>(size), style.bold);
    if (!font) return nullptr;
    std::vector<std::string> lines = Lines(text, static_cast<float>(size), style.bold, static_cast<float>(wrap));
    int lineSkip = LineStep(font);
    std::vector<SDL_Surface*> rendered;
    int width = 0;
    SDL_Color colour{r, g, b, 255};
    for (const std::string& line : lines) {
        SDL_Surface* s = line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), colour);
        // Blank or failed lines are kept as null, so that the index still gives the row.
        rendered.push_back(s);
        if (s) width = std::max(width, s->w);
    }
    int height = lineSkip * static_cast<int>(lines.size());
    std::shared_ptr<Sprite> image;
    if (width > 0 && height > 0) {
        SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (canvas) {
            // The transparent background carries the text's own colour, so smoothing during
            // scaling brings no dark fringe to the letters' edges.
            SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, r, g, b, 0));
            for (size_t i = 0; i < rendered.size(); ++i) {
                SDL_Surface* s = rendered[i];
                if (!s) continue;
                int x = 0;
                // In a canvas 100 wide, a line of 60 starts at 20 when centred and at 40 when
                // right-aligned.
                if (style.align == TextAlign::Centre) x = (width - s->w) / 2;
                if (style.align == TextAlign::Right) x = width - s->w;
                SDL_Rect dest{x, static_cast<int>(i) * lineSkip, s->w, s->h};
                // Pixels are copied with their alpha, not blended. Transparent ones overwrite too,
                // so rows must not overlap, which LineStep ensures.
                SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
                SDL_BlitSurface(s, nullptr, canvas, &dest);
            }
            image = std::make_shared<Sprite>();
            image->path = std::string(text);
            image->widthUnits = static_cast<float>(width);
            image->heightUnits = static_cast<float>(height);
            // One unit per pixel makes the sprite's size in units equal the canvas size.
            image->pixelsPerUnit = 1.0f;
            image->surface = std::shared_ptr<SDL_Surface>(canvas, SDL_FreeSurface);
        }
    }
    for (SDL_Surface* s : rendered)
        if (s) SDL_FreeSurface(s);
    // Text with nothing visible, such as only line breaks, ends here and is not cached.
    if (!image) return nullptr;

    if (images.size() >= MaxCachedImages) {
        // Drop the older half by last use; texts that change every frame then cost
        // one sort now and then, not unbounded memory.
        std::vector<uint64_t> uses;
        uses.reserve(images.size());
        for (auto& [k, e] : images) uses.push_back(e.lastUse);
        std::nth_element(uses.begin(), uses.begin() + uses.size() / 2, uses.end());
        // Each call has its own counter value, so the cut is exact: uses 3, 9, 5, 7 give a cut of
        // 7, and 3 and 5 are dropped. Sprites still held elsewhere outlive their entry.
        uint64_t cut = uses[uses.size() / 2];
        std::erase_if(images, [cut](const auto& item) { return item.second.lastUse < cut; });
    }
    images.emplace(std::move(key), ImageEntry{image, useCounter});
    return image;
}

}  // namespace engine
