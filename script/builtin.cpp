// SPDX-FileCopyrightText: 2026 The vorlind developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "script/builtin.h"

using namespace Qt::StringLiterals;

namespace {

struct ShavianRow
{
    char32_t first;
    const char16_t *first_answer;
    char32_t second;
    const char16_t *second_answer;
};

QString from_code_point(char32_t code_point)
{
    return QString::fromUcs4(&code_point, 1);
}

SymbolTable make_table(const QString &name, std::initializer_list<ShavianRow> rows)
{
    SymbolTable table {name, {}};
    for (const ShavianRow &row : rows) {
        table.entry_rows.append({from_code_point(row.first), QString::fromUtf16(row.first_answer),
            from_code_point(row.second), QString::fromUtf16(row.second_answer)});
    }
    return table;
}

} // namespace

namespace builtin {

const QString default_scriptname = u"Shavian"_s;
const QString default_font = u"Inter Alia"_s;
const QString default_demostr = from_code_point(0x10456) + from_code_point(0x10477);

// Entries such as "Quixotic Sixteen,Quantum" are single family names.
const QStringList default_showfonts = {
    u"Inter Alia"_s,
    u"Inter Alia Thin"_s,
    u"Consistency Shavian"_s,
    u"Ormin"_s,
    u"Noto Sans Shavian"_s,
    u"MikadoShavian Bold"_s,
    u"Starzoom Shavian"_s,
    u"Back Log Shavian"_s,
    u"Impetus Shavian"_s,
    u"Banter Shavian Triline"_s,
    u"Banter Shavian Unicase"_s,
    u"Minecraft Shavian"_s,
    u"Fami Sans Bold Shavian"_s,
    u"Sixfour Shavian"_s,
    u"Quixotic Fourteen"_s,
    u"Quixotic Seven"_s,
    u"Quixotic Sixteen,Quantum"_s,
    u"Quantum Print"_s,
    u"Quantum Print Mono"_s,
    u"Quantum Raster"_s,
    u"Quantum Screen,Quantum Video"_s,
    u"Born2bSporty FS"_s,
    u"Audio Nugget"_s,
    u"Powdered Milk Shavian"_s,
    u"Newspaper Bleed Shavian"_s,
};

const ScriptTables default_script = {
    make_table(u"tall/deep"_s,
        {
            {0x10450, u"peep", 0x1045A, u"bib"},
            {0x10451, u"tot", 0x1045B, u"dead"},
            {0x10452, u"kick", 0x1045C, u"gag"},
            {0x10453, u"fee", 0x1045D, u"vow"},
            {0x10454, u"thigh", 0x1045E, u"they"},
            {0x10455, u"so", 0x1045F, u"zoo"},
            {0x10456, u"sure", 0x10460, u"measure"},
            {0x10457, u"church", 0x10461, u"judge"},
            {0x10458, u"yea", 0x10462, u"woe"},
            {0x10459, u"hung", 0x10463, u"haha"},
        }),
    make_table(u"short"_s,
        {
            {0x10464, u"loll", 0x1046E, u"roar"},
            {0x10465, u"mime", 0x1046F, u"nun"},
            {0x10466, u"if", 0x10470, u"eat"},
            {0x10467, u"egg", 0x10471, u"age"},
            {0x10468, u"ash", 0x10472, u"ice"},
            {0x10469, u"ado", 0x10473, u"up"},
            {0x1046A, u"on", 0x10474, u"oak"},
            {0x1046B, u"wool", 0x10475, u"ooze"},
            {0x1046C, u"out", 0x10476, u"oil"},
            {0x1046D, u"ah", 0x10477, u"awe"},
        }),
    make_table(u"compound"_s,
        {
            {0x10478, u"are", 0x10479, u"or"},
            {0x1047A, u"air", 0x1047B, u"err"},
            {0x1047C, u"array", 0x1047D, u"ear"},
            {0x1047E, u"ian", 0x1047F, u"you"},
        }),
};

} // namespace builtin
