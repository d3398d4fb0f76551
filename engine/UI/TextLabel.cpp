/*
 * Renders a label's text into sprites and draws them as one quad, or two with a shadow. Measuring
 * and drawing both go through TextSprite, whose Refresh looks up the text and renders again only
 * when the text or its rendered key has changed. With an outline, the fill's coverage is packed
 * into the outline sprite, so one quad carries both. Colors, shadow, fit and vertical alignment
 * are applied when drawing and need no new render.
 */
#include "engine/UI/TextLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Fields.h"
#include "engine/Core/Node.h"
#include "engine/Core/Runtime.h"
#include "engine/Text/Language.h"
#include "engine/UI/Fonts.h"
#include "engine/UI/Layout.h"
#include "engine/UI/QuadBuilder.h"

namespace Engine::UI {

namespace {
// Column and row of the anchor as fractions: 0, 0.5, 1.
glm::vec2 AnchorFractions(TextAnchor anchor) {
    // Relies on the anchors being numbered row by row, three to a row: 5 is column 2, row 1,
    // giving (1, 0.5).
    const int i = static_cast<int>(anchor);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}
}  // namespace

void TextLabel::Describe(Fields& f) {
    if (!f.Reading()) LookUp();  // a dump shows what the player reads
    f("text", _text)("fontSize", _fontSize)("color", _color)("alignment", _alignment)("wrap",
                                                                                      _wrap);
    f("outlineWidth", _outlineWidth)("outlineColor", _outlineColor);
    f("shadow", _shadow)("shadowColor", _shadowColor)("shadowOffset", _shadowOffset);
    f("fit", _fit)("key", _key);
    if (f.Reading() && _fontSize <= 0) f.Fail("fontSize", "expected a size above 0");
}

const std::string& TextLabel::Text() const {
    LookUp();
    return _text;
}

void TextLabel::LookUp() const {
    if (_key.empty() || !NodePtr()) return;
    auto* language = Engine::Text::Language::Of(GetRuntime());
    // The text is fetched again only when the language's revision differs from the one last used;
    // without a language the current text stays.
    if (!language || language->Revision() == _lookedUp) return;
    _lookedUp = language->Revision();
    _text = language->Text(_key, _args);
}

TextLabel::RenderedKey TextLabel::WantedKey() const {
    // Only the alignment's column is part of the key, because the row does not change the pixels.
    RenderedKey key{_fontSize, std::max(_outlineWidth, 0), 0, static_cast<int>(_alignment) % 3};
    if (_wrap && NodePtr()) {
        const float width = Layout::LocalRectOf(GetNode()).size.x;
        // Whole units only, so a width going from 120.2 to 120.7 keeps the same render. Below 1
        // the wrap stays 0, as with wrapping off.
        if (width >= 1.0f) key.wrap = static_cast<int>(std::floor(width));
    }
    return key;
}

// An existing sprite gets new pixels in place, so pointers to it stay good across renders.
void TextLabel::Store(std::unique_ptr<Assets::Sprite>& slot, TextRaster&& raster) {
    if (!slot)
        slot = Assets::Sprite::FromPixels(raster.width, raster.height, std::move(raster.rgba));
    else
        slot->SetPixels(raster.width, raster.height, std::move(raster.rgba));
}

void TextLabel::MergeFill(TextRaster& outline, const TextRaster& fill, int offset) {
    // Red is cleared first so that the border around the fill reads as no coverage.
    for (size_t i = 0; i < outline.rgba.size(); i += 4) outline.rgba[i] = 0;
    for (int y = 0; y < fill.height; ++y) {
        const int oy = y + offset;
        if (oy < 0 || oy >= outline.height) continue;
        for (int x = 0; x < fill.width; ++x) {
            const int ox = x + offset;
            if (ox < 0 || ox >= outline.width) continue;
            // The fill's alpha goes into the outline's red, leaving the outline's own alpha as it
            // was. With an offset of 2, fill pixel (0, 0) lands on (2, 2).
            outline.rgba[(static_cast<size_t>(oy) * outline.width + ox) * 4] =
                fill.rgba[(static_cast<size_t>(y) * fill.width + x) * 4 + 3];
        }
    }
}

void TextLabel::Refresh() {
    LookUp();
    const RenderedKey key = WantedKey();
    if (_hasRendered && key == _rendered && _renderedText == _text) return;
    // Recorded before the fonts are looked for, so a label without them does not retry until its
    // text or key changes.
    _rendered = key;
    _renderedText = _text;
    _hasRendered = true;
    Fonts* fonts = Fonts::Of(GetRuntime());
    if (!fonts) return;  // a runtime without the UI module has no text
    const auto align = static_cast<WrapAlign>(key.align);
    TextRaster fill = fonts->Render(_text, key.size, true, 0, key.wrap, align);
    if (key.outline > 0 && !fill.Empty()) {
        TextRaster outline = fonts->Render(_text, key.size, true, key.outline, key.wrap, align);
        MergeFill(outline, fill, key.outline);
        Store(_outline, std::move(outline));
    } else {
        // A leftover outline sprite would be drawn in place of the new fill.
        _outline.reset();
    }
    Store(_fill, std::move(fill));
}

Assets::Sprite* TextLabel::TextSprite() {
    Refresh();
    return _fill && _fill->Width() > 0 ? _fill.get() : nullptr;
}

glm::vec2 TextLabel::TextSize() {
    Assets::Sprite* sprite = TextSprite();
    return sprite ? sprite->Size() : glm::vec2(0.0f);
}

UiRect TextLabel::DrawnRect() {
    Assets::Sprite* fill = TextSprite();
    if (!fill) return {};
    const UiRect area = Layout::LocalRectOf(GetNode());
    const bool outlined = _outline && _outline->Width() > 0;
    glm::vec2 size = outlined ? _outline->Size() : fill->Size();
    if (_fit && size.x > 0.0f && size.y > 0.0f) {
        // Text of 200 by 50 in an area of 100 by 40 takes the smallest of 1, 0.5 and 0.8 and
        // becomes 100 by 25. The 1 keeps small text from growing.
        const float s = std::min({1.0f, area.size.x / size.x, area.size.y / size.y});
        if (s > 0.0f) size *= s;
    }
    // The alignment shares out the spare room: 60 wide in 100, centered, starts 20 in. Larger text
    // has negative room and overhangs instead.
    return {area.min + (area.size - size) * AnchorFractions(_alignment), size};
}

void TextLabel::CollectQuads(Render::DrawList2D& out) {
    if (!Enabled()) return;
    // Must come before the outline is read, since refreshing can replace or drop it.
    Assets::Sprite* fill = TextSprite();
    if (!fill) return;
    Assets::Sprite* outline = _outline && _outline->Width() > 0 ? _outline.get() : nullptr;
    const UiRect outer = DrawnRect();
    // The drawn size over the rendered one: below 1 when the text was shrunk to fit.
    const float scale = outer.size.x / (outline ? outline->Size().x : fill->Size().x);
    const glm::mat4 toScreen = GetNode().LocalToWorld();
    auto add = [&](const UiRect& r, glm::vec4 color, Assets::Sprite* sprite,
                   Render::UiQuadKind kind) {
        QuadBuilder(out, toScreen, r, color, sprite)
            .Kind(kind, _outlineColor)
            .AddFractions(glm::vec2(0.0f), glm::vec2(1.0f));
    };
    using Render::UiQuadKind;
    // Added before the text so that it lies beneath it, with its offset shrunk by the same factor
    // as the text.
    if (_shadow && _shadowColor.a > 0.0f)
        add({outer.min + _shadowOffset * scale, outer.size}, _shadowColor, outline ? outline : fill,
            outline ? UiQuadKind::Silhouette : UiQuadKind::Tinted);
    add(outer, _color, outline ? outline : fill,
        outline ? UiQuadKind::Outlined : UiQuadKind::Tinted);
}

}  // namespace Engine::UI
