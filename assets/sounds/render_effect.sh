#!/usr/bin/env bash
# Renders one sound effect from its recipe: SoX synthesises it, LAME codes it.
# Usage: render_effect.sh RECIPE OUT.mp3
# RECIPE holds one line: "once SOX-EFFECTS..." for a sound played once, or "loop SECONDS SOX-EFFECTS..."
# for a loop of that length, whose effects must make SECONDS + 0.2 s of sound.
set -euo pipefail

recipe=$1 out=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
calc() { awk "BEGIN { print ($1) }"; }

read -r kind rest <"$recipe"
peak_db=-3
case $kind in
  once)
    # shellcheck disable=SC2086 # The recipe is a list of SoX words.
    sox -R -n -r 44100 -c 1 "$work/made.wav" $rest
    # However the recipe ends, the very last samples fall to 0, so ending never clicks.
    sox "$work/made.wav" "$work/shaped.wav" fade h 0 0 0.02 ;;
  loop)
    read -r seconds effects <<<"$rest"
    blend=0.2
    # shellcheck disable=SC2086
    sox -R -n -r 44100 -c 1 "$work/made.wav" $effects
    # The end of the loop is the sound just before `seconds`, its start is cross-faded from the
    # sound just after it into the sound at 0: the seam sees one unbroken stretch of sound.
    sox "$work/made.wav" "$work/tail.wav" trim "$seconds" "$blend" fade q 0 "$blend" "$blend"
    sox "$work/made.wav" "$work/head.wav" trim 0 "$blend" fade q "$blend"
    sox -m -v 1 "$work/head.wav" -v 1 "$work/tail.wav" "$work/seam.wav"
    sox "$work/made.wav" "$work/body.wav" trim "$blend" "$(calc "$seconds - $blend")"
    sox "$work/seam.wav" "$work/body.wav" "$work/shaped.wav" ;;
  *)
    echo "$recipe: unknown kind of sound '$kind'" >&2
    exit 1 ;;
esac
sox -R "$work/shaped.wav" -b 16 "$work/final.wav" gain -n "$peak_db" channels 2
lame --quiet --noreplaygain -V 2 "$work/final.wav" "$work/out.mp3"
mv "$work/out.mp3" "$out"
