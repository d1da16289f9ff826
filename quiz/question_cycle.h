// SPDX-FileCopyrightText: 2026 The vorlind developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/symbol_map.h"

#include <QString>
#include <QStringList>

/// A key of `map` chosen uniformly at random; `excluded` is left out whenever
/// the map holds another key. `map` must not be empty.
QString get_random_key_str(const SymbolMap &map, const QString &excluded = {});

/// The length of the longest text, in Unicode code points; 0 for an empty list.
qsizetype get_largest_string_size_in_array(const QStringList &array);

/// The length of the longest text in UTF-16 code units, the unit QLineEdit counts in.
qsizetype get_largest_utf16_size_in_array(const QStringList &array);
