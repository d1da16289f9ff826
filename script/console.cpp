// SPDX-FileCopyrightText: 2026 The vorlind developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "script/console.h"

#include <cstdio>

namespace {

void write_line(std::FILE *stream, const QString &text)
{
    QByteArray bytes = text.toUtf8();
    bytes.append('\n');
    // fwrite, not fputs: a cell may hold U+0000.
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

void print_line(const QString &text)
{
    write_line(stdout, text);
}

void print_error_line(const QString &text)
{
    write_line(stderr, text);
}
