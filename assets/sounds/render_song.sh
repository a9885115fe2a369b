#!/usr/bin/env bash
# Renders one ABC score to an mp3: abc2midi, FluidSynth with the General MIDI bank, SoX, LAME.
# Usage: render_song.sh SCORE.abc OUT.mp3 SOUNDFONT
# A score with a line "% loop-seconds: S" is a loop: it plays its phrase three times, and the
# second pass, cross-faded with the start of the third, is kept so that its end runs on into its
# start.
set -euo pipefail

score=$1 out=$2 soundfont=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
calc() { awk "BEGIN { print $1 }"; }

# Every song is brought to this mean level, then its few highest peaks are held under the ceiling:
# songs that follow each other sound equally loud and none of them clips after mp3 coding.
target_rms_db=-19
ceiling_db=-1.8
floor_db=-5.5

abc2midi "$score" -silent -o "$work/score.mid" >/dev/null
fluidsynth -ni -q -C 0 -R 1 -g 0.5 -r 44100 -T wav -O float -F "$work/raw.wav" \
  "$soundfont" "$work/score.mid" >/dev/null

loop_seconds=$(sed -n 's/^% loop-seconds: *\([0-9.]*\).*/\1/p' "$score")
if [[ -n $loop_seconds ]]; then
  # A 40 ms equal-power cross-fade hides what little the synthesiser's own modulation changes
  # between two passes of the same phrase.
  blend=0.04
  sox "$work/raw.wav" "$work/tail.wav" trim "$(calc "2 * $loop_seconds")" "$blend" \
    fade q 0 "$blend" "$blend"
  sox "$work/raw.wav" "$work/head.wav" trim "$loop_seconds" "$blend" fade q "$blend"
  sox -m "$work/head.wav" "$work/tail.wav" "$work/seam.wav"
  sox "$work/raw.wav" "$work/body.wav" trim "$(calc "$loop_seconds + $blend")" \
    "$(calc "$loop_seconds - $blend")"
  sox "$work/seam.wav" "$work/body.wav" "$work/shaped.wav"
else
  # The synthesiser renders until every voice is silent; drop that silence, then close with a
  # short fade so that the last sample is 0 and nothing clicks when the song ends.
  sox "$work/raw.wav" "$work/shaped.wav" reverse silence 1 0.01 -75d reverse fade q 0 0 0.8
fi

level() { sox "$1" -n stats 2>&1 | awk -v what="$2" '$0 ~ what {print $(NF-2); exit}'; }
rms=$(level "$work/shaped.wav" 'RMS lev dB')
gain=$(calc "$target_rms_db - ($rms)")
sox "$work/shaped.wav" "$work/level.wav" gain "$gain"
peak=$(level "$work/level.wav" 'Pk lev dB')
if (($(calc "$peak > $ceiling_db"))); then
  # A limiter with a short look-ahead: only the peaks above the ceiling are turned down.
  sox "$work/level.wav" "$work/limited.wav" \
    compand 0.001,0.08 "-90,-90,$ceiling_db,$ceiling_db,0,$ceiling_db" 0 -90 0.001
  mv "$work/limited.wav" "$work/level.wav"
elif (($(calc "$peak < $floor_db"))); then
  sox "$work/level.wav" "$work/raised.wav" gain "$(calc "$floor_db - ($peak)")"
  mv "$work/raised.wav" "$work/level.wav"
fi
sox -R "$work/level.wav" -b 16 "$work/final.wav"
lame --quiet --noreplaygain -V 3 "$work/final.wav" "$work/out.mp3"
mv "$work/out.mp3" "$out"
