// ItemNavigator: the head-up display's pointer to the next collectible ahead: its picture, an up or down arrow
// and the height difference ("{0} M"). UpdateNavigator picks the first item whose time lies ahead of the bird.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace Skyvane {

class CollectibleView;

class ItemNavigator : public Engine::Component {
public:
    enum class ArrowState { none = 0, up = 1, down = 2, both = 3 };

    // A collectible with its normalised distance along the player's path.
    struct Item {
        Engine::Ref<CollectibleView> collectibleView;
        float time = 0.0f;
    };

    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Image> topArrow;     // the item is above the bird
    Engine::Ref<Engine::Image> bottomArrow;  // the item is below the bird, or level with it
    Engine::Ref<Engine::Text> distance;
    // Ascending by time.
    std::vector<Item> collectibles;

    template <class F>
    void Reflect(F& f) {
        f("icon", icon);
        f("topArrow", topArrow);
        f("bottomArrow", bottomArrow);
        f("distance", distance);
    }

    void Start() override;

    void SetCollectibles(std::vector<Item> items) { collectibles = std::move(items); }
    void SetIcon(const std::string& picture);
    // none hides both arrows, up/down show one, both shows both; other values change nothing.
    void SetArrow(ArrowState state);
    // "{0} M" with |distance| rounded to 2 decimals (halves to even), in the general number form.
    void SetDistance(float distance);
    // Points at the first item with time > birdTime; hides the navigator when there is none or it was taken.
    void UpdateNavigator(float birdY, float birdTime);

    // The number SetDistance shows for a height difference.
    static float ShownDistance(float distance);

private:
    // The label as SetDistance last wrote it, so an unchanged number is not formatted again every frame.
    const Engine::Text* _shownOn = nullptr;
    float _shownValue = 0.0f;
    std::string _shownText;
};

}  // namespace Skyvane
