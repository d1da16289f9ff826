// SPDX-FileCopyrightText: 2026 The vorlind developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "script/script.h"

#include <QString>
#include <QStringList>

#include <utility>

// {true, ""} or {false, message of the first rule that fails}.
std::pair<bool, QString> validate_sv(const ScriptRows &rows);

/// A row as the messages show it: ['a', "it's", '\t'], with quotes and escapes per cell.
QString row_list_form(const QStringList &row);
