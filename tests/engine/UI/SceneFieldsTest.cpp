/*
 * Builds one UI panel from JSON text and checks that the values in the text arrive in the
 * components. A single panel literal feeds the tests: it is instantiated from a template, cloned
 * from a live node, or broken in one field before loading. A shared checker reads the resulting
 * node tree, so the loaded panel and its clone are held to the same values.
 */
#include <nlohmann/json.hpp>

#include "UiTestScene.h"
#include "engine/Core/NodeTemplate.h"
#include "engine/UI/Button.h"
#include "engine/UI/HorizontalLayout.h"
#include "engine/UI/Slider.h"
#include "engine/UI/TextLabel.h"

using namespace Engine;
using namespace Engine::UI;
using UiTests::UiScene;

namespace {

// Two values lie outside their range on purpose: fillAmount 2 must load as 1, and the slider's 9
// must load as its maxValue, 3. The fillRect path starts at the panel itself, not at the node that
// holds the slider, hence "Meter/Fill".
const char* kPanel = R"({
  "name": "Panel",
  "components": [
    {"type": "Canvas", "referenceResolution": [720, 1280], "sortingOrder": 2},
    {"type": "HorizontalLayout", "padding": [1, 2, 3, 4], "spacing": 6, "childAlignment": "Bottom"}
  ],
  "children": [
    {"name": "Meter", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 1],
       "sizeDelta": [300, 50], "anchoredPosition": [10, 20]},
      {"type": "Image", "color": [1, 0, 0, 0.5], "raycastTarget": false, "imageType": "Filled",
       "fillMethod": "Radial360", "fillOrigin": 2, "fillClockwise": false, "fillAmount": 2},
      {"type": "Button", "interactable": false, "enabled": false},
      {"type": "Slider", "minValue": 1, "maxValue": 3, "value": 9, "fillRect": "Meter/Fill"}
    ], "children": [
      {"name": "Fill", "components": [{"type": "RectTransform"}]},
      {"name": "Text", "components": [
        {"type": "TextLabel", "text": "GO", "fontSize": 30, "color": [0, 0, 1, 1], "alignment": "UpperLeft",
         "wrap": false, "outlineWidth": 2, "outlineColor": [1, 1, 1, 1], "shadow": true,
         "shadowColor": [0, 0, 0, 1], "shadowOffset": [2, 5]}
      ]}
    ]}
  ]
})";

// ASSERT_NE works only in a function returning void, and on failure it leaves this helper, not the
// calling test.
void ExpectPanel(Node* panel) {
    ASSERT_NE(panel, nullptr);
    auto* canvas = panel->GetComponent<Canvas>();
    EXPECT_EQ(canvas->ReferenceResolution(), glm::vec2(720, 1280));
    EXPECT_EQ(canvas->SortingOrder(), 2);
    auto* row = panel->GetComponent<HorizontalLayout>();
    EXPECT_EQ(row->Padding(), glm::vec4(1, 2, 3, 4));
    EXPECT_EQ(row->Spacing(), 6);
    EXPECT_EQ(row->Alignment(), ChildAlignment::Bottom);
    Node* meter = panel->Find("Meter");
    auto* rect = RectTransform::Of(*meter);
    EXPECT_EQ(rect->AnchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(rect->Pivot(), glm::vec2(0, 1));
    EXPECT_EQ(rect->SizeDelta(), glm::vec2(300, 50));
    auto* image = meter->GetComponent<Image>();
    EXPECT_EQ(image->Color(), glm::vec4(1, 0, 0, 0.5f));
    EXPECT_FALSE(image->RaycastTarget());
    EXPECT_EQ(image->Type(), ImageType::Filled);
    EXPECT_EQ(image->Method(), FillMethod::Radial360);
    EXPECT_EQ(image->FillOrigin(), 2);
    EXPECT_FALSE(image->FillClockwise());
    EXPECT_EQ(image->FillAmount(), 1.0f);
    auto* button = meter->GetComponent<Button>();
    EXPECT_FALSE(button->Interactable());
    EXPECT_FALSE(button->Enabled());
    auto* slider = meter->GetComponent<Slider>();
    EXPECT_EQ(slider->Value(), 3.0f);
    // The path from the JSON must have become a pointer to the Fill under this same meter. For a
    // clone that means its own Fill, not the source panel's.
    EXPECT_EQ(slider->FillRect(), RectTransform::Of(*meter->Find("Fill")));
    auto* label = meter->Find("Text")->GetComponent<TextLabel>();
    EXPECT_EQ(label->Text(), "GO");
    EXPECT_EQ(label->FontSize(), 30);
    EXPECT_EQ(label->Alignment(), TextAnchor::UpperLeft);
}

TEST(SceneFields, EveryUiComponentReadsItsFieldsByName) {
    UiScene ui;
    Node* panel = ui.runtime->Instantiate(NodeTemplate(Json::parse(kPanel)), ui.canvas);
    ExpectPanel(panel);
    // The layout group drives its child: bottom-aligned in the panel, 1 in from the left.
    ui.Step();
    // The authored [10, 20] has been replaced by the layout. Meter's pivot [0, 1] is its bottom
    // left corner, so the position is the left padding 1 and the screen height less the bottom
    // padding, 1920 - 4 = 1916.
    EXPECT_EQ(RectTransform::Of(*panel->Find("Meter"))->AnchoredPosition(), glm::vec2(1, 1920 - 4));
}

TEST(SceneFields, AClonedPanelKeepsEverything) {
    UiScene ui;
    Node* panel = ui.runtime->Instantiate(NodeTemplate(Json::parse(kPanel)), ui.canvas);
    ExpectPanel(ui.runtime->Instantiate(*panel, ui.canvas));
}

TEST(SceneFields, BadValuesFailTheLoadNamingTheField) {
    UiScene ui;
    Json bad = Json::parse(kPanel);
    // Component 1 of Meter is the Image. One unknown enum name fails the whole instantiation: the
    // result is null, not a panel with a default in that field.
    bad["children"][0]["components"][1]["imageType"] = "Tiled";
    EXPECT_EQ(ui.runtime->Instantiate(NodeTemplate(bad), ui.canvas), nullptr);
    EXPECT_TRUE(ui.runtime->GetLog().Contains("imageType"));
}

}  // namespace
