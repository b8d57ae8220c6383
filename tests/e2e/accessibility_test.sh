# SPDX-License-Identifier: GPL-3.0-or-later
# The program as assistive technology sees it on a real desktop: a session
# bus, the accessibility bus and its registry, as a desktop session starts
# them, and a screen-reader-like client (accessibility_probe.py, on Debian's
# python3-pyatspi) that reads the windows and plays both games through AT-SPI.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/accessibility_bus.sh"

e2e_start_x
e2e_start_accessibility_bus

e2e_start_accessibility_probe
# Qt speaks AT-SPI only when asked; a screen reader would ask through the
# bus, this test through the environment.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 e2e_start_app "$PYRLAX"
wait "$PROBE_PID" || e2e_fail "the accessibility probe failed"
# The probe ends with the menu's "Выход".
e2e_wait_exit 10 || e2e_fail "the program did not end after Выход"
[ "$EXIT_STATUS" = 0 ] || e2e_fail "exit status $EXIT_STATUS"
echo "accessibility e2e passed"
