#pragma once
// Drawing commands: what a plot wants drawn, as plain values, in the order it
// wants it drawn. The computing rooms make them; the toolkit replays them on a
// drawing surface (Ui::Replay).
// Coordinates are twips from the surface's top left corner, y downwards.
// Colours are 0x00BBGGRR; a line or box without a colour uses the surface's
// foreground colour.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Drawing {

inline constexpr uint32_t kBlack = 0x000000;
inline constexpr uint32_t kRed = 0x0000FF;
inline constexpr uint32_t kGreen = 0x00FF00;
inline constexpr uint32_t kBlue = 0xFF0000;
inline constexpr uint32_t kWhite = 0xFFFFFF;

// A colour from its red, green and blue parts.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16); }

enum class DrawOp {
  Hide,      // hide the surface
  Show,      // show the surface
  Clear,     // fill with the background colour; print position to the top left
  PenWidth,  // pen width in pixels: PenWidth
  Line,      // line (X1, Y1) - (X2, Y2) in Colour, or in the foreground colour
  Box,       // box with the corners (X1, Y1) and (X2, Y2) in Colour, or in the foreground colour
  Circle,    // circle with centre (X1, Y1) and radius Radius in Colour
  Print,     // Text at the print position in the foreground colour, then a new line
  ForeColour,  // the foreground colour becomes Colour
  FillStyle,   // circles are filled (Filled) with Colour, or left empty
};

struct DrawCommand {
  DrawOp Op = DrawOp::Clear;
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  float Radius = 0;
  std::optional<uint32_t> Colour;  // none: the surface's foreground colour
  int16_t PenWidth = 1;
  bool Filled = false;  // Box: filled with its own colour; FillStyle: solid
  std::string Text;

  static DrawCommand Hide() { return make(DrawOp::Hide); }
  static DrawCommand Show() { return make(DrawOp::Show); }
  static DrawCommand Clear() { return make(DrawOp::Clear); }
  static DrawCommand Pen(int16_t width) {
    DrawCommand c = make(DrawOp::PenWidth);
    c.PenWidth = width;
    return c;
  }
  static DrawCommand Line(float x1, float y1, float x2, float y2, std::optional<uint32_t> colour = std::nullopt) {
    return make(DrawOp::Line, x1, y1, x2, y2, colour);
  }
  static DrawCommand Box(float x1, float y1, float x2, float y2, std::optional<uint32_t> colour = std::nullopt) {
    return make(DrawOp::Box, x1, y1, x2, y2, colour);
  }
  static DrawCommand FilledBox(float x1, float y1, float x2, float y2, uint32_t colour) {
    DrawCommand c = make(DrawOp::Box, x1, y1, x2, y2, colour);
    c.Filled = true;
    return c;
  }
  static DrawCommand Fore(uint32_t colour) { return make(DrawOp::ForeColour, 0, 0, 0, 0, colour); }
  static DrawCommand Fill(bool solid, uint32_t colour) {
    DrawCommand c = make(DrawOp::FillStyle, 0, 0, 0, 0, colour);
    c.Filled = solid;
    return c;
  }
  static DrawCommand Circle(float x, float y, float radius, uint32_t colour) {
    DrawCommand c = make(DrawOp::Circle, x, y, 0, 0, colour);
    c.Radius = radius;
    return c;
  }
  static DrawCommand Print(std::string text) {
    DrawCommand c = make(DrawOp::Print);
    c.Text = std::move(text);
    return c;
  }

  bool operator==(const DrawCommand&) const = default;

 private:
  static DrawCommand make(DrawOp op, float x1 = 0, float y1 = 0, float x2 = 0, float y2 = 0,
                          std::optional<uint32_t> colour = std::nullopt) {
    DrawCommand c;
    c.Op = op;
    c.X1 = x1;
    c.Y1 = y1;
    c.X2 = x2;
    c.Y2 = y2;
    c.Colour = colour;
    return c;
  }
};

}  // namespace Drawing
