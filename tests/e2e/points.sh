# SPDX-License-Identifier: GPL-3.0-or-later
# Where the end-to-end tests and scripts/screenshots.sh click and look on the
# program's windows, by name: client pixels at scale 1. Buttons and links by
# their centres. The buttons that open and close the windows (menu.about,
# about.close) are the table of the windows' (lib.sh's e2e_point). lib.sh
# sources this; e2e_click and e2e_point take the names.
# shellcheck disable=SC2034 # for the scripts that source it
declare -gA E2E_POINTS=(
    # The menu's picture: the red background beside it, its black top-left
    # corner and the engine's red body.
    [menu.background]="3 100"
    [menu.picture_corner]="139 11"
    [menu.engine]="216 143"

    # Game 0: the time box, "Старт", and inside the lamp below the loss
    # message.
    [game0.time]="30 119"
    [game0.start]="204 24"
    [game0.lamp]="124 90"

    # Game 1: the time box, "Старт".
    [game1.time]="40 51"
    [game1.start]="61 196"

    # The about window's two links (site, mail); the useful-information
    # window's mail link.
    [about.site]="93 174"
    [about.mail]="237 174"
    [info.mail]="196 119"
)

# Game 1's four fire slots: their left edges, and the top of their pictures
# (the fire 44 x 59, the water 40 x 54).
E2E_GAME1_SLOTS=(24 68 112 156)
E2E_GAME1_PICTURE_TOP=96
