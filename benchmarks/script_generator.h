// SPDX-FileCopyrightText: 2026 The vorlind developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

/// Valid script files of any size for the benchmarks. Every symbol is a
/// distinct CJK ideograph, from the main block and Extension B in turn (past
/// both blocks, a pair of them), and every answer a pinyin-like syllable, so
/// that the files look like what a learner of Chinese characters would load
/// and pass every file rule.
namespace vorlind_bench {

/// Files for timing the reader and the rules, shaped to stress different paths.
enum class ReadShape {
    short_rows, // many rows of two pairs: per-row and per-cell costs dominate
    long_rows, // eight huge rows: per-cell cost with hardly any row overhead
    quoted, // every cell quoted, with doubled quotes, separators and line breaks inside
};

/// Files for timing a whole load into the window.
enum class LoadShape {
    one_pair_rows, // one table, one pair per entry row: one grid column per symbol
    many_pair_tables, // eight tables of sixteen pairs per entry row
};

QString shape_name(ReadShape shape);
QString shape_name(LoadShape shape);
std::optional<ReadShape> read_shape_from_name(QStringView name);
std::optional<LoadShape> load_shape_from_name(QStringView name);

/// A comma-separated script of at least `target_bytes` bytes (a row at most more).
QByteArray read_script(ReadShape shape, qsizetype target_bytes);

/// A comma-separated script of exactly `symbols` symbols.
QByteArray load_script(LoadShape shape, qsizetype symbols);

/// Symbol number `index` in UTF-8; distinct for distinct indexes.
void append_symbol(QByteArray &out, qsizetype index);

/// The answer cell of symbol number `index`: one syllable, sometimes two
/// alternatives joined by "_".
void append_answer(QByteArray &out, qsizetype index);

/// Writes `bytes` to `path`; false when that fails.
bool write_file(const QString &path, const QByteArray &bytes);

} // namespace vorlind_bench
