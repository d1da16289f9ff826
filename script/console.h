// SPDX-FileCopyrightText: 2026 The vorlind developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// Writes `text` and a line feed to standard output and flushes at once, so
/// that a reader on a pipe sees each line as it happens.
void print_line(const QString &text);

/// The same for standard error.
void print_error_line(const QString &text);
