/*
 * Picks the catalogue part that answers an obstacle kind and puts its icon on an image. A lookup
 * that finds nothing gives null, and a null part hides the image, so results can go straight from
 * the lookup to the display.
 */
#include "Core/UI/CounterPart.h"

#include "New/Player/PartFactory.h"

namespace Core::UI {

const Details::DetailData* CounterPart::For(const std::vector<Details::DetailData*>& catalogue,
                                            Details::ObstacleType kind) {
    if (kind == Details::ObstacleType::Nothing) return nullptr;
    for (const auto* part : catalogue)
        if (part && part->ObstacleType() == kind && !New::Player::PartFactory::IsBody(part->ID()))
            return part;
    return nullptr;
}

void CounterPart::Show(Engine::UI::Image& image, const Details::DetailData* part) {
    if (!part || !part->Sprite3d()) {
        image.SetEnabled(false);
        return;
    }
    image.SetSprite(part->Sprite3d());
    // White multiplies to no change, and it also clears the tint of a part shown here earlier.
    image.SetColor(part->IsAnotherColor() ? part->Color() : glm::vec4(1.0f));
    image.SetEnabled(true);
}

void CounterPart::ShowAll(std::span<Engine::Ref<Engine::UI::Image>> images,
                          const std::vector<const Details::DetailData*>& parts) {
    for (size_t i = 0; i < images.size(); ++i)
        if (auto* image = images[i].Get()) Show(*image, i < parts.size() ? parts[i] : nullptr);
}

}  // namespace Core::UI
