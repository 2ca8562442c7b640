// Strovia ZR4172 — the fst headers as the framework's VST2 hosting code needs them.
// SPDX-License-Identifier: GPL-3.0-or-later

// fst declares a speaker arrangement with an open array of speakers, while the framework's host
// sizes the records it hands to a plug-in as the original layout, which has room for eight
// (sizeof plus the speakers beyond eight): with the open array every record it fills is too
// short and the heap is overwritten. Giving the array its eight places while fst is read makes
// the sizes agree and changes no offset. The plug-ins themselves size their records by offset
// and are built against fst unchanged.
// The framework's host names every speaker layout fst marks as not yet documented.
#define FST_DONT_DEPRECATE_UNKNOWN 1
// clang-format off
#define speakers speakers[8]; char zr4172_speakersBeyondEight
// clang-format on
#include_next <pluginterfaces/vst2.x/aeffect.h>
#undef speakers
