#pragma once
#include <vector>

#include "Core/UI/UIElementBase.h"
#include "Core/UI/UIFinale.h"
#include "Details/DetailData.h"
#include "UI/DetailScore.h"
#include "engine/Animation/AnimationStateMachine.h"
#include "engine/Audio/Sound.h"
#include "engine/Core/Ref.h"
#include "engine/Reactive/FrameRoutine.h"
#include "engine/Reactive/SubscriptionBag.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/TextLabel.h"

namespace Core::Managament {
class Data;
}
namespace New::Detail {
class Detail;
}

namespace Core::UI {

// After a won run: the skin popup fills the next skin by one step of the meter, its OK
// button shows the score popup with the parts kept, whose next button saves and goes on.
class UIWin : public UIElementBase {
public:
    SCRAPDASH_TYPE_NAME("UIWin");

    void Describe(Engine::Fields& f) override;
    void Initialize() override;
    void Show() override;
    void Hide() override;
    void OnDisable() override;
    // Called by the screen's clip.
    void DisableAnimation();

    const std::vector<Engine::Ref<::UI::DetailScore>>& Rows() const { return _detailsScore; }

private:
    void NextLevel();
    Engine::Reactive::FrameRoutine NextWhenSaved();
    void RefreshSkin();
    Engine::Reactive::FrameRoutine SkinFilling();
    // The meter's share in the label under the picture ("40%").
    void ShowPercent(float fill);
    // The full meter: the next skin is won, with a moment of its own.
    void SkinUnlocked();
    Engine::Reactive::FrameRoutine Pop(Engine::Node& node);
    void ShowScore();
    Engine::Reactive::FrameRoutine ScoreChain();
    Engine::Reactive::FrameRoutine Wait();
    Engine::Reactive::FrameRoutine ShowDetails();
    std::vector<New::Detail::Detail*> CreateDetails() const;
    void AddDetail(const New::Detail::Detail& detail, int count);
    static bool CheckException(Details::DetailData::DetailType type);

    // The longest the rows take to be revealed, one after another.
    static constexpr float kRevealSpan = 1.2f;

    Engine::Ref<Engine::Animation::AnimationStateMachine> _animator;
    // The skin meter filling.
    Engine::Ref<Engine::Audio::Sound> _fillSound;
    float _speed = 1.0f;
    Engine::Ref<Engine::UI::Button> _nextBtn;
    Engine::Ref<Engine::UI::TextLabel> _coins;
    Engine::Ref<Engine::Node> _winPopup;
    Engine::Ref<::UI::DetailScore> _detailTemplate;
    Engine::Ref<Engine::Node> _detailPanel;
    Engine::Ref<Engine::Node> _popupSkin;
    Engine::Ref<Engine::UI::Image> _backgroundImage;
    Engine::Ref<Engine::UI::Image> _foregroundImage;
    Engine::Ref<Engine::UI::Button> _okBtn;
    Engine::Ref<Engine::UI::TextLabel> _skinTitle;
    Engine::Ref<Engine::UI::TextLabel> _skinPercent;
    // Shown instead of the next level when the last one was won.
    Engine::Ref<UIFinale> _finale;
    Managament::Data* _data = nullptr;
    std::vector<Engine::Ref<::UI::DetailScore>> _detailsScore;
    bool _leaving = false;  // NEXT tapped: the level goes up once
    // The delayed show; a hide in between cancels it.
    Engine::Reactive::SubscriptionBag _pending;
};

}  // namespace Core::UI
