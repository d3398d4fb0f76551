#pragma once
#include <glm/glm.hpp>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace Engine::UI {
class Image;
}

namespace New::Detail {

class Detail2D;

// The part that a strike or a touch costs, marked on the grid: its icon and its cell flash
// red. On the icon's node, added when the mark starts; it hides the icon (shrinking) once
// the part is gone and the mark has been seen for `Lasting` seconds of game time.
class LossMark : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("LossMark");

    static constexpr float Lasting = 0.5f;

    void Describe(Engine::Fields& f) override;
    void OnFrame() override;

    // The icon's mark, made when it has none; `cell` is the image of the cell it stands on
    // and `cellColor` that cell's own colour, which it gets back. A mark that flashes
    // another cell (the part was dragged on) gives that one back and flashes this one.
    static LossMark* On(Detail2D& icon, Engine::UI::Image* cell, const glm::vec4& cellColor);
    // The part is gone: the icon goes too, when the mark has lasted long enough.
    void Lost();
    // The part stays after all (the one that would strike is gone): colours back, no mark.
    void Clear();

    bool IsLost() const { return _lost; }

private:
    void Paint(bool red);

    Engine::Ref<Detail2D> _icon;
    Engine::Ref<Engine::UI::Image> _cell;
    glm::vec4 _iconColor{1.0f};
    glm::vec4 _cellColor{1.0f};
    float _shown = 0.0f;  // game time the mark has been on screen
    bool _lost = false;
};

}  // namespace New::Detail
