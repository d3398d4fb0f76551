#pragma once
#include <glm/glm.hpp>

#include "Details/Detail.h"
#include "UI/Cell.h"
#include "engine/Assets/Sprite.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Image.h"

namespace UI {

// A part's icon in the first construction set: in the tray or on a cell of the grid, with a
// marker (`_info`) shown while the part attaches to no neighbour.
class DetailIconView : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("DetailIconView");

    void Describe(Engine::Fields& f) override;
    void OnStart() override;

    Engine::UI::Image* Ico() { return Image(); }
    Details::Detail* GetDetail() const { return _detail.Get(); }
    // Shows the part's tray picture; a part that may not be moved loses its drag handler.
    void SetDetail(Details::Detail* detail);
    void UnsetDetail() { _detail.Reset(); }
    void SetSuccess();
    void SetUnseccess();
    void SetNativeSize();
    void Set2dSprite();
    void Set3dSprite();
    void SetYPivot(float value);
    void SetColor(const glm::vec4& color);
    void SetActiveInfo(bool value);
    bool InfoShown() const { return _info && _info->Enabled(); }

    // The cell the icon was last put into.
    Engine::Ref<Cell> lastCell;

private:
    bool CheckDetail();
    // The icon picture: the scene's, else the image on the icon's own node.
    Engine::UI::Image* Image();
    void ShowSprite(Engine::Assets::Sprite* sprite);

    Engine::Ref<Engine::UI::Image> _image;
    Engine::Ref<Engine::Assets::Sprite> _defaultSprite;
    Engine::Ref<Engine::UI::Image> _info;
    Engine::Ref<Engine::Assets::Sprite> _successSprite;
    Engine::Ref<Engine::Assets::Sprite> _errorSprite;
    Engine::Ref<Details::Detail> _detail;
};

}  // namespace UI
