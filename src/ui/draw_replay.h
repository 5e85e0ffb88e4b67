#pragma once
// Replays a list of drawing commands on a drawing surface, in order.
#include <vector>

#include "ui/calc/draw_command.h"
#include "ui/drawing_surface.h"

namespace Ui {

void Replay(DrawingSurface* surface, const std::vector<Drawing::DrawCommand>& commands);

}  // namespace Ui
