// Strovia ZR4172 — film strips between the layout they are shown in and the one they are stored in.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "artwork/PictureTable.h"

#include <juce_graphics/juce_graphics.h>

#include <cstring>

namespace zr4172::artwork
{

namespace detail
{
/** A new image of the given size and the format of source, blank where no frame lands, with
    every frame copied from its place in one layout to its place in the other. A null image
    when source is not the size of its layout. */
inline juce::Image moveFrames (const juce::Image& source, int frames, const StoredLayout& from, const StoredLayout& to)
{
    if (! source.isValid() || source.getWidth() != from.width() || source.getHeight() != from.height())
        return {};

    juce::Image result (source.getFormat(), to.width(), to.height(), true);
    const juce::Image::BitmapData in (source, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData out (result, juce::Image::BitmapData::writeOnly);
    const auto rowBytes = (size_t) (from.frameWidth * in.pixelStride);
    for (int frame = 0; frame < frames; ++frame)
        for (int y = 0; y < from.frameHeight; ++y)
            std::memcpy (out.getPixelPointer (to.frameX (frame), to.frameY (frame) + y),
                         in.getPixelPointer (from.frameX (frame), from.frameY (frame) + y), rowBytes);
    return result;
}

constexpr StoredLayout stackedLayout (const PictureInfo& info, int scale)
{
    return { info.width * scale, info.frameHeight() * scale, 1, info.frames };
}
} // namespace detail

/** The picture as drawn (frames stacked top to bottom, info's size times scale) laid out as its
    file stores it (see storedLayout): the same image where the two layouts are one, else a new
    one, or a null image when the drawn picture is not of its size. */
inline juce::Image toStoredLayout (const juce::Image& drawn, const PictureInfo& info, int scale)
{
    const auto stored = storedLayout (info, scale);
    if (stored.columns == 1)
        return drawn;
    return detail::moveFrames (drawn, info.frames, detail::stackedLayout (info, scale), stored);
}

/** A picture decoded from its file with its frames stacked top to bottom again: the same image
    where the two layouts are one, else a new one, or a null image when the decoded picture is
    not of its stored size. */
inline juce::Image fromStoredLayout (const juce::Image& decoded, const PictureInfo& info, int scale)
{
    const auto stored = storedLayout (info, scale);
    if (stored.columns == 1)
        return decoded;
    return detail::moveFrames (decoded, info.frames, stored, detail::stackedLayout (info, scale));
}

} // namespace zr4172::artwork
