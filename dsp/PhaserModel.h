// Strovia ZR4172 — the three phaser models, in one include.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The three phaser models the processor owns, by model index: 0 Phaser45, 1 Phaser90, 2 Phaser100.
#include "dsp/Phaser100.h"
#include "dsp/Phaser45.h"
#include "dsp/Phaser90.h"
