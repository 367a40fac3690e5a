/*
 * Turns the vertical offset of touch 0 from an anchor into a climb or dive input and passes it on
 * to the stick widget. A touch is anchored first, later moves are measured against that anchor,
 * and lifting the finger resets the input and the anchor flag. JoystickInput carries this state
 * between frames; Run relies on its isAnchorSet to recognise a finger that was already down before
 * Fly.
 */
#include "game/flight/JoystickSystem.hpp"

#include <algorithm>

#include "engine/ui/UiRect.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/GameData.hpp"
#include "game/core/UI.hpp"
#include "game/flight/JoystickInput.hpp"
#include "game/ui/StickView.hpp"

namespace Skyvane {

using Engine::Input;
using Engine::Touch;
using Engine::TouchPhase;

void JoystickSystem::Inject(Engine::Ecs::Injector& in) {
    in(_configuration);
    in(_joystick);
    in(_ui);
    in(_gameData);
}

void JoystickSystem::Run() {
    if (_gameData->State != GameState::Fly || Input::touchCount() == 0) return;
    const Touch& touch = Input::GetTouch(0);
    // The finger that started the flight began before Fly: it is anchored where it is now, in Fly's first frame,
    // as if it had just landed there, so it steers from where it rests instead of from an anchor never set.
    const bool alreadyDown = !_joystick->isAnchorSet && (touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary);
    if (touch.phase == TouchPhase::Began || alreadyDown) {
        Anchor(touch.position);
        return;
    }
    switch (touch.phase) {
        case TouchPhase::Began:
            break;
        case TouchPhase::Moved: {
            // With JoystickSize 0.2 on a display 1000 pixels high, halfHeight is 100: a finger 50
            // above the anchor gives 0.5, one 150 below gives -1. JoystickSize must not be 0, as
            // it ends up in the divisor.
            const float halfHeight = _configuration->JoystickSize * static_cast<float>(Engine::Display::height()) * 0.5f;
            _joystick->input = std::clamp((touch.position.y - _joystick->anchorPoint.y) / halfHeight, -1.0f, 1.0f);
            _ui->Stick->UpdateValue(_joystick->input);
            break;
        }
        case TouchPhase::Ended:
            ClearInput();
            if (_configuration->IsJoystickDynamic) _ui->Stick->Hide();
            break;
        case TouchPhase::Stationary:
        case TouchPhase::Canceled:
            break;
    }
}

void JoystickSystem::Anchor(glm::vec2 touchPosition) {
    if (_configuration->IsJoystickDynamic) {
        SetAnchor(touchPosition);
        _ui->Stick->Show(touchPosition);
    } else {
        // The finger's own position is ignored here, so one that lands above the widget's position
        // counts as deflected from its first move.
        SetAnchor(_ui->Stick->RectTransform->screenPosition());
    }
}

void JoystickSystem::SetAnchor(glm::vec2 pos) {
    _joystick->anchorPoint = pos;
    _joystick->isAnchorSet = true;
}

void JoystickSystem::ClearInput() {
    _joystick->input = 0.0f;
    _joystick->isAnchorSet = false;
}

Touch JoystickSystem::ConvertMouseToTouch() {
    Touch touch;
    touch.position = Input::mousePosition();
    // The press is tested before the held state, so a frame reporting both yields Began; a held
    // mouse gives Moved even at rest.
    if (Input::GetMouseButtonDown(0)) touch.phase = TouchPhase::Began;
    else if (Input::GetMouseButton(0)) touch.phase = TouchPhase::Moved;
    else if (Input::GetMouseButtonUp(0)) touch.phase = TouchPhase::Ended;
    else touch.phase = TouchPhase::Canceled;
    return touch;
}

}  // namespace Skyvane
