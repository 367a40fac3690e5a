/*
 * Keeps a selected index and its caption in step, and on a click builds a temporary popup: a
 * full-canvas blocker, a panel on it and one button per option. The popup hangs under the root
 * canvas, not under the dropdown, so OnDisable and OnDestroy have to remove it explicitly. Its
 * listeners hold a Ref to the dropdown and check it before use.
 */
#include "engine/ui/Dropdown.hpp"

#include <algorithm>

#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiRect.hpp"

namespace Skyvane::Engine {

int Dropdown::Clamped(int index) const {
    if (options.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::Awake() {
    Selectable::Awake();
    // The value may have been set before the options were known to fit it, so it is brought into
    // range before the caption indexes with it.
    value = Clamped(value);
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& names) {
    options.insert(options.end(), names.begin(), names.end());
    RefreshShownValue();
}

void Dropdown::SetValueWithoutNotify(int index) {
    value = Clamped(index);
    RefreshShownValue();
}

void Dropdown::SetValue(int index) {
    const int next = Clamped(index);
    // The comparison uses the clamped index: with three options and value 2, SetValue(7) becomes 2
    // and no listener runs.
    if (next == value) {
        RefreshShownValue();
        return;
    }
    SetValueWithoutNotify(next);
    // Iterating a copy lets a listener add or remove listeners without disturbing this loop. Each
    // one receives next, even if an earlier listener has changed value again.
    const auto listeners = onValueChanged;
    for (const auto& listener : listeners)
        if (listener) SceneManager::SafeCall(*this, "onValueChanged", [&] { listener(next); });
}

// Unless options is empty, value must be a valid index here, since at() throws otherwise.
void Dropdown::RefreshShownValue() {
    if (Text* caption = captionText.get())
        caption->text = options.empty() ? std::string() : options.at(static_cast<size_t>(value));
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    if (isExpanded()) Hide();
    else Show();
}

void Dropdown::Show() {
    if (isExpanded() || options.empty()) return;
    Canvas* canvas = Canvas::RootOf(gameObject());
    const UiRect* own = gameObject().GetComponent<UiRect>();
    if (!canvas || !own) return;
    const float sf = canvas->scaleFactor();
    const ScreenRect at = own->screenRect();
    SceneManager& scenes = SceneManager::Instance();

    // A see-through blocker over the whole canvas: a tap beside the list closes it.
    GameObject& list = scenes.Create("Dropdown List", &canvas->transform());
    auto& blockerRect = list.AddComponent<UiRect>();
    blockerRect.anchorMin = {0, 0};
    blockerRect.anchorMax = {1, 1};
    blockerRect.sizeDelta = {0, 0};
    list.AddComponent<Image>().color = blockerColor;
    Ref<Dropdown> self(this);
    list.AddComponent<Button>().AddListener([self] {
        if (Dropdown* d = self.get()) d->Hide();
    });

    // The panel opens below the dropdown, or above it when there is no room below.
    const float height = itemHeight * static_cast<float>(options.size());
    GameObject& panel = scenes.Create("Items", &list.transform());
    auto& panelRect = panel.AddComponent<UiRect>();
    panelRect.anchorMin = panelRect.anchorMax = {0, 0};
    // screenRect is in screen pixels while sizes and positions are in layout units, hence the
    // divisions by sf.
    panelRect.sizeDelta = {at.width() / sf, height};
    // y grows upwards. With at.min.y 300, sf 1 and five options of height 80, 300 - 400 is
    // negative, so the panel stands on the dropdown's upper edge (pivot 0) instead of hanging from
    // its lower one (pivot 1).
    const bool below = at.min.y - height * sf >= 0;
    panelRect.pivot = {0, below ? 1.0f : 0.0f};
    panelRect.anchoredPosition = {at.min.x / sf, (below ? at.min.y : at.max.y) / sf};
    auto& panelImage = panel.AddComponent<Image>();
    panelImage.color = listColor;
    panelImage.cornerRadius = cornerRadius;
    panelImage.shadowColor = {0, 0, 0, 0.25f};

    for (size_t i = 0; i < options.size(); ++i) {
        GameObject& item = scenes.Create("Item " + std::to_string(i), &panel.transform());
        auto& itemRect = item.AddComponent<UiRect>();
        itemRect.anchorMin = {0, 1};
        itemRect.anchorMax = {1, 1};
        itemRect.pivot = {0.5f, 1};
        // Row i hangs from the panel's top at i * itemHeight. Taking 8 off the height and starting
        // 4 lower leaves 4 units above and below each item, so neighbours are 8 apart.
        itemRect.sizeDelta = {-16, itemHeight - 8};
        itemRect.anchoredPosition = {0, -itemHeight * static_cast<float>(i) - 4};
        auto& itemImage = item.AddComponent<Image>();
        itemImage.color = static_cast<int>(i) == value ? selectedItemColor : itemColor;
        itemImage.cornerRadius = cornerRadius * 0.6f;
        const int index = static_cast<int>(i);
        item.AddComponent<Button>().AddListener([self, index] {
            if (Dropdown* d = self.get()) {
                // Hiding first means listeners run by SetValue find the list already closed. It
                // also destroys the button being clicked, which Button::Invoke withstands by
                // running copied listeners and keeping itself alive.
                d->Hide();
                d->SetValue(index);
            }
        });
        GameObject& label = scenes.Create("Label", &item.transform());
        auto& labelRect = label.AddComponent<UiRect>();
        labelRect.anchorMin = {0, 0};
        labelRect.anchorMax = {1, 1};
        labelRect.sizeDelta = {-40, 0};
        auto& text = label.AddComponent<Text>();
        text.text = options[i];
        text.fontSize = fontSize;
        text.color = itemTextColor;
        text.alignment = UiAlignment::MiddleLeft;
        text.wrap = false;
    }
    _list = Ref<GameObject>(&list);
}

// Does nothing to the scene when no list is open, so closing paths may overlap, such as OnDisable
// followed by OnDestroy.
void Dropdown::Hide() {
    if (GameObject* list = _list.get()) SceneManager::Instance().DestroyImmediate(list);
    _list = nullptr;
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::OnDestroy() { Hide(); }

}  // namespace Skyvane::Engine
