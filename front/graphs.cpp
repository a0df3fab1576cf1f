#include "front/graphs.h"

#include "front/lines.h"

#include "core/catalogue.h"

GraphLayout LayoutOf(GraphKind kind)
{
    // TRANSLATORS: the graphs' x axis, drawn at 11 pixels between "0" at the
    // left and "400" at 380 pixels, with about 150 pixels of room.
    const std::string_view games = Tr("Games");
    if (kind == GraphKind::Winners)
        return {{{405, 1, "50%"}, {405, 30, "22%"}, {405, 80, " 0%"}, {0, 80, "0"}, {200, 80, games}, {380, 80, "400"}}, 38};
    return {{{405, 1, "100%"}, {405, 30, "50%"}, {405, 60, "10%"}, {405, 80, " 0%"}, {0, 80, "0"}, {200, 80, games}, {380, 80, "400"}}, 72};
}

void DrawGraphLines(PixelSpan picture, GraphKind kind)
{
    const int reference = LayoutOf(kind).referenceY;
    DrawLine(picture, {0, reference}, {405, reference}, GraphReferenceColour);
    DrawLine(picture, {0, GraphZeroY}, {401, GraphZeroY}, GraphAxisColour);
    DrawLine(picture, {401, GraphZeroY}, {401, 0}, GraphAxisColour);
}

void LineTo(GraphTrace& graph, Point to)
{
    DrawLine(Span(graph.picture), graph.current, to, graph.colour);
    graph.current = to;
}
