/*
 * Holds the out-of-line constructor of HitRegion and the defaulted special members of PanelFrame.
 */
#include "ui/panel_frame.h"

#include <utility>

namespace kelvane {

// Inside the initialisers the names mean the parameters, so the action is moved from the argument.
HitRegion::HitRegion(PanelRect rect, UiAction action) : rect(rect), action(std::move(action)) {}

PanelFrame::PanelFrame() = default;
PanelFrame::PanelFrame(const PanelFrame& other) = default;
PanelFrame::PanelFrame(PanelFrame&& other) noexcept = default;
PanelFrame& PanelFrame::operator=(const PanelFrame& other) = default;
PanelFrame& PanelFrame::operator=(PanelFrame&& other) noexcept = default;
PanelFrame::~PanelFrame() = default;

}  // namespace kelvane
