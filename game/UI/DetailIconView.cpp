/*
 * Shows one part as an icon. SetDetail stores the part and sets its first picture; later calls
 * swap between the 2D and 3D sprites, tint the image or switch the marker. The picture is reached
 * through Image(), so these calls also work before OnStart.
 */
#include "UI/DetailIconView.h"

#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"
#include "engine/UI/DragHandler.h"
#include "engine/UI/RectTransform.h"

namespace UI {

void DetailIconView::Describe(Engine::Fields& f) {
    f("_image", _image)("_defaultSprite", _defaultSprite)("_info", _info);
    f("_successSprite", _successSprite)("_errorSprite", _errorSprite);
}

void DetailIconView::OnStart() {
    Image();
}

Engine::UI::Image* DetailIconView::Image() {
    // The screen sets the part before the icon's first frame, so the image is taken on demand.
    if (!_image) _image = GetNode().GetComponent<Engine::UI::Image>();
    return _image.Get();
}

void DetailIconView::SetDetail(Details::Detail* detail) {
    _detail = detail;
    // A null part, or one without data, clears the picture.
    const Details::DetailData* entry = detail ? detail->detailData.Get() : nullptr;
    if (auto* image = Image()) image->SetSprite(entry ? entry->Sprite3d() : nullptr);
    // The cast finds drag handlers by interface, so a held part is locked whatever class handles
    // its dragging.
    if (entry && entry->IsHold())
        for (auto& component : GetNode().Components())
            if (dynamic_cast<Engine::UI::DragHandler*>(component.get()))
                component->SetEnabled(false);
    // Comes after SetSprite because the native size is that of the current sprite.
    SetNativeSize();
}

void DetailIconView::SetSuccess() {
    // Success is shown by the marker being off, so no sprite is set.
    if (_info && _info->Enabled()) _info->SetEnabled(false);
}

void DetailIconView::SetUnseccess() {
    if (!_info) return;
    // The sprite goes in first, so the marker does not come on with an earlier picture.
    _info->SetSprite(_errorSprite.Get());
    if (!_info->Enabled()) _info->SetEnabled(true);
}

void DetailIconView::SetNativeSize() {
    if (auto* image = Image()) image->SetNativeSize();
}

// On false the sprite setters return early and the icon keeps the picture it has.
bool DetailIconView::CheckDetail() {
    if (_detail && _detail->detailData) return true;
    GetRuntime().GetLog().Info("<color=red>Detail is empty</color>");
    return false;
}

void DetailIconView::ShowSprite(Engine::Assets::Sprite* sprite) {
    auto* image = Image();
    // DetailIconDrag asks for a sprite on each pointer move; only a real change reaches the image.
    if (image && image->Sprite() != sprite) image->SetSprite(sprite);
}

void DetailIconView::Set2dSprite() {
    if (CheckDetail()) ShowSprite(_detail->detailData->Sprite2d());
}

void DetailIconView::Set3dSprite() {
    if (CheckDetail()) ShowSprite(_detail->detailData->Sprite3d());
}

void DetailIconView::SetYPivot(float value) {
    auto* image = Image();
    auto* rect = image ? Engine::UI::RectTransform::Of(image->GetNode()) : nullptr;
    if (rect) rect->SetPivot({rect->Pivot().x, value});
}

void DetailIconView::SetColor(const glm::vec4& color) {
    if (auto* image = Image()) image->SetColor(color);
}

void DetailIconView::SetActiveInfo(bool value) {
    if (_info && _info->Enabled() != value) _info->SetEnabled(value);
}

}  // namespace UI
