// SPDX-FileCopyrightText: 2026 The vorlind developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

/// Types `text` into `box` one character at a time, as a user would. A
/// character beyond the Basic Multilingual Plane goes in one key event that
/// carries both of its UTF-16 units.
inline void type_text(QLineEdit *box, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype units = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, units);
        i += units - 1;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, character);
        QApplication::sendEvent(box, &release);
    }
}

/// Inserts `text` in one edit, as pasting does.
inline void paste_text(QLineEdit *box, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(box, &press);
}

inline void press_backspace(QLineEdit *box, int times = 1)
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(box, Qt::Key_Backspace);
}
