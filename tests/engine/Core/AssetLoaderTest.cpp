/*
 * Exercises the runtime's asset loader against fixture content: loads by path, whole folders,
 * assets added from code, and requests it must refuse. CoreItem is registered under its type name
 * in SetUp, so that a test can load it from the first line on. Two kinds of null result are kept
 * apart: a missing asset or one of another type leaves the run unfailed, while a malformed path or
 * a broken file also fails the run and logs one error line.
 */
#include "TestComponents.h"
#include "engine/Core/AssetLoader.h"
#include "engine/Core/ContentError.h"
#include "engine/Core/FieldsJson.h"

using namespace Engine;
using namespace CoreTests;

namespace {

class CoreItem : public Asset {
public:
    std::string value;
    void Describe(Fields& f) override { f("value", value); }
};

class AssetLoaderTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Assets().RegisterType<CoreItem>("CoreItem");
    }
    AssetLoader& Assets() { return runtime->Assets(); }
    // Puts a space after each value, the last one too, so A and B give "A B " and the expected
    // strings must end in a space. An empty list gives an empty string.
    static std::string Values(const std::vector<CoreItem*>& items) {
        std::string out;
        for (auto* i : items) out += i->value + " ";
        return out;
    }
};

TEST_F(AssetLoaderTest, LoadsByPathOnceAndChecksTheType) {
    CoreItem* a = Assets().Load<CoreItem>("Core/Catalogue/A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->value, "A");
    EXPECT_EQ(a->Path(), "Core/Catalogue/A");
    EXPECT_EQ(a->Name(), "A");
    // The same pointer comes back, so holders of one path share one object and see each other's
    // changes to it.
    EXPECT_EQ(Assets().Load<CoreItem>("Core/Catalogue/A"), a);
    EXPECT_EQ(Assets().Load<NodeTemplate>("Core/Catalogue/A"), nullptr);
    EXPECT_EQ(Assets().Load<CoreItem>("Core/Catalogue/Nothing"), nullptr);
    EXPECT_FALSE(runtime->Failed());
}

TEST_F(AssetLoaderTest, LoadAllGivesTheFolderInFileNameOrder) {
    // Byte order of the names: C10 before C2; the scene file D is of another type.
    EXPECT_EQ(Values(Assets().LoadAll<CoreItem>("Core/Catalogue")), "A B C10 C2 ");
    EXPECT_TRUE(Assets().LoadAll<CoreItem>("Core/NoSuchFolder").empty());
    EXPECT_FALSE(runtime->Failed());
}

TEST_F(AssetLoaderTest, LoadAllTakesAssetsAddedInCodeInNameOrder) {
    auto made = std::make_unique<CoreItem>();
    made->value = "Made";
    Assets().Add("Core/Catalogue/B2", std::move(made));
    auto deeper = std::make_unique<CoreItem>();
    deeper->value = "Deeper";
    // Sub/X lies one folder deeper and is missing from the expected values: LoadAll does not go
    // into subfolders.
    Assets().Add("Core/Catalogue/Sub/X", std::move(deeper));
    // The order follows the asset names, not the order of adding: B2 sorts after B and before C10,
    // which puts "Made" third.
    EXPECT_EQ(Values(Assets().LoadAll<CoreItem>("Core/Catalogue")), "A B Made C10 C2 ");
    auto only = std::make_unique<CoreItem>();
    only->value = "Only";
    Assets().Add("InCode/One", std::move(only));
    EXPECT_EQ(Values(Assets().LoadAll<CoreItem>("InCode")), "Only ");
}

struct BadAsset {
    const char* path;
    const char* mention;
};

class BadAssetTest : public AssetLoaderTest, public ::testing::WithParamInterface<BadAsset> {};

TEST_P(BadAssetTest, IsRefusedWithOneErrorLine) {
    EXPECT_EQ(Assets().Load<CoreItem>(GetParam().path), nullptr);
    EXPECT_TRUE(runtime->Failed());
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_TRUE(runtime->GetLog().Contains(GetParam().mention)) << LastLine();
}

INSTANTIATE_TEST_SUITE_P(
    Paths, BadAssetTest,
    ::testing::Values(BadAsset{"../x", "not a content path"},
                      BadAsset{"/etc/passwd", "not a content path"},
                      BadAsset{"Core/../../etc/passwd", "not a content path"},
                      BadAsset{"..", "not a content path"},
                      BadAsset{"Core\\..\\x", "not a content path"},
                      BadAsset{"C:/x", "not a content path"}, BadAsset{"", "not a content path"},
                      BadAsset{"Core/BadAssets/UnknownType", "NoSuchAssetType"},
                      BadAsset{"Core/BadAssets/UnknownField", "valu"},
                      BadAsset{"Core/BadAssets/WrongType", "value"}));

TEST_F(AssetLoaderTest, FoldersOutsideTheContentAreEmpty) {
    EXPECT_TRUE(Assets().LoadAll<CoreItem>("..").empty());
    EXPECT_TRUE(Assets().LoadAll<CoreItem>("/etc").empty());
    // Resolve throws for a path outside the content, where LoadAll on such a folder just gives an
    // empty list.
    EXPECT_THROW(Assets().Resolve("../settings", ".json"), ContentError);
}

}  // namespace
