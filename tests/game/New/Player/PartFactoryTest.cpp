/*
 * Checks how parts are made from catalogue entries and how the body is put on the grid. The first
 * two tests use a small rig with entries of their own, so colours and grid sizes can be chosen
 * freely. The last one asks the player of a real level for parts and checks their parents, names
 * and drag handler.
 */
#include <gtest/gtest.h>

#include "New/Detail/Detail2D.h"
#include "New/Detail/Detail3D.h"
#include "New/Player/PartFactory.h"
#include "UI/MoveAndDrop.h"
#include "engine/Core/AssetLoader.h"
#include "support/LevelRig.h"
#include "support/Parts.h"
#include "support/PartsRig.h"
#include "support/TestRuntime.h"

namespace Parts = TestSupport::Parts;

using New::Player::PartFactory;

namespace {

TEST(PartFactoryTest, AColourVariantTintsTheIconAndDressesTheModel) {
    auto runtime = TestSupport::MakeRuntime();
    TestSupport::PartsRig rig(*runtime, 1, 1);
    // Red for the icon and green for the material, so that a mix-up of the two colours would show.
    auto* entry = TestSupport::AddDetailData(*runtime, "Test/Painted",
                                             {{"_anotherColor", true},
                                              {"_color", {1, 0, 0, 1}},
                                              {"_materials", {{{"color", {0, 1, 0, 1}}}}}});
    auto* part = rig.MakePart(entry, "Painted");
    EXPECT_EQ(part->Detail2D->View()->Color(), glm::vec4(1, 0, 0, 1));
    ASSERT_EQ(part->Detail3D->Mesh()->Materials().size(), 1u);
    EXPECT_EQ(part->Detail3D->Mesh()->Materials()[0].color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(part->Angle(), 0);
}

TEST(PartFactoryTest, TheBodyTakesTheTwoCentreCells) {
    struct Case {
        int rows, cols;
        int upperRow, lowerRow, col;
    };
    // The lower row is half the row count rounded down, the upper row is the one above it, and the
    // column is half the column count rounded down. For 5 x 7 that is rows 1 and 2 in column 3;
    // for 3 x 5 it is rows 0 and 1 in column 2.
    for (const Case& c :
         {Case{5, 7, 1, 2, 3}, Case{4, 6, 1, 2, 3}, Case{4, 7, 1, 2, 3}, Case{3, 5, 0, 1, 2}}) {
        auto runtime = TestSupport::MakeRuntime();
        TestSupport::PartsRig rig(*runtime, c.rows, c.cols);
        auto* body =
            rig.MakePart(TestSupport::AddDetailData(*runtime, "Test/Body", {{"_id", 100}}), "Body");
        PartFactory::PlaceBody(*rig.grid, *body);
        // Counting over the whole grid also catches a body left in a third cell.
        int held = 0;
        for (int r = 0; r < c.rows; ++r)
            for (int col = 0; col < c.cols; ++col)
                held += rig.grid->CellAt(r, col)->detail.Get() == body;
        EXPECT_EQ(held, 2) << c.rows << "x" << c.cols;
        EXPECT_EQ(rig.grid->CellAt(c.upperRow, c.col)->detail.Get(), body)
            << c.rows << "x" << c.cols;
        EXPECT_EQ(rig.grid->CellAt(c.lowerRow, c.col)->detail.Get(), body)
            << c.rows << "x" << c.cols;
        // The second placement decides: the model at the lower cell, the icon raised above it.
        EXPECT_EQ(body->Detail3D->GetNode().LocalPosition(),
                  rig.grid->CellAt(c.lowerRow, c.col)->info.position);
        const glm::vec3 lowerCell = rig.grid->CellAt(c.lowerRow, c.col)->GetNode().Position();
        // The canvas runs y-down, so subtracting 30 raises the icon.
        EXPECT_NEAR(body->Detail2D->GetNode().Position().y, lowerCell.y - 30.0f, 1e-3f);
    }
}

TEST(PartFactoryTest, TheVehicleMakesPartsOfTheCatalogueWithTheirDragHandler) {
    TestSupport::LevelRig level;
    auto* wheel = level.player->CreateDetail(Parts::Wheel);
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->DetailData->ID(), Parts::Wheel);
    EXPECT_EQ(wheel->Detail2D->GetNode().Name(), "Wheel");
    EXPECT_EQ(wheel->Detail3D->GetNode().Parent(), level.player->carTransform->Find("Details"));
    EXPECT_EQ(wheel->Detail2D->GetNode().Parent(), &level.TrayContent());
    EXPECT_EQ(wheel->Detail2D->GetNode().GetComponent<UI::MoveAndDrop>()->detail.Get(), wheel);
    // An id the catalogue does not have gives its first entry.
    auto* fallback = level.player->CreateDetail(999);
    ASSERT_NE(fallback, nullptr);
    // The caller gets a usable part for id 999, not null.
    EXPECT_EQ(fallback->DetailData.Get(), level.player->Catalogue().front());
}

}  // namespace
