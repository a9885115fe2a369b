#!/usr/bin/env bash
# Renders one ABC score to an mp3: abc2midi, FluidSynth with the General MIDI bank, SoX, LAME.
# Usage: render_song.sh SCORE.abc OUT.mp3 SOUNDFONT
# A score with a line "% loop-seconds: S" is a loop: it plays its phrase three times, and the
# second pass, cross-faded with the start of the third, is kept so that its end runs on into its
# start. One with "% cut-seconds: S" ends at S, with a fade of a few ms, so that what follows it
# comes on the beat.
set -euo pipefail

score=$1 out=$2 soundfont=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
calc() { awk "BEGIN { print ($1) }"; }
# FluidSynth's float wave files lack a part of their header that SoX would warn of.
sox() { command sox -V1 "$@"; }

# Every song is brought to this mean level, with its peaks between the floor and the ceiling:
# songs that follow each other sound equally loud, and none of them clips after mp3 coding.
target_rms_db=-19.5
ceiling_db=-1.8
floor_db=-5.5

abc2midi "$score" -silent -o "$work/score.mid" >/dev/null
fluidsynth -ni -q -C 0 -R 1 -g 0.5 -r 44100 -T wav -O float -F "$work/raw.wav" \
  "$soundfont" "$work/score.mid" >/dev/null

loop_seconds=$(sed -n 's/^% loop-seconds: *\([0-9.]*\).*/\1/p' "$score")
cut_seconds=$(sed -n 's/^% cut-seconds: *\([0-9.]*\).*/\1/p' "$score")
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
elif [[ -n $cut_seconds ]]; then
  sox "$work/raw.wav" "$work/shaped.wav" trim 0 "$cut_seconds" fade q 0 "$cut_seconds" 0.03
else
  # The synthesiser renders until every voice is silent; drop that silence, then close with a
  # short fade so that the last sample is 0 and nothing clicks when the song ends.
  sox "$work/raw.wav" "$work/trimmed.wav" reverse silence 1 0.01 -75d reverse
  sox "$work/trimmed.wav" "$work/shaped.wav" fade q 0 0 0.8
fi

level() { sox "$1" -n stats 2>&1 | awk -v what="$2" '$0 ~ what {print $(NF-2); exit}'; }
rms=$(level "$work/shaped.wav" 'RMS lev dB')
peak=$(level "$work/shaped.wav" 'Pk lev dB')
gain=$(calc "$target_rms_db - ($rms)")
# The gain stops where the highest peak reaches the ceiling, and goes on to the floor in a song
# whose peaks stand low; both keep a song within a decibel or two of the mean level.
if (($(calc "($peak) + ($gain) > $ceiling_db"))); then
  gain=$(calc "$ceiling_db - ($peak)")
elif (($(calc "($peak) + ($gain) < $floor_db"))); then
  gain=$(calc "$floor_db - ($peak)")
fi
sox -R "$work/shaped.wav" -b 16 "$work/final.wav" gain "$gain"
lame --quiet --noreplaygain -V 3 "$work/final.wav" "$work/out.mp3"
mv "$work/out.mp3" "$out"
