/*
 * Turns UTF-8 text into RGBA pixels through SDL_ttf. Render() takes a font from a cache keyed by
 * size and weight, sets the outline and alignment on it, has the text drawn in white and copies
 * the result into a TextRaster. Font files are looked for in the content folder first, then
 * through fontconfig outside the web build. Missing() shares the cache, while Check() opens fonts
 * of its own. When SDL_ttf fails to start, the object still exists, but renders come back empty.
 */
#include "engine/UI/Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"

namespace Engine::UI {

namespace {
// Larger requests are capped to this in Render(), so they all share one cached font per weight.
constexpr int kMaxSize = 512;

// TTF renders ARGB8888; the renderer uploads RGBA bytes.
TextRaster ToRaster(SDL_Surface* rendered) {
    TextRaster out;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    // Copied row by row because a surface's pitch may exceed width * 4 bytes, while the raster has
    // no padding between rows.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.rgba[static_cast<size_t>(y) * out.width * 4], src + y * rgba->pitch,
                    static_cast<size_t>(out.width) * 4);
    SDL_FreeSurface(rgba);
    return out;
}

int TtfAlign(WrapAlign align) {
    switch (align) {
        case WrapAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case WrapAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_LEFT;
    }
}

// The file fontconfig picks for the family, when it is a regular file (a stale cache may
// name one that is gone). The web build has no fontconfig: its fonts are in the content.
std::filesystem::path SystemFont(bool bold) {
#ifdef __EMSCRIPTEN__
    (void)bold;
    return {};
#else
    std::filesystem::path found;
    // A configuration of our own, destroyed after the one question: fontconfig's default one
    // would stay for the life of the process.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return found;
    FcPattern* pattern = FcNameParse(
        reinterpret_cast<const FcChar8*>(bold ? "DejaVu Sans:bold" : "DejaVu Sans:regular"));
    if (pattern) {
        // FcFontMatch expects both substitutions to have been applied to the pattern beforehand.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
            FcChar8* file = nullptr;
            // The string belongs to `match`, so it is copied into the path before the match is
            // destroyed.
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
                found = reinterpret_cast<const char*>(file);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    std::error_code ec;
    if (!found.empty() && !std::filesystem::is_regular_file(found, ec)) found.clear();
    return found;
#endif
}
}  // namespace

struct Fonts::Impl {
    Log& log;
    std::filesystem::path contentDir;
    bool ready = false;
    bool warned = false;
    std::string problem;
    // Owns the open fonts. A null entry records a failed open, so that size and weight is not
    // tried again. Outline and alignment are not in the key because each render sets them.
    std::map<std::pair<int, bool>, TTF_Font*> fonts;

    TTF_Font* Font(int size, bool bold) {
        auto key = std::make_pair(size, bold);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        TTF_Font* font = Open(size, bold, problem);
        if (!font) Warn(problem);
        fonts[key] = font;
        return font;
    }
    // Leaves the cache alone: the caller owns the font returned, or gets null with the reason in
    // `why`.
    TTF_Font* Open(int size, bool bold, std::string& why) const {
        const char* name = bold ? kBoldName : kRegularName;
        const std::filesystem::path file = FileFor(contentDir, bold);
        if (file.empty()) {
            why = std::string("Font ") + name + " not found: not in " +
                  (contentDir / "Fonts").string() + " and fontconfig knows no DejaVu Sans";
            return nullptr;
        }
        TTF_Font* font = TTF_OpenFont(file.string().c_str(), size);
        if (!font) why = "Cannot open font " + file.string() + ": " + TTF_GetError();
        return font;
    }
    void Warn(const std::string& line) {
        // Only the first problem is logged, so text drawn every frame cannot flood the log.
        if (warned) return;
        warned = true;
        log.Error(line);
    }
};

Fonts::Fonts(Log& log, std::filesystem::path contentDir)
    : _impl(std::make_unique<Impl>(Impl{log, std::move(contentDir)})) {
    _impl->ready = TTF_Init() == 0;
    if (!_impl->ready) _impl->Warn(std::string("Text is off, SDL_ttf failed: ") + TTF_GetError());
}

Fonts::~Fonts() {
    // Fonts must be closed while SDL_ttf is still running, and TTF_Quit() is called only to match
    // an init that succeeded.
    for (auto& [key, font] : _impl->fonts)
        if (font) TTF_CloseFont(font);
    if (_impl->ready) TTF_Quit();
}

std::filesystem::path Fonts::FileFor(const std::filesystem::path& contentDir, bool bold) {
    const char* name = bold ? kBoldName : kRegularName;
    std::error_code ec;
    const std::filesystem::path packed = contentDir / "Fonts" / name;
    // An empty content folder is skipped, since the path would then be relative to the working
    // directory. The error_code overload reports a missing file as false instead of throwing.
    if (!contentDir.empty() && std::filesystem::is_regular_file(packed, ec)) return packed;
    return SystemFont(bold);
}

bool Fonts::Check(std::string& problem) {
    if (!_impl->ready) {
        problem = std::string("Text is off, SDL_ttf failed: ") + TTF_GetError();
        return false;
    }
    for (bool bold : {true, false}) {
        // Opened outside the cache, so a failure here goes to the caller through `problem` and is
        // neither logged nor remembered.
        TTF_Font* font = _impl->Open(16, bold, problem);
        if (!font) return false;
        TTF_CloseFont(font);
    }
    return true;
}

Fonts* Fonts::Of(Runtime& runtime) {
    return runtime.Services().Find<Fonts>();
}

TextRaster Fonts::Render(const std::string& text, int size, bool bold, int outline, int wrapWidth,
                         WrapAlign align) {
    if (!_impl->ready || text.empty() || size <= 0) return {};
    TTF_Font* font = _impl->Font(std::min(size, kMaxSize), bold);
    if (!font) return {};
    // The cached font is shared between renders, so its outline and alignment are set each time.
    // The outline is held between 0 and the text size: 30 asked for at size 20 becomes 20.
    TTF_SetFontOutline(font, std::clamp(outline, 0, size));
    TTF_SetFontWrappedAlign(font, TtfAlign(align));
    // A wrapped render is always as wide as the wrap width: a line that fits is rendered
    // unwrapped, so it is as wide as its text and its alignment in the rect holds.
    int width = 0, height = 0;
    // A wrap width of 0 breaks lines at newlines only. Text 120 wide in a 300 wrap gives a raster
    // about 120 wide, not 300. Text with a newline keeps its wrap width, as the measurement is for
    // a single line.
    if (wrapWidth > 0 && text.find('\n') == std::string::npos &&
        TTF_SizeUTF8(font, text.c_str(), &width, &height) == 0 && width <= wrapWidth)
        wrapWidth = 0;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(
        font, text.c_str(), white, static_cast<Uint32>(std::max(wrapWidth, 0)));
    // Reset before the null check, so a failed render does not leave its outline on the shared
    // font either.
    TTF_SetFontOutline(font, 0);
    if (!rendered) return {};
    TextRaster out = ToRaster(rendered);
    SDL_FreeSurface(rendered);
    return out;
}

// Lists each character the font lacks once, in order of first appearance. The result is also empty
// when the font could not be opened.
std::u32string Fonts::Missing(const std::string& text, bool bold) {
    std::u32string missing;
    TTF_Font* font = _impl->ready ? _impl->Font(32, bold) : nullptr;
    if (!font) return missing;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask keeps the lead byte's payload bits, and each following byte adds six more. For
        // C3 A9 the length is 2 and the mask 0x1F, which leaves 3; then (3 << 6) | 0x29 gives
        // 0xE9. A sequence cut off by the end of the text stops at the last byte there is.
        char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += static_cast<size_t>(length);
        // A newline breaks the line and needs no glyph.
        if (c == '\n' || missing.find(c) != std::u32string::npos) continue;
        if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) missing += c;
    }
    return missing;
}

}  // namespace Engine::UI
