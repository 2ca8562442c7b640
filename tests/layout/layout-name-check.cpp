// Strovia ZR4172 — compiled by layout-name-check.sh: a fixed child name is checked by the
// compiler.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "layout/WindowLayout.h"

constexpr const zr4172::layout::Child& row = zr4172::layout::child (ZR4172_CHILD_NAME);

int main()
{
    return row.width > 0 ? 0 : 1;
}
