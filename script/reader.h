// SPDX-FileCopyrightText: 2026 The vorlind developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "script/script.h"

#include <QByteArrayView>
#include <QChar>
#include <QString>

#include <stdexcept>
#include <utility>

/// Thrown for text that is not valid UTF-8; what() names the byte offset of the first bad sequence.
class ScriptDecodeError : public std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Success: {true, rows}. Not opened: {false, {}}. Invalid UTF-8: throws ScriptDecodeError.
std::pair<bool, ScriptRows> open_sv(const QString &fpath, QChar delim);

/// The rows of a comma- or tab-separated file already in memory; throws ScriptDecodeError.
ScriptRows parse_sv(QByteArrayView bytes, QChar delim);
