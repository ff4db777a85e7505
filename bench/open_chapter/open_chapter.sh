#!/usr/bin/env bash
# Opening a 1,000,000-character chapter in the real window, from the click on its book on the
# shelf (the chapter's tab comes back with the book, as a writer who left the book on it finds
# it) to the first frame that shows its text and to the last frame that moved it, beside a
# plain QTextEdit program started on the same text (bench/open_chapter/plain_open), timed from
# its start as a plain editor started on the file, the two in turn on a private Xvfb with
# openbox. The chapter is over 120,000 words, so the size warning fades in over it (100 ms) and
# is part of the settled time.
#
# Per start one line: the first text frame, where it stood (scroll value of the maximum known
# then), every later position with its time, the warning's fade end, and the settled time (the
# later of the last move and the fade end), all in ms after the click. Then the medians and the
# load average before and after.
#
# usage: bench/open_chapter/open_chapter.sh [build folder] [runs]      (default build/release, 3)
#   DISPLAY_NUMBER=75   the Xvfb display to use (default: the first free one)
#   CPUS=4,5            processors both programs are pinned to (taskset); default: not pinned
# Build first: cmake --build --preset release --target quorvel seed_library plain_open
set -euo pipefail

build="$(cd "${1:-build/release}" && pwd)"
runs="${2:-3}"
app="$build/src/quorvel"
work="$(mktemp -d)"
# shellcheck source=../x_session.sh
source "$(dirname "$0")/../x_session.sh"

template="$work/library"
mkdir -p "$template/share" "$template/config" "$template/cache" "$template/tmp" "$template/runtime"
chmod 700 "$template/runtime"
"$build/bench/seed_library" "$template/share/quorvel" 1 1000000 "$work/chapter.txt" >/dev/null

now_ms() { local t="${EPOCHREALTIME/./}"; echo "${t:0:13}"; }

# stamp: each stderr line of the program with the ms it arrived at, so lines that carry no time
# of their own (the warning's button at its first paint) are timed too.
stamp() { while IFS= read -r line; do echo "$(now_ms) $line"; done; }

# wait_line <log> <pattern> <seconds>: the first log line matching pattern, or nothing.
wait_line() {
    local line=""
    for _ in $(seq $(($3 * 20))); do
        line="$(grep -m1 -- "$2" "$1" || true)"
        [ -n "$line" ] && break
        sleep 0.05
    done
    echo "$line"
}

# click_at <line ending in "at X Y">: moves there, rests, clicks; prints the click's ms.
click_at() {
    local x y
    read -r x y <<<"$(echo "$1" | sed -E 's/.* at ([0-9-]+) ([0-9-]+)$/\1 \2/')"
    xdotool mousemove "$x" "$y"
    sleep 1
    now_ms
    xdotool click 1
}

# report <name> <log> <click ms> <shows pattern> [warning ms]: the start's line.
report() {
    local name="$1" log="$2" click="$3" pattern="$4" warning="${5:-}"
    awk -v click="$click" -v name="$name" -v warning="$warning" -v pattern="$pattern" '
        index($0, pattern) {
            n++
            at = $NF - click
            where[n] = $(NF - 4) " of " $(NF - 2)
            when[n] = at
        }
        END {
            if (n == 0) { printf "%s: no text frame\n", name; exit 1 }
            line = sprintf("%s: first text %d ms at %s", name, when[1], where[1])
            for (i = 2; i <= n; i++) line = line sprintf("; moved at %d ms to %s", when[i], where[i])
            settled = when[n]
            if (warning != "") {
                fade = warning - click + 100
                line = line sprintf("; warning in at %d ms", fade)
                if (fade > settled) settled = fade
            }
            printf "%s; settled %d ms\n", line, settled
            print when[1], settled > "/dev/stderr"
        }' "$log"
}

run_app() {
    local home="$work/home" log="$work/app.log" pid shelf click warning
    rm -rf "$home"
    cp -a "$template" "$home"
    (HOME="$home" XDG_DATA_HOME="$home/share" XDG_CONFIG_HOME="$home/config" \
        XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" TMPDIR="$home/tmp" \
        QT_QPA_PLATFORM=xcb QV_REPORT_UI_EVENTS=1 \
        exec "${pin[@]}" "$app" 2>&1 >/dev/null | stamp > "$log") 2>/dev/null &
    pid=$!
    shelf="$(wait_line "$log" 'qv-ui: last shelf item at ' 60)"
    [ -n "$shelf" ] || { echo "the application did not come up" >&2; return 1; }
    click="$(click_at "$shelf")"
    warning="$(wait_line "$log" 'qv-ui: dialog button 我知道了 at ' 30 | cut -d' ' -f1)"
    sleep 1.5
    report app "$log" "$click" "chapter text shows" "$warning" 2>>"$work/app.times"
    pkill -TERM -P "$pid" 2>/dev/null || true
    { wait "$pid"; } 2>/dev/null || true
}

run_plain() {
    local log="$work/plain.log" pid start
    sleep 1
    start="$(now_ms)"
    ("${pin[@]}" "$build/bench/plain_open" "$work/chapter.txt" 2>&1 >/dev/null | stamp > "$log") 2>/dev/null &
    pid=$!
    [ -n "$(wait_line "$log" 'qv-ui: plain text shows ' 30)" ] \
        || { echo "the plain program showed no text" >&2; return 1; }
    sleep 2
    report plain "$log" "$start" "plain text shows" 2>>"$work/plain.times"
    pkill -TERM -P "$pid" 2>/dev/null || true
    { wait "$pid"; } 2>/dev/null || true
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg); cpus: ${CPUS:-any}; runs: $runs"
for _ in $(seq "$runs"); do
    run_app
    run_plain
done
for name in app plain; do
    echo "$name: median first text $(cut -d' ' -f1 "$work/$name.times" | median) ms," \
        "median settled $(cut -d' ' -f2 "$work/$name.times" | median) ms"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
