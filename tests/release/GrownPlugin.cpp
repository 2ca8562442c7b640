// Strovia ZR4172 — a VST3 as a careless build would make it, for the release check to reject:
// the system's zlib and C++ runtime linked dynamically, a function of glibc 2.36 called, and a
// symbol exported beside the format's entry points.
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstdlib>
#include <string>
#include <zlib.h>

#define ZR4172_EXPORTED extern "C" __attribute__ ((visibility ("default")))

ZR4172_EXPORTED void* GetPluginFactory()
{
    return nullptr;
}

ZR4172_EXPORTED bool ModuleEntry (void*)
{
    return true;
}

ZR4172_EXPORTED bool ModuleExit()
{
    return true;
}

ZR4172_EXPORTED unsigned long zr4172_grown_extra (const char* text)
{
    const std::string copy (text);
    return copy.size() + ::arc4random() + ::crc32 (0, reinterpret_cast<const Bytef*> (copy.data()), 1);
}
