// Strovia ZR4172 — the table of every embedded picture.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace zr4172::artwork
{

enum class Picture
{
    background,
    fileButton,
    previousArrow,
    nextArrow,
    abSelector,
    copyAToB,
    copyBToA,
    footswitch,
    stereoButton,
    syncButton,
    typeLever,
    rateKnob,
    rateSyncKnob,
    depthKnob,
    feedbackKnob,
    mixKnob,
    levelKnob,
    about,
    browserPanel,
    titleSaveAs,
    alertPanel,
    warningIcon,
    errorIcon,
    okButton,
    cancelButton,
    saveButton,
    newFolderButton
};

/** Size and frame layout of one embedded picture: frames of full width stacked top to
    bottom, each height / frames pixels tall, as getImage returns it (its file may lay the
    frames out otherwise: see storedLayout). Sizes are in window pixels, the size of the
    picture drawn at scale 1; the picture drawn at scale s is s times as wide and as tall. The generator draws from this table and the
    tests check the compiled-in pictures against it, so the two cannot drift apart. Where a
    picture sits in the window is the window layout's business (layout/WindowLayout.h). */
struct PictureInfo
{
    Picture picture;
    std::string_view fileName;
    int width;
    int height;
    int frames;
    bool hasAlpha;

    constexpr int frameHeight() const { return height / frames; }
};

// A table, aligned by column.
// clang-format off
inline constexpr std::array<PictureInfo, 27> pictureTable { {
    { Picture::background,      "background.png",       325,  454,   1, true },
    { Picture::fileButton,      "file_button.png",       58,   52,   2, false },
    { Picture::previousArrow,   "previous_arrow.png",    29,   52,   2, false },
    { Picture::nextArrow,       "next_arrow.png",        29,   52,   2, false },
    { Picture::abSelector,      "ab_selector.png",       62,   46,   2, false },
    { Picture::copyAToB,        "copy_a_to_b.png",       75,   50,   2, false },
    { Picture::copyBToA,        "copy_b_to_a.png",       75,   50,   2, false },
    { Picture::footswitch,      "footswitch.png",        90,  396,   4, false },
    { Picture::stereoButton,    "stereo_button.png",     54,   44,   2, false },
    { Picture::syncButton,      "sync_button.png",       54,   44,   2, false },
    { Picture::typeLever,       "type_lever.png",        48,  240,   3, false },
    { Picture::rateKnob,        "rate_knob.png",         73, 7272, 101, false },
    { Picture::rateSyncKnob,    "rate_sync_knob.png",    73, 1368,  19, true },
    { Picture::depthKnob,       "depth_knob.png",        73, 7272, 101, false },
    { Picture::feedbackKnob,    "feedback_knob.png",     56, 5454, 101, false },
    { Picture::mixKnob,         "mix_knob.png",          73, 7272, 101, false },
    { Picture::levelKnob,       "level_knob.png",        73, 7272, 101, false },
    { Picture::about,           "about.png",            325,  455,   1, true },
    { Picture::browserPanel,    "browser_panel.png",    325,  454,   1, true },
    { Picture::titleSaveAs,     "title_save_as.png",    325,  454,   1, true },
    { Picture::alertPanel,      "alert_panel.png",      325,  454,   1, true },
    { Picture::warningIcon,     "warning_icon.png",     325,  454,   1, true },
    { Picture::errorIcon,       "error_icon.png",       325,  454,   1, true },
    { Picture::okButton,        "ok_button.png",        132,  102,   2, true },
    { Picture::cancelButton,    "cancel_button.png",    132,  102,   2, true },
    { Picture::saveButton,      "save_button.png",      132,  102,   2, true },
    { Picture::newFolderButton, "new_folder_button.png", 132, 102,   2, true },
} };
// clang-format on

constexpr bool tableIsConsistent()
{
    for (std::size_t i = 0; i < pictureTable.size(); ++i)
        if (static_cast<std::size_t> (pictureTable[i].picture) != i
            || pictureTable[i].height % pictureTable[i].frames != 0 || pictureTable[i].fileName.size() <= 4
            || pictureTable[i].fileName.substr (pictureTable[i].fileName.size() - 4) != ".png")
            return false;
    return true;
}
static_assert (tableIsConsistent(), "rows follow the enum, no frame is cut and every file is a PNG");

constexpr const PictureInfo& getInfo (Picture picture)
{
    return pictureTable[static_cast<std::size_t> (picture)];
}

/** The densities every picture is drawn at, in picture pixels per window pixel: 1 for the
    window as laid out, 2 for screens of twice the density. */
inline constexpr std::array<int, 2> pictureScales { 1, 2 };

constexpr bool isPictureScale (int scale)
{
    for (const auto s : pictureScales)
        if (s == scale)
            return true;
    return false;
}

/** Where the frames of a picture sit in its PNG file at a scale, in picture pixels.

    A 1x picture and a single-frame picture are stored as they are shown: frames stacked top to
    bottom. A 2x film strip is stored with its frames side by side, in rows of `columns` frames
    filled left to right and top to bottom (frame f in column f % columns of row f / columns),
    any cells after the last frame left blank. The reason is its size: deflate finds repeats
    only within the last 32 KB, and a 2x knob frame alone is about 63 KB, so stacked frames
    never compress against each other; side by side, the same row of the previous frame lies a
    frame's width back. Rows of frames are added until a PNG row fits storedRowBytes, so each
    row of the file also reaches the row above it. getImage stacks the frames again, so no
    caller sees this layout; the artwork generator writes it (artwork/StoredLayout.h). */
struct StoredLayout
{
    int frameWidth;
    int frameHeight;
    int columns;
    int rows;

    constexpr int width() const { return frameWidth * columns; }
    constexpr int height() const { return frameHeight * rows; }
    constexpr int frameX (int frame) const { return frame % columns * frameWidth; }
    constexpr int frameY (int frame) const { return frame / columns * frameHeight; }
};

/** The longest PNG row, in bytes of pixels, that a stored 2x film strip is laid out to:
    deflate's window. Measured on the knob strips, more frames to a row compress better (the
    first frame of each row of frames has no neighbour within reach): 1.77 MB for the whole 2x
    set at rows of 16 KB, 1.66 MB at this, 1.55 MB with every strip in one row, whose rows of
    up to 44 KB no longer reach the row above. */
inline constexpr int storedRowBytes = 32 * 1024;

constexpr StoredLayout storedLayout (const PictureInfo& info, int scale)
{
    const auto frameWidth = info.width * scale, frameHeight = info.frameHeight() * scale;
    if (scale == 1 || info.frames == 1)
        return { frameWidth, frameHeight, 1, info.frames };

    const auto frameRowBytes = frameWidth * (info.hasAlpha ? 4 : 3);
    const auto mostColumns = storedRowBytes / frameRowBytes > 1 ? storedRowBytes / frameRowBytes : 1;
    const auto rows = (info.frames + mostColumns - 1) / mostColumns;
    return { frameWidth, frameHeight, (info.frames + rows - 1) / rows, rows };
}

constexpr bool storedLayoutsHoldEveryFrame()
{
    for (const auto& info : pictureTable)
    {
        for (const auto scale : pictureScales)
        {
            const auto layout = storedLayout (info, scale);
            const auto cells = layout.columns * layout.rows;
            if (cells < info.frames || cells - info.frames >= layout.columns
                || (layout.columns > 1 && layout.width() * (info.hasAlpha ? 4 : 3) > storedRowBytes))
                return false;
        }
    }
    return true;
}
static_assert (storedLayoutsHoldEveryFrame(), "every frame has its cell, no row of cells is empty and rows fit");

/** The file of a picture at a scale: "background.png" at 1, "background@2x.png" at 2. */
inline std::string fileNameAt (const PictureInfo& info, int scale)
{
    std::string name (info.fileName);
    if (scale != 1)
        name.insert (name.size() - std::string_view (".png").size(), "@" + std::to_string (scale) + "x");
    return name;
}

/** The picture of a dialog button by its index: 1 or 2 OK, 3 or 4 CANCEL, 5 SAVE,
    8 NEW FOLDER, anything else OK. */
constexpr Picture buttonPicture (int index)
{
    switch (index)
    {
        case 3:
        case 4: return Picture::cancelButton;
        case 5: return Picture::saveButton;
        case 8: return Picture::newFolderButton;
        default: return Picture::okButton;
    }
}

/** The alert icon by its index: 4 the error icon, anything else the warning icon. */
constexpr Picture iconPicture (int index)
{
    return index == 4 ? Picture::errorIcon : Picture::warningIcon;
}

} // namespace zr4172::artwork
