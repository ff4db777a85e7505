#!/usr/bin/env bash
# Process start to the main window painted, beside a bare Qt Widgets window of the same size in
# the same minutes: on an empty library and on one of 500 books, the programs started in turn
# (application, bare window, bare window with a line of text, application, ...) on the same
# processors, each application start on a fresh copy of its library. The bare window paints no
# text; the one with --text draws a line of Chinese in the default font, so the font set-up
# that the application's first frame pays is in that baseline too. Prints every start's line
# from first_frame (time to the first frame, libraries mapped, resident size, processor time),
# then per library the medians and the medians of the pairwise ratios against each baseline,
# and the load average before and after.
#
# usage: bench/start_up/start_up.sh [build folder] [runs]      (default build/release, 10)
#   CPUS=4,5      processors both programs are pinned to (taskset); default: not pinned
#   SETTLE=0      ms to wait after the first frame before reading the libraries and the memory
#   APP=path      the application to measure (default <build>/src/quorvel)
# Needs Xvfb, openbox and xdotool; build first: cmake --build --preset release --target quorvel
# first_frame bare_window seed_library.
set -euo pipefail

build="$(cd "${1:-build/release}" && pwd)"
runs="${2:-10}"
app="${APP:-$build/src/quorvel}"
bench="$build/bench"
work="$(mktemp -d)"
# shellcheck source=../x_session.sh
source "$(dirname "$0")/../x_session.sh"

# start <library template> <program> [argument ...]: one start in a home of its own, the
# library fresh.
start() {
    local home="$work/home"
    rm -rf "$home"
    cp -a "$1" "$home"
    HOME="$home" XDG_DATA_HOME="$home/share" XDG_CONFIG_HOME="$home/config" \
        XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" TMPDIR="$home/tmp" \
        QT_QPA_PLATFORM=xcb QV_REPORT_UI_EVENTS=1 \
        "${pin[@]}" "$bench/first_frame" --settle "${SETTLE:-0}" -- "${@:2}"
}

# prime <library template>: one whole session on the library, closed through the window's close
# button, so that every measured start finds it as a writer's second start does (the first
# start's one-time work done, the files closed cleanly).
prime() {
    local log="$work/prime.txt" pid x y line=""
    HOME="$1" XDG_DATA_HOME="$1/share" XDG_CONFIG_HOME="$1/config" XDG_CACHE_HOME="$1/cache" \
        XDG_RUNTIME_DIR="$1/runtime" TMPDIR="$1/tmp" QT_QPA_PLATFORM=xcb QV_REPORT_UI_EVENTS=1 \
        "$app" 2>"$log" >/dev/null &
    pid=$!
    for _ in $(seq 600); do
        line="$(grep -m1 '^qv-ui: close button at ' "$log" || true)"
        [ -n "$line" ] && break
        sleep 0.05
    done
    [ -n "$line" ] || { echo "the application did not come up" >&2; kill "$pid"; exit 1; }
    read -r x y <<<"$(echo "$line" | sed -E 's/.* at ([0-9-]+) ([0-9-]+)$/\1 \2/')"
    sleep 1.5
    xdotool mousemove "$x" "$y" sleep 0.1 click 1
    wait "$pid"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
# range <file>: the median of the file's numbers with their least and greatest.
range() { echo "$(median < "$1") (min $(sort -n "$1" | head -n1), max $(sort -n "$1" | tail -n1))"; }

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg); cpus: ${CPUS:-any}; runs: $runs"
for books in 0 500; do
    template="$work/library-$books"
    mkdir -p "$template/share" "$template/config" "$template/cache" "$template/tmp" "$template/runtime"
    chmod 700 "$template/runtime"
    "$bench/seed_library" "$template/share/quorvel" "$books" >/dev/null
    prime "$template"
    # One start of each, not counted: the files are in the page cache for both.
    start "$template" "$app" >/dev/null
    start "$template" "$bench/bare_window" >/dev/null
    start "$template" "$bench/bare_window" --text >/dev/null
    : > "$work/app" ; : > "$work/bare"; : > "$work/text"; : > "$work/ratio"; : > "$work/ratio-text"
    for i in $(seq "$runs"); do
        a="$(start "$template" "$app")"
        b="$(start "$template" "$bench/bare_window")"
        c="$(start "$template" "$bench/bare_window" --text)"
        echo "$books books, application: $a"
        echo "$books books, bare window: $b"
        echo "$books books, bare window with text: $c"
        ta="$(echo "$a" | sed -E 's/^first frame ([0-9]+) ms.*/\1/')"
        tb="$(echo "$b" | sed -E 's/^first frame ([0-9]+) ms.*/\1/')"
        tc="$(echo "$c" | sed -E 's/^first frame ([0-9]+) ms.*/\1/')"
        echo "$ta" >> "$work/app"; echo "$tb" >> "$work/bare"; echo "$tc" >> "$work/text"
        awk -v a="$ta" -v b="$tb" 'BEGIN {printf "%.3f\n", a / b}' >> "$work/ratio"
        awk -v a="$ta" -v b="$tc" 'BEGIN {printf "%.3f\n", a / b}' >> "$work/ratio-text"
    done
    echo "$books books: median application $(median < "$work/app") ms, bare window $(median < "$work/bare") ms, with text $(median < "$work/text") ms; pairwise ratio $(range "$work/ratio"), against the text baseline $(range "$work/ratio-text")"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
