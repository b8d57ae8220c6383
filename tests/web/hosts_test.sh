#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The host settings that docs/web.md gives, for real: the page's folder
# served by Debian's nginx with the doc's nginx lines, and by Debian's
# Apache with its modules' own settings and the doc's .htaccess, each on a
# free port of 127.0.0.1. For a browser that accepts brotli, a first visit
# (the page, the loader, the program, its icon) comes with the right types,
# the .br copies byte for byte with Content-Encoding br, and 4 MiB at most;
# for one that takes only gzip, or nothing, each file decodes to the file
# itself. A server that is not installed is skipped (77 when both are).
#   bash tests/web/hosts_test.sh BUILD-WEB-FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
folder=$(cd "${1:?usage: $0 BUILD-WEB-FOLDER}" && pwd)
doc=$here/../../docs/web.md
tmp=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 143' TERM INT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The lines of the doc's code block of LANGUAGE, with the doc's folder
# /srv/pyrlax standing for SITE.
doc_block() {
    sed -n "/^ *\`\`\`$1\$/,/^ *\`\`\`\$/p" "$doc" | sed '1d;$d' | sed "s|/srv/pyrlax|$2|g"
}
free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
# Waits up to 10 s for the server on PORT to answer.
wait_up() {
    local _
    for _ in $(seq 100); do
        curl -s -o /dev/null "http://127.0.0.1:$1/" && return 0
        sleep 0.1
    done
    return 1
}

# A copy of the site that the servers' workers may read.
site=$tmp/site
cp -r "$folder" "$site"
chmod -R a+rX "$tmp"

# The files of a first visit, each as PATH FILE TYPE: the request's path, the
# file it serves and a pattern of the start of its Content-Type.
visit=("/ index.html text/html" "/qtloader.js qtloader.js (text|application)/javascript"
       "/pyrlax.js pyrlax.js (text|application)/javascript" "/pyrlax.wasm pyrlax.wasm application/wasm"
       "/pyrlax.ico pyrlax.ico image/")

# Checks the server on PORT, named NAME.
check_server() {
    local name=$1 port=$2 accept request file type headers body encoding got bytes=0
    for accept in "gzip, deflate, br" "gzip" ""; do
        for request in "${visit[@]}"; do
            read -r path file type <<<"$request"
            headers=$tmp/headers body=$tmp/body
            if ! curl -s -f -H "Accept-Encoding: $accept" -D "$headers" -o "$body" \
                "http://127.0.0.1:$port$path"; then
                fail "$name: $path with Accept-Encoding \"$accept\" failed"
                continue
            fi
            encoding=$(tr -d '\r' <"$headers" | sed -n 's/^[Cc]ontent-[Ee]ncoding: *//p')
            got=$(tr -d '\r' <"$headers" | sed -n 's/^[Cc]ontent-[Tt]ype: *//p')
            [[ $got =~ ^$type ]] || fail "$name: $path came as \"$got\", not $type"
            case $encoding in
            br) brotli -d -c "$body" >"$body.decoded" 2>/dev/null || true ;;
            gzip) gzip -d -c "$body" >"$body.decoded" 2>/dev/null || true ;;
            "") cp "$body" "$body.decoded" ;;
            *) fail "$name: $path came with Content-Encoding $encoding" ;;
            esac
            cmp -s "$body.decoded" "$site/$file" ||
                fail "$name: $path with Accept-Encoding \"$accept\" does not decode to $file"
            [[ $accept == *gzip* || -z $encoding ]] ||
                fail "$name: $path came as $encoding to a browser that accepts \"$accept\""
            if [[ $accept == *br* ]]; then
                bytes=$((bytes + $(stat -c %s "$body")))
                if [ -e "$site/$file.br" ]; then
                    if [ "$encoding" != br ] || ! cmp -s "$body" "$site/$file.br"; then
                        fail "$name: $path came as \"$encoding\", not as $file.br"
                    fi
                fi
            fi
        done
    done
    if [ "$bytes" -gt $((4 * 1048576)) ]; then
        fail "$name: a first visit takes $bytes bytes, more than 4 MiB"
    fi
    echo "$name: a first visit takes $bytes bytes"
}

# Checks the server NAME on PORT once it answers; if it never does, fails
# with what it wrote in the LOG files.
check_when_up() {
    local name=$1 port=$2
    shift 2
    if wait_up "$port"; then
        check_server "$name" "$port"
    else
        fail "$name did not answer: $(cat "$@" 2>/dev/null)"
    fi
}

tried=0
if command -v nginx >/dev/null && [ -e /usr/lib/nginx/modules/ngx_http_brotli_static_module.so ]; then
    tried=$((tried + 1))
    port=$(free_port)
    mkdir -p "$tmp/nginx"
    cat >"$tmp/nginx/nginx.conf" <<EOF
daemon off;
pid $tmp/nginx/nginx.pid;
error_log $tmp/nginx/error.log;
include /etc/nginx/modules-enabled/*.conf;
events {}
http {
    include /etc/nginx/mime.types;
    default_type application/octet-stream;
    access_log off;
    client_body_temp_path $tmp/nginx/body;
    proxy_temp_path $tmp/nginx/proxy;
    fastcgi_temp_path $tmp/nginx/fastcgi;
    uwsgi_temp_path $tmp/nginx/uwsgi;
    scgi_temp_path $tmp/nginx/scgi;
    server {
        listen 127.0.0.1:$port;
$(doc_block nginx "$site")
    }
}
EOF
    nginx -p /usr/share/nginx -c "$tmp/nginx/nginx.conf" -e "$tmp/nginx/error.log" 2>"$tmp/nginx/stderr" &
    pids+=($!)
    check_when_up nginx "$port" "$tmp/nginx/stderr" "$tmp/nginx/error.log"
else
    echo "skipped: nginx with Debian's libnginx-mod-http-brotli-static is not installed"
fi

if command -v apache2 >/dev/null; then
    tried=$((tried + 1))
    port=$(free_port)
    mkdir -p "$tmp/apache"
    doc_block apache "$site" >"$site/.htaccess"
    # Debian's modules with their own settings (the types, the languages,
    # the compression of what goes out), as a Debian host has them enabled.
    {
        for module in mpm_event authz_core mime dir filter deflate rewrite headers; do
            for part in load conf; do
                if [ -e "/etc/apache2/mods-available/$module.$part" ]; then
                    echo "Include /etc/apache2/mods-available/$module.$part"
                fi
            done
        done
        cat <<EOF
ServerName 127.0.0.1
Listen 127.0.0.1:$port
PidFile $tmp/apache/apache.pid
DefaultRuntimeDir $tmp/apache
ErrorLog $tmp/apache/error.log
TypesConfig /etc/mime.types
DocumentRoot $site
<Directory $site>
    AllowOverride All
    Require all granted
</Directory>
EOF
        # Run as root, the server's children take Debian's own user.
        [ "$(id -u)" != 0 ] || printf 'User www-data\nGroup www-data\n'
    } >"$tmp/apache/apache.conf"
    APACHE_RUN_DIR=$tmp/apache APACHE_LOCK_DIR=$tmp/apache \
        apache2 -DFOREGROUND -f "$tmp/apache/apache.conf" 2>"$tmp/apache/stderr" &
    pids+=($!)
    check_when_up Apache "$port" "$tmp/apache/stderr" "$tmp/apache/error.log"
else
    echo "skipped: Debian's apache2 is not installed"
fi

if [ "$tried" = 0 ]; then
    echo "skipped: neither nginx nor Apache is installed"
    exit 77
fi
[ "$failures" = 0 ] || { echo "$failures failures" >&2; exit 1; }
echo "hosts test passed"
