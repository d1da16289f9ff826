// SPDX-FileCopyrightText: 2026 The vorlind developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "script/script.h"

QList<SymbolPair> zip_one(const QStringList &cells)
{
    QList<SymbolPair> pairs;
    pairs.reserve(cells.size() / 2);
    for (qsizetype i = 0; i + 1 < cells.size(); i += 2)
        pairs.append({cells.at(i), cells.at(i + 1)});
    return pairs;
}

ScriptMetadata get_script_metadata(const ScriptRows &rows)
{
    return {rows.at(0).at(0), rows.at(1).at(0), rows.at(1).at(1), rows.at(2)};
}

ScriptTables script_filedata_to_array(const ScriptRows &rows)
{
    ScriptTables tables;
    SymbolTable current;
    // A table named with empty text is still a table, so emptiness needs its own flag.
    bool current_is_empty = true;
    for (qsizetype i = 3; i < rows.size(); ++i) {
        const QStringList &row = rows.at(i);
        if (row.size() >= 2) {
            current.entry_rows.append(row);
            current_is_empty = false;
        } else if (!current_is_empty) {
            tables.append(std::move(current));
            current = SymbolTable {row.value(0), {}};
        } else {
            current.name = row.value(0);
            current_is_empty = false;
        }
    }
    tables.append(std::move(current));
    return tables;
}
