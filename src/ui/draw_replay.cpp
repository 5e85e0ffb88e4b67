/*
 * Maps each command onto the surface's own calls within one batch, so pen width, colours and fill
 * style set by one command hold for later ones.
 */
#include "ui/draw_replay.h"

#include <QString>

namespace Ui {

void Replay(DrawingSurface* s, const std::vector<Drawing::DrawCommand>& commands) {
  using Drawing::DrawOp;
  s->BeginBatch();  // long runs of lines share one painter
  for (const Drawing::DrawCommand& c : commands) {
    switch (c.Op) {
      // Lines drawn while hidden are only queued; a Clear drops those still waiting.
      case DrawOp::Hide: s->hide(); break;
      case DrawOp::Show: s->show(); break;
      case DrawOp::Clear: s->Cls(); break;
      case DrawOp::PenWidth: s->SetDrawWidth(c.PenWidth); break;
      case DrawOp::Line:
        if (c.Colour) s->Line(c.X1, c.Y1, c.X2, c.Y2, *c.Colour);
        else s->Line(c.X1, c.Y1, c.X2, c.Y2);
        break;
      // Without its own colour, a box takes the foreground colour the replay has reached.
      case DrawOp::Box: s->Box(c.X1, c.Y1, c.X2, c.Y2, c.Colour.value_or(s->ForeColor()), c.Filled); break;
      case DrawOp::Circle: s->Circle(c.X1, c.Y1, c.Radius, c.Colour.value_or(s->ForeColor())); break;
      case DrawOp::Print: s->Print(QString::fromStdString(c.Text)); break;
      case DrawOp::ForeColour: s->SetForeColor(c.Colour.value_or(0)); break;
      // Circles use this state; a box goes by its own Filled flag.
      case DrawOp::FillStyle:
        s->SetFillStyle(c.Filled ? DrawingSurface::Solid : DrawingSurface::Transparent);
        s->SetFillColor(c.Colour.value_or(0));
        break;
    }
  }
  // Requests a single repaint if the picture changed.
  s->EndBatch();
}

}  // namespace Ui
