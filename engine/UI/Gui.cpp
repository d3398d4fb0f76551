/*
 * Stacks text labels down the screen: each call to Label rasterises its text or reuses an old
 * sprite, appends a quad and moves the cursor down by the label's height. The slots outlive the
 * Gui, while its label list and cursor start afresh, so a label finds its earlier sprite by its
 * place in the call order.
 */
#include "engine/UI/Gui.h"

#include "engine/Core/Runtime.h"
#include "engine/UI/Fonts.h"
#include "engine/UI/GuiPass.h"
#include "engine/UI/QuadBuilder.h"

namespace Engine::UI {

Gui* Gui::Current(Runtime& runtime) {
    auto* pass = runtime.GetSystem<GuiPass>();
    return pass ? pass->Current() : nullptr;
}

Assets::Sprite* Gui::Render(size_t index, const std::string& text, int size, bool bold) {
    // Growing the list moves the slots but not the sprites they own, so pointers already handed to
    // the draw list stay valid.
    if (index >= _slots.size()) _slots.resize(index + 1);
    Slot& slot = _slots[index];
    if (slot.sprite && slot.text == text && slot.size == size && slot.bold == bold)
        return slot.sprite.get();
    TextRaster raster = _fonts.Render(text, size, bold);
    slot.text = text;
    slot.size = size;
    slot.bold = bold;
    if (!slot.sprite)
        slot.sprite =
            Assets::Sprite::FromPixels(raster.width, raster.height, std::move(raster.rgba));
    else
        slot.sprite->SetPixels(raster.width, raster.height, std::move(raster.rgba));
    return slot.sprite.get();
}

void Gui::Label(const std::string& text, const GuiStyle& style) {
    const int size = style.fontSize > 0 ? style.fontSize : kDefaultFontSize;
    // The count of labels so far is the slot index, so it must be read before the push below: the
    // third label uses slot 2.
    Assets::Sprite* sprite = Render(_labels.size(), text, size, style.bold);
    _labels.push_back(text);
    // An empty label still takes a line, as tall as its font.
    const glm::vec2 extent =
        sprite->Width() > 0 ? sprite->Size() : glm::vec2(0.0f, static_cast<float>(size));
    if (sprite->Width() > 0)
        QuadBuilder(_out, glm::mat4(1.0f), UiRect{_cursor, extent}, style.textColor, sprite)
            .AddFractions(glm::vec2(0.0f), glm::vec2(1.0f));
    _cursor.y += extent.y;
}

}  // namespace Engine::UI
