# The program as assistive technology sees it on a real desktop: a session
# bus, the accessibility bus and its registry, as a desktop session starts
# them, and a screen-reader-like client (accessibility_probe.py, on Debian's
# python3-pyatspi) that reads the windows and plays both games through AT-SPI.
source "$(dirname "$0")/lib.sh"

python=/usr/bin/python3 # Debian's, where python3-pyatspi installs
"$python" -c 'import pyatspi' 2>/dev/null || e2e_fail "python3-pyatspi is not installed"
launcher=/usr/libexec/at-spi-bus-launcher
registryd=/usr/libexec/at-spi2-registryd
[ -x "$launcher" ] && [ -x "$registryd" ] || e2e_fail "at-spi2-core is not installed"

e2e_start_x

# A private session bus that starts nothing by itself: every daemon the test
# needs is started here, by process id, and stopped by the cleanup.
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
# Settings from memory, so that nothing asks for dconf.
export GSETTINGS_BACKEND=memory
unset AT_SPI_BUS_ADDRESS

# The accessibility bus (the launcher runs its own dbus-daemon and stops it
# when stopped) and the registry on it.
"$launcher" --launch-immediately >"$E2E_TMP/launcher.log" 2>&1 &
E2E_PIDS+=($!)
a11y_address() {
    dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress
}
e2e_wait_for 10 a11y_address || e2e_fail "the accessibility bus did not start"
A11Y_ADDRESS=$(a11y_address | tr -d ' ')
"$registryd" >"$E2E_TMP/registryd.log" 2>&1 &
E2E_PIDS+=($!)
e2e_wait_for 10 sh -c "dbus-send --bus='$A11Y_ADDRESS' --print-reply --dest=org.freedesktop.DBus \
    / org.freedesktop.DBus.NameHasOwner string:org.a11y.atspi.Registry | grep -q true" ||
    e2e_fail "the accessibility registry did not start"

# Qt speaks AT-SPI only when asked; a screen reader would ask through the
# bus, this test through the environment.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 e2e_start_app "$PYRLAX"

"$python" "$(dirname "$0")/accessibility_probe.py" || e2e_fail "the accessibility probe failed"
# The probe ends with the menu's "Выход".
e2e_wait_exit 10 || e2e_fail "the program did not end after Выход"
[ "$EXIT_STATUS" = 0 ] || e2e_fail "exit status $EXIT_STATUS"
echo "accessibility e2e passed"
