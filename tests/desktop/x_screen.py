"""The X screen as the desktop checks read it: its size, a window's place and
frame, and its pixels."""

import ctypes
import re
import subprocess

from atspi_client import fail


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def screen_size():
    root = run("xwininfo", "-root")
    return int(re.search(r"Width: (\d+)", root).group(1)), int(re.search(r"Height: (\d+)", root).group(1))


def client_rect(window):
    """The window's client rectangle on the screen: left, top, width, height."""
    info = run("xwininfo", "-id", window)
    return tuple(int(re.search(pattern, info).group(1)) for pattern in (
        r"Absolute upper-left X:\s+(-?\d+)", r"Absolute upper-left Y:\s+(-?\d+)",
        r"Width: (\d+)", r"Height: (\d+)"))


def client_and_frame(window):
    """The client rectangle on the screen and the frame around it (left,
    right, top, bottom), or None while the window manager has not framed it."""
    client = client_rect(window)
    extents = re.search(r"= (\d+), (\d+), (\d+), (\d+)", run("xprop", "-id", window, "_NET_FRAME_EXTENTS"))
    if not extents:
        return None
    return client, tuple(int(e) for e in extents.groups())


def window_states(window):
    """The window manager's states of the window (_NET_WM_STATE_...), without
    the prefix."""
    return set(re.findall(r"_NET_WM_STATE_(\w+)", run("xprop", "-id", window, "_NET_WM_STATE")))


class _XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, as far as they are read here.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_char)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


_xlib = None


def _display():
    global _xlib
    if _xlib is None:
        xlib = ctypes.cdll.LoadLibrary("libX11.so.6")
        xlib.XOpenDisplay.restype = ctypes.c_void_p
        xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        xlib.XDefaultRootWindow.restype = ctypes.c_ulong
        xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                   ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        xlib.XGetImage.restype = ctypes.POINTER(_XImage)
        xlib.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
        display = xlib.XOpenDisplay(None)
        if not display:
            fail("cannot open the display")
        _xlib = (xlib, display)
    return _xlib


class Picture:
    """Pixels of the screen or a picture: width, height and RGB bytes, top
    row first."""

    def __init__(self, width, height, rgb):
        if len(rgb) != 3 * width * height:
            fail(f"{len(rgb)} bytes for a picture of {width} x {height}")
        self.width, self.height, self.rgb = width, height, bytes(rgb)

    def __eq__(self, other):
        return (self.width, self.height, self.rgb) == (other.width, other.height, other.rgb)

    def crop(self, left, top, width, height):
        if left < 0 or top < 0 or left + width > self.width or top + height > self.height:
            fail(f"{width} x {height} at {left}, {top} is not within a picture of {self.width} x {self.height}")
        row = 3 * self.width
        return Picture(width, height, b"".join(
            self.rgb[y * row + 3 * left: y * row + 3 * (left + width)] for y in range(top, top + height)))

    def changed(self, other):
        """The smallest rectangle (left, top, width, height) holding every
        pixel that differs from the other picture of the same size, or None."""
        if (self.width, self.height) != (other.width, other.height):
            fail(f"pictures of {self.width} x {self.height} and {other.width} x {other.height} compared")
        row = 3 * self.width
        rows = [y for y in range(self.height) if self.rgb[y * row:(y + 1) * row] != other.rgb[y * row:(y + 1) * row]]
        if not rows:
            return None
        def differs(x, y):
            at = y * row + 3 * x
            return self.rgb[at:at + 3] != other.rgb[at:at + 3]
        columns = [x for x in range(self.width) if any(differs(x, y) for y in rows)]
        return columns[0], rows[0], columns[-1] + 1 - columns[0], rows[-1] + 1 - rows[0]

    def save(self, path):
        subprocess.run(["convert", "-size", f"{self.width}x{self.height}", "-depth", "8", "rgb:-", path],
                       input=self.rgb, check=True)


def grab(left, top, width, height):
    """The screen's pixels in the rectangle, as the X server holds them."""
    xlib, display = _display()
    all_planes, z_pixmap = ~0 & 0xffffffffffffffff, 2
    image = xlib.XGetImage(display, xlib.XDefaultRootWindow(display), left, top, width, height, all_planes, z_pixmap)
    if not image:
        fail(f"cannot read the screen's {width} x {height} at {left}, {top}")
    try:
        im = image.contents
        if im.bits_per_pixel != 32 or im.byte_order != 0:
            fail(f"a screen of {im.bits_per_pixel} bits per pixel, byte order {im.byte_order}")
        raw = ctypes.string_at(im.data, im.bytes_per_line * height)
    finally:
        xlib.XDestroyImage(image)
    stride = 4 * width
    if im.bytes_per_line != stride:
        raw = b"".join(raw[y * im.bytes_per_line: y * im.bytes_per_line + stride] for y in range(height))
    # Each pixel is B, G, R and a byte left over.
    rgb = bytearray(3 * width * height)
    rgb[0::3], rgb[1::3], rgb[2::3] = raw[2::4], raw[1::4], raw[0::4]
    return Picture(width, height, rgb)
