#include "support/PartsRig.h"

#include "engine/Core/AssetLoader.h"
#include "engine/Core/NodeTemplate.h"

namespace TestSupport {

namespace {

constexpr float kCell = 100.0f;

Engine::Json CellsJson(int rows, int columns) {
    Engine::Json cells = Engine::Json::array();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            cells.push_back({{"name", "Cell" + std::to_string(r * columns + c)},
                             {"layer", 7},
                             {"components",
                              Engine::Json::array({{{"type", "RectTransform"},
                                {"anchorMin", {0, 0}},
                                {"anchorMax", {0, 0}},
                                {"sizeDelta", {kCell, kCell}},
                                {"anchoredPosition", {kCell * (c + 0.5f), kCell * (r + 0.5f)}}},
                               {{"type", "Image"}},
                               {{"type", "Cell"}}})}});
    return cells;
}

Engine::Json Merge(Engine::Json base, const Engine::Json& extra) {
    for (auto it = extra.begin(); it != extra.end(); ++it) base[it.key()] = it.value();
    return base;
}

Engine::Json CarJson(int rows, int columns, const std::string& carType, const Engine::Json& bodyFields,
                     const Engine::Json& carFields) {
    Engine::Json grid = {{"name", "Grid"},
                         {"components",
                          Engine::Json::array({{{"type", "RectTransform"}, {"sizeDelta", {kCell * columns, kCell * rows}}},
                                               {{"type", "GridInventory"}, {"_car", "."}, {"_row", rows}, {"_column", columns}}})},
                         {"children", CellsJson(rows, columns)}};
    Engine::Json canvas = {{"name", "Canvas"},
                           {"components", Engine::Json::array({{{"type", "Canvas"}}})},
                           {"children",
                            Engine::Json::array({{{"name", "Panel"},
                                                  {"components", Engine::Json::array({{{"type", "RectTransform"},
                                                                                       {"sizeDelta", {1000, 1000}}}})},
                                                  {"children", Engine::Json::array({grid})}}})}};
    Engine::Json body = Merge({{"type", "RigidBody"}, {"isKinematic", true}}, bodyFields);
    Engine::Json move =
        Merge({{"type", carType}, {"_inventory", "Canvas/Panel/Grid"}, {"_rb", "."}, {"_stopTime", 0.5}}, carFields);
    return {{"name", "Car"},
            {"components", Engine::Json::array({body, {{"type", "BoxCollider"}}, move})},
            {"children", Engine::Json::array({{{"name", "Details"}}, canvas})}};
}

Engine::Json IconJson(const std::string& name) {
    return {{"name", name + "Icon"},
            {"components",
             Engine::Json::array({{{"type", "RectTransform"}, {"sizeDelta", {kCell, kCell}}},
              {{"type", "Image"}},
              {{"type", "Detail2D"},
               {"_view", "."},
               {"_info", "Info"},
               {"_scaleTime", 0.5},
               {"_curve", {{"keys", {{0, 1}, {1, 0}}}, {"tangents", "linear"}}}}})},
            {"children",
             Engine::Json::array({{{"name", "Info"},
                                   {"components", Engine::Json::array({{{"type", "RectTransform"}},
                                                                       {{"type", "Image"}, {"enabled", false}}})}}})}};
}

Engine::Json ModelJson(const std::string& name) {
    return {{"name", name},
            {"components", Engine::Json::array({{{"type", "Detail3D"}, {"_mesh", "."}}, {{"type", "MeshRenderer"}}})}};
}

Engine::Node* Build(Engine::Runtime& runtime, const Engine::Json& json, Engine::Node* parent) {
    Engine::NodeTemplate tmpl(json);
    return runtime.Instantiate(tmpl, parent);
}

}  // namespace

Details::DetailData* AddDetailData(Engine::Runtime& runtime, const std::string& path, const Engine::Json& fields) {
    auto entry = std::make_unique<Details::DetailData>();
    Engine::Json j = fields.is_null() ? Engine::Json::object() : fields;
    Engine::Fields f(Engine::Fields::Mode::Read, j, nullptr, path);
    entry->Describe(f);
    return static_cast<Details::DetailData*>(runtime.Assets().Add(path, std::move(entry)));
}

Engine::Assets::Sprite* AddSprite(Engine::Runtime& runtime, const std::string& path, int width, int height) {
    auto sprite = Engine::Assets::Sprite::FromPixels(width, height, std::vector<uint8_t>(width * height * 4, 255));
    return static_cast<Engine::Assets::Sprite*>(runtime.Assets().Add(path, std::move(sprite)));
}

PartsRig::PartsRig(Engine::Runtime& rt, int rows, int columns, const std::string& carType,
                   const Engine::Json& bodyFields, const Engine::Json& carFields)
    : runtime(rt) {
    car = Build(runtime, CarJson(rows, columns, carType, bodyFields, carFields), nullptr);
    details = car->Find("Details");
    canvas = car->Find("Canvas");
    body = car->GetComponent<Engine::Physics::RigidBody>();
    move = car->GetComponent<Car::CarMove>();
    grid = car->Find("Canvas/Panel/Grid")->GetComponent<New::Inventory::GridInventory>();
    grid->Init();
    _iconTemplate = std::make_unique<Engine::NodeTemplate>(IconJson("Part"));
    New::Player::PartFactory::Sources sources;
    sources.iconTemplate = _iconTemplate.get();
    sources.iconParent = canvas;
    sources.modelParent = details;
    _factory = std::make_unique<New::Player::PartFactory>(runtime, std::move(sources));
}

PartsRig::~PartsRig() = default;

New::Detail::Detail* PartsRig::MakePart(Details::DetailData* data, const std::string& name) {
    // The rig's entries are made in code, so the model template comes from here.
    return _factory->Make(*data, Engine::NodeTemplate(ModelJson(name)));
}

float IconAngle(const New::Detail::Detail& part) { return part.Detail2D->GetNode().EulerAngles().z; }
float ModelAngleX(const New::Detail::Detail& part) { return part.Detail3D->GetNode().LocalEulerAngles().x; }
bool ModelShown(const New::Detail::Detail& part) { return part.Detail3D->GetNode().ActiveInHierarchy(); }
bool MarkerShown(const New::Detail::Detail& part) { return part.Detail2D->Info()->Enabled(); }

}  // namespace TestSupport
