// Strovia ZR4172 — the three phaser models, in one include.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The three models the processor owns, by model index: 0 Phaser45 (two swept stages), 1 Phaser90
// (four), 2 Phaser100 (six between four fixed ones). Each derives from PhaserChainModel
// (dsp/PhaserChainModel.h), which binds the shared PhaserModel (dsp/PhaserModel.h) to its LFO and
// all-pass chain (dsp/AllpassChain.h); the per-sample kernel (dsp/PhaserKernel.h) is compiled
// only in the models' own source files.
#include "dsp/Phaser100.h"
#include "dsp/Phaser45.h"
#include "dsp/Phaser90.h"
