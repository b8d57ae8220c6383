# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop's accessibility plumbing for the end-to-end tests: a session bus,
# the accessibility bus and its registry, as a desktop session starts them, and
# Debian's python3-pyatspi for the screen-reader-like client
# (accessibility_probe.py). Source it after lib.sh, then call
# e2e_start_accessibility_bus; every daemon is stopped by the cleanup.

E2E_PYTHON=/usr/bin/python3 # Debian's, where python3-pyatspi installs
e2e_need dbus-daemon dbus-send

# A private session bus that starts nothing by itself: every daemon a test
# needs is started on it by process id, and stopped by the cleanup. Exports
# DBUS_SESSION_BUS_ADDRESS.
e2e_start_session_bus() {
    cat >"$E2E_TMP/session.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$E2E_TMP/session-bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
    dbus-daemon --config-file="$E2E_TMP/session.conf" --nofork --print-address=1 \
        >"$E2E_TMP/session-address" 2>"$E2E_TMP/session-bus.log" &
    E2E_PIDS+=($!)
    e2e_wait_for 10 test -s "$E2E_TMP/session-address" || e2e_fail "the session bus did not start"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$E2E_TMP/session-address")
    export DBUS_SESSION_BUS_ADDRESS
}

e2e_start_accessibility_bus() {
    local launcher=/usr/libexec/at-spi-bus-launcher registryd=/usr/libexec/at-spi2-registryd
    "$E2E_PYTHON" -c 'import pyatspi' 2>/dev/null || e2e_skip "python3-pyatspi is not installed"
    if [ ! -x "$launcher" ] || [ ! -x "$registryd" ]; then
        e2e_skip "at-spi2-core is not installed"
    fi

    e2e_start_session_bus
    # Settings from memory, so that nothing asks for dconf.
    export GSETTINGS_BACKEND=memory
    unset AT_SPI_BUS_ADDRESS

    # The accessibility bus (the launcher runs its own dbus-daemon and stops it
    # when stopped) and the registry on it.
    "$launcher" --launch-immediately >"$E2E_TMP/launcher.log" 2>&1 &
    E2E_PIDS+=($!)
    e2e_wait_for 10 e2e_accessibility_address || e2e_fail "the accessibility bus did not start"
    local address
    address=$(e2e_accessibility_address | tr -d ' ')
    "$registryd" >"$E2E_TMP/registryd.log" 2>&1 &
    E2E_PIDS+=($!)
    e2e_wait_for 10 sh -c "dbus-send --bus='$address' --print-reply --dest=org.freedesktop.DBus \
        / org.freedesktop.DBus.NameHasOwner string:org.a11y.atspi.Registry | grep -q true" ||
        e2e_fail "the accessibility registry did not start"
}

e2e_accessibility_address() {
    dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress
}

# Starts accessibility_probe.py with ARGS in the background (PROBE_PID) and
# waits until its event listeners are registered: the program, started after,
# finds them registered from its first event on.
e2e_start_accessibility_probe() {
    local ready="$E2E_TMP/probe-listening"
    rm -f "$ready"
    ACCESSIBILITY_PROBE_READY="$ready" \
        "$E2E_PYTHON" "$(dirname "${BASH_SOURCE[0]}")/accessibility_probe.py" "$@" &
    PROBE_PID=$!
    E2E_PIDS+=("$PROBE_PID")
    e2e_wait_for 20 test -e "$ready" || e2e_fail "the accessibility probe did not start listening"
}
