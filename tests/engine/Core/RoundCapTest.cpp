// Start steps that make components, destroy hooks that destroy more and unload hooks that
// make nodes are followed for a bounded number of rounds per frame; past the cap the engine
// says so in one line and carries on (next frame, or without the hooks), never silently.
#include "TestComponents.h"

using namespace Engine;
using namespace CoreTests;

namespace {

enum class Chain { Start, Destroy, Unload };

// Each link makes the next until `left` runs out, in the hook its chain is about.
class Chainer : public Component {
public:
    Chain chain = Chain::Start;
    int left = 0;
    static inline int started = 0;

    void OnStart() override {
        ++started;
        if (chain == Chain::Start && left > 0) Next(&GetNode());
    }
    void OnDestroy() override {
        if (chain == Chain::Start || left <= 0) return;
        Node* node = GetRuntime().CreateNode("Link");
        Next(node);
        if (chain == Chain::Destroy) GetRuntime().Destroy(node);
    }

private:
    void Next(Node* node) {
        auto next = std::make_unique<Chainer>();
        next->chain = chain;
        next->left = left - 1;
        node->AttachComponent(std::move(next));
    }
};

struct CapCase {
    const char* name;
    Chain chain;
    int links;
    const char* line;
};

const CapCase kCases[] = {
    {"StartSteps", Chain::Start, 100, "Start steps: still 1 pending after 64 rounds"},
    {"Destroys", Chain::Destroy, 100, "Destroys: still 1 due after 64 rounds"},
    {"SceneUnload", Chain::Unload, 20, "roots still made after 8 rounds of unloading"},
};

class RoundCap : public CoreTest, public ::testing::WithParamInterface<CapCase> {};

}  // namespace

TEST_P(RoundCap, SaysSoInOneLineAndCarriesOn) {
    const CapCase& c = GetParam();
    runtime->Registry().Register<Chainer>("Chainer");
    Chainer::started = 0;
    auto first = std::make_unique<Chainer>();
    first->chain = c.chain;
    first->left = c.links;
    Node* node = runtime->CreateNode("Link");
    node->AttachComponent(std::move(first));

    runtime->Step(0.02f);
    if (c.chain == Chain::Destroy) {
        runtime->Destroy(node);
        runtime->Step(0.02f);
    }
    if (c.chain == Chain::Unload) runtime->Shutdown();
    runtime->Step(0.02f);

    EXPECT_EQ(runtime->GetLog().Count(c.line), 1) << LastLine();
    if (c.chain == Chain::Start) {
        EXPECT_EQ(Chainer::started, c.links + 1) << "the rest start next frame";
    }
    if (c.chain == Chain::Destroy) {
        EXPECT_EQ(runtime->Scenes().ActiveScene().Roots().size(), 0u) << "the rest go next frame";
    }
}

INSTANTIATE_TEST_SUITE_P(Caps, RoundCap, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
