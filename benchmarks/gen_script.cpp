// SPDX-FileCopyrightText: 2026 The vorlind developers
// SPDX-License-Identifier: GPL-3.0-or-later

// vorlind_gen_script read SHAPE BYTES FILE     short-rows, long-rows or quoted
// vorlind_gen_script load SHAPE SYMBOLS FILE   one-pair-rows or many-pair-tables
// Writes the same scripts the benchmarks generate, for the Python comparison
// and for trying them in the trainer.

#include "script_generator.h"

#include <QString>

#include <cstdio>

using namespace vorlind_bench;

int main(int argc, char **argv)
{
    if (argc != 5) {
        std::fprintf(stderr,
            "usage: %s read short-rows|long-rows|quoted BYTES FILE\n"
            "       %s load one-pair-rows|many-pair-tables SYMBOLS FILE\n",
            argv[0], argv[0]);
        return 2;
    }
    const QString kind = QString::fromLocal8Bit(argv[1]);
    const QString shape = QString::fromLocal8Bit(argv[2]);
    bool number_ok = false;
    const qsizetype amount = QString::fromLocal8Bit(argv[3]).toLongLong(&number_ok);
    const QString path = QString::fromLocal8Bit(argv[4]);
    if (!number_ok || amount < 1) {
        std::fprintf(stderr, "not a positive number: %s\n", argv[3]);
        return 2;
    }

    QByteArray bytes;
    if (const auto read_shape = read_shape_from_name(shape); kind == u"read" && read_shape) {
        bytes = read_script(*read_shape, amount);
    } else if (const auto load_shape = load_shape_from_name(shape); kind == u"load" && load_shape) {
        bytes = load_script(*load_shape, amount);
    } else {
        std::fprintf(stderr, "unknown kind or shape: %s %s\n", argv[1], argv[2]);
        return 2;
    }
    if (!write_file(path, bytes)) {
        std::fprintf(stderr, "cannot write %s\n", argv[4]);
        return 1;
    }
    return 0;
}
