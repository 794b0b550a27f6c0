#!/usr/bin/env bash
# The scripts' command lines, without building anything: each case runs a
# copy of scripts/ in a folder of its own (where a build would have nothing
# to build) and checks that the folder is unchanged afterwards.
# Usage: scripts_test.sh SOURCE_DIR help|jobs|game-options [VELMORA_EXE]
set -uo pipefail
source_dir="$1"
group="$2"
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Whatever installs, builds or serves is a stand-in here that notes its call
# and fails, so a run that got that far shows it and starts nothing.
mkdir -p "$work/bin"
for tool in apt-get sudo dpkg-query cmake ninja ctest node npm emcmake emcc javac setsid; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/started"\nexit 1\n' "$tool" "$work" >"$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done

# Runs scripts/$1 with the rest as its arguments in a fresh copy; sets
# status, out, err, and changed (what the run added to the copy).
run() {
  local name="$1"
  shift
  rm -rf "$work/tree"
  mkdir -p "$work/tree"
  cp -r "$source_dir/scripts" "$work/tree/"
  local before
  before="$(cd "$work/tree" && find . | sort)"
  rm -f "$work/started"
  status=0
  env -i PATH="$work/bin:/usr/bin:/bin" HOME="$work" ${extra_env:-} "$work/tree/scripts/$name" "$@" \
    >"$work/out" 2>"$work/err" </dev/null || status=$?
  out="$(cat "$work/out")"
  err="$(cat "$work/err")"
  changed="$(diff <(echo "$before") <(cd "$work/tree" && find . | sort))"
  [ ! -e "$work/started" ] || changed+="started: $(cat "$work/started")"
}

# name | arguments | status | where the usage goes (out, err)
help_cases=(
  "play|--help|0|out"
  "play|-h|0|out"
  "test|--help|0|out"
  "test|-h|0|out"
  "test|asan --help|0|out"
  "web|--help|0|out"
  "web|--build-only -h|0|out"
  "play|--bogus|2|err"
  "play|--mute --seed 3 nonsense|2|err"
  "play|--seed|2|err"
  "test|--bogus|2|err"
  "test|debug release|2|err"
  "test|fast|2|err"
  "test|-j|2|err"
  "web|--bogus|2|err"
  "web|--port 80 extra|2|err"
)

# name | arguments | VELMORA_JOBS | what the one error line names
jobs_cases=(
  "test|-j 0||-j needs a number of build jobs"
  "test|-j many||-j needs a number of build jobs"
  "test|-j4x||-j needs a number of build jobs"
  "test|--jobs -1||-j needs a number of build jobs"
  "test|debug|lots|VELMORA_JOBS needs a number of build jobs"
  "web|--build-only|0|VELMORA_JOBS needs a number of build jobs"
  "play|-j 99999||-j needs a number of build jobs"
  "play||2.5|VELMORA_JOBS needs a number of build jobs"
)

case "$group" in
  help)
    for row in "${help_cases[@]}"; do
      IFS='|' read -r name args want where <<<"$row"
      # shellcheck disable=SC2086  # the arguments are words
      run "$name" $args
      what="scripts/$name $args"
      [ "$status" -eq "$want" ] || fail "$what: status $status, not $want (stderr: $err)"
      [ -z "$changed" ] || fail "$what: the run changed its folder: $changed"
      if [ "$where" = out ]; then
        [[ "$out" == "Usage: scripts/$name "* ]] || fail "$what: no usage on stdout: $out"
        [ -z "$err" ] || fail "$what: said something on stderr: $err"
      else
        [ "$(head -n 1 <<<"$err")" != "" ] && [[ "$(head -n 1 <<<"$err")" == "scripts/$name: "* ]] ||
          fail "$what: no one-line error first: $err"
        grep -q "^Usage: scripts/$name " <<<"$err" || fail "$what: no usage on stderr: $err"
        [ -z "$out" ] || fail "$what: said something on stdout: $out"
      fi
    done
    ;;
  jobs)
    # The choice itself: -j, else VELMORA_JOBS, else every processor.
    # shellcheck source=../../scripts/lib/args.sh
    . "$source_dir/scripts/lib/args.sh"
    machine="$(nproc)"
    # -j | VELMORA_JOBS | the jobs
    for row in "||$machine" "3||3" "|5|5" "3|5|3" "12|1|12"; do
      IFS='|' read -r given variable want <<<"$row"
      got="$(VELMORA_JOBS="$variable" velmora_jobs "$given")" || fail "-j '$given', VELMORA_JOBS '$variable': refused"
      [ "$got" = "$want" ] || fail "-j '$given', VELMORA_JOBS '$variable': $got jobs, not $want"
    done
    # A bad number stops the script before it installs or builds.
    for row in "${jobs_cases[@]}"; do
      IFS='|' read -r name args variable message <<<"$row"
      extra_env=""
      [ -n "$variable" ] && extra_env="VELMORA_JOBS=$variable"
      # shellcheck disable=SC2086
      run "$name" $args
      what="${extra_env:+$extra_env }scripts/$name $args"
      [ "$status" -eq 2 ] || fail "$what: status $status, not 2 (stderr: $err)"
      [ -z "$changed" ] || fail "$what: the run changed its folder: $changed"
      [[ "$(head -n 1 <<<"$err")" == *"$message"* ]] || fail "$what: the error is not '$message...': $err"
      extra_env=""
    done
    ;;
  game-options)
    # scripts/play refuses what the game would refuse and passes on the
    # rest, so its lists must be the game's options as its usage gives them.
    . "$source_dir/scripts/lib/args.sh"
    exe="$3"
    usage="$("$exe" --help)" || fail "velmora --help failed"
    switches="$(sed -nE 's/^  (-h, )?(--[a-z-]+)( |$).*/\2/p' <<<"$usage" | grep -vx -- --help | sort)"
    valued="$(sed -nE 's/^  (--[a-z-]+) [A-Z][A-Za-z]*( .*|$)/\1/p' <<<"$usage" | sort)"
    switches="$(comm -23 <(echo "$switches") <(echo "$valued"))"
    [ -n "$switches" ] && [ -n "$valued" ] || fail "no options found in velmora --help: $usage"
    [ "$switches" = "$(printf '%s\n' "${GAME_SWITCHES[@]}" | sort)" ] ||
      fail "GAME_SWITCHES is not the game's switches: $(echo $switches)"
    [ "$valued" = "$(printf '%s\n' "${GAME_VALUED[@]}" | sort)" ] ||
      fail "GAME_VALUED is not the game's options with a value: $(echo $valued)"
    ;;
  *)
    echo "unknown group '$group'" >&2
    exit 2
    ;;
esac

[ "$failures" -eq 0 ] || exit 1
echo "ok: $group"
