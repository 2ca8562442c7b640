// Strovia ZR4172 — decoding the embedded pictures.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "artwork/Artwork.h"
#include "artwork/StoredLayout.h"

#include "ZR4172Artwork.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace zr4172::artwork
{

namespace
{
/** The picture's file decoded as it is stored (see storedLayout). */
juce::Image decodeStored (const PictureInfo& info, int scale)
{
    if (! isPictureScale (scale))
        return {};

    const auto fileName = fileNameAt (info, scale);
    for (int i = 0; i < ZR4172Artwork::namedResourceListSize; ++i)
    {
        if (fileName != ZR4172Artwork::originalFilenames[i])
            continue;

        int size = 0;
        const auto* data = ZR4172Artwork::getNamedResource (ZR4172Artwork::namedResourceList[i], size);
        return data != nullptr ? juce::ImageFileFormat::loadFrom (data, (size_t) size) : juce::Image();
    }
    return {};
}

struct SharedPicture
{
    Picture picture;
    int scale;
    juce::Image image;
};

/** The decoded pictures a window shows, shared (message thread only). */
std::vector<SharedPicture>& sharedPictures()
{
    static std::vector<SharedPicture> pictures;
    return pictures;
}

/** The shared decoded picture at a scale; null when none is shared. */
const juce::Image* findShared (Picture picture, int scale)
{
    for (const auto& p : sharedPictures())
        if (p.picture == picture && p.scale == scale)
            return &p.image;
    return nullptr;
}

juce::Image decodeShared (const PictureInfo& info, int scale)
{
    if (const auto* shared = findShared (info.picture, scale))
        return *shared;

    auto image = decodeStored (info, scale);
    if (image.isValid())
        sharedPictures().push_back ({ info.picture, scale, image });
    return image;
}
} // namespace

void decodeAhead (const std::vector<Picture>& pictures, int density)
{
    std::vector<const PictureInfo*> missing;
    for (const auto picture : pictures)
        if (findShared (picture, density) == nullptr
            && std::find (missing.begin(), missing.end(), &getInfo (picture)) == missing.end())
            missing.push_back (&getInfo (picture));
    if (missing.empty())
        return;

    // Shared out by size, largest first, to whichever thread has less to do so far; each
    // thread writes only its own slots, and the list of shared pictures is touched here
    // alone, after both are done.
    std::sort (missing.begin(), missing.end(),
               [] (auto* a, auto* b) { return a->width * a->height > b->width * b->height; });
    std::vector<bool> onHelper (missing.size());
    long long load[2] {};
    for (std::size_t i = 0; i < missing.size(); ++i)
    {
        onHelper[i] = load[1] < load[0];
        load[onHelper[i] ? 1 : 0] += static_cast<long long> (missing[i]->width) * missing[i]->height;
    }

    std::vector<juce::Image> decoded (missing.size());
    const auto decodeShare = [&] (bool helper)
    {
        for (std::size_t i = 0; i < missing.size(); ++i)
            if (onHelper[i] == helper)
                decoded[i] = decodeStored (*missing[i], density);
    };
    std::thread helper;
    try
    {
        helper = std::thread (decodeShare, true);
    }
    catch (const std::system_error&)
    {
        // No thread to be had (a host at its limit): all of it here, only slower.
        decodeShare (true);
    }
    decodeShare (false);
    if (helper.joinable())
        helper.join();

    for (std::size_t i = 0; i < missing.size(); ++i)
        if (decoded[i].isValid())
            sharedPictures().push_back ({ missing[i]->picture, density, decoded[i] });
}

void releaseUnusedPictures()
{
    auto& shared = sharedPictures();
    // Held by the list alone: no picture of any window shows it.
    shared.erase (std::remove_if (shared.begin(), shared.end(),
                                  [] (const SharedPicture& p) { return p.image.getReferenceCount() <= 1; }),
                  shared.end());
}

juce::Image getImage (Picture picture, int scale)
{
    if (! isPictureScale (scale))
        return {};
    const auto& info = getInfo (picture);
    return fromStoredLayout (decodeStored (info, scale), info, scale);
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
    // Drawn from the frames where the file stores them: a 2x strip is not copied first.
    const auto& info = getInfo (picture);
    return { info.width,
             info.height,
             [&info] (int density) { return decodeShared (info, density); },
             info.frames,
             storedLayout (info, 1).columns,
             storedLayout (info, 2).columns };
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
