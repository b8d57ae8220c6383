# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# shellcheck disable=SC2034 # HEARD and SAID are the sourcing test's
# A screen reader that a test can listen to, for screenreader_test.sh and
# tests/web/orca_test.sh: a speech server of the test's own and Orca, whose
# utterances go to $SPEECH, one a line. Source it after lib.sh and
# accessibility_bus.sh, once the accessibility bus runs.
SPEECH="$E2E_TMP/speech"   # what Orca says, from its speech log
SPOKEN="$E2E_TMP/spoken"   # what the speech server is given to say
HEARD=0 # lines of $SPEECH the player has heard
SAID="" # the last utterance sr_hear found

# A speech-dispatcher of the test's own, whose one output module writes the
# text to $SPOKEN and sounds nothing, on ALSA's null device; without a speech
# server that answers, Orca says nothing at all.
sr_start_speech_server() {
    local conf="$E2E_TMP/speechd" language
    mkdir -p "$conf/modules"
    cat >"$conf/speechd.conf" <<CONF
LogLevel 3
LogDir "$conf"
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "silent" "sd_generic" "silent.conf"
DefaultModule silent
CONF
    cat >"$conf/modules/silent.conf" <<CONF
GenericExecuteSynth "echo \\'\$DATA\\' >>$SPOKEN"
CONF
    # A voice for every language the program has: the module only writes the
    # text down, so it speaks them all.
    for language in ${E2E_WINDOWS[languages]}; do
        printf 'GenericLanguage "%s" "%s" "utf-8"\nAddVoice "%s" "male1" "silent"\n' \
            "$language" "$language" "$language"
    done >>"$conf/modules/silent.conf"
    export SPEECHD_ADDRESS="unix_socket:$E2E_TMP/speechd.sock"
    speech-dispatcher --run-single --timeout 0 --config-dir "$conf" --communication-method unix_socket \
        --socket-path "$E2E_TMP/speechd.sock" >"$conf/server.log" 2>&1 &
    E2E_PIDS+=($!)
    e2e_wait_for 10 test -S "$E2E_TMP/speechd.sock" || e2e_fail "speech-dispatcher did not start"
}

# Orca with preferences of its own, writing what it says to $SPEECH; it has
# started when it says it is on.
sr_start_orca() {
    mkdir -p "$E2E_TMP/orca"
    : >"$SPEECH"
    XDG_DATA_HOME="$E2E_TMP/orca" XDG_CONFIG_HOME="$E2E_TMP/orca" XDG_CACHE_HOME="$E2E_TMP/orca" \
        "$E2E_PYTHON" "$(dirname "${BASH_SOURCE[0]}")/screenreader_orca.py" "$E2E_TMP/orca" "$SPEECH" \
        >"$E2E_TMP/orca.log" 2>&1 &
    E2E_PIDS+=($!)
    e2e_wait_for 30 test -s "$SPEECH" || e2e_fail "Orca said nothing"
    HEARD=$(wc -l <"$SPEECH")
}

