// SPDX-FileCopyrightText: 2026 The vorlind developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "script/validation.h"

#include <QChar>
#include <QSet>
#include <QStringView>

using namespace Qt::StringLiterals;

namespace {

bool is_printable(char32_t code_point)
{
    if (code_point == U' ')
        return true;
    switch (QChar::category(code_point)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        return true;
    }
}

void append_hex_escape(QString &out, char32_t code_point)
{
    const auto [marker, digits] = code_point < 0x100 ? std::pair {u'x', 2}
        : code_point < 0x10000                       ? std::pair {u'u', 4}
                                                     : std::pair {u'U', 8};
    out += u'\\';
    out += QChar(marker);
    out += QString::number(code_point, 16).rightJustified(digits, u'0');
}

void append_cell_form(QString &out, QStringView cell)
{
    const bool has_single = cell.contains(u'\'');
    const bool has_double = cell.contains(u'"');
    const char16_t quote = has_single && !has_double ? u'"' : u'\'';
    out += QChar(quote);
    for (qsizetype i = 0; i < cell.size();) {
        const qsizetype start = i;
        char32_t code_point = cell[i].unicode();
        ++i;
        // A lone surrogate stays one code point of its own and is escaped as such.
        if (QChar::isHighSurrogate(code_point) && i < cell.size() && cell[i].isLowSurrogate()) {
            code_point = QChar::surrogateToUcs4(char16_t(code_point), cell[i].unicode());
            ++i;
        }
        if (code_point == quote || code_point == U'\\') {
            out += u'\\';
            out += QChar(char16_t(code_point));
        } else if (code_point == U'\t') {
            out += u"\\t";
        } else if (code_point == U'\n') {
            out += u"\\n";
        } else if (code_point == U'\r') {
            out += u"\\r";
        } else if (is_printable(code_point)) {
            out += cell.sliced(start, i - start);
        } else {
            append_hex_escape(out, code_point);
        }
    }
    out += QChar(quote);
}

} // namespace

QString row_list_form(const QStringList &row)
{
    QString out = u"["_s;
    for (qsizetype i = 0; i < row.size(); ++i) {
        if (i > 0)
            out += u", ";
        append_cell_form(out, row.at(i));
    }
    out += u']';
    return out;
}

std::pair<bool, QString> validate_sv(const ScriptRows &rows)
{
    const auto failure = [](QString message) { return std::pair {false, std::move(message)}; };

    if (rows.size() < 5)
        return failure(u"File must contain name, default font, show font, and at least one table "
                       u"with at least one entry"_s);
    if (rows.at(0).size() > 1)
        return failure(u"First line should only have one entry (Name of the script)"_s);
    if (rows.at(1).size() != 2)
        return failure(u"Second line should have two entries (Default font and demonstration "
                       u"string for the font picker)"_s);
    for (const QString &font : rows.at(2)) {
        if (font.isEmpty())
            return failure(u"Third line should have no fonts with blank names"_s);
    }
    if (rows.at(3).size() > 1)
        return failure(u"Fourth line should only have one entry (First table name)"_s);

    bool in_table = false;
    qsizetype no_of_items = 0;
    // Views into the rows, which outlive the check: no copy of any symbol.
    QSet<QStringView> list_of_keys;
    // Growing a set of millions of symbols step by step costs more than counting them first.
    qsizetype pair_count = 0;
    for (qsizetype i = 4; i < rows.size(); ++i)
        pair_count += rows.at(i).size() / 2;
    list_of_keys.reserve(pair_count);
    for (qsizetype i = 4; i < rows.size(); ++i) {
        const QStringList &sv_line = rows.at(i);
        if (!in_table) {
            // Whatever follows a table name counts as its first entry row, even one cell.
            no_of_items = sv_line.size();
            in_table = true;
        } else if (sv_line.size() == 1) {
            in_table = false;
            continue;
        }
        bool all_blank_column = true;
        // Messages are concatenated, not built with arg(): a cell may itself hold "%1".
        if (sv_line.size() % 2 != 0)
            return failure(u"Table entry must have an even number of values: "_s
                + row_list_form(sv_line) + u' ' + QString::number(sv_line.size()));
        if (sv_line.size() != no_of_items)
            return failure(u"Table entries must all have the same amount of values: "_s
                + row_list_form(sv_line) + u"\ncurrent: "_s + QString::number(sv_line.size())
                + u"\nrequired:"_s + QString::number(no_of_items));
        for (qsizetype k = 0; k + 1 < sv_line.size(); k += 2) {
            const QString &key = sv_line.at(k);
            const QString &value = sv_line.at(k + 1);
            if (key.isEmpty() && value.isEmpty())
                continue;
            if (key.isEmpty() || value.isEmpty())
                return failure(
                    u"Any blank key/value pair must both be blank: "_s + row_list_form(sv_line));
            // One probe of the set both tests and records the symbol.
            const qsizetype known = list_of_keys.size();
            list_of_keys.insert(QStringView(key));
            if (list_of_keys.size() == known)
                return failure(
                    u"Duplicate keys in tables not allowed: "_s + row_list_form(sv_line));
            all_blank_column = false;
        }
        if (all_blank_column)
            return failure(u"Completely blank columns are not allowed "_s + row_list_form(sv_line));
    }

    if (rows.last().size() == 1)
        return failure(u"Last entry should not be a table"_s);
    return {true, QString()};
}
