/*
 * Flashes a part's icon and its grid cell red together, then puts their colours back. On creates
 * or reuses the mark on the icon's node, and OnFrame drives the blink from game time. Lost only
 * sets a flag, which OnFrame acts on once the minimum time has passed, while Clear ends the mark
 * at once.
 */
#include "New/Detail/LossMark.h"

#include <cmath>

#include "New/Detail/Detail2D.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"
#include "engine/UI/Image.h"

namespace New::Detail {

namespace {
constexpr glm::vec4 kIconRed{1.0f, 0.25f, 0.25f, 1.0f};
constexpr glm::vec4 kCellRed{0.9f, 0.1f, 0.1f, 0.9f};
constexpr float kBlinks = 3.0f;  // red and back, a second
constexpr float kRedShare = 0.65f;
}  // namespace

void LossMark::Describe(Engine::Fields& f) {
    f("_shown", _shown)("_lost", _lost);
}

LossMark* LossMark::On(Detail2D& icon, Engine::UI::Image* cell, const glm::vec4& cellColor) {
    if (auto* mark = icon.GetNode().GetComponent<LossMark>()) {
        if (cell && mark->_cell.Get() != cell) {
            if (mark->_cell) mark->_cell->SetColor(mark->_cellColor);
            mark->_cell = cell;
            mark->_cellColor = cellColor;
        }
        return mark;
    }
    auto* mark = icon.GetNode().AddComponent<LossMark>();
    mark->_icon = &icon;
    // Read before the first Paint(true); read later, the red would be taken for the icon's own
    // colour.
    if (Engine::UI::Image* view = icon.View()) mark->_iconColor = view->Color();
    mark->_cell = cell;
    mark->_cellColor = cellColor;
    mark->Paint(true);
    return mark;
}

void LossMark::Lost() {
    _lost = true;
}

void LossMark::Clear() {
    Paint(false);
    GetRuntime().Destroy(this);
}

void LossMark::OnFrame() {
    // Clear may already have restored the colours, and another Paint here could turn them red
    // again.
    if (IsDestroyPending()) return;
    _shown += GetRuntime().GetTime().deltaTime;
    if (_lost && _shown >= Lasting) {
        // The icon shrinks away red; the cell gets its own colour back for the next part.
        Paint(false);
        if (_icon && _icon->View()) _icon->View()->SetColor(kIconRed * _iconColor);
        if (_icon) _icon->HideWithAnimation();
        GetRuntime().Destroy(this);
        return;
    }
    // Each third of a second starts red for about 0.22 s (0.65 / 3), then shows the own colours.
    Paint(std::fmod(_shown * kBlinks, 1.0f) < kRedShare);
}

void LossMark::Paint(bool red) {
    if (_icon && _icon->View()) _icon->View()->SetColor(red ? kIconRed * _iconColor : _iconColor);
    if (_cell) _cell->SetColor(red ? kCellRed : _cellColor);
}

}  // namespace New::Detail
