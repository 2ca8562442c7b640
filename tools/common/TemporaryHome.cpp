// Strovia ZR4172 — a HOME of its own for a test, benchmark or tool run.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TemporaryHome.h"

#include <cstdlib>
#include <random>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace zr4172::environment
{

namespace
{
// Sets or replaces the variable (the overwrite flag is 1), so a HOME already present is
// overwritten rather than kept.
void setVariable (const std::string& name, const std::string& value)
{
#ifdef _WIN32
    ::_putenv_s (name.c_str(), value.c_str());
#else
    ::setenv (name.c_str(), value.c_str(), 1);
#endif
}

void unsetVariable (const std::string& name)
{
#ifdef _WIN32
    ::_putenv_s (name.c_str(), ""); // an empty value removes it there
#else
    ::unsetenv (name.c_str());
#endif
}

/** A folder no one else has: made by this call, or empty when none could be made. */
std::filesystem::path makeUniqueFolder (const std::string& name)
{
    std::error_code error;
    // The error_code overload reports failure instead of throwing; an empty path then tells the
    // constructor to leave the environment alone.
    const auto temporary = std::filesystem::temp_directory_path (error);
    if (error)
        return {};
#ifdef _WIN32
    std::random_device seed;
    std::mt19937 random (seed());
    // Up to 100 names with a random suffix below 1000000 are tried, such as zr4172-tests-48213;
    // create_directory returns false for a name that already exists, so a collision just tries the
    // next number.
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        const auto folder = temporary / ("zr4172-" + name + "-" + std::to_string (random() % 1000000));
        if (std::filesystem::create_directory (folder, error))
            return folder;
    }
    return {};
#else
    // mkdtemp rewrites the six X's in place inside pattern's buffer, so on success pattern already
    // holds the name of the folder it made.
    auto pattern = (temporary / ("zr4172-" + name + "-XXXXXX")).string();
    return ::mkdtemp (pattern.data()) != nullptr ? std::filesystem::path (pattern) : std::filesystem::path();
#endif
}
} // namespace

TemporaryHome::TemporaryHome (const std::string& name)
    : saved { { "HOME", {}, false }, { "XDG_CONFIG_HOME", {}, false }, { "XDG_DOCUMENTS_DIR", {}, false } },
      folder (makeUniqueFolder (name))
{
    // With no folder, nothing is saved or changed, and the destructor returns early in the same
    // way.
    if (folder.empty())
        return;
    // All three are saved before any is changed; wasSet tells a variable that was unset from one
    // set to an empty value, so the destructor can restore either case.
    for (auto& variable : saved)
        if (const char* value = std::getenv (variable.name.c_str()))
        {
            variable.value = value;
            variable.wasSet = true;
        }
    setVariable ("HOME", folder.string());
    setVariable ("XDG_CONFIG_HOME", (folder / ".config").string());
    unsetVariable ("XDG_DOCUMENTS_DIR");
}

TemporaryHome::~TemporaryHome()
{
    if (folder.empty())
        return;
    for (const auto& variable : saved)
        if (variable.wasSet)
            setVariable (variable.name, variable.value);
        else
            unsetVariable (variable.name);
    // Failures to remove the folder are swallowed, so the destructor never throws.
    std::error_code ignored;
    std::filesystem::remove_all (folder, ignored);
}

} // namespace zr4172::environment
