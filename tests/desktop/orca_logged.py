"""Orca with its default settings, writing everything it does, each utterance
as a line SPEECH OUTPUT: '...', to a debug log:

    orca_logged.py LOG PREFS_DIR [SETTING=JSON...]

with any settings given set as a user would set them in Orca's preferences.

It is started as /usr/bin/orca starts it, except that it looks for no other
Orca: that launcher refuses to start while another Orca of the same user runs,
even one on another session's desktop, and with --replace kills it."""

import json
import sys

from orca import debug

debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
# Line by line, so that a reader of the log sees each utterance at once.
debug.debugFile = open(sys.argv[1], "w", buffering=1)

from orca import orca  # noqa: E402  (after the log is set up, as Orca expects)

manager = orca.getSettingsManager()
custom = {name: json.loads(value) for name, value in (arg.split("=", 1) for arg in sys.argv[3:])}
manager.activate(sys.argv[2], custom)
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
