#!/usr/bin/env bash
# Runs scripts/setup while another package manager holds apt's or dpkg's lock,
# and judges how it waits, gives up or fails.
#
#   setup-lock-test.sh SETUP    SETUP is the set-up script to judge
#
# Nothing touches the real system: the PATH starts with a folder of fakes.
# dpkg-query says that liblog4cplus-dev alone is missing; apt-get records each
# call and fails with apt's lock error on the calls a case names; sleep only
# records how long it was asked to sleep, so a wait of minutes takes no time;
# id gives the case's user id and sudo runs its arguments, so the test judges
# the same things as root or not. Exit status 0 when every case holds.
set -euo pipefail

(($# == 1)) || { echo "usage: $0 SETUP" >&2; exit 2; }
setup=$(realpath "$1")
real_id=$(command -v id)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fakes=$tmp/bin
mkdir "$fakes"
cat >"$fakes/dpkg-query" <<'EOF'
#!/usr/bin/env bash
if [[ ${!#} == liblog4cplus-dev ]]; then
    echo "dpkg-query: no packages found matching ${!#}" >&2
    exit 1
fi
printf 'install ok installed'
EOF
# FAKE_LOCKED: the call numbers that find the lock held, or "always".
# FAKE_HOLDER: the process apt names as holding it, or none.
# FAKE_FAILING: the call number that fails for another reason.
cat >"$fakes/apt-get" <<'EOF'
#!/usr/bin/env bash
echo "$*" >>"$FAKE_DIR/apt-calls"
n=$(wc -l <"$FAKE_DIR/apt-calls")
if ((n > 2000)); then
    echo "fake apt-get: called $n times, stopping a runaway loop" >&2
    exit 99
fi
if [[ $1 == install ]]; then
    echo "${DEBIAN_FRONTEND:-unset}" >>"$FAKE_DIR/frontends"
fi
if [[ $FAKE_LOCKED == always || " $FAKE_LOCKED " == *" $n "* ]]; then
    lock=/var/lib/dpkg/lock-frontend after="E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?"
    if [[ $1 == update ]]; then
        lock=/var/lib/apt/lists/lock after="E: Unable to lock directory /var/lib/apt/lists/"
    fi
    if [[ -n $FAKE_HOLDER ]]; then
        echo "E: Could not get lock $lock. It is held by $FAKE_HOLDER" >&2
        echo "N: Be aware that removing the lock file is not a solution and may break your system." >&2
    else
        echo "E: Could not get lock $lock - open (11: Resource temporarily unavailable)" >&2
    fi
    echo "$after" >&2
    exit 100
fi
if [[ $n == "$FAKE_FAILING" ]]; then
    echo "E: Unable to locate package x" >&2
    exit 100
fi
echo "fake apt-get $1 done"
EOF
cat >"$fakes/sleep" <<'EOF'
#!/usr/bin/env bash
echo "$*" >>"$FAKE_DIR/slept"
EOF
cat >"$fakes/sudo" <<'EOF'
#!/usr/bin/env bash
echo "$*" >>"$FAKE_DIR/sudo-calls"
exec "$@"
EOF
cat >"$fakes/id" <<EOF
#!/usr/bin/env bash
if [[ \$* == -u ]]; then echo "\$FAKE_UID"; else exec "$real_id" "\$@"; fi
EOF
chmod +x "$fakes"/*

# name | user id | calls that find the lock held | holder named by apt |
# call that fails otherwise | TOVREK_APT_LOCK_WAIT | exit status |
# lock named in the one waiting line | apt-get calls in order
# ("update..." is one or more updates and nothing else). "-" is none, or unset.
cases=(
    "lock free, as root|0|-|-|-|-|0|-|update install"
    "lock free, as a user through sudo|1000|-|-|-|-|0|-|update install"
    "update waits while a named process holds the lists lock|0|1 2|process 1234 (apt-get)|-|-|0|/var/lib/apt/lists/lock|update update update install"
    "install waits for a lock whose holder apt cannot name, as a user|1000|2 3|-|-|-|0|/var/lib/dpkg/lock-frontend|update install install install"
    "a lock held again at install is waited for without a second line|0|1 3|process 77 (unattended-upgr)|-|-|0|/var/lib/apt/lists/lock|update update install install"
    "never freed: gives up at the bound it is given|0|always|process 1234 (apt-get)|-|60|100|/var/lib/apt/lists/lock|update..."
    "never freed: gives up after 10 minutes by default|0|always|-|-|-|100|/var/lib/apt/lists/lock|update..."
    "another failure fails at once|0|-|-|2|-|100|-|update install"
    "another failure after a wait fails at once|0|1|process 1234 (apt-get)|2|-|100|/var/lib/apt/lists/lock|update update"
)

problem() { problems+=("$*"); }

failed=0
number=0
for case in "${cases[@]}"; do
    IFS='|' read -r name uid locked holder failing wait want_status want_lock want_calls <<<"$case"
    number=$((number + 1))
    dir=$tmp/case$number
    mkdir -p "$dir/tmp"
    touch "$dir/apt-calls" "$dir/slept" "$dir/sudo-calls" "$dir/frontends"
    [[ $locked == - ]] && locked=
    [[ $holder == - ]] && holder=
    [[ $failing == - ]] && failing=
    bound=600
    wait_env=(-u TOVREK_APT_LOCK_WAIT)
    if [[ $wait != - ]]; then
        bound=$wait
        wait_env=(TOVREK_APT_LOCK_WAIT="$wait")
    fi

    status=0
    env "${wait_env[@]}" PATH="$fakes:$PATH" TMPDIR="$dir/tmp" FAKE_DIR="$dir" FAKE_UID="$uid" \
        FAKE_LOCKED="$locked" FAKE_HOLDER="$holder" FAKE_FAILING="$failing" \
        timeout 30 bash "$setup" engine >"$dir/out" 2>"$dir/err" || status=$?

    problems=()
    mapfile -t calls < <(awk '{ print $1 }' "$dir/apt-calls")
    mapfile -t sleeps <"$dir/slept"
    slept=0 odd_sleeps=()
    for s in "${sleeps[@]}"; do
        if [[ ! $s =~ ^[0-9]+$ ]] || ((s < 1 || s > 10)); then
            odd_sleeps+=("$s")
        else
            slept=$((slept + s))
        fi
    done
    ((${#odd_sleeps[@]} == 0)) ||
        problem "${#odd_sleeps[@]} sleeps not of a few seconds, the first '${odd_sleeps[0]}'"

    ((status == want_status)) || problem "exit status $status, expected $want_status"
    [[ ! -s $dir/out ]] || problem "it wrote to standard output: $(head -c 200 "$dir/out")"
    [[ -z $(ls -A "$dir/tmp") ]] || problem "it left files in its temporary folder: $(ls -A "$dir/tmp")"

    if [[ $want_calls == update... ]]; then
        if ((${#calls[@]} < 2)) || printf '%s\n' "${calls[@]}" | grep -qvx update; then
            problem "apt-get calls: ${calls[*]}, expected repeated updates alone"
        fi
        ((${#calls[@]} <= bound + 1)) || problem "apt-get called ${#calls[@]} times within a bound of $bound seconds"
        grep -qi 'gave up' "$dir/err" || problem "no line saying it gave up"
        grep -q 'Could not get lock' "$dir/err" || problem "apt's own lock error was not shown when it gave up"
        ((slept > bound - 10)) || problem "it slept $slept s before giving up, short of the bound of $bound s"
    else
        [[ ${calls[*]} == "$want_calls" ]] || problem "apt-get calls: '${calls[*]}', expected '$want_calls'"
        ! grep -qi 'gave up' "$dir/err" || problem "it said it gave up"
    fi
    ((slept <= bound)) || problem "it slept $slept s, beyond the bound of $bound s"
    (($(grep -c 'Could not get lock' "$dir/err") <= 1)) || problem "apt's lock error repeated at every try"

    mapfile -t waiting < <(grep '^Waiting' "$dir/err")
    if [[ $want_lock == - ]]; then
        ((${#waiting[@]} == 0)) || problem "it said it was waiting: ${waiting[*]}"
        ((${#sleeps[@]} == 0)) || problem "it slept ${#sleeps[@]} times without a busy lock"
    elif ((${#waiting[@]} != 1)); then
        problem "${#waiting[@]} waiting lines, expected one"
    else
        [[ ${waiting[0]} == *"$want_lock"* ]] || problem "the waiting line does not name $want_lock: ${waiting[0]}"
        [[ -z $holder || ${waiting[0]} == *"$holder"* ]] || problem "the waiting line does not name $holder: ${waiting[0]}"
        [[ $wait != - || ${waiting[0]} == *"10 minutes"* ]] || problem "the waiting line does not say 10 minutes: ${waiting[0]}"
    fi

    if [[ -n $failing ]]; then
        grep -qx 'E: Unable to locate package x' "$dir/err" || problem "apt's own error was not shown"
    fi
    if ((want_status == 0)); then
        grep -qx 'fake apt-get install done' "$dir/err" || problem "apt's output was not shown on standard error"
        grep -q '^install .*liblog4cplus-dev$' "$dir/apt-calls" || problem "the missing package was not installed"
    fi
    if grep -qvx noninteractive "$dir/frontends"; then
        problem "install ran without DEBIAN_FRONTEND=noninteractive"
    fi
    if ((uid == 0)); then
        [[ ! -s $dir/sudo-calls ]] || problem "sudo used as root"
    else
        (($(wc -l <"$dir/sudo-calls") == ${#calls[@]})) || problem "not every apt-get call went through sudo"
    fi

    if ((${#problems[@]} == 0)); then
        echo "ok     $name" >&2
    else
        failed=$((failed + 1))
        echo "FAILED $name" >&2
        printf '         %s\n' "${problems[@]}" >&2
        echo "       the end of its standard error:" >&2
        tail -n 20 "$dir/err" | sed 's/^/         | /' >&2
    fi
done

if ((failed > 0)); then
    echo "$failed of ${#cases[@]} cases failed" >&2
    exit 1
fi
