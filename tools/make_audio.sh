#!/usr/bin/env bash
# Makes the game's sounds into OUT_DIR: fifteen effects and two music pieces synthesised with sox,
# and five voice cues for each of the four character voices spoken by espeak-ng. Every clip is a
# 22050 Hz mono WAV. Run by the content build; safe to run again.
set -euo pipefail
out="${1:?usage: make_audio.sh OUT_DIR}"
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fmt=(-r 22050 -c 1 -b 16)

# A note: name length [wave] [gain]
note() { sox -n "${fmt[@]}" "$tmp/$1.wav" synth "$2" "${4:-pluck}" "$3" fade 0 "$2" 0.03 gain "${5:--6}"; }
# Joins the given parts into a clip.
join() { local dst="$1"; shift; sox "$@" "${fmt[@]}" "$dst"; }

# --- effects ---
sox -n "${fmt[@]}" "$out/click.wav" synth 0.05 sine 1400 fade 0 0.05 0.04 gain -8
sox -n "${fmt[@]}" "$out/clickBack.wav" synth 0.07 sine 900-600 fade 0 0.07 0.05 gain -8
sox -n "${fmt[@]}" "$out/clickExtra.wav" synth 0.06 sine 1200 : synth 0.07 sine 1600 fade 0 0.07 0.05 gain -8
sox -n "${fmt[@]}" "$out/show.wav" synth 0.22 sine 400-900 fade 0.01 0.22 0.12 gain -10
note b1 0.09 E6 sine; note b2 0.16 B6 sine
join "$out/buy.wav" "$tmp/b1.wav" "$tmp/b2.wav"
for i in 1 2 3; do note c$i 0.07 $((1800 + i * 200)) sine -9; done
join "$out/coins.wav" "$tmp/c1.wav" "$tmp/c2.wav" "$tmp/c3.wav" "$tmp/c2.wav"
sox -n "${fmt[@]}" "$out/changePart.wav" synth 0.12 square 500-800 fade 0 0.12 0.08 gain -16
sox -n "${fmt[@]}" "$out/spinWheel.wav" synth 1.2 square 30 gain -14 tremolo 14 90 lowpass 2500 fade 0 1.2 0.4
sox -n "${fmt[@]}" "$out/stop.wav" synth 0.18 triangle 300-150 fade 0 0.18 0.1 gain -6
sox -n "${fmt[@]}" "$out/snapShot.wav" synth 0.12 noise gain -12 highpass 2000 fade 0 0.12 0.1
note g1 0.12 C5; note g2 0.12 E5; note g3 0.12 G5; note g4 0.35 C6
join "$out/goodJingle.wav" "$tmp/g1.wav" "$tmp/g2.wav" "$tmp/g3.wav" "$tmp/g4.wav"
note d1 0.18 G4; note d2 0.18 F#4; note d3 0.45 F4
join "$out/badJingle.wav" "$tmp/d1.wav" "$tmp/d2.wav" "$tmp/d3.wav"
note a1 0.1 A5 sine; note a2 0.1 E6 sine
join "$out/attentionJingle.wav" "$tmp/a1.wav" "$tmp/a2.wav" "$tmp/a1.wav" "$tmp/a2.wav"
note y1 0.15 E5; note y2 0.15 C5; note y3 0.3 G4
join "$out/byeJingle.wav" "$tmp/y1.wav" "$tmp/y2.wav" "$tmp/y3.wav"
note s1 0.1 G5; note s2 0.1 C6; note s3 0.1 E6; note s4 0.5 G6
join "$out/badgeJingle.wav" "$tmp/s1.wav" "$tmp/s2.wav" "$tmp/s3.wav" "$tmp/s4.wav"

# --- music: a melody over a soft bass, as seamless loops ---
melody() {  # name step notes...
  local name="$1" step="$2"; shift 2
  local parts=() i=0
  for n in "$@"; do
    if [ "$n" = "-" ]; then sox -n "${fmt[@]}" "$tmp/$name$i.wav" trim 0 "$step";
    else note "$name$i" "$step" "$n" pluck -9; fi
    parts+=("$tmp/$name$i.wav"); i=$((i + 1))
  done
  join "$tmp/$name.wav" "${parts[@]}"
}
melody mm 0.3 C5 E5 G5 E5 A5 G5 E5 - F5 A5 G5 E5 D5 E5 C5 - C5 E5 G5 C6 A5 G5 E5 - F5 E5 D5 B4 C5 - - -
melody mb 1.2 C3 A2 F2 G2 C3 A2 F2 G2
sox -m "$tmp/mm.wav" "$tmp/mb.wav" "${fmt[@]}" "$out/menuMusic.wav" gain -2
melody gm 0.25 G4 B4 D5 B4 C5 E5 D5 - G4 B4 D5 G5 F#5 D5 E5 - E5 G5 F#5 D5 C5 B4 A4 - B4 D5 C5 A4 G4 - G4 -
melody gb 1.0 G2 E2 C3 D3 G2 E2 C3 D3
sox -m "$tmp/gm.wav" "$tmp/gb.wav" "${fmt[@]}" "$out/gameMusic.wav" gain -2

# --- voices: four characters, five cues each; sounds rather than words ---
voices=("en+f3 -p 72 -s 160" "en+m3 -p 42 -s 150" "en+f4 -p 88 -s 170" "en+m1 -p 58 -s 155")
cues=(myTurn happy angry sad oops)
texts=("Ooh-ee!" "Yippee!" "Hmph!" "Awww." "Oopsie!")
for p in 0 1 2 3; do
  read -r -a v <<< "${voices[$p]}"
  for c in 0 1 2 3 4; do
    espeak-ng -v "${v[0]}" "${v[@]:1}" -w "$tmp/v.wav" "${texts[$c]}"
    sox "$tmp/v.wav" "${fmt[@]}" "$out/voice${p}_${cues[$c]}.wav" silence 1 0.01 1% reverse silence 1 0.01 1% reverse gain -n -3
  done
done
