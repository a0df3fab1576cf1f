"""The program's side of the Wayland protocol as WAYLAND_DEBUG=client logs
it: what it attached to its window's surface and committed."""

import re

REQUEST = re.compile(r"-> (\w+@\d+)\.(\w+)\((.*)\)$")


def committed_frames(log):
    """The sizes of the buffers committed on the window's surface, in order."""
    window = None
    buffers = {}
    attached = None
    frames = []
    for line in log.splitlines():
        m = REQUEST.search(line)
        if not m:
            continue
        target, request, args = m.groups()
        args = [a.strip() for a in args.split(",")]
        if request == "get_xdg_surface":
            window = args[1]
        elif request == "create_buffer":
            # new id wl_buffer@N, offset, width, height, stride, format
            buffers[args[0].split()[-1]] = (int(args[2]), int(args[3]))
        elif target == window and request == "attach":
            attached = None if args[0] == "nil" else buffers.get(args[0])
        elif target == window and request == "commit" and attached:
            frames.append(attached)
    return frames
