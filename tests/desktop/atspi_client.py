"""What the desktop checks share: the program started on the session's
display, and a client of the accessibility bus that finds its parts."""

import os
import subprocess
import sys
import time

import pyatspi


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def wait_for(predicate, what, timeout=30.0):
    """Polls until predicate returns something true, which it returns."""
    end = time.monotonic() + timeout
    while True:
        try:
            value = predicate()
        except Exception:  # the bus may answer for a node that just went away
            value = None
        if value:
            return value
        if time.monotonic() > end:
            fail(f"timed out waiting for {what}")
        time.sleep(0.1)


def start_program(*args):
    """The program named by STUBWELL_PROGRAM, its output kept in the session's
    scratch folder."""
    log = open(os.path.join(os.environ["STUBWELL_DESKTOP_TMP"], "program.log"), "w")
    return subprocess.Popen([os.environ["STUBWELL_PROGRAM"], *args], stdout=log, stderr=subprocess.STDOUT)


def nodes(root):
    """Every node under root, root first, depth first."""
    stack = [root]
    while stack:
        node = stack.pop()
        if node is None:
            continue
        yield node
        stack.extend(reversed([node.getChildAtIndex(i) for i in range(node.childCount)]))


def application(process, timeout=30.0):
    """The program's application node on the bus, once its window is there."""
    def find():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == process.pid and app.childCount > 0:
                return app
        return None
    return wait_for(find, "the program on the accessibility bus", timeout)


def find(root, role=None, name=None):
    for node in nodes(root):
        if (role is None or node.getRole() == role) and (name is None or node.name == name):
            return node
    return None


def state(node, which):
    return node.getState().contains(which)


def no_key_repeat():
    """Turns the X server's key repeat off: on a busy machine xdotool can take
    longer between the press and the release of a key than the repeat delay,
    and the key then comes twice."""
    import ctypes
    xlib = ctypes.cdll.LoadLibrary("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XAutoRepeatOff.argtypes = xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = xlib.XOpenDisplay(None)
    if not display:
        fail("cannot open the display")
    xlib.XAutoRepeatOff(display)
    xlib.XCloseDisplay(display)
