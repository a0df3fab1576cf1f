#pragma once

#include "front/pixels.h"

#include <string_view>
#include <vector>

// The two trend graphs: 450 × 95 pixels each, one pixel along x per ticket
// sold, the zero line at y = 80 and the point y = 80 - height for the heights
// the core computes.

enum class GraphKind { Winners, Profit };

inline constexpr int GraphWidth = 450;
inline constexpr int GraphHeight = 95;
inline constexpr int GraphZeroY = 80;
// Where the first segment of either graph starts.
inline constexpr Point GraphStart{0, 46};

inline constexpr Argb GraphBackground = Opaque(0x64c864);
inline constexpr Argb GraphReferenceColour = Opaque(0x008000);
inline constexpr Argb GraphAxisColour = Opaque(0x0000ff);
inline constexpr Argb GraphLineColour = Opaque(0xff0000);
inline constexpr Argb GraphTextColour = Opaque(0x000000);
// The axis texts' face, drawn without smoothing so that the picture keeps its
// few colours.
inline constexpr std::string_view GraphFontFamily = "Liberation Sans";
inline constexpr int GraphFontPixels = 11;

// An axis text, drawn on an opaque background box from its top-left corner.
struct AxisText {
    int x, y;
    std::string_view text;
};

struct GraphLayout {
    std::vector<AxisText> texts;
    // The green line across the graph at the level the box starts from.
    int referenceY;
};

GraphLayout LayoutOf(GraphKind kind);

// The reference line and the two axes. They go on after the texts, so that
// they cross over them.
void DrawGraphLines(PixelSpan picture, GraphKind kind);

// A graph's picture and the point where its next segment starts.
struct GraphTrace {
    Pixels picture;
    Point current = GraphStart;
    Argb colour = GraphLineColour;
};

// Draws from the current point to the given point, which becomes current.
void LineTo(GraphTrace& graph, Point to);
