# SPDX-License-Identifier: GPL-3.0-or-later
# Copies a .ts file, as lconvert writes it, keeping of its contexts only those
# named in `contexts` (separated by commas).
BEGIN {
    n = split(contexts, names, ",")
    for (i = 1; i <= n; ++i) {
        wanted[names[i]] = 1
    }
}
/^<context>/ {
    block = $0 ORS
    name = ""
    inside = 1
    next
}
inside {
    block = block $0 ORS
    if (name == "" && match($0, /<name>[^<]*<\/name>/)) {
        name = substr($0, RSTART + 6, RLENGTH - 13)
    }
    if ($0 ~ /^<\/context>/) {
        if (name in wanted) {
            printf "%s", block
        }
        inside = 0
    }
    next
}
{
    print
}
