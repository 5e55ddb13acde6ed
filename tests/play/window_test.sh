#!/usr/bin/env bash
# Plays the game in a real window with real key presses and mouse motion. Run it under xvfb-run:
# window_test.sh GAME_FOLDER FIRST_WORLD
set -euo pipefail
game=$1

folder=$(mktemp -d)
trap 'kill -KILL ${host:-} 2>/dev/null || true; rm -rf "$folder"' EXIT
cd "$folder"
ln -s "$game/res" res
cp "$2" savegame.xml

# eventually WHAT COMMAND...: repeats the command until it succeeds.
eventually() {
    local what=$1 deadline=$((SECONDS + 90))
    shift
    until "$@"; do
        if ((SECONDS > deadline)); then
            echo "Never happened: $what" | cat - log savegame.xml >&2
            exit 1
        fi
        sleep 0.1
    done
}

# Keys are polled once a frame, so a press has to last.
press() { xdotool keydown "$1" sleep 0.3 keyup "$1"; }

# saved ATTRIBUTE N: the whole part of an attribute's Nth number.
saved() { grep -o "$1=\"[^\"]*" savegame.xml | cut -d'"' -f2 | cut -d, -f"$2" | cut -d. -f1; }

loads() { (($(grep -c 'Welcome to' log) >= $1)); }
has_walked() { press w && press F5 && (($(saved pose 15) > -540)); }
has_looked_right() {
    xdotool mousemove_relative 40 0 && press F5 && (($(saved cameraTurn 1) < turn - 15))
}
has_reloaded() { press F6 && loads 2; }
has_quit() { press Escape && ! kill -0 "$host" 2>/dev/null; }

touch log
SDL_VIDEODRIVER=x11 MESA_SHADER_CACHE_DISABLE=true "$game/host" --size 320x180 >log &
host=$!
eventually "the world is loaded" loads 1
xdotool search --name metagame windowfocus --sync

eventually "W walks and F5 saves" has_walked
turn=$(saved cameraTurn 1)
eventually "the mouse turns the camera" has_looked_right
eventually "F6 reloads" has_reloaded
eventually "Esc quits" has_quit
wait "$host"
