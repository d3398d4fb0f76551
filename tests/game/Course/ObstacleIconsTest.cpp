#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Obstacles/ObstacleData.h"
#include "engine/Core/AssetLoader.h"
#include "support/TestRuntime.h"

namespace {

// An icon as a player without colour sees it: luminance over the bar's dark blue, in a grid
// of `cells` x `cells` blocks (a small marker shows no finer detail).
std::vector<float> IconGreyscale(Engine::Assets::Sprite& sprite, int cells) {
    const auto& px = sprite.Pixels();
    const int w = sprite.Width(), h = sprite.Height();
    std::vector<float> sum(cells * cells, 0.0f), count(cells * cells, 0.0f);
    const float bg[3] = {26.0f, 31.0f, 51.0f};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = &px[(y * w + x) * 4];
            const float a = p[3] / 255.0f;
            float c[3];
            for (int i = 0; i < 3; ++i) c[i] = p[i] * a + bg[i] * (1.0f - a);
            const int cell = (y * cells / h) * cells + x * cells / w;
            sum[cell] += 0.299f * c[0] + 0.587f * c[1] + 0.114f * c[2];
            count[cell] += 1.0f;
        }
    for (size_t i = 0; i < sum.size(); ++i) sum[i] /= count[i];
    return sum;
}

// Each obstacle kind's picture on the course bar and in the warning differs from every other
// in greyscale, block by block: in shape, not only in colour.
TEST(ObstacleIconsTest, EveryKindIsTellableFromEveryOtherInGreyscale) {
    auto runtime = TestSupport::MakeRuntime();
    const std::vector<std::string> kinds = {"Sand", "Fire", "Rock", "Barrier", "Fall", "Monster"};
    std::vector<std::vector<float>> grey;
    for (const auto& kind : kinds) {
        auto* data = runtime->Assets().Load<Obstacles::ObstacleData>("Obstacles/" + kind);
        ASSERT_NE(data, nullptr) << kind;
        ASSERT_NE(data->Ico(), nullptr) << kind;
        grey.push_back(IconGreyscale(*data->Ico(), 8));
    }
    for (size_t a = 0; a < kinds.size(); ++a)
        for (size_t b = a + 1; b < kinds.size(); ++b) {
            float diff = 0.0f;
            for (size_t i = 0; i < grey[a].size(); ++i) diff += std::abs(grey[a][i] - grey[b][i]);
            diff /= static_cast<float>(grey[a].size());
            // 12 of 255 on average over the 64 blocks; two discs of near colours score under 3.
            EXPECT_GT(diff, 12.0f) << kinds[a] << " and " << kinds[b];
        }
}

}  // namespace
