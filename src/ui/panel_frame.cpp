#include "ui/panel_frame.h"

namespace kelvane {

PanelFrame::PanelFrame() = default;
PanelFrame::PanelFrame(const PanelFrame& other) = default;
PanelFrame::PanelFrame(PanelFrame&& other) noexcept = default;
PanelFrame& PanelFrame::operator=(const PanelFrame& other) = default;
PanelFrame& PanelFrame::operator=(PanelFrame&& other) noexcept = default;
PanelFrame::~PanelFrame() = default;

}  // namespace kelvane
