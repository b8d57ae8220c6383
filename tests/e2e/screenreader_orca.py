# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs Orca, the desktop's screen reader, for screenreader_test.sh.

Usage: screenreader_orca.py PREFERENCES_FOLDER SPEECH_LOG
Orca starts through its Python module, not /usr/bin/orca, which refuses to
start while any Orca of the same user runs anywhere on the machine. Each
utterance Orca sends to its speech server is written to SPEECH_LOG as one
line, at once and in order, from Orca's own "speech" logger.
"""

import logging
import sys

from orca import orca

preferences, log = sys.argv[1:3]
sys.argv[1:] = []

speech = logging.FileHandler(log, encoding="utf-8")
speech.setFormatter(logging.Formatter("%(message)s"))
logging.getLogger("speech").addHandler(speech)

orca.getSettingsManager().activate(preferences, {})
sys.exit(orca.main())
