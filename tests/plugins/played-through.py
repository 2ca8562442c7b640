#!/usr/bin/python3
# Strovia ZR4172 — a stereo recording of what a host played through the plug-in: channel 1 what
# was sent (a click track), channel 2 what came back. It must carry the clicks (not silence) and
# not as they were sent (the phaser's defaults mix in the swept signal). Says why not and ends
# with status 1.
# SPDX-License-Identifier: GPL-3.0-or-later
#   played-through.py RECORDING.wav
import array
import sys
import wave

with wave.open(sys.argv[1]) as w:
    assert w.getnchannels() == 2 and w.getsampwidth() == 2, (w.getnchannels(), w.getsampwidth())
    samples = array.array("h", w.readframes(w.getnframes()))
sent, back = samples[0::2], samples[1::2]


def rms(xs):
    return (sum(x * x for x in xs) / max(1, len(xs))) ** 0.5


difference = rms([a - b for a, b in zip(sent, back)])
print(f"  sent rms {rms(sent):.0f}, back rms {rms(back):.0f}, their difference rms {difference:.0f}")
if rms(sent) < 100:
    sys.exit("the click track was not recorded")
if rms(back) < 0.1 * rms(sent):
    sys.exit("nothing came back through the plug-in")
if difference < 0.05 * rms(sent):
    sys.exit("the signal came back unprocessed")
