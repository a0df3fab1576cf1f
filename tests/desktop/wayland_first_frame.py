"""On a Wayland compositor with no X server the program starts and paints its
first frame with the 787 x 570 client area of its layout. The frame is read
from the program's side of the protocol (WAYLAND_DEBUG): the first buffer
attached to the window's surface and committed."""

import os

from atspi_client import fail, start_program, wait_for
from wayland_log import committed_frames

CLIENT = (787, 570)
# The frame Qt draws itself where the compositor draws none (weston has no
# server-side decorations): 3 px at the sides and bottom, a 30 px title bar.
QT_FRAME = (3 + 3, 30 + 3)

def run(label, frame, environment):
    os.environ.update(environment)
    os.environ["WAYLAND_DEBUG"] = "client"
    program = start_program()
    log_path = os.path.join(os.environ["STUBWELL_DESKTOP_TMP"], "program.log")
    try:
        def painted():
            if program.poll() is not None:
                with open(log_path, errors="replace") as f:
                    fail(f"{label}: the program ended with status {program.returncode}:\n{f.read()[-2000:]}")
            with open(log_path, errors="replace") as f:
                frames = committed_frames(f.read())
            return frames[0] if frames else None
        size = wait_for(painted, f"{label}: the first frame")
        want = (CLIENT[0] + frame[0], CLIENT[1] + frame[1])
        if size != want:
            fail(f"{label}: the first frame is {size[0]} x {size[1]}, not {want[0]} x {want[1]}")
        print(f"{label}: first frame {size[0]} x {size[1]}")
    finally:
        program.kill()
        program.wait()


if os.environ.get("DISPLAY"):
    fail("an X display is set: the program could fall back to it")
run("framed by the program", QT_FRAME, {})
run("framed by the compositor", (0, 0), {"QT_WAYLAND_DISABLE_WINDOWDECORATION": "1"})
