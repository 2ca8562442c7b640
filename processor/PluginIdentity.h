// Strovia ZR4172 — what the plug-in declares to hosts and writes into its files.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace zr4172::identity
{
inline constexpr const char* pluginName = "Strovia ZR4172";
inline constexpr const char* shortName = "ZR4172";
inline constexpr const char* makerName = "Varnok";
inline constexpr const char* versionString = "1.0.1";
inline constexpr int versionNumber = 101; // major x 100 + minor x 10 + patch
inline constexpr const char* pluginCode = "Vzr4";
inline constexpr const char* manufacturerCode = "VRN_";

/** Written into every "varnokPatch" document and compared exactly when a preset is read. */
inline constexpr const char* deviceProductID = "com.varnok.strovia.zr4172";
inline constexpr const char* presetFormatVersion = "1.0";

/** Set once, in the build, for the host metadata and the messages alike. */
inline constexpr const char* makerWebsite = ZR4172_MAKER_WEBSITE;
inline constexpr const char* makerDownloadPage = ZR4172_MAKER_DOWNLOADS;
} // namespace zr4172::identity
