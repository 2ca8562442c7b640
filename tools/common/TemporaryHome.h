// Strovia ZR4172 — a HOME of its own for a test, benchmark or tool run.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <string>

namespace zr4172::environment
{

/** A new, empty folder in the system's temporary folder, made the process's HOME for as long as
    this lives: the user's documents, settings and plug-in folders are never read or written.
    XDG_CONFIG_HOME is its .config folder and XDG_DOCUMENTS_DIR is unset, so that the framework
    finds both below it. The folder and all that was put into it is removed at the end, and the
    variables are given back the values they had. Made once, at the start of main, before any
    thread that reads the environment. */
class TemporaryHome
{
public:
    /** name: part of the folder's name (zr4172-NAME-XXXXXX), saying what made it. */
    explicit TemporaryHome (const std::string& name);
    ~TemporaryHome();
    TemporaryHome (const TemporaryHome&) = delete;
    TemporaryHome& operator= (const TemporaryHome&) = delete;

    /** Empty when no folder could be made: HOME was then left as it was. */
    const std::filesystem::path& path() const noexcept { return folder; }

private:
    struct Variable
    {
        std::string name, value;
        bool wasSet = false;
    };
    Variable saved[3];
    std::filesystem::path folder;
};

} // namespace zr4172::environment
