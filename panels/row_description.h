// SPDX-FileCopyrightText: 2026 The vorlind developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "script/script.h"

#include <QString>
#include <QStringList>

/// What a screen reader says for an entry row's checkbox: its symbols with
/// their answers, "𐑐 peep, 𐑚 bib"; blank pairs are left out.
inline QString describe_entry_row(const QStringList &entry_row)
{
    QStringList pairs;
    for (const auto &[symbol, answer] : zip_one(entry_row)) {
        if (!symbol.isEmpty())
            pairs.append(symbol + u' ' + answer);
    }
    return pairs.join(QStringLiteral(", "));
}
