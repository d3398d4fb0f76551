/*
 * Makes the engine's UI available to a runtime in one call. It registers the component types,
 * installs the font and canvas services, adds the systems that handle events and drawing, and then
 * publishes a few properties for the animation code to drive by name. The canvas registry is the
 * shared piece: the event and drawing systems take a reference to it, so it has to be installed
 * before them. Animated values all pass through four-component vectors, whatever the real type of
 * the property.
 */
#include "engine/UI/UIRegistration.h"

#include "engine/Animation/AnimationProperties.h"
#include "engine/Core/Runtime.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasDrawSource.h"
#include "engine/UI/CanvasRegistry.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Fonts.h"
#include "engine/UI/GuiPass.h"
#include "engine/UI/HorizontalLayout.h"
#include "engine/UI/Image.h"
#include "engine/UI/Mask.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScreenFill.h"
#include "engine/UI/ScrollView.h"
#include "engine/UI/Slider.h"
#include "engine/UI/TextLabel.h"

namespace Engine::UI {

namespace {

// Wraps a getter and setter for component C as accessors that work on a node. The component is
// looked up again at each call, so no pointer to it is held between frames; a node without a C
// reads as zeros and ignores writes.
template <class C, class Get, class Set>
Animation::AnimatedProperty Property(std::vector<std::string> channels, Get get, Set set) {
    return {std::move(channels),
            [get](Node& n) {
                auto* c = n.GetComponent<C>();
                return c ? get(*c) : glm::vec4(0.0f);
            },
            [set](Node& n, const glm::vec4& v) {
                if (auto* c = n.GetComponent<C>()) set(*c, v);
            }};
}

void RegisterAnimatedProperties(Runtime& runtime) {
    auto* properties = runtime.Services().Install<Animation::AnimationProperties>();
    properties->Register("Image.color",
                         Property<Image>(
                             {"r", "g", "b", "a"}, [](Image& i) { return i.Color(); },
                             [](Image& i, const glm::vec4& v) { i.SetColor(v); }));
    // A scalar is spread over all four components when read, and x alone is used when written.
    properties->Register("Image.fillAmount",
                         Property<Image>(
                             {"value"}, [](Image& i) { return glm::vec4(i.FillAmount()); },
                             [](Image& i, const glm::vec4& v) { i.SetFillAmount(v.x); }));
    properties->Register("TextLabel.color",
                         Property<TextLabel>(
                             {"r", "g", "b", "a"}, [](TextLabel& t) { return t.Color(); },
                             [](TextLabel& t, const glm::vec4& v) { t.SetColor(v); }));
    properties->Register(
        "RectTransform.anchoredPosition",
        Property<RectTransform>(
            {"x", "y"},
            [](RectTransform& r) { return glm::vec4(r.AnchoredPosition(), 0.0f, 0.0f); },
            [](RectTransform& r, const glm::vec4& v) {
                // Writing the position the node already has never reaches the setter. The
                // comparison is exact, so even the smallest change goes through.
                if (glm::vec2(v) != r.AnchoredPosition()) r.SetAnchoredPosition(glm::vec2(v));
            }));
}

}  // namespace

void RegisterTypes(Runtime& runtime) {
    auto& components = runtime.Registry();
    components.Register<Canvas>();
    components.Register<RectTransform>();
    components.Register<Image>();
    components.Register<Button>();
    components.Register<TextLabel>();
    components.Register<Slider>();
    components.Register<HorizontalLayout>();
    components.Register<Mask>();
    components.Register<ScrollView>();
    components.Register<ScreenFill>();

    runtime.Services().Install<Fonts>(runtime.GetLog(), runtime.Options().contentDir);
    // Both the event system and the draw source dereference this pointer below, so the install has
    // to stay above them.
    auto* canvases = runtime.Services().Install<CanvasRegistry>(runtime);
    // Made here, not on first use: systems must not be added while the loop walks them.
    runtime.AddSystem(std::make_unique<EventSystem>(runtime, *canvases));
    runtime.AddSystem(std::make_unique<CanvasDrawSource>(*canvases));
    runtime.AddSystem(std::make_unique<GuiPass>(runtime));
    RegisterAnimatedProperties(runtime);
}

}  // namespace Engine::UI
