#include "game/ui/OpenHyperlinks.hpp"

#include <string>

#include "engine/runtime/Runtime.hpp"

namespace Skyvane {

void OpenHyperlinks::Awake() {
    if (!Label) Label = gameObject().GetComponent<Engine::Text>();
    if (Label) Label->raycastTarget = true;
}

void OpenHyperlinks::OnPointerClick(const Engine::PointerEventData& event) {
    if (!Label) return;
    const std::string link = Label->LinkIdAt(event.position);
    if (link.empty()) return;
    // The runtime refuses (and logs) anything that is not an http or https address.
    Engine::Runtime::OpenURL(link);
}

}  // namespace Skyvane
