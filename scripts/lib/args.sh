# What the scripts in scripts/ share about their command lines: the number of
# build jobs, and the game's own options (which scripts/play checks before it
# spends minutes building, and passes on).

# The number of build jobs: what -j gave ($1, may be empty), else
# VELMORA_JOBS, else every processor the machine has. Prints it; anything but
# a whole number from 1 up is one error line (naming where it came from) and
# status 2.
velmora_jobs() {
  local given="$1" from="-j"
  if [ -z "$given" ]; then
    given="${VELMORA_JOBS:-}"
    from="VELMORA_JOBS"
  fi
  if [ -z "$given" ]; then
    nproc 2>/dev/null || echo 2
    return 0
  fi
  if ! [[ "$given" =~ ^[1-9][0-9]{0,3}$ ]]; then
    echo "error: $from needs a number of build jobs from 1 to 9999, not '$given'" >&2
    return 2
  fi
  echo "$given"
}

# The game's options (velmora --help), those that take a value apart; a test
# holds these lists to the game's usage.
GAME_SWITCHES=(--fullscreen --mute --ads --no-ads --verbose --headless --render --no-gate)
GAME_VALUED=(--window --frames --script --trace --seed --level --settings --assets)

# 0 when $1 is in the rest of the arguments.
velmora_one_of() {
  local want="$1" item
  shift
  for item in "$@"; do [ "$item" = "$want" ] && return 0; done
  return 1
}
