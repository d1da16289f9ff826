// SPDX-FileCopyrightText: 2026 The vorlind developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

/// True when at least one entry of `array` begins with `string` (exact, case-sensitive).
bool string_startswith_array_search(const QString &string, const QStringList &array);

enum class AnswerVerdict {
    correct, ///< equals an accepted answer
    still_possible, ///< empty, or the beginning of an accepted answer
    wrong, ///< can no longer become an accepted answer
};

/// Judges the text in the answer box against the accepted answers. Empty text
/// is never correct, even when an answer cell held an empty alternative.
AnswerVerdict judge_answer(const QString &written, const QStringList &accepted);

/// The score line: correct answers, "/", questions counted as wrong.
QString score_text(int correct, int wrong);

/// The accepted answers other than the shown symbol, joined by " or ".
QString hint_text(const QStringList &accepted, const QString &shown_symbol);
