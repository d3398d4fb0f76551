#pragma once
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <utility>

#include "engine/Assets/Sprite.h"
#include "engine/Core/Component.h"
#include "engine/Core/EnumNames.h"
#include "engine/Text/StringTable.h"
#include "engine/UI/TextRaster.h"
#include "engine/UI/UiRect.h"

namespace Engine::Render {
struct DrawList2D;
}

namespace Engine::UI {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Text in DejaVu Sans Bold, placed in its node's rect by `alignment` and wrapped at the
// rect's width. With `fit` the text is drawn smaller, never larger, when it would spill over
// the rect (a long word, a long number), so it stays inside at any window shape. It is rendered
// once into a white sprite and tinted when drawn, so a colour change costs nothing; only a change
// of text, size, outline or wrap width renders again, into the same sprite. An outlined label keeps
// letters and outline in one picture, drawn as one quad (its shadow is a second). Labels never take
// pointer hits.
//
// A label that names a "key" shows that text of the string table in the game's language, with
// its arguments put in where the translation places them, and looks it up again when the
// language changes; "text" is then what it shows until it is looked up. SetText sets a
// literal (a number, a player's name) and drops the key.
//
// Scene fields: "text", "key", "fontSize" (canvas units), "color", "alignment" ("UpperLeft" ..
// "MiddleCenter" .. "LowerRight"), "wrap", "outlineWidth" (0: none), "outlineColor",
// "shadow", "shadowColor", "shadowOffset" [x, y] (y down), "fit".
class TextLabel : public Component {
public:
    SCRAPDASH_TYPE_NAME("TextLabel");

    void Describe(Fields& f) override;

    // The text shown, looked up now when it names a key.
    const std::string& Text() const;
    void SetText(std::string text) {
        _text = std::move(text);
        _key.clear();
        _args.clear();
    }
    const std::string& Key() const { return _key; }
    const Engine::Text::TextArgs& Args() const { return _args; }
    // Shows the table's text for `key` with `args` put in.
    void SetKey(std::string key, Engine::Text::TextArgs args = {}) {
        _key = std::move(key);
        _args = std::move(args);
        _lookedUp = 0;
    }
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size; }
    glm::vec4 Color() const { return _color; }
    void SetColor(glm::vec4 color) { _color = color; }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
    void SetOutline(int width, glm::vec4 color) {
        _outlineWidth = width;
        _outlineColor = color;
    }
    bool Wraps() const { return _wrap; }
    void SetWrap(bool wrap) { _wrap = wrap; }
    bool Fits() const { return _fit; }
    void SetFit(bool fit) { _fit = fit; }
    void SetShadow(bool on, glm::vec4 color, glm::vec2 offset) {
        _shadow = on;
        _shadowColor = color;
        _shadowOffset = offset;
    }

    // The rendered text, brought up to date; null while the text is empty.
    Assets::Sprite* TextSprite();
    // The size of the rendered text in canvas units.
    glm::vec2 TextSize();
    // Where the letters are drawn, outline included, in the node's local space (empty while
    // the text is empty).
    UiRect DrawnRect();
    void CollectQuads(Render::DrawList2D& out);

private:
    // What the text was rendered with, besides the text itself (kept apart, so asking whether
    // it is current copies no string).
    struct RenderedKey {
        int size = 0;
        int outline = 0;
        int wrap = 0;
        int align = 0;
        friend bool operator==(const RenderedKey&, const RenderedKey&) = default;
    };
    RenderedKey WantedKey() const;
    void Refresh();
    static void Store(std::unique_ptr<Assets::Sprite>& slot, TextRaster&& raster);
    // The outline's picture with the letters' coverage put in its red channel.
    static void MergeFill(TextRaster& outline, const TextRaster& fill, int offset);

    // Looks the key up again when the language changed since the last look.
    void LookUp() const;

    mutable std::string _text;
    std::string _key;
    Engine::Text::TextArgs _args;
    mutable uint64_t _lookedUp = 0;  // the language's revision the text was looked up in
    int _fontSize = 40;
    glm::vec4 _color{1.0f};
    TextAnchor _alignment = TextAnchor::MiddleCenter;
    bool _wrap = true;
    bool _fit = false;
    int _outlineWidth = 0;
    glm::vec4 _outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool _shadow = false;
    glm::vec4 _shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 _shadowOffset{3.0f, 3.0f};

    RenderedKey _rendered;
    std::string _renderedText;
    bool _hasRendered = false;
    std::unique_ptr<Assets::Sprite> _fill;
    std::unique_ptr<Assets::Sprite> _outline;  // outline and letters in one (UiQuadKind::Outlined)
};

}  // namespace Engine::UI

namespace Engine {
template <>
struct EnumNames<UI::TextAnchor> {
    static constexpr bool defined = true;
    static constexpr std::array<std::pair<UI::TextAnchor, const char*>, 9> table{
        {{UI::TextAnchor::UpperLeft, "UpperLeft"},
         {UI::TextAnchor::UpperCenter, "UpperCenter"},
         {UI::TextAnchor::UpperRight, "UpperRight"},
         {UI::TextAnchor::MiddleLeft, "MiddleLeft"},
         {UI::TextAnchor::MiddleCenter, "MiddleCenter"},
         {UI::TextAnchor::MiddleRight, "MiddleRight"},
         {UI::TextAnchor::LowerLeft, "LowerLeft"},
         {UI::TextAnchor::LowerCenter, "LowerCenter"},
         {UI::TextAnchor::LowerRight, "LowerRight"}}};
};
}  // namespace Engine
