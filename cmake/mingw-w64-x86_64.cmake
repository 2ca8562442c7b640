# Strovia ZR4172 — the toolchain of the Windows build: Debian's MinGW-w64 (POSIX threads, for
# std::thread and the framework's threads), x86-64, everything linked statically so that the
# plug-ins and the app import nothing but Windows' own DLLs.
# SPDX-License-Identifier: GPL-3.0-or-later

#   cmake -S . -B build-windows -G Ninja --toolchain cmake/mingw-w64-x86_64.cmake
#         -DZR4172_WINDOWS_DEPS=<folder tools/windows/build-deps.sh filled>

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# The libraries Debian's framework leaves out (PNG, JPEG), built for Windows by
# tools/windows/build-deps.sh, beside the MinGW system folder (zlib).
set(ZR4172_WINDOWS_DEPS "" CACHE PATH "Where tools/windows/build-deps.sh installed libpng and libjpeg-turbo")
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${ZR4172_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
# find_package(ZLIB) would otherwise pick the import library of zlib1.dll.
set(ZLIB_USE_STATIC_LIBS ON)
