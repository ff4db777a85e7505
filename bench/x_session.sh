# Sourced by the benchmarks that drive a real window: a private Xvfb (on :$DISPLAY_NUMBER when
# that is set, else on a free display) with openbox, both ended with the script, and `pin`, the
# taskset prefix for $CPUS. Needs $work, the script's own temporary folder, which goes too.
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

if [ -n "${DISPLAY_NUMBER:-}" ]; then
    Xvfb ":$DISPLAY_NUMBER" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
    pids+=($!)
    export DISPLAY=":$DISPLAY_NUMBER"
    sleep 1
else
    : > "$work/display"
    Xvfb -displayfd 5 -screen 0 1600x1000x24 -nolisten tcp 5>"$work/display" >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
    export DISPLAY=":$(head -n1 "$work/display")"
fi
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 0.5

pin=()
# As an if: a failed test as the file's last command would end a caller running under set -e.
if [ -n "${CPUS:-}" ]; then pin=(taskset -c "$CPUS"); fi
