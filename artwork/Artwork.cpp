// Strovia ZR4172 — decoding the embedded pictures.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "artwork/Artwork.h"
#include "artwork/StoredLayout.h"

#include "ZR4172Artwork.h"

namespace zr4172::artwork
{

juce::Image getImage (Picture picture, int scale)
{
    if (! isPictureScale (scale))
        return {};

    const auto& info = getInfo (picture);
    const auto fileName = fileNameAt (info, scale);

    for (int i = 0; i < ZR4172Artwork::namedResourceListSize; ++i)
    {
        if (fileName != ZR4172Artwork::originalFilenames[i])
            continue;

        int size = 0;
        const auto* data = ZR4172Artwork::getNamedResource (ZR4172Artwork::namedResourceList[i], size);
        return data != nullptr ? fromStoredLayout (juce::ImageFileFormat::loadFrom (data, (size_t) size), info, scale) : juce::Image();
    }

    return {};
}

juce::Image getButtonImage (int index, int scale)
{
    return getImage (buttonPicture (index), scale);
}

juce::Image getIconImage (int index, int scale)
{
    return getImage (iconPicture (index), scale);
}

ScaledPicture getPicture (Picture picture)
{
    const auto& info = getInfo (picture);
    return { info.width, info.height, [picture] (int density) { return getImage (picture, density); } };
}

ScaledPicture getButtonPicture (int index)
{
    return getPicture (buttonPicture (index));
}

ScaledPicture getIconPicture (int index)
{
    return getPicture (iconPicture (index));
}

} // namespace zr4172::artwork
