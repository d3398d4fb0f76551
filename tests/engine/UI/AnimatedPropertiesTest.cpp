/*
 * Looks up animation properties by name, as a clip would, and checks that values set through them
 * reach the components of a node. Each value travels as a vec4, whatever the number of channels
 * used.
 */
#include "UiTestScene.h"
#include "engine/Animation/AnimationProperties.h"

using namespace Engine;
using namespace Engine::UI;
using UiTests::UiScene;

namespace {

TEST(AnimatedProperties, ClipsCanDriveImageColourAndFill) {
    UiScene ui;
    Node* box = ui.Box("Glow", nullptr, {0, 0}, {10, 10});
    Node* plain = ui.runtime->CreateNode("Plain");
    auto& properties = *Animation::AnimationProperties::Of(*ui.runtime);
    const auto* color = properties.Find("Image.color");
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->channels, (std::vector<std::string>{"r", "g", "b", "a"}));
    color->set(*box, {0.5f, 0.25f, 1, 0});
    EXPECT_EQ(box->GetComponent<Image>()->Color(), glm::vec4(0.5f, 0.25f, 1, 0));
    EXPECT_EQ(color->get(*box), glm::vec4(0.5f, 0.25f, 1, 0));
    color->set(*plain, glm::vec4(1));  // a node without an image is left alone
    // The first channel carries the amount, and the image clamps 3 to 1.
    properties.Find("Image.fillAmount")->set(*box, glm::vec4(3));
    EXPECT_EQ(box->GetComponent<Image>()->FillAmount(), 1.0f);
    properties.Find("RectTransform.anchoredPosition")->set(*box, {5, 6, 0, 0});
    // The box is anchored at the canvas centre, (540, 960), so an offset of (5, 6) gives (545,
    // 966).
    EXPECT_EQ(glm::vec2(box->LocalPosition()), glm::vec2(545, 966));
    EXPECT_NE(properties.Find("TextLabel.color"), nullptr);
}

}  // namespace
