#include "menu/press_hooks.h"

namespace kelvane {

MaybeCommand picker_action(MenuState&, const PickerAction&) { return std::nullopt; }
MaybeCommand school_action(MenuState&, const SchoolAction&) { return std::nullopt; }
void click_guide(MenuState&, const World&, std::size_t) {}
void ask_guide(MenuState&, const World&) {}
MaybeCommand guide_button(MenuState&, GuideButton) { return std::nullopt; }
MaybeCommand report_form_action(MenuState&, const FeedbackAction&) { return std::nullopt; }
void start_closing_glance(MenuState&) {}

}  // namespace kelvane
