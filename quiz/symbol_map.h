// SPDX-FileCopyrightText: 2026 The vorlind developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

/// One symbol with its accepted answers.
struct SymbolEntry
{
    QString symbol;
    QStringList answers;

    bool operator==(const SymbolEntry &) const = default;
};

/// The symbols of one entry row in row order. Symbols are unique within a
/// row, so a plain list is already an ordered map and costs no hash table per
/// checkbox.
using SymbolEntries = QList<SymbolEntry>;

/// An ordered map from symbol to answers, in insertion order, with constant
/// time insertion, removal, lookup and uniform random choice, whatever its size.
class SymbolMap
{
public:
    qsizetype size() const { return m_live; }
    bool isEmpty() const { return m_live == 0; }
    bool contains(const QString &symbol) const { return m_index.contains(symbol); }
    QStringList value(const QString &symbol) const;
    /// The symbols in insertion order.
    QStringList keys() const;

    /// Appends a new symbol, or replaces the answers of a known one in place.
    void insert(const QString &symbol, const QStringList &answers);
    void remove(const QString &symbol);
    void clear();

    /// A symbol chosen uniformly at random, never `excluded` when another exists.
    /// The map must not be empty.
    QString random_key(const QString &excluded = {}) const;

private:
    struct Slot
    {
        QString symbol;
        QStringList answers;
        bool live = true;
    };

    void compact();

    // Removal leaves a dead slot behind so that the order survives without
    // shifting; compaction keeps at least half of the slots live, which bounds
    // the expected number of tries of random_key.
    QList<Slot> m_slots;
    QHash<QString, qsizetype> m_index;
    qsizetype m_live = 0;
};
