// SPDX-FileCopyrightText: 2026 The vorlind developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "script_generator.h"

#include <QFile>

#include <array>
#include <string_view>

namespace vorlind_bench {

namespace {

constexpr char32_t cjk_first = 0x4E00; // CJK Unified Ideographs: U+4E00..U+9FFF
constexpr qsizetype cjk_count = 0xA000 - 0x4E00;
constexpr char32_t ext_b_first = 0x20000; // Extension B: U+20000..U+2A6DF
constexpr qsizetype ext_b_count = 0x2A6E0 - 0x20000;

constexpr std::array<std::string_view, 21> initials = {"b", "p", "m", "f", "d", "t", "n", "l", "g",
    "k", "h", "j", "q", "x", "zh", "ch", "sh", "r", "z", "c", "s"};
constexpr std::array<std::string_view, 14> finals = {
    "a", "o", "e", "ai", "ei", "ao", "ou", "an", "en", "ang", "eng", "ong", "i", "u"};

void append_utf8(QByteArray &out, char32_t code_point)
{
    if (code_point < 0x80) {
        out += char(code_point);
    } else if (code_point < 0x800) {
        out += char(0xC0 | (code_point >> 6));
        out += char(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        out += char(0xE0 | (code_point >> 12));
        out += char(0x80 | ((code_point >> 6) & 0x3F));
        out += char(0x80 | (code_point & 0x3F));
    } else {
        out += char(0xF0 | (code_point >> 18));
        out += char(0x80 | ((code_point >> 12) & 0x3F));
        out += char(0x80 | ((code_point >> 6) & 0x3F));
        out += char(0x80 | (code_point & 0x3F));
    }
}

void append_view(QByteArray &out, std::string_view text)
{
    out.append(text.data(), qsizetype(text.size()));
}

void append_syllable(QByteArray &out, qsizetype index)
{
    append_view(out, initials[size_t(index % qsizetype(initials.size()))]);
    append_view(out, finals[size_t(index / qsizetype(initials.size()) % qsizetype(finals.size()))]);
    out += char('1' + index / qsizetype(initials.size() * finals.size()) % 5);
}

void append_header(QByteArray &out, const QByteArray &name)
{
    out += name;
    out += "\nNoto Sans CJK SC,\xe6\xb1\x89\xe5\xad\x97\n"; // the demonstration text "hanzi"
    out += "Noto Sans CJK SC,Noto Serif CJK SC,DejaVu Sans\n";
}

void append_table_name(QByteArray &out, qsizetype number)
{
    out += "table ";
    out += QByteArray::number(number);
    out += '\n';
}

void append_pair(QByteArray &out, qsizetype index)
{
    append_symbol(out, index);
    out += ',';
    append_answer(out, index);
}

/// A pair as a spreadsheet writes it when every cell needs quotes: the symbol
/// sometimes ends in a quote, the answer holds a separator, doubled quotes
/// and, every other time, a line break.
void append_quoted_pair(QByteArray &out, qsizetype index)
{
    out += '"';
    append_symbol(out, index);
    if (index % 4 == 0)
        out += "\"\"";
    out += "\",\"";
    append_answer(out, index);
    out += ", \"\"";
    append_syllable(out, index + 7);
    out += "\"\"";
    if (index % 2 == 0) {
        out += '\n';
        append_syllable(out, index + 11);
    }
    out += '"';
}

} // namespace

QString shape_name(ReadShape shape)
{
    switch (shape) {
    case ReadShape::short_rows:
        return QStringLiteral("short-rows");
    case ReadShape::long_rows:
        return QStringLiteral("long-rows");
    case ReadShape::quoted:
        return QStringLiteral("quoted");
    }
    return {};
}

QString shape_name(LoadShape shape)
{
    switch (shape) {
    case LoadShape::one_pair_rows:
        return QStringLiteral("one-pair-rows");
    case LoadShape::many_pair_tables:
        return QStringLiteral("many-pair-tables");
    }
    return {};
}

std::optional<ReadShape> read_shape_from_name(QStringView name)
{
    for (ReadShape shape : {ReadShape::short_rows, ReadShape::long_rows, ReadShape::quoted}) {
        if (name == shape_name(shape))
            return shape;
    }
    return std::nullopt;
}

std::optional<LoadShape> load_shape_from_name(QStringView name)
{
    for (LoadShape shape : {LoadShape::one_pair_rows, LoadShape::many_pair_tables}) {
        if (name == shape_name(shape))
            return shape;
    }
    return std::nullopt;
}

void append_symbol(QByteArray &out, qsizetype index)
{
    // Few fonts hold Extension B, and every character a font lacks costs Qt a
    // search of the fallback fonts. The two blocks alternate as long as the
    // smaller lasts, so that scripts of every size mix them alike and a
    // bigger one measures scale, not a different share of missing glyphs.
    if (index < 2 * cjk_count) {
        append_utf8(out,
            index % 2 == 0 ? cjk_first + char32_t(index / 2) : ext_b_first + char32_t(index / 2));
    } else if (index < cjk_count + ext_b_count) {
        append_utf8(out, ext_b_first + char32_t(index - cjk_count));
    } else {
        // Two ideographs never equal one, so these stay distinct from the rest.
        const qsizetype rest = index - cjk_count - ext_b_count;
        append_utf8(out, cjk_first + char32_t(rest / cjk_count % cjk_count));
        append_utf8(out, cjk_first + char32_t(rest % cjk_count));
    }
}

void append_answer(QByteArray &out, qsizetype index)
{
    append_syllable(out, index);
    if (index % 8 == 7) {
        out += '_';
        append_syllable(out, index * 3 + 1);
    }
}

QByteArray read_script(ReadShape shape, qsizetype target_bytes)
{
    QByteArray out;
    out.reserve(target_bytes + (1 << 16));
    append_header(out, "Generated " + shape_name(shape).toUtf8());
    qsizetype next_symbol = 0;

    if (shape == ReadShape::long_rows) {
        constexpr int row_count = 8;
        append_table_name(out, 0);
        // The first row sets the pair count; every row of a table needs the same.
        const qsizetype row_target =
            std::max<qsizetype>(1, (target_bytes - out.size()) / row_count);
        const qsizetype first_row_start = out.size();
        qsizetype pairs_per_row = 0;
        while (out.size() - first_row_start < row_target || pairs_per_row == 0) {
            if (pairs_per_row > 0)
                out += ',';
            append_pair(out, next_symbol++);
            ++pairs_per_row;
        }
        out += '\n';
        for (int row = 1; row < row_count; ++row) {
            for (qsizetype pair = 0; pair < pairs_per_row; ++pair) {
                if (pair > 0)
                    out += ',';
                append_pair(out, next_symbol++);
            }
            out += '\n';
        }
        return out;
    }

    constexpr qsizetype rows_per_table = 1000;
    qsizetype rows_in_table = rows_per_table;
    qsizetype tables = 0;
    while (out.size() < target_bytes) {
        if (rows_in_table == rows_per_table) {
            append_table_name(out, tables++);
            rows_in_table = 0;
        }
        for (int pair = 0; pair < 2; ++pair) {
            if (pair > 0)
                out += ',';
            if (shape == ReadShape::quoted)
                append_quoted_pair(out, next_symbol++);
            else
                append_pair(out, next_symbol++);
        }
        out += '\n';
        ++rows_in_table;
    }
    return out;
}

QByteArray load_script(LoadShape shape, qsizetype symbols)
{
    QByteArray out;
    out.reserve(symbols * 16 + 256);
    append_header(out,
        "Generated " + shape_name(shape).toUtf8() + " of " + QByteArray::number(symbols)
            + " symbols");

    if (shape == LoadShape::one_pair_rows) {
        append_table_name(out, 0);
        for (qsizetype i = 0; i < symbols; ++i) {
            append_pair(out, i);
            out += '\n';
        }
        return out;
    }

    constexpr qsizetype pairs_per_row = 16;
    const qsizetype tables = std::clamp<qsizetype>(symbols, 1, 8);
    qsizetype next_symbol = 0;
    for (qsizetype table = 0; table < tables; ++table) {
        append_table_name(out, table);
        const qsizetype in_table = symbols / tables + (table < symbols % tables ? 1 : 0);
        const qsizetype end = next_symbol + in_table;
        while (next_symbol < end) {
            // The last row of a table is filled up with blank pairs.
            for (qsizetype pair = 0; pair < pairs_per_row; ++pair) {
                if (pair > 0)
                    out += ',';
                if (next_symbol < end)
                    append_pair(out, next_symbol++);
                else
                    out += ',';
            }
            out += '\n';
        }
    }
    return out;
}

bool write_file(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace vorlind_bench
