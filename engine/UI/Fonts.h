#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/UI/TextRaster.h"

namespace Engine {
class Log;
class Runtime;
}  // namespace Engine

namespace Engine::UI {

enum class WrapAlign { Left, Center, Right };

// The runtime's fonts (SDL2_ttf, which needs no display): DejaVu Sans Bold for labels,
// DejaVu Sans for plain GUI text, opened once per size. Each is looked for in the content's
// Fonts/ folder first (the web build packs them there), then where Debian installs them.
// Font rasterising is the one part of UI/ that touches SDL, in Fonts.cpp only
// (engine/CMakeLists.txt lists who may).
class Fonts {
public:
    static constexpr const char* kBoldName = "DejaVuSans-Bold.ttf";
    static constexpr const char* kRegularName = "DejaVuSans.ttf";
    static constexpr const char* kSystemFolder = "/usr/share/fonts/truetype/dejavu";

    Fonts(Log& log, std::filesystem::path contentDir);
    // The file a font is read from: the content's copy if there is one, else the system's.
    static std::filesystem::path FileFor(const std::filesystem::path& contentDir, bool bold);
    ~Fonts();
    // The runtime's fonts, made by the UI module's registration; null without it.
    static Fonts* Of(Runtime& runtime);

    // `text` (UTF-8) at `size` pixels, drawn `outline` pixels bolder when above 0 (an outline
    // pass), wrapped at `wrapWidth` pixels when above 0 and at line breaks always. Empty for
    // empty text or when the font cannot be opened (logged once).
    TextRaster Render(const std::string& text, int size, bool bold, int outline = 0,
                      int wrapWidth = 0, WrapAlign align = WrapAlign::Left);

    // The characters of `text` (UTF-8) the font has no glyph for, each once; empty when it
    // draws them all (or cannot be opened: Render says that).
    std::u32string Missing(const std::string& text, bool bold);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Engine::UI
