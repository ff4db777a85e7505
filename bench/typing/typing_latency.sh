#!/usr/bin/env bash
# Key press to the first changed pixel in the editor window, measured from outside the process
# on a private Xvfb with openbox: the plain QTextEdit and QPlainTextEdit demos first, then our
# editor window, each on the same 1,000,000-character chapter (paragraphs of about 300
# characters), one line "p50 p95 p99 max" (ms) each; the text field alone in a window of its
# own comes before the editor window. Needs the release build
# (build/release/bench/editor_typing_window) and the shared typometer tool.
#
#     bench/typing/typing_latency.sh [SAMPLES]
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
tool="${TYPOMETER_DIR:-$top/../shared/tools/typometer}"
samples="${1:-300}"
for p in libx11-dev libxtst-dev libxext-dev xvfb openbox xdotool python3; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=" $p"
done
if [ -n "${missing:-}" ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends $missing
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 "$tool/gen-doc.py" "$work" >/dev/null
c++ -O2 -fPIC -o "$work/qtdemo" "$tool/qtdemo.cpp" $(pkg-config --cflags --libs Qt6Widgets)
export TYPOMETER_CACHE="$work"
run() {
    local name="$1" command="$2"
    printf '%-24s ' "$name"
    env -u DISPLAY bash "$tool/measure.sh" -n "$samples" "$command" "$work/doc-1m.txt" 2>"$work/$name.log" \
        || { echo "failed"; cat "$work/$name.log" >&2; return 0; }
    sed 's/^/    /' "$work/$name.log" >&2
}
run qtextedit "$work/qtdemo textedit"
run qplaintextedit "$work/qtdemo plaintextedit"
run text_field "env QV_TYPING_FIELD=1 $top/build/release/bench/editor_typing_window"
run editor_window "$top/build/release/bench/editor_typing_window"
