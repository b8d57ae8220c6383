#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Cuts a TrueType face down to the letters a web page's windows can show and
# gives the result a family name of its own: a modified face must not carry
# the original's reserved name, in its name records nor in its file name.
#   cut-face.py SOURCE.ttf OUTPUT.ttf FAMILY UNICODES
# UNICODES as fontTools takes them: U+0020-007E,U+00A0-00FF,...
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def main(source, output, family, unicodes):
    face = TTFont(source)
    options = subset.Options()
    # The copyright notice and the names; the records that name the original
    # face's licence by its reserved name go.
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6]
    # FontForge's time stamp, which fontTools cannot cut down.
    options.drop_tables.append("FFTM")
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=subset.parse_unicodes(unicodes))
    subsetter.subset(face)

    names = face["name"]
    style = names.getDebugName(2) or "Regular"
    full = family if style == "Regular" else f"{family} {style}"
    postscript = f"{family}-{style}".replace(" ", "")
    version = (names.getDebugName(5) or "").removeprefix("Version ").strip()
    renamed = {1: family, 3: f"{postscript} {version}".strip(), 4: full, 6: postscript}
    for record in names.names:
        if record.nameID in renamed:
            record.string = renamed[record.nameID]
    face.save(output)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(f"usage: {sys.argv[0]} SOURCE.ttf OUTPUT.ttf FAMILY UNICODES")
    main(*sys.argv[1:])
