#!/usr/bin/env bash
# Plays one whole game in xboard's match mode, under a virtual X server,
# between the console engine and Fairy-Max, then judges it from xboard's
# saved game and debug log.
#
#   xboard-game.sh TOVREK OUTDIR [white|black]   play a game, then judge it
#   xboard-game.sh --judge OUTDIR                 judge a game played before
#
# TOVREK is the engine executable; OUTDIR receives game.pgn, xboard.debug and
# the engine's working directory with its log (engine/tovrek.log); the engine
# plays White unless told black. Exit status: 0 for a game that ended by the
# rules or by resignation; 1 for a forfeit, an illegal move, an engine that
# died or a game that never finished; 77 when the game cannot judge the
# engine (the opponent took en passant or under-promoted, which this engine
# does not know) or the tools are missing.
set -uo pipefail

skip() {
    echo "SKIPPED: $*"
    exit 77
}
fail() {
    echo "FAILED: $*"
    exit 1
}

play() {
    local tovrek colour
    tovrek=$(realpath "$1")
    colour=${2:-white}
    [[ -x $tovrek ]] || fail "no engine executable at $1"

    local xboard=/usr/games/xboard fairymax=/usr/games/fairymax
    [[ -x $xboard && -x $fairymax ]] || skip "xboard and fairymax are not installed (scripts/setup installs them)"
    command -v xvfb-run >/dev/null || skip "xvfb-run is not installed (scripts/setup installs it)"

    rm -rf "$out"
    mkdir -p "$out/home" "$out/engine" "$out/fairymax"

    # The engine's log goes to a file in its working directory, where xboard
    # starts it; that also keeps its standard error quiet.
    cat >"$out/engine/log4cplus.properties" <<'EOF'
log4cplus.rootLogger=INFO, file
log4cplus.appender.file=log4cplus::FileAppender
log4cplus.appender.file.File=tovrek.log
log4cplus.appender.file.layout=log4cplus::PatternLayout
log4cplus.appender.file.layout.ConversionPattern=%p %c - %m%n
EOF

    # The first engine takes White in the first game of a match. Protocol
    # version 1 spares the ten seconds xboard waits for features.
    local engines=(-fcp "$tovrek" -fd "$out/engine" -firstProtocolVersion 1
        -scp "$fairymax" -sd "$out/fairymax")
    if [[ $colour == black ]]; then
        engines=(-fcp "$fairymax" -fd "$out/fairymax"
            -scp "$tovrek" -sd "$out/engine" -secondProtocolVersion 1)
    fi

    # A private HOME keeps the user's saved settings out and ours unsaved.
    # The draw rules are named here so that no game goes on for ever.
    # Fairy-Max gets a second a move; our engine searches to its fixed depth
    # whatever the clock says.
    local start=$SECONDS status
    HOME="$out/home" timeout -k 10 540 xvfb-run -a -s "-screen 0 1280x1024x24" \
        "$xboard" "${engines[@]}" \
        -matchMode true -matchGames 1 -xexit -xponder -st 0:01 \
        -saveGameFile "$out/game.pgn" -debugMode true -nameOfDebugFile "$out/xboard.debug" \
        -testClaims true -checkMates true -materialDraws true -ruleMoves 50 -repeatsToDraw 3 \
        -saveSettingsOnExit false -soundMove "" -soundProgram "" \
        >"$out/xboard.out" 2>&1
    status=$?
    echo "xboard ended with status $status after $((SECONDS - start)) s"
    [[ $status -ne 124 && $status -ne 137 ]] || fail "the game did not finish in time; see $out/xboard.debug"
}

judge() {
    local pgn=$out/game.pgn debug=$out/xboard.debug
    [[ -s $pgn ]] || fail "xboard saved no game; see $out/xboard.out and $debug"
    cat "$pgn"

    # The game text on one line (a brace comment may span lines), and its
    # moves in standard algebraic notation without numbers, comments or result.
    local record sans
    record=$(sed -n '/^\[/!p' "$pgn" | tr '\r\n' '  ')
    sans=$(sed -e 's/{[^}]*}//g' -e 's/([^)]*)//g' <<<"$record" | tr -s ' ' '\n' |
        grep -v -E '^$|^[0-9]+\.+$|^(1-0|0-1|1/2-1/2|\*)$' | sed -E 's/^[0-9]+\.+//' | tr '\n' ' ')

    # The engine knows neither en passant nor under-promotion; after either
    # its board is no longer the game's, and what follows says nothing of it.
    if grep -q -E '=[NBR]' <<<"$sans"; then
        skip "a pawn was under-promoted: $sans"
    fi
    local previous= san bare pushed
    for san in $sans; do
        bare=${san%%[+#]*}
        if [[ $bare =~ ^[a-h]x([a-h])([36])$ ]]; then
            pushed=${BASH_REMATCH[1]}$((BASH_REMATCH[2] == 6 ? 5 : 4))
            # A pawn takes on the square that a pawn of that file has just
            # crossed: only en passant does that.
            if [[ ${previous%%[+#]*} == "$pushed" ]]; then
                skip "the game has an en-passant capture ($previous $san): $sans"
            fi
        fi
        previous=$san
    done

    local result
    result=$(sed -n 's/^\[Result "\(.*\)"\]/\1/p' "$pgn")
    [[ $result =~ ^(1-0|0-1|1/2-1/2)$ ]] || fail "the game has no result (\"$result\")"

    local bad
    for bad in "Forfeit" "Illegal move" "illegal move" "exited unexpectedly" "False illegal-move claim" \
        "wins on time" "long game" "User adjudication"; do
        if grep -q -F "$bad" "$debug" || grep -q -F "$bad" <<<"$record"; then
            fail "\"$bad\" in the game; see $debug"
        fi
    done

    # The reason xboard gave for the result: the comment before it.
    local reason
    reason=$(grep -o -E '\{[^{}]*\} *(1-0|0-1|1/2-1/2) *$' <<<"$record" | sed -E 's/^\{(.*)\}.*/\1/')
    case $reason in
        "White mates" | "Black mates" | "White resigns" | "Black resigns" | "Stalemate" | \
            "Xboard adjudication: Checkmate" | "Xboard adjudication: Stalemate" | \
            "Xboard adjudication: Insufficient mating material" | "Draw claim: insufficient mating material" | \
            "Xboard adjudication: 50-move rule" | "Draw claim: 50-move rule" | \
            "XBoard adjudication: repetition draw" | "Draw claim: 3-fold repetition") ;;
        *) fail "the game ended for a reason that is no rule of chess: \"$reason\"" ;;
    esac

    # One engine process for the whole game, started in its own directory.
    local started
    started=$(grep -c "Tovrek started" "$out/engine/tovrek.log" 2>/dev/null)
    [[ $started == 1 ]] || fail "the engine's log shows ${started:-no} start(s); see $out/engine"

    echo "PASSED: $result {$reason} after $(wc -w <<<"$sans") plies"
}

if [[ $# -eq 2 && $1 == --judge ]]; then
    out=$(realpath "$2")
    judge
elif [[ $# -ge 2 && $# -le 3 && $1 != --judge ]]; then
    out=$(realpath -m "$2")
    play "$1" "${3:-white}"
    judge
else
    echo "usage: $0 TOVREK OUTDIR [white|black] | $0 --judge OUTDIR" >&2
    exit 2
fi
