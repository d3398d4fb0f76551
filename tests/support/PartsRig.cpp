/*
 * Builds a small car with a parts grid, and optionally a tray and a sell area, from JSON written
 * in code instead of content files. The JSON helpers compose one node tree, Build() instantiates
 * it, and the PartsRig constructor looks up the nodes and components by the same paths the JSON
 * used, so a renamed node must change in both places. Catalogue entries and sprites go into the
 * runtime's asset store under a path, and sprites must be there before a tree that names them is
 * built. MakePart() then turns an entry into a part through the part factory.
 */
#include "support/PartsRig.h"

#include "engine/Core/AssetLoader.h"
#include "engine/Core/FieldsJson.h"
#include "engine/Core/NodeTemplate.h"

namespace TestSupport {

namespace {

// Side of a grid cell in canvas units. The grid's size, the cell positions and the part icons all
// derive from it, so an icon covers exactly one cell.
constexpr float kCell = 100.0f;

// Cells are listed row by row, and the name carries the running index: with 3 columns, row 1,
// column 2 is Cell5. Both anchors sit at the parent's (0, 0) corner, and the half-cell offset
// places that cell at (250, 150).
Engine::Json CellsJson(int rows, int columns) {
    Engine::Json cells = Engine::Json::array();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            cells.push_back({{"name", "Cell" + std::to_string(r * columns + c)},
                             {"layer", 7},
                             {"components",
                              Engine::Json::array(
                                  {{{"type", "RectTransform"},
                                    {"anchorMin", {0, 0}},
                                    {"anchorMax", {0, 0}},
                                    {"sizeDelta", {kCell, kCell}},
                                    {"anchoredPosition", {kCell * (c + 0.5f), kCell * (r + 0.5f)}}},
                                   {{"type", "Image"}},
                                   {{"type", "Cell"}}})}});
    return cells;
}

// Lets an entry made in code name its sprites by path, as a content file does.
class AssetPaths : public Engine::FieldContext {
public:
    explicit AssetPaths(Engine::Runtime& runtime) : _runtime(runtime) {}
    // Does nothing and never runs the callback, so a node reference in an entry's fields stays
    // unresolved.
    void ResolveNode(const std::string&, const std::string&,
                     std::function<void(Engine::Node*)>) override {}
    Engine::Json NodeToJson(Engine::Node*) override { return nullptr; }
    // The second string is ignored: the path alone decides which asset is returned.
    Engine::Asset* LoadAsset(const std::string& path, const std::string&) override {
        return _runtime.Assets().LoadAny(path);
    }

private:
    Engine::Runtime& _runtime;
};

// Merges the top level only: a key in `extra` replaces the whole value in `base`, nested objects
// included. That lets a test pass {"isKinematic": false} to override the rig's default. `base` is
// taken by value, so the caller's object is untouched.
Engine::Json Merge(Engine::Json base, const Engine::Json& extra) {
    for (auto it = extra.begin(); it != extra.end(); ++it) base[it.key()] = it.value();
    return base;
}

// Paths are written from the car at the root, which is why "." in the grid's `_car` means the car
// and not the grid. The grid is sized to hold its cells exactly: 2 rows by 3 columns give 300 x
// 200.
Engine::Json CarJson(int rows, int columns, const std::string& carType,
                     const Engine::Json& bodyFields, const Engine::Json& carFields,
                     const Engine::Json& canvasChildren) {
    Engine::Json grid = {
        {"name", "Grid"},
        {"components",
         Engine::Json::array(
             {{{"type", "RectTransform"}, {"sizeDelta", {kCell * columns, kCell * rows}}},
              {{"type", "GridInventory"}, {"_car", "."}, {"_row", rows}, {"_column", columns}}})},
        {"children", CellsJson(rows, columns)}};
    Engine::Json children = Engine::Json::array(
        {{{"name", "Panel"},
          {"components",
           Engine::Json::array({{{"type", "RectTransform"}, {"sizeDelta", {1000, 1000}}}})},
          {"children", Engine::Json::array({grid})}}});
    // Extra children come after the panel and directly under the canvas, where the constructor
    // looks for Canvas/Tray and Canvas/Sell.
    for (const auto& child : canvasChildren) children.push_back(child);
    Engine::Json canvas = {{"name", "Canvas"},
                           {"components", Engine::Json::array({{{"type", "Canvas"}}})},
                           {"children", children}};
    Engine::Json body = Merge({{"type", "RigidBody"}, {"isKinematic", true}}, bodyFields);
    // `carFields` is merged last, so a test can replace any of these defaults, such as
    // `_stopTime`.
    Engine::Json move = Merge(
        {{"type", carType}, {"_inventory", "Canvas/Panel/Grid"}, {"_rb", "."}, {"_stopTime", 0.5}},
        carFields);
    return {{"name", "Car"},
            {"components", Engine::Json::array({body, {{"type", "BoxCollider"}}, move})},
            {"children", Engine::Json::array({{{"name", "Details"}}, canvas})}};
}

// The curve falls in a straight line from 1 at time 0 to 0 at time 1, so a quarter of the way
// along it gives 0.75, which keeps expected values easy to work out. The Info image starts
// switched off; MarkerShown() reads that state.
Engine::Json IconJson(const std::string& name) {
    return {
        {"name", name + "Icon"},
        {"components",
         Engine::Json::array({{{"type", "RectTransform"}, {"sizeDelta", {kCell, kCell}}},
                              {{"type", "Image"}},
                              {{"type", "Detail2D"},
                               {"_view", "."},
                               {"_info", "Info"},
                               {"_scaleTime", 0.5},
                               {"_curve", {{"keys", {{0, 1}, {1, 0}}}, {"tangents", "linear"}}}}})},
        {"children",
         Engine::Json::array(
             {{{"name", "Info"},
               {"components", Engine::Json::array({{{"type", "RectTransform"}},
                                                   {{"type", "Image"}, {"enabled", false}}})}}})}};
}

// `_mesh` points back at this same node, so the MeshRenderer has to stay beside the Detail3D.
Engine::Json ModelJson(const std::string& name) {
    return {{"name", name},
            {"components", Engine::Json::array({{{"type", "Detail3D"}, {"_mesh", "."}},
                                                {{"type", "MeshRenderer"}}})}};
}

Engine::Json Rect(glm::vec2 size) {
    return {{"type", "RectTransform"}, {"sizeDelta", {size.x, size.y}}};
}

// Leaves out the layer; callers that need one set it on the returned object.
Engine::Json UiNode(const std::string& name, Engine::Json components,
                    Engine::Json children = Engine::Json::array()) {
    return {
        {"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}

// Gives the paths of a two-sprite set: "Coin" becomes Test/UI/Coin0 and Test/UI/Coin1. The names
// must match those AddTraySprites() registers.
Engine::Json Pair(const std::string& name) {
    return Engine::Json::array({"Test/UI/" + name + "0", "Test/UI/" + name + "1"});
}

// The component's references spell out full paths from the car, so this node only works as a
// direct child of the canvas under the name Tray. The content is 1200 wide in a viewport of 1000,
// which leaves 200 units beyond its width.
Engine::Json TrayJson() {
    const std::string at = "Canvas/Tray/";
    Engine::Json button = UiNode(
        "UpgradeButton",
        Engine::Json::array({Rect({300, 120}), {{"type", "Image"}}, {{"type", "Button"}}}),
        Engine::Json::array(
            {UiNode("Coin", Engine::Json::array({Rect({60, 60}), {{"type", "Image"}}})),
             UiNode("Arrow", Engine::Json::array({Rect({40, 50}), {{"type", "Image"}}})),
             UiNode("Price", Engine::Json::array({Rect({120, 60}), {{"type", "TextLabel"}}}))}));
    Engine::Json content =
        UiNode("Content", Engine::Json::array({Rect({1200, 150}), {{"type", "HorizontalLayout"}}}));
    Engine::Json viewport = UiNode("Viewport", Engine::Json::array({Rect({1000, 150})}),
                                   Engine::Json::array({content}));
    Engine::Json tray = UiNode(
        "Tray",
        Engine::Json::array({Rect({1000, 300}),
                             {{"type", "Image"}},
                             {{"type", "DetailInventory"},
                              {"_text", at + "Header"},
                              {"_upgradeBtn", at + "UpgradeButton"},
                              {"_textPrice", at + "UpgradeButton/Price"},
                              {"_coin_i", at + "UpgradeButton/Coin"},
                              {"_button_i", at + "UpgradeButton"},
                              {"_arrow_i", at + "UpgradeButton/Arrow"},
                              {"_buttons", Pair("Button")},
                              {"_coins", Pair("Coin")},
                              {"_arrows", Pair("Arrow")},
                              {"itemsContent", at + "Viewport/Content"}}}),
        Engine::Json::array(
            {UiNode("Header", Engine::Json::array({Rect({200, 60}), {{"type", "TextLabel"}}})),
             button, viewport}));
    tray["layer"] = 8;
    return tray;
}

// Refers to both Canvas/Panel/Grid and Canvas/Tray, so it belongs in a canvas that also has the
// tray. The state machine is present for `_animator` to point at, but starts disabled.
Engine::Json SellJson() {
    Engine::Json sell = UiNode(
        "Sell", Engine::Json::array({Rect({200, 200}),
                                     {{"type", "Image"}, {"sprite", "Test/UI/Sell0"}},
                                     {{"type", "Shop"},
                                      {"_grid", "Canvas/Panel/Grid"},
                                      {"_inventory", "Canvas/Tray"},
                                      {"_sprites", Pair("Sell")},
                                      {"_dollar_i", "Canvas/Sell"},
                                      {"_animator", "Canvas/Sell"}},
                                     {{"type", "AnimationStateMachine"}, {"enabled", false}}}));
    sell["layer"] = 9;
    return sell;
}

Engine::Node* Build(Engine::Runtime& runtime, const Engine::Json& json, Engine::Node* parent) {
    Engine::NodeTemplate tmpl(json);
    return runtime.Instantiate(tmpl, parent);
}

}  // namespace

// Null fields become an empty object, so Describe() runs over an entry with nothing set. The entry
// is filled before it moves into the asset store, which owns it from then on; the returned pointer
// is for use only and must not be deleted.
Details::DetailData* AddDetailData(Engine::Runtime& runtime, const std::string& path,
                                   const Engine::Json& fields) {
    auto entry = std::make_unique<Details::DetailData>();
    Engine::Json j = fields.is_null() ? Engine::Json::object() : fields;
    AssetPaths assets(runtime);
    Engine::Fields f(Engine::Fields::Mode::Read, j, &assets, path);
    entry->Describe(f);
    return static_cast<Details::DetailData*>(runtime.Assets().Add(path, std::move(entry)));
}

// Four bytes per pixel, all 255, make an opaque white image: 60 x 60 takes 14400 bytes. The asset
// store owns the sprite.
Engine::Assets::Sprite* AddSprite(Engine::Runtime& runtime, const std::string& path, int width,
                                  int height) {
    auto sprite = Engine::Assets::Sprite::FromPixels(width, height,
                                                     std::vector<uint8_t>(width * height * 4, 255));
    return static_cast<Engine::Assets::Sprite*>(runtime.Assets().Add(path, std::move(sprite)));
}

void AddTraySprites(Engine::Runtime& runtime) {
    const struct {
        const char* name;
        int w, h;
    } sprites[] = {{"Button0", 300, 120}, {"Button1", 310, 130}, {"Coin0", 60, 60},
                   {"Coin1", 70, 70},     {"Arrow0", 40, 50},    {"Arrow1", 44, 54},
                   {"Sell0", 200, 200},   {"Sell1", 220, 220}};
    for (const auto& s : sprites) AddSprite(runtime, std::string("Test/UI/") + s.name, s.w, s.h);
}

// Takes the name without its folder, such as "Coin1". Call AddTraySprites() first, as TrayRig()
// does.
Engine::Assets::Sprite* TraySprite(Engine::Runtime& runtime, const std::string& name) {
    return runtime.Assets().Load<Engine::Assets::Sprite>("Test/UI/" + name);
}

std::unique_ptr<PartsRig> TrayRig(Engine::Runtime& runtime, int rows, int columns,
                                  const std::string& carType) {
    // Must come before the rig is built, since the tray and sell fields name these sprites by
    // path.
    AddTraySprites(runtime);
    return std::make_unique<PartsRig>(runtime, rows, columns, carType, Engine::Json::object(),
                                      Engine::Json::object(),
                                      Engine::Json::array({TrayJson(), SellJson()}));
}

// Builds the tree first, then fills the public pointers from it. Panel, Grid and Details are
// always in the JSON, while the tray and shop are looked up conditionally and stay null in a plain
// rig. The runtime is held by reference and has to outlive the rig.
PartsRig::PartsRig(Engine::Runtime& rt, int rows, int columns, const std::string& carType,
                   const Engine::Json& bodyFields, const Engine::Json& carFields,
                   const Engine::Json& canvasChildren)
    : runtime(rt) {
    car = Build(runtime, CarJson(rows, columns, carType, bodyFields, carFields, canvasChildren),
                nullptr);
    details = car->Find("Details");
    canvas = car->Find("Canvas");
    body = car->GetComponent<Engine::Physics::RigidBody>();
    move = car->GetComponent<Car::CarMove>();
    grid = car->Find("Canvas/Panel/Grid")->GetComponent<New::Inventory::GridInventory>();
    // Runs after the whole tree exists, cells included, and before any part is made.
    grid->Init();
    if (Engine::Node* n = car->Find("Canvas/Tray"))
        tray = n->GetComponent<New::Inventory::DetailInventory>();
    if (Engine::Node* n = car->Find("Canvas/Sell")) shop = n->GetComponent<New::Inventory::Shop>();
    _iconTemplate = std::make_unique<Engine::NodeTemplate>(IconJson("Part"));
    New::Player::PartFactory::Sources sources;
    // A raw pointer: the rig keeps the template alive for the factory. `_iconTemplate` is declared
    // before `_factory`, so the factory is destroyed first; keep that order.
    sources.iconTemplate = _iconTemplate.get();
    sources.iconParent = canvas;
    sources.modelParent = details;
    _factory = std::make_unique<New::Player::PartFactory>(runtime, std::move(sources));
}

// Frees the factory and the icon template. The car's nodes are held by plain pointers and are not
// destroyed here.
PartsRig::~PartsRig() = default;

// `name` goes into the model's template only; icons all come from the one shared template, named
// PartIcon.
New::Detail::Detail* PartsRig::MakePart(Details::DetailData* data, const std::string& name) {
    // The rig's entries are made in code, so the model template comes from here.
    return _factory->Make(*data, Engine::NodeTemplate(ModelJson(name)));
}

float IconAngle(const New::Detail::Detail& part) {
    return part.Detail2D->Rotation();
}
// Measured against the model's parent, so turning the whole car leaves it unchanged.
float ModelAngleX(const New::Detail::Detail& part) {
    return part.Detail3D->GetNode().LocalEulerAngles().x;
}
// Asks for the state in the hierarchy, so a model under an inactive parent counts as hidden even
// if its own node is active.
bool ModelShown(const New::Detail::Detail& part) {
    return part.Detail3D->GetNode().ActiveInHierarchy();
}
bool MarkerShown(const New::Detail::Detail& part) {
    return part.Detail2D->Info()->Enabled();
}

}  // namespace TestSupport
