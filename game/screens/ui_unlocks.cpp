/*
 * Fills the unlock banner and fades it out through its canvas group. ShowUnlock restarts the
 * countdown, and Update runs it down in unscaled time until nothing is visible.
 */
#include "game/screens/ui_unlocks.hpp"

#include <algorithm>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "game/flow/manager_user_interface.hpp"

namespace Brawlmere {

UIUnlocks* UIUnlocks::Find(const engine::Host& host) {
    auto* ui = host.Locate<ManagerUserInterface>();
    if (!ui || !ui->uiUnlocks) return nullptr;
    return ui->uiUnlocks->GetComponent<UIUnlocks>();
}

void UIUnlocks::Awake() {
    if (!cg) cg = GetComponent<engine::CanvasGroup>();
}

void UIUnlocks::ShowUnlock(std::string_view type, std::string_view name) {
    if (unlockType) unlockType->text = std::string(type);
    if (unlockName) unlockName->text = std::string(name);
    gameObject().SetActive(true);
    if (cg) cg->alpha = 1.0f;
    time = timer;
}

void UIUnlocks::Update() {
    if (!cg || cg->alpha <= 0.0f || time <= 0.0f) return;
    time -= host().time.unscaledDeltaTime;
    // The seconds left double as the opacity: 2.4 clamps to 1, 0.25 shows a quarter, and below
    // zero gives 0.
    cg->alpha = std::clamp(time, 0.0f, 1.0f);
}

}  // namespace Brawlmere
