#!/usr/bin/env bash
# Whole-application smoke test: the real executable under Xvfb with a window manager and a fresh
# application-support folder. Accepts the agreement with a real click, waits for the main window,
# saves a screenshot, creates a book through the header's "新建作品" and sees it last on the
# shelf, closes the window through its close button, and checks the exit code and
# the day's error log. Then measures process start to main window painted over TIMING_RUNS
# further starts (agreement already given) and prints the median.
#
# usage: smoke_test.sh <quorvel executable> <output folder>
set -u

app="$1"
out="$2"
runs="${TIMING_RUNS:-5}"
mkdir -p "$out"
work="$(mktemp -d)"
xvfb_pid=""
wm_pid=""
app_pid=""

cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "SMOKE FAIL: $*" >&2
    [ -f "$work/stderr.txt" ] && { echo "--- application stderr:" >&2; tail -n 40 "$work/stderr.txt" >&2; }
    exit 1
}

# A display of our own.
: > "$work/display"
Xvfb -displayfd 5 -screen 0 1600x1000x24 -nolisten tcp 5>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
openbox >/dev/null 2>&1 &
wm_pid=$!
sleep 0.5

export HOME="$work/home"
export XDG_DATA_HOME="$work/home/.local/share"
export XDG_CONFIG_HOME="$work/home/.config"
export XDG_CACHE_HOME="$work/home/.cache"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
export QT_QPA_PLATFORM=xcb
export QV_REPORT_UI_EVENTS=1
# System libraries (D-Bus, fontconfig) keep allocations to the end of the process.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"

# wait_line <regex> <seconds>: the first stderr line matching regex.
wait_line() {
    local pattern="$1" seconds="$2" line
    for _ in $(seq $((seconds * 20))); do
        line="$(grep -m1 -E "$pattern" "$work/stderr.txt" 2>/dev/null)"
        if [ -n "$line" ]; then echo "$line"; return 0; fi
        kill -0 "$app_pid" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

click_at() { xdotool mousemove "$1" "$2" sleep 0.1 click 1; }

# wait_exit <seconds>: the application's exit code.
wait_exit() {
    for _ in $(seq $(($1 * 20))); do
        if ! kill -0 "$app_pid" 2>/dev/null; then
            wait "$app_pid"; local code=$?; app_pid=""; return $code
        fi
        sleep 0.05
    done
    return 124
}

start_app() {
    : > "$work/stderr.txt"
    start_ms="$(date +%s%3N)"
    "$app" 2>"$work/stderr.txt" >/dev/null &
    app_pid=$!
}

# close_app [dx]: clicks the close button, shifted by dx when the window was narrowed since it
# was reported (the button keeps its distance from the right edge).
close_app() {
    local line x y
    line="$(wait_line '^qv-ui: close button at ' 10)" || fail "no close button reported"
    read -r x y <<<"$(echo "$line" | sed -E 's/.* at ([0-9-]+) ([0-9-]+)$/\1 \2/')"
    sleep 0.3
    click_at "$((x + ${1:-0}))" "$y"
    wait_exit 20
    local code=$?
    [ "$code" -eq 0 ] || fail "exit code $code after the close button"
}

# 1. First start: agreement, main window, screenshot, close.
start_app
line="$(wait_line '^qv-ui: agree button at ' 30)" || fail "the agreement dialog did not show"
read -r ax ay <<<"$(echo "$line" | sed -E 's/.* at ([0-9-]+) ([0-9-]+)$/\1 \2/')"
sleep 0.3
import -window root "$out/smoke_agreement.png" 2>/dev/null
click_at "$ax" "$ay"
wait_line '^qv-ui: main window painted ' 30 >/dev/null || fail "the main window did not show"
sleep 0.8
import -window root "$out/smoke_main.png" 2>/dev/null || fail "screenshot failed"

# A book created through the header's "新建作品" with real clicks and typing shows last on
# the shelf.
at() { echo "$1" | sed -E 's/.* at ([0-9-]+) ([0-9-]+)$/\1 \2/'; }
line="$(wait_line '^qv-ui: new book button at ' 10)" || fail "no new book button reported"
read -r bx by <<<"$(at "$line")"
click_at "$bx" "$by"
line="$(wait_line '^qv-ui: book name field at ' 10)" || fail "the book dialog did not show"
read -r nx ny <<<"$(at "$line")"
click_at "$nx" "$ny"
xdotool type --delay 30 "Smoke Book"
sleep 0.3
import -window root "$out/smoke_book_dialog.png" 2>/dev/null
xdotool key Return
wait_line '^qv-ui: shelf holds [0-9]+, last Smoke Book$' 10 >/dev/null ||
    fail "the book made through the header button is not last on the shelf"
sleep 0.5
import -window root "$out/smoke_shelf.png" 2>/dev/null || fail "screenshot failed"
close_app

log="$(find "$XDG_DATA_HOME" -path '*logs/errors/error_*.txt' | head -n1)"
[ -n "$log" ] || fail "no error log"
# Every entry is a header line "<date> <time> v<version> ...：" and the logged text.
texts="$(grep -v -E '^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:.]+ v.*：$' "$log" | grep -v '^$')"
expected=$'starting app\ninit info success'
if [ "$texts" != "$expected" ]; then
    echo "--- error log:" >&2; cat "$log" >&2
    fail "the error log holds more than the start-up lines"
fi

window_size() {
    local id
    id="$(xdotool search --onlyvisible --name '墨屿写作' | head -n1)"
    [ -n "$id" ] || return 1
    xdotool getwindowgeometry "$id" | sed -n -E 's/.*Geometry: ([0-9]+x[0-9]+).*/\1/p'
}

# 2. Start-up time, agreement already given. The first of these runs resizes the window, and
# the next must open at that size.
times=()
for i in $(seq "$runs"); do
    start_app
    line="$(wait_line '^qv-ui: main window painted ' 30)" || fail "run $i: no main window"
    painted="${line##* }"
    times+=($((painted - start_ms)))
    if [ "$i" -eq 1 ]; then
        sleep 0.3
        before="$(window_size)"
        xdotool search --onlyvisible --name '墨屿写作' windowsize %1 900 640
        sleep 0.5
        close_app "$((900 - ${before%x*}))"
        continue
    elif [ "$i" -eq 2 ]; then
        sleep 0.3
        size="$(window_size)"
        [ "$size" = "900x640" ] || fail "the window opened at '$size', not at the saved 900x640"
    fi
    close_app
done
if [ "$runs" -gt 0 ]; then
    sorted=($(printf '%s\n' "${times[@]}" | sort -n))
    median="${sorted[$(( (${#sorted[@]} - 1) / 2 ))]}"
    echo "start to main window painted (ms): ${times[*]}; median $median" | tee "$out/startup_ms.txt"
fi
echo "SMOKE OK: screenshot $out/smoke_main.png"
