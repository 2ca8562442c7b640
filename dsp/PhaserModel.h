// Strovia ZR4172 — behaviour shared by the three phaser models.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dsp/ModuleFramework.h"

namespace zr4172
{

/** Parameter storage shared by the phaser models (index map in ModelParameter).
    Audio passes unchanged until the models' signal paths are in place. */
class PhaserModel : public ModuleModel
{
public:
    PhaserModel();

    void setParameter (int index, float value) override;
    void updateParameter (int) override {}
    float getParameterDefault (int index) const override;
    const char* getParameterName (int index) const override;
    void prepare() override {}
};

class Phaser45 : public PhaserModel
{
public:
    Phaser45() { name = "Phaser45"; }
};

class Phaser90 : public PhaserModel
{
public:
    Phaser90() { name = "Phaser90"; }
};

class Phaser100 : public PhaserModel
{
public:
    Phaser100() { name = "Phaser100"; }
};

} // namespace zr4172
