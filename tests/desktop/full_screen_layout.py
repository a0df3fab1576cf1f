"""The layout's areas and where full screen puts them: scaled by
s = max(1, min(W / 787, H / 570)) for a screen of W x H, each edge rounded
on its own, halves up, and centred in whole pixels."""

import math

import pyatspi

LAYOUT = (787, 570)
BOARD = (0, 0, 320, 320)
# The painted areas as the screen reader names them.
PAINTED = {
    "Ticket board": BOARD,
    "Percent of Winning Tickets in the Box": (5, 350, 450, 95),
    "Profit Percentage": (5, 475, 450, 95),
}
# Each picture is as large as its picture.
PICTURES = {"Probability/Payout Schedule": (320, 0, 189, 320), "Quarnby logo": (464, 437, 323, 114)}
TRACK_BAR = (525, 24, 254, 45)
BUTTONS = {"Buy": (527, 72, 129, 49), "Reset": (656, 72, 129, 49), "Bye!": (704, 544, 75, 25)}


class Fit:
    """The scale and the layout's corner on a screen of W x H."""

    def __init__(self, width, height):
        self.scale = max(1.0, min(width / LAYOUT[0], height / LAYOUT[1]))
        self.left = max(0, math.floor((width - LAYOUT[0] * self.scale) / 2))
        self.top = max(0, math.floor((height - LAYOUT[1] * self.scale) / 2))

    def edge(self, coordinate):
        """A layout coordinate scaled, halves rounded up."""
        return math.floor(coordinate * self.scale + 0.5)

    def rect(self, area):
        """A layout rectangle on the screen: each edge scaled on its own."""
        x, y, w, h = area
        return (self.left + self.edge(x), self.top + self.edge(y),
                self.edge(x + w) - self.edge(x), self.edge(y + h) - self.edge(y))


def extents(node, coordinates=pyatspi.DESKTOP_COORDS):
    return tuple(node.queryComponent().getExtents(coordinates))
