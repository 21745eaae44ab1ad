#pragma once

class QWidget;

namespace TWindowPlacement {

// Moves the window so that its frame is centred on the screen it is on (the primary screen before it is shown).
void CenterOnScreen(QWidget* window);

} // namespace TWindowPlacement
