// Strovia ZR4172 — the VST2 preset and bank chunk layouts, which the fst headers lack.
// SPDX-License-Identifier: GPL-3.0-or-later

// The framework's VST3 wrapper writes its state behind a VST2 bank header, so that a VST3 build
// can replace a VST2 one in a host project. These are the big-endian on-disk records it fills.
// The framework includes this file inside a namespace of its own; it includes nothing.
#pragma once

/** One program: a header followed by parameters or an opaque chunk. */
struct fxProgram
{
    int chunkMagic; // 'CcnK'
    int byteSize;   // size of the rest of the record
    int fxMagic;    // 'FxCk' (parameters) or 'FPCh' (chunk)
    int version;
    int fxID; // the plug-in's unique id
    int fxVersion;
    int numParams;
    char prgName[28];

    union
    {
        float params[1];
        struct
        {
            int size;
            char chunk[1];
        } data;
    } content;
};

/** A bank of programs: a header followed by the programs or an opaque chunk at byte 160. */
struct fxBank
{
    int chunkMagic; // 'CcnK'
    int byteSize;
    int fxMagic; // 'FxBk' (programs) or 'FBCh' (chunk)
    int version;
    int fxID;
    int fxVersion;
    int numPrograms;
    int currentProgram;
    char future[124];

    union
    {
        fxProgram programs[1];
        struct
        {
            int size;
            char chunk[1];
        } data;
    } content;
};

static_assert (sizeof (int) == 4, "the chunk records use 32-bit fields");
